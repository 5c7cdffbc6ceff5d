// The physics components in an application: colliders following their objects, rigid bodies writing
// theirs back, trigger and collision hooks on both objects, the queries, the character controller and
// loading from content.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/content_error.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/math/near.h"

namespace ls {
namespace {

/// Writes down every trigger and collision hook it gets, and can act inside the first one.
class ContactLog : public Component {
  public:
    // The hooks in call order, each with the name of the other object, so one comparison checks
    // both who was met and how often.
    std::vector<std::string> lines;
    // Copies, kept so that a test can look at normals and velocities after the hook has returned.
    std::vector<Collision> collisions;
    // Optional: while it is empty, the hook just records.
    std::function<void(ContactLog&, Collider&)> onTrigger;

    void OnTriggerEnter(Collider& other) {
        // Recorded before onTrigger runs, since that function may destroy the other object and its
        // name could not be read afterwards.
        lines.push_back("trigger " + other.gameObject().name());
        if (onTrigger) onTrigger(*this, other);
    }
    void OnCollisionEnter(const Collision& collision) {
        lines.push_back("collision " + collision.gameObject().name());
        collisions.push_back(collision);
    }
};

class PhysicsComponents : public ::testing::Test {
  protected:
    // One 0.02 s physics step per frame.
    PhysicsComponents() { Time::SetTargetFrameRate(50); }

    // Rounded to whole frames of 0.02 s: 1.5 s gives 75.
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 50.0f + 0.5f)); }

    // A collider without a rigid body; the size is the full edge length, so a floor of height 1
    // centred at y = -0.5 has its top at 0.
    GameObject* Box(const char* name, Vec3 at, Vec3 size, bool trigger = false) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(at);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return object;
    }

    // The sphere keeps its default size, a radius of 0.5 m, as the height at which it comes to
    // rest on the floor shows.
    GameObject* Ball(const char* name, Vec3 at, bool gravity = true) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(at);
        object->AddComponent<SphereCollider>();
        object->AddComponent<Rigidbody>()->SetUseGravity(gravity);
        return object;
    }

    Application app;
};

TEST_F(PhysicsComponents, TriggerHooksReachBothObjectsOncePerEntry) {
    GameObject* gate = Box("Gate", kVec3Zero, Vec3(4), true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", Vec3(-5, 0, 0), false);
    auto* ballLog = ball->AddComponent<ContactLog>();
    // Without gravity it flies straight: 5 m/s for 2 s takes it from -5 to 5, into the gate at one
    // side and out at the other.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vec3(5, 0, 0));

    RunSeconds(2.0f);
    EXPECT_EQ(gateLog->lines, std::vector<std::string>{"trigger Ball"});
    EXPECT_EQ(ballLog->lines, std::vector<std::string>{"trigger Gate"});
    EXPECT_NEAR(ball->transform().position().x, 5.0f, 0.01f) << "the simulation moves the object";

    // Put back by hand, it flies through again: a second entry each.
    ball->transform().SetPosition(Vec3(-5, 0, 0));
    // The velocity outlives the move by hand, so the same 2 s carry it through the gate again.
    RunSeconds(2.0f);
    EXPECT_EQ(gateLog->lines.size(), 2u);
    EXPECT_EQ(ballLog->lines.size(), 2u);
}

TEST_F(PhysicsComponents, ATriggerCarriesItsOwnCollidersWithoutReportingThem) {
    // A runner: a trigger capsule on his root, his limbs' colliders below it, all moved by hand.
    GameObject* runner = Box("Runner", Vec3(-6, 0, 0), Vec3(1, 2, 1), true);
    auto* runnerLog = runner->AddComponent<ContactLog>();
    // A child of the runner, so moving the root carries the limb along; it has a solid collider
    // and no body of its own.
    GameObject* limb = GameObject::Create("Limb", &runner->transform());
    limb->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f));
    auto* limbLog = limb->AddComponent<ContactLog>();
    GameObject* gate = Box("Gate", kVec3Zero, Vec3(2), true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    Box("Post", Vec3(3, 0, 0), Vec3(0.3f));

    for (int step = 0; step < 60; ++step) {
        // Steps of 0.2 m from -6 to 5.8 take the runner through the gate at 0 and past the post at
        // 3.
        runner->transform().SetPosition(Vec3(-6.0f + 0.2f * static_cast<float>(step), 0, 0));
        app.RunFrame();
    }
    // The runner's own volume passes through the gate as well, but two triggers do not report each
    // other.
    EXPECT_EQ(gateLog->lines, std::vector<std::string>{"trigger Limb"}) << "a trigger sees another's limb";
    EXPECT_EQ(limbLog->lines, (std::vector<std::string>{"trigger Gate"}));
    // The solid post is reported to the runner's trigger. The limb is inside that trigger the
    // whole time and is left out because it belongs to the same object tree.
    EXPECT_EQ(runnerLog->lines, std::vector<std::string>{"trigger Post"}) << "never its own limb";
}

TEST_F(PhysicsComponents, RunnersPassingEachOtherTripOnlyTheVolumesTheyEnter) {
    // Two runners, each a trigger capsule over a limb: one stands in a gate, the other runs through
    // both. A character's own capsule is for queries: the other's limb never enters it, while the
    // gate sees the limb that runs in.
    const auto runner = [&](const char* name, const char* limbName, Vec3 at) {
        GameObject* root = Box(name, at, Vec3(1, 2, 1), true);
        GameObject* limb = GameObject::Create(limbName, &root->transform());
        limb->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f));
        return root;
    };
    // Its limb is inside the gate from the start and does not move, so the gate has no entry to
    // report for it.
    GameObject* standing = runner("Standing", "StandingLimb", kVec3Zero);
    auto* standingLog = standing->AddComponent<ContactLog>();
    GameObject* running = runner("Running", "RunningLimb", Vec3(-6, 0, 0));
    auto* runningLog = running->AddComponent<ContactLog>();
    GameObject* gate = Box("Gate", kVec3Zero, Vec3(3), true);
    auto* gateLog = gate->AddComponent<ContactLog>();

    for (int step = 0; step < 60; ++step) {
        running->transform().SetPosition(Vec3(-6.0f + 0.2f * static_cast<float>(step), 0, 0));
        app.RunFrame();
    }
    EXPECT_EQ(gateLog->lines, std::vector<std::string>{"trigger RunningLimb"}) << "the one that moves in";
    // The message is evaluated only when the check fails, and then there is a first line to print.
    EXPECT_TRUE(standingLog->lines.empty()) << standingLog->lines.front();
    EXPECT_TRUE(runningLog->lines.empty()) << runningLog->lines.front();
    RaycastHit hit;
    // The running root ends at x = 5.8, right under this ray. Triggers are ignored, so the ray
    // passes through the root's volume and meets the solid limb.
    ASSERT_TRUE(Physics::Raycast(Vec3(5.8f, 10, 0), Vec3(0, -1, 0), hit, 100.0f, LayerMask::Of(kDefaultLayer),
                                 TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "RunningLimb") << "rays still meet the limbs";
}

TEST_F(PhysicsComponents, CollisionHooksTellEachSideAboutTheOther) {
    GameObject* floor = Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", Vec3(0, 2, 0));
    auto* ballLog = ball->AddComponent<ContactLog>();

    // The fall takes about 0.55 s; for the rest of the time the ball lies on the floor, and that
    // lasting contact must not call the hooks again.
    RunSeconds(1.5f);
    // An assertion that stops the test, because the first collision is read from both lists below.
    ASSERT_EQ(ballLog->lines, std::vector<std::string>{"collision Floor"});
    ASSERT_EQ(floorLog->lines, std::vector<std::string>{"collision Ball"});
    const Collision& seenByBall = ballLog->collisions[0];
    const Collision& seenByFloor = floorLog->collisions[0];
    EXPECT_EQ(seenByBall.collider, floor->GetComponent<Collider>());
    // The floor has no rigid body, so the ball's side gets null here and must check before using
    // it.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByFloor.rigidbody, ball->GetComponent<Rigidbody>());
    // The normal points from the other collider towards the receiver: up for the ball, down for
    // the floor.
    EXPECT_TRUE(Near(seenByBall.normal, Vec3(0, 1, 0), 1e-3f));
    EXPECT_TRUE(Near(seenByFloor.normal, Vec3(0, -1, 0), 1e-3f));
    // Falling 1.5 m: the floor comes at the ball at about 5.4 m/s.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -5.4f, 0.3f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsComponents, ADestroyedVisitorIsNotReportedToTheOtherSide) {
    GameObject* gate = Box("Gate", kVec3Zero, Vec3(4), true);
    // Destroys the ball in the middle of the gate's hook, the moment when the engine still holds a
    // contact that names it.
    gate->AddComponent<ContactLog>()->onTrigger = [&](ContactLog&, Collider& other) {
        app.DestroyImmediate(&other.gameObject());
    };
    GameObject* ball = Ball("Ball", Vec3(-3, 0, 0), false);
    // A handle and not a pointer: it can still be asked after the component is gone, and then
    // reads as empty.
    auto ballLog = Handle<ContactLog>(ball->AddComponent<ContactLog>());
    ball->GetComponent<Rigidbody>()->SetVelocity(Vec3(5, 0, 0));
    RunSeconds(1.0f);
    EXPECT_FALSE(ballLog);
    EXPECT_EQ(gate->GetComponent<ContactLog>()->lines.size(), 1u);
}

TEST_F(PhysicsComponents, CollidersFollowTheirObjectsPoseScaleAndLayer) {
    GameObject* wall = Box("Wall", Vec3(0, 0, 10), Vec3(2, 2, 1));
    auto* collider = wall->GetComponent<Collider>();
    RaycastHit hit;
    // Raycast finds the wall before a frame has run: adding the collider is enough to put it in
    // the world.
    ASSERT_TRUE(Physics::Raycast(kVec3Zero, Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(&hit.transform(), &wall->transform());
    // The wall is centred at 10 and 1 m deep, so its near face is at 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    wall->transform().SetPosition(Vec3(0, 0, 20));
    wall->transform().SetLocalScale(Vec3(1, 1, 2));
    // The frame lets the collider take up the new pose and scale. The scale of 2 makes the wall 2
    // m deep, so the near face is at 20 - 1 = 19.
    app.RunFrame();
    ASSERT_TRUE(Physics::Raycast(kVec3Zero, Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 19.0f, 1e-3f);
    EXPECT_TRUE(Near(collider->bounds().center(), Vec3(0, 0, 20), 1e-3f));

    wall->SetLayer(kIgnoreRaycastLayer);
    app.RunFrame();
    // The default mask leaves this layer out; the same ray with every layer in its mask still
    // meets the wall.
    EXPECT_FALSE(Physics::Raycast(kVec3Zero, Vec3(0, 0, 1), hit));
    EXPECT_TRUE(Physics::Raycast(kVec3Zero, Vec3(0, 0, 1), hit, kInfiniteDistance, LayerMask::Everything()));

    wall->SetActive(false);
    // No frame runs in between: a deactivated object is out of the queries at once.
    EXPECT_FALSE(Physics::Raycast(kVec3Zero, Vec3(0, 0, 1), hit, kInfiniteDistance, LayerMask::Everything()));
}

TEST_F(PhysicsComponents, QueriesNameTheColliders) {
    GameObject* near = Box("Near", Vec3(0, 0, 5), Vec3(1));
    GameObject* far = Box("Far", Vec3(0, 0, 15), Vec3(1));
    GameObject* volume = Box("Volume", Vec3(0, 0, 10), Vec3(1), true);
    std::vector<RaycastHit> hits;
    // The trigger volume is counted too, as queries include triggers unless told to ignore them.
    ASSERT_EQ(Physics::RaycastAll(kVec3Zero, Vec3(0, 0, 1), hits), 3);
    // Sorted first, so that the checks below do not depend on the order in which the query returns
    // its hits.
    Physics::SortByDistance(hits);
    EXPECT_EQ(&hits[0].collider->gameObject(), near);
    EXPECT_EQ(&hits[1].collider->gameObject(), volume);
    EXPECT_EQ(&hits[2].collider->gameObject(), far);

    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Linecast(Vec3(0, 0, 20), kVec3Zero, hit, kDefaultRaycastLayers, TriggerQuery::Ignore));
    EXPECT_EQ(&hit.collider->gameObject(), far);

    std::vector<Collider*> found;
    // The sphere spans 5.4 to 9.6 along z: it just reaches the face of Near at 5.5 and that of
    // Volume at 9.5, and stays clear of Far.
    ASSERT_EQ(Physics::OverlapSphere(Vec3(0, 0, 7.5f), 2.1f, found), 2);
    EXPECT_NE(std::find(found.begin(), found.end(), near->GetComponent<Collider>()), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), volume->GetComponent<Collider>()), found.end());
}

TEST_F(PhysicsComponents, ARigidbodyTakesTheColliderOfItsObjectInEitherOrder) {
    for (bool colliderFirst : {true, false}) {
        SCOPED_TRACE(colliderFirst ? "collider added first" : "rigid body added first");
        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition(Vec3(0, 10, 0));
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        if (colliderFirst) collider = ball->AddComponent<SphereCollider>();
        body = ball->AddComponent<Rigidbody>();
        if (!colliderFirst) collider = ball->AddComponent<SphereCollider>();
        EXPECT_EQ(collider->attachedRigidbody(), body);
        // The two components share one body in the physics world, whichever was added first.
        EXPECT_EQ(collider->body(), body->body());

        RaycastHit hit;
        RunSeconds(0.5f);
        // Half a second of free fall is a little over 1.2 m, from 10 to below 9.
        EXPECT_LT(ball->transform().position().y, 9.0f);
        ASSERT_TRUE(Physics::Raycast(Vec3(0, 20, 0), Vec3(0, -1, 0), hit));
        EXPECT_EQ(hit.rigidbody(), body);

        // Without its collider the body still falls, touching nothing; without the body the collider stays.
        collider->SetEnabled(false);
        const float falling = body->velocity().y;
        RunSeconds(0.1f);
        EXPECT_LT(body->velocity().y, falling);
        EXPECT_FALSE(Physics::Raycast(Vec3(0, 20, 0), Vec3(0, -1, 0), hit));
        collider->SetEnabled(true);
        // The reverse case: with the body off the object stops where it is, and the collider stays
        // in the world without a rigid body to name.
        body->SetEnabled(false);
        const float stoppedAt = ball->transform().position().y;
        RunSeconds(0.5f);
        EXPECT_FLOAT_EQ(ball->transform().position().y, stoppedAt);
        ASSERT_TRUE(Physics::Raycast(Vec3(0, 20, 0), Vec3(0, -1, 0), hit));
        EXPECT_EQ(hit.rigidbody(), nullptr);
        // Removed at once, so that in the second round the downward ray meets that round's ball
        // and not this one.
        app.DestroyImmediate(ball);
    }
}

TEST_F(PhysicsComponents, RigidbodyForcesKinematicAndHandMoves) {
    GameObject* ball = Ball("Ball", kVec3Zero, false);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetMass(2.0f);
    // An impulse divided by the mass is the change of velocity: 4 / 2 = 2 m/s. It can be read back
    // before a frame has run.
    body->AddForce(Vec3(4, 0, 0), ForceMode::Impulse);
    EXPECT_TRUE(Near(body->velocity(), Vec3(2, 0, 0)));
    RunSeconds(1.0f);
    EXPECT_NEAR(ball->transform().position().x, 2.0f, 0.01f);

    // A kinematic body goes where its object is put and ignores forces.
    body->SetKinematic(true);
    body->AddForce(Vec3(100, 0, 0), ForceMode::Impulse);
    ball->transform().SetPosition(Vec3(0, 5, 0));
    RunSeconds(0.5f);
    EXPECT_TRUE(Near(ball->transform().position(), Vec3(0, 5, 0)));
    EXPECT_TRUE(Near(body->velocity(), kVec3Zero));
}

TEST_F(PhysicsComponents, CharacterControllerMovesItsObjectAndIsACollider) {
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    Box("Platform", Vec3(-5, 1, 0), Vec3(10, 2, 10));  // 2 m high, its edge at x = 0
    GameObject* walker = GameObject::Create("Walker");
    // The platform's top is at y = 2 and the default capsule reaches 1 m below its centre, so 3
    // stands it on the platform.
    walker->transform().SetPosition(Vec3(-2, 3, 0));
    auto* controller = walker->AddComponent<CharacterController>();
    // The radius matters for the ledge below: the capsule is clear of the platform once its centre
    // is more than 0.4 m past the edge.
    controller->SetRadius(0.4f);
    EXPECT_EQ(walker->GetComponent<Collider>(), controller);

    app.RunFrame();
    // The small downward part presses the capsule against the platform, so the move ends in
    // contact with the ground and the height stays 3.
    controller->Move(Vec3(0.04f, -0.01f, 0));
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(Near(walker->transform().position(), Vec3(-1.96f, 3, 0), 0.02f));
    // The velocity is the distance moved over the frame's time: 0.04 m in 0.02 s is 2 m/s.
    EXPECT_NEAR(controller->velocity().x, 0.04f / Time::DeltaTime(), 1e-2f);

    // A ray from above hits its capsule; one from inside it does not.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(-1.96f, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, controller);
    // The ray starts inside the capsule, skips it and goes on to the platform beneath.
    EXPECT_TRUE(Physics::Raycast(controller->bounds().center(), Vec3(0, -1, 0), hit));
    EXPECT_NE(hit.collider, controller);

    // Off the ledge: airborne.
    controller->Move(Vec3(2.5f, -0.01f, 0));
    EXPECT_FALSE(controller->isGrounded());

    // Put elsewhere by hand, it moves on from there.
    walker->transform().SetPosition(Vec3(5, 1, 5));
    // No frame runs after the move by hand: Move starts from the transform's new position. The
    // drop of 0.05 m is stopped by the floor, so the height stays 1.
    controller->Move(Vec3(0, -0.05f, 0));
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(Near(walker->transform().position(), Vec3(5, 1, 5), 0.02f));
}

/// Answers nothing: the fields loaded here need no objects or assets.
class NoReferences : public LoadContext {
  public:
    GameObject* ResolveObject(std::string_view) override { throw ContentError(": no objects here"); }
    std::shared_ptr<const void> LoadAsset(std::string_view, std::type_index) override {
        throw ContentError(": no assets here");
    }
};

TEST_F(PhysicsComponents, RegisteredByNameWithTheirAuthoredFields) {
    RegisterPhysicsComponents();
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody",
                             "CharacterController"}) {
        EXPECT_NE(FindComponentType(name), nullptr) << name;
    }

    GameObject* holder = GameObject::Create("Holder");
    // Inactive while its components are added and loaded, so the settings are in place before the
    // bodies take part in the simulation.
    holder->SetActive(false);
    NoReferences none;
    auto* capsule = holder->AddComponent<CapsuleCollider>();
    // Loads through the type's layout, by field name, as the authored content does; enum values
    // such as "Z" are given as text.
    capsule->type().layout->Load(
        capsule,
        nlohmann::json::parse(
            R"({"isTrigger": true, "center": [0, 1, 0], "radius": 0.3, "height": 1.8, "direction": "Z"})"),
        none);
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_TRUE(Near(capsule->center(), Vec3(0, 1, 0)));
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    EXPECT_EQ(capsule->direction(), CapsuleDirection::Z);

    auto* body = holder->AddComponent<Rigidbody>();
    body->type().layout->Load(
        body,
        nlohmann::json::parse(
            R"({"mass": 70, "isKinematic": true, "constraints": ["FreezeRotation", "FreezePositionY"]})"),
        none);
    EXPECT_FLOAT_EQ(body->mass(), 70.0f);
    // The names in the list are combined into one set of flags.
    EXPECT_EQ(body->freeze(), kFreezeRotation | kFreezePositionY);
    // A separate body for the failing load, so that it cannot disturb the settings checked further
    // down.
    auto* spare = GameObject::Create("Spare")->AddComponent<Rigidbody>();
    EXPECT_THROW(
        spare->type().layout->Load(spare, nlohmann::json::parse(R"({"constraints": ["FreezeTime"]})"), none),
        ContentError);

    // Once active, the loaded settings are the body's.
    holder->SetActive(true);
    // Asks the physics world itself, not the component, to show that activation passed the loaded
    // values on.
    EXPECT_EQ(Application::Current().GetSubsystem<PhysicsSystem>().world().FrozenAxes(body->body()),
              kFreezeRotation | kFreezePositionY);
    EXPECT_EQ(Application::Current().GetSubsystem<PhysicsSystem>().world().Type(body->body()),
              BodyType::Kinematic);
}

/// Serves collision mesh files from memory.
class MeshFiles : public AssetLoading {
  public:
    // File text by relative path; a path that is not in the map throws from at(), so a wrong name
    // ends the test with an error.
    std::map<std::string, std::string> files;
    const std::filesystem::path& contentDir() const override { return dir; }
    nlohmann::json ReadJson(const std::filesystem::path& relative) override {
        return nlohmann::json::parse(files.at(relative.string()));
    }
    // The context handed out for references refuses each lookup, as a collision mesh names no
    // other content.
    LoadContext& references() override { return none; }
    std::filesystem::path dir = "content";
    NoReferences none;
};

TEST_F(PhysicsComponents, CollisionMeshFilesAreCheckedAndHitByRays) {
    MeshFiles loading;
    loading.files["meshes/ramp.json"] =
        R"({"vertices": [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1]], "triangles": [0, 2, 1, 0, 3, 2]})";
    // The mesh is named without its extension; the loader adds ".json" before it reads the file.
    const std::shared_ptr<const CollisionMesh> mesh = LoadCollisionMesh("meshes/ramp", loading);
    // Two triangles of three indices each make up the square.
    ASSERT_EQ(mesh->triangles.size(), 6u);

    GameObject* ground = GameObject::Create("Ground");
    // The scale stretches the square from 1 to 10 m each way, so the ray at (8, 8) hits only if
    // the mesh collider takes the scale into account.
    ground->transform().SetLocalScale(Vec3(10, 1, 10));
    ground->AddComponent<MeshCollider>()->SetMesh(AssetRef<CollisionMesh>(mesh, "meshes/ramp"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(8, 5, 8), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);

    struct Case {
        const char* text;
        const char* field;
    };
    // In turn: the vertices are missing, a vertex has two numbers, the indices are no multiple of
    // three, index 3 points past three vertices, and a field is unknown.
    const std::vector<Case> cases = {
        {R"({"triangles": [0, 1, 2]})", "vertices"},
        {R"({"vertices": [[0, 0, 0], [1, 0]], "triangles": [0, 1, 1]})", "vertices[1]"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1]})", "triangles"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 3]})", "triangles[2]"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 0], "normals": []})", "normals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case replaces the same file, and the loader has to read it again to see the new
        // text.
        loading.files["meshes/bad.json"] = c.text;
        try {
            LoadCollisionMesh("meshes/bad", loading);
            // Reached only when the load did not throw, which means a bad file was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            // The message must name the file and the exact field. The colon after the field keeps
            // "triangles" from matching a message about "triangles[2]".
            EXPECT_NE(std::string(error.what()).find(std::string("meshes/bad.json: ") + c.field + ": "),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace ls
