// Scene files: references across the file, transforms, assets, companions, template instances with
// overrides, the order a scene wakes in, and one refused load for each kind of bad content.

#include "engine/scene/scene_builder.h"

#include <gmock/gmock.h>

#include <cctype>

#include "engine/math/quaternion.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/test_case_name.h"

namespace ls::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Compares each axis within 1e-4, because values that pass through a rotation come back with
// rounding error. A failure is reported at these lines and not at the caller's, so the vector's
// values are the clue to which check it was.
void ExpectVec(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(SceneTest, ReferencesResolveAheadAndBehindWithTransformsAssetsAndOneClaimedCompanion) {
    ASSERT_TRUE(scenes().LoadScene("Menus"));
    // The load leaves the scene built but dormant, and Root does not find a dormant object. This
    // frame wakes it, so it has to come before the lookups below.
    app.RunFrame();
    GameObject* player = Root("Player");
    GameObject* enemy = Root("Enemy");
    ASSERT_TRUE(player && enemy);
    GameObject* gun = &player->transform().Find("Gun")->gameObject();

    EXPECT_EQ(player->tag(), "Player");
    // Files write a layer by name and the object holds its number: physics/layers.json gives 29
    // the name "Player".
    EXPECT_EQ(player->layer(), 29);
    ExpectVec(player->transform().localPosition(), {1, 2, 3});
    ExpectVec(player->transform().localEulerAngles(), {0, 90, 0});
    ExpectVec(player->transform().localScale(), {2, 2, 2});
    // Scale comes first, then the turn, then the parent's position: (0, 0, 1) becomes (0, 0, 2),
    // then (2, 0, 0), and with (1, 2, 3) added (3, 2, 3).
    ExpectVec(gun->transform().position(), {3, 2, 3});  // (0, 0, 1) turned a quarter right and doubled

    auto* health = player->GetComponent<Health>();
    auto* enemyHealth = enemy->GetComponent<Health>();
    EXPECT_EQ(health->hp, 80);
    EXPECT_EQ(health->target.Get(), enemy);  // an object further down the file
    EXPECT_EQ(health->partner.Get(), enemyHealth);
    EXPECT_THAT(health->names, ElementsAre("Ace", "Bravo"));
    EXPECT_EQ(enemyHealth->hp, 100);
    EXPECT_EQ(enemyHealth->target.Get(), gun);  // a child of an earlier object
    ASSERT_TRUE(health->stats);
    EXPECT_EQ(health->stats->title, "Rookie");
    EXPECT_THAT(health->stats->cash, ElementsAre(100, 200, 300));
    EXPECT_EQ(health->stats.Get(), enemyHealth->stats.Get());  // one asset, loaded once

    // Mover brought its Body along; the Body listed after it is that one, not a second.
    ASSERT_EQ(player->GetComponents<Body>().size(), 1u);
    // The fields listed for Body have to land on the companion that Mover added, which is the one
    // Body there is.
    EXPECT_EQ(player->GetComponent<Body>()->mass, 70);
    EXPECT_EQ(player->GetComponent<Mover>()->speed, 4);
    EXPECT_FALSE(gun->GetComponent<Probe>()->enabled());
}

TEST_F(SceneTest, ListedCompanionBeforeItsOwnerIsNotAddedTwice) {
    ScratchContent content("companion_first");
    // The reverse order of the test above. The first Body is listed itself, so neither Mover needs
    // to add one and no companion is waiting to be claimed. The last Body entry therefore makes a
    // new component: two Bodies and two Movers in all.
    content.Write("scenes/Menus.json", R"({ "objects": [ { "name": "A", "components": [
        { "type": "Body", "mass": 3 }, { "type": "Mover" }, { "type": "Mover" }, { "type": "Body" } ] } ] })");
    assets().SetContentDir(content.dir());
    ASSERT_TRUE(scenes().LoadScene("Menus"));
    app.RunFrame();
    GameObject* a = Root("A");
    // The second Mover brings no Body (one is there); the second Body listed is a second one.
    ASSERT_EQ(a->GetComponents<Body>().size(), 2u);
    // Components come back in the order listed, so index 0 is the Body that was given a mass.
    EXPECT_EQ(a->GetComponents<Body>()[0]->mass, 3);
    EXPECT_EQ(a->GetComponents<Mover>().size(), 2u);
}

TEST_F(SceneTest, TemplateInstancesCloneTheTreeWithOverridesExtrasAndReferencesRemapped) {
    ASSERT_TRUE(scenes().LoadScene("StoryOne_Levels"));
    app.RunFrame();
    GameObject* level = Root("Level");
    ASSERT_TRUE(level);
    GameObject* civ1 = &level->transform().Find("Civilian1")->gameObject();
    // Taken by its place among the children and not by name, because the name it got from the
    // template is what the next check is about.
    GameObject* plain = &level->transform().GetChild(1)->gameObject();

    // Instance values over the template's: name, position; the rest from the template.
    EXPECT_EQ(plain->name(), "Civilian");
    EXPECT_EQ(civ1->tag(), "Civilian");
    ExpectVec(civ1->transform().localPosition(), {12, 0, 80});
    ExpectVec(civ1->transform().localEulerAngles(), {0, 180, 0});
    EXPECT_TRUE(civ1->activeInHierarchy());

    // Overrides on the root and on a descendant; references into the scene and into the clone.
    auto* civ1Health = civ1->GetComponent<Health>();
    auto* civ1Zone = civ1->transform().Find("Body/Head")->gameObject().GetComponent<HitZone>();
    EXPECT_EQ(civ1Health->hp, 50);
    // The template points this field at its own Body/Head, as the plain instance shows below. Here
    // the override replaces it with an object of the scene outside the clone.
    EXPECT_EQ(civ1Health->target.Get(), level);
    EXPECT_EQ(civ1Zone->multiplier, 4);
    // No override touches the owner, so it was carried over from the template and remapped: it has
    // to be this clone's Health and not the template's or the other instance's.
    EXPECT_EQ(civ1Zone->owner.Get(), civ1Health);
    auto* plainHealth = plain->GetComponent<Health>();
    EXPECT_EQ(plainHealth->hp, 100);
    EXPECT_EQ(plainHealth->target.Get(), &plain->transform().Find("Body/Head")->gameObject());
    // The template's own value. The 4 given to Civilian1 must not leak into a sibling made from
    // the same template, and neither must its hp of 50, checked above.
    EXPECT_EQ(plain->transform().Find("Body/Head")->gameObject().GetComponent<HitZone>()->multiplier, 2);

    // A root instance: its own flags, an extra component and an extra child referring to "#civ1:Health".
    GameObject* watcher = Root("Watcher");
    ASSERT_TRUE(watcher);
    EXPECT_FALSE(watcher->activeSelf());
    EXPECT_NE(watcher->GetComponent<Probe>(), nullptr);
    // The Body that came with the template and the Hat the instance adds: extra children join the
    // template's and do not replace them.
    EXPECT_EQ(watcher->transform().childCount(), 2);
    EXPECT_EQ(watcher->transform().Find("Hat")->gameObject().GetComponent<HitZone>()->owner.Get(),
              civ1Health);

    // The template itself is untouched and stays dormant; the scene can still instantiate it.
    const AssetRef<Template>& prefab = level->GetComponent<Spawner>()->prefab;
    ASSERT_TRUE(prefab && prefab->root());
    EXPECT_TRUE(prefab->root()->dormant());
    // Still 100 although Civilian1 overrides hp to 50, so overrides are written to the clone and
    // not to the shared tree.
    EXPECT_EQ(prefab->root()->GetComponent<Health>()->hp, 100);
    // A copy made at run time is active at once, with no frame in between. Its target has to be
    // remapped to the head inside the copy, as for instances written in the file.
    GameObject* spawned = Instantiate(*prefab);
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->GetComponent<Health>()->target.Get(),
              &spawned->transform().Find("Body/Head")->gameObject());
}

TEST_F(SceneTest, InstancePartsTakeComponentsChildrenAndKeysAndAreReferredToByPath) {
    ScratchContent content("parts");
    // Rifle stands first on purpose: its references name parts of an instance listed after it.
    // Muzzle and Visor do not even come from the template but are added under "parts", so a path
    // can be resolved only once the instance has been cloned and its parts added.
    content.Write("scenes/Menus.json", R"({ "objects": [
        { "name": "Rifle", "components": [
            { "type": "Health", "target": "#gunman/Body/Muzzle", "partner": "#gunman/Body:Health" },
            { "type": "HitZone", "owner": "#gunman/Body/Head/Visor:Health" } ] },
        { "template": "@templates/civilian", "name": "Gunman", "id": "gunman",
          "override": { "Body:Health": { "speed": 3 }, "Body/Head:HitZone": { "multiplier": 5 } },
          "parts": {
            "Body": { "tag": "Torso", "layer": "Character", "position": [0, 1, 0],
                      "components": [ { "type": "Health", "hp": 7, "target": "#gunman/Body/Head" } ],
                      "children": [ { "name": "Muzzle", "id": "muzzle",
                                      "components": [ { "type": "HitZone", "owner": "#gunman:Health" } ] } ] },
            "Body/Head": { "id": "head", "active": false,
                           "components": [ { "type": "Probe", "label": "head" } ],
                           "children": [ { "name": "Visor", "components": [ { "type": "Health" } ] } ] } } } ] })");
    assets().SetContentDir(content.dir());
    ASSERT_TRUE(scenes().LoadScene("Menus"));
    app.RunFrame();
    GameObject* gunman = Root("Gunman");
    ASSERT_TRUE(gunman);
    GameObject& body = gunman->transform().Find("Body")->gameObject();
    GameObject& head = gunman->transform().Find("Body/Head")->gameObject();
    GameObject& muzzle = gunman->transform().Find("Body/Muzzle")->gameObject();
    GameObject& visor = gunman->transform().Find("Body/Head/Visor")->gameObject();

    // The part's own keys, an added component with its fields and the override over both.
    EXPECT_EQ(body.tag(), "Torso");
    // The number that belongs to the layer name "Character" written in the part.
    EXPECT_EQ(body.layer(), 9);
    ExpectVec(body.transform().localPosition(), {0, 1, 0});
    auto* bodyHealth = body.GetComponent<Health>();
    ASSERT_TRUE(bodyHealth);
    EXPECT_EQ(bodyHealth->hp, 7);
    // The added component sets hp to 7 and the override sets speed to 3. Both values on one Health
    // show that overrides are applied after the parts have added their components, and that they
    // change just the fields they name.
    EXPECT_EQ(bodyHealth->speed, 3) << "the override reaches a component the instance added";
    EXPECT_EQ(bodyHealth->target.Get(), &head);
    EXPECT_FALSE(head.activeSelf());
    EXPECT_EQ(head.GetComponent<HitZone>()->multiplier, 5);
    EXPECT_EQ(head.GetComponent<HitZone>()->owner.Get(), gunman->GetComponent<Health>())
        << "the template's own";
    EXPECT_NE(head.GetComponent<Probe>(), nullptr);
    // "#gunman:Health" without a path means the Health on the instance's root. Body has a Health
    // too by now, and it is the nearer one to Muzzle, so this also shows that the search does not
    // start from the object that holds the reference.
    EXPECT_EQ(muzzle.GetComponent<HitZone>()->owner.Get(), gunman->GetComponent<Health>());

    // Parts referred to from an object earlier in the file, by id and path, with or without a type.
    GameObject* rifle = Root("Rifle");
    EXPECT_EQ(rifle->GetComponent<Health>()->target.Get(), &muzzle);
    // The path picks the Health: "#gunman/Body:Health" is the one added to Body, while
    // "#gunman:Health" above is the root's.
    EXPECT_EQ(rifle->GetComponent<Health>()->partner.Get(), bodyHealth);
    EXPECT_EQ(rifle->GetComponent<HitZone>()->owner.Get(), visor.GetComponent<Health>());

    // The template keeps its own shape.
    auto prefab = assets().Load<Template>("templates/civilian");
    // Muzzle and the Health on Body were added to the clone alone. If they had reached the shared
    // template, each later instance would come with them.
    EXPECT_EQ(prefab->root()->transform().Find("Body/Muzzle"), nullptr);
    EXPECT_EQ(prefab->root()->transform().Find("Body")->gameObject().GetComponent<Health>(), nullptr);
}

TEST_F(SceneTest, SceneWakesAsOneStepInFileOrderAndNothingRunsBefore) {
    ASSERT_TRUE(scenes().LoadScene("Startup"));
    // Taking the journal also empties it, so each check in this test sees just the hooks that ran
    // since the one before. Empty here means that building the scene ran none.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(Root("First"), nullptr);  // built, still dormant
    // The first frame wakes the whole scene. OnCreate and OnEnable run as a pair for one object
    // before the next object gets its own, so first is already enabled when second is created.
    app.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("first.OnCreate", "first.OnEnable", "inner.OnCreate",
                                           "inner.OnEnable", "second.OnCreate", "second.OnEnable"));
    // OnStart waits for the frame after the waking one, by which time each object has been created
    // and enabled.
    app.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("first.OnStart", "inner.OnStart", "second.OnStart"));
    EXPECT_FALSE(Root("Sleeper")->activeInHierarchy());
}

TEST_F(SceneTest, FirstCreationHookOfASceneFindsEveryObjectOfItByNameTagAndType) {
    ScratchContent content("seek");
    // Wind is last in the file and is the one object with the tag and the Health. The Seeker on
    // Sniper wakes first and asks for all three, so it succeeds only if the whole scene can be
    // searched before the first hook runs. Gust, a child, looks back to Sniper by name and ahead
    // to Wind for the rest.
    content.Write("scenes/Menus.json", R"({ "objects": [
        { "name": "Sniper", "components": [ { "type": "Seeker", "name": "Wind", "tag": "Finish" } ] },
        { "name": "Level", "children": [
            { "name": "Gust", "components": [ { "type": "Seeker", "name": "Sniper", "tag": "Finish" } ] } ] },
        { "name": "Wind", "tag": "Finish", "components": [ { "type": "Health" } ] } ] })");
    assets().SetContentDir(content.dir());
    ASSERT_TRUE(scenes().LoadScene("Menus"));
    app.RunFrame();
    EXPECT_THAT(TakeJournal(), ElementsAre("seek Wind: found, Finish: found, Health: found",
                                           "seek Sniper: found, Finish: found, Health: found"));

    // An instantiated tree likewise: its root's creation hook finds its own last child.
    GameObject* original = GameObject::CreateDormant("Rig");
    auto* seeker = original->AddComponent<Seeker>();
    seeker->name = "Muzzle";
    seeker->tag = "Respawn";
    // Given its parent as it is created, so it belongs to the dormant tree and is cloned along
    // with it.
    GameObject* muzzle = GameObject::Create("Muzzle", &original->transform());
    muzzle->SetTag("Respawn");
    muzzle->AddComponent<Health>();
    // Wind holds the scene's one Health. With it gone, a Health that is found cannot be the
    // scene's and has to come from the instantiated tree.
    app.DestroyImmediate(Root("Wind"));
    // No frame is run before the journal is read: the hooks of an instantiated tree run inside
    // this call. The single journal line also shows that the dormant original ran no hook of its
    // own.
    Instantiate(*original);
    EXPECT_THAT(TakeJournal(), ElementsAre("seek Muzzle: found, Respawn: found, Health: found"));
}

// ---------------------------------------------------------------------------------------------------
// Refused loads

struct BadContent {
    // Also becomes the name of the test case and the text printed for the parameter, so it has to
    // tell the rows apart.
    const char* label;
    std::map<std::string, std::string> files;  // written over the fixture content
    std::string message;                       // the whole message, or its start when `prefix`
    bool prefix = false;
    // The scene to ask for. Rows about scenes/build.json name another one, because there the list
    // itself is at issue.
    const char* scene = "Menus";
};

// A scene "Menus" of two objects A and B around the given text.
std::string TwoObjects(const std::string& a, const std::string& b = R"("name": "B")") {
    // Both texts are pasted in as raw JSON keys. The first follows A's name and a comma, so it
    // must not be empty. The second is the whole of the other object, so a caller that passes it
    // writes the name again: "id": "x" with "name": "B", "id": "x" gives { "name": "A", "id": "x"
    // }, { "name": "B", "id": "x" }.
    return R"({ "objects": [ { "name": "A", )" + a + " }, { " + b + " } ] }";
}
// One instance of the civilian template, named "Civ". The keys follow a comma, so an empty text
// would leave that comma dangling and the file would be refused as not JSON before the rule under
// test is reached.
std::string Instance(const std::string& keys) {
    return R"({ "objects": [ { "name": "Civ", "template": "@templates/civilian", )" + keys + " } ] }";
}

// A message reads from the outside in: file, path of the object, field, reason. When an asset is
// at fault, its own message follows the field that asked for it, as in "A: Health.stats:
// data/stats.json: Stats.cash[0]: ...". An object without a name appears by its place, such as
// "A/children[0]". Messages with "known:" spell out the accepted names, so adding a field to
// Health or a key to objects changes the expected text here.
const BadContent kBadContent[] = {
    {"not JSON", {{"scenes/Menus.json", R"({ "objects": [ )"}}, "scenes/Menus.json: not JSON (line 1", true},
    // The two below used to abort the game: an uncaught number overflow, and a stack overflow while the
    // message of the 200 KB of arrays was built.
    {"number past a double",
     {{"scenes/Menus.json", TwoObjects(R"("position": [0, 1e400, 0])")}},
     "scenes/Menus.json: not JSON (line 1: number overflow parsing '1e400')"},
    {"nested too deep",
     {{"scenes/Menus.json", std::string(200000, '[')}},
     "scenes/Menus.json: nested deeper than 100 levels (line 1)"},
    {"number past a float",
     {{"scenes/Menus.json", TwoObjects(R"("scale": [1, 1e39, 1])")}},
     "scenes/Menus.json: A: scale[1]: expected a number that fits a float (at most 3.4e38 either way), got "
     "1e+39"},
    {"data asset number past a double",
     {{"data/stats.json", R"({ "type": "Stats", "fields": { "cash": [1e400] } })"},
      {"scenes/Menus.json", TwoObjects(R"("components": [ { "type": "Health", "stats": "@data/stats" } ])")}},
     "scenes/Menus.json: A: Health.stats: data/stats.json: not JSON (line 1: number overflow parsing "
     "'1e400')"},
    {"not a scene",
     {{"scenes/Menus.json", R"({ "object": [] })"}},
     "scenes/Menus.json: object: unknown field (known: objects, description, type, fields)"},
    {"unknown component type",
     {{"scenes/Menus.json", TwoObjects(R"("components": [ { "type": "Helth" } ])")}},
     "scenes/Menus.json: A: components[0]: unknown component type \"Helth\""},
    {"component without type",
     {{"scenes/Menus.json", TwoObjects(R"("components": [ { "hp": 3 } ])")}},
     "scenes/Menus.json: A: components[0].type: expected the name of a component type, found none"},
    {"unknown field",
     {{"scenes/Menus.json", TwoObjects(R"("components": [ { "type": "Health", "hpp": 3 } ])")}},
     "scenes/Menus.json: A: Health.hpp: unknown field (known: hp, speed, target, partner, stats, names)"},
    {"unknown object key",
     {{"scenes/Menus.json", TwoObjects(R"("positon": [0, 0, 0])")}},
     "scenes/Menus.json: A: positon: unknown field (known: name, id, active, tag, layer, position, rotation, "
     "scale, components, children)"},
    {"wrong field type",
     {{"scenes/Menus.json", TwoObjects(R"("components": [ { "type": "Health", "hp": "lots" } ])")}},
     "scenes/Menus.json: A: Health.hp: expected a 32-bit whole number, got \"lots\""},
    {"wrong object value",
     {{"scenes/Menus.json", TwoObjects(R"("position": [1, 2])")}},
     "scenes/Menus.json: A: position: expected an array of 3 numbers, got [1,2]"},
    // Layers are written by the names of physics/layers.json.
    {"layer by number",
     {{"scenes/Menus.json", TwoObjects(R"("layer": 29)")}},
     "scenes/Menus.json: A: layer: expected a layer name, got 29: write it \"Player\""},
    {"layer no name is given to",
     {{"scenes/Menus.json", TwoObjects(R"("layer": 40)")}},
     "scenes/Menus.json: A: layer: expected a layer name from physics/layers.json, got 40"},
    {"unknown layer name",
     {{"scenes/Menus.json", TwoObjects(R"("layer": "Vehicle")")}},
     "scenes/Menus.json: A: layer: no layer is named \"Vehicle\" in physics/layers.json"},
    {"deep object path",
     {{"scenes/Menus.json",
       TwoObjects(
           R"("children": [ { "name": "Gun", "components": [ { "type": "Health", "speed": "fast" } ] } ])")}},
     "scenes/Menus.json: A/Gun: Health.speed: expected a number, got \"fast\""},
    {"child not an object",
     {{"scenes/Menus.json", TwoObjects(R"("children": [ 5 ])")}},
     "scenes/Menus.json: A/children[0]: expected an object, got 5"},
    {"unresolved #id",
     {{"scenes/Menus.json", TwoObjects(R"("components": [ { "type": "Health", "target": "#nobody" } ])")}},
     "scenes/Menus.json: A: Health.target: no object has the id \"nobody\" in this file"},
    {"#id:Type the object lacks",
     {{"scenes/Menus.json", TwoObjects(R"("components": [ { "type": "Health", "partner": "#b:Health" } ])",
                                       R"("name": "B", "id": "b")")}},
     "scenes/Menus.json: A: Health.partner: object \"B\" has no Health that fits this field"},
    {"duplicate id",
     {{"scenes/Menus.json", TwoObjects(R"("id": "x")", R"("name": "B", "id": "x")")}},
     "scenes/Menus.json: B: id: \"x\" is already the id of A"},
    {"unresolved @asset",
     {{"scenes/Menus.json",
       TwoObjects(R"("components": [ { "type": "Health", "stats": "@data/nothing" } ])")}},
     "scenes/Menus.json: A: Health.stats: data/nothing.json: no such file"},
    {"asset of another kind",
     {{"scenes/Menus.json",
       TwoObjects(R"("components": [ { "type": "Health", "stats": "@templates/civilian" } ])")}},
     "scenes/Menus.json: A: Health.stats: templates/civilian.json: type: expected \"Stats\""},
    {"broken data asset",
     {{"data/stats.json", R"({ "type": "Stats", "fields": { "cash": ["x"] } })"},
      {"scenes/Menus.json", TwoObjects(R"("components": [ { "type": "Health", "stats": "@data/stats" } ])")}},
     "scenes/Menus.json: A: Health.stats: data/stats.json: Stats.cash[0]: expected a 32-bit whole number, "
     "got \"x\""},
    {"missing template",
     {{"scenes/Menus.json", R"({ "objects": [ { "name": "Civ", "template": "@templates/nobody" } ] })"}},
     "scenes/Menus.json: Civ: template: templates/nobody.json: no such file"},
    {"empty template file",
     {{"scenes/Menus.json", Instance(R"("position": [0, 0, 0])")}, {"templates/civilian.json", ""}},
     "scenes/Menus.json: Civ: template: templates/civilian.json: not JSON (",
     true},
    {"template path not an asset",
     {{"scenes/Menus.json", R"({ "objects": [ { "name": "Civ", "template": "civilian" } ] })"}},
     "scenes/Menus.json: Civ: template: expected an asset reference \"@path\" (or null), got \"civilian\""},
    {"broken template",
     {{"templates/broken.json",
       R"({ "objects": [ { "name": "R", "components": [ { "type": "Health", "hp": 1.5 } ] } ] })"},
      {"scenes/Menus.json", R"({ "objects": [ { "name": "Civ", "template": "@templates/broken" } ] })"}},
     "scenes/Menus.json: Civ: template: templates/broken.json: R: Health.hp: expected a 32-bit whole number, "
     "got 1.5"},
    {"template of two roots",
     {{"templates/broken.json", R"({ "objects": [ { "name": "R" }, { "name": "S" } ] })"},
      {"scenes/Menus.json", R"({ "objects": [ { "name": "Civ", "template": "@templates/broken" } ] })"}},
     "scenes/Menus.json: Civ: template: templates/broken.json: a template holds exactly one root object; "
     "this file has 2"},
    {"template instancing itself",
     {{"templates/broken.json",
       R"({ "objects": [ { "name": "R", "children": [ { "template": "@templates/broken" } ] } ] })"},
      {"scenes/Menus.json", R"({ "objects": [ { "name": "Civ", "template": "@templates/broken" } ] })"}},
     "scenes/Menus.json: Civ: template: templates/broken.json: R/children[0]: template: templates/broken: "
     "refers to "
     "itself (templates/broken -> templates/broken)"},
    {"unknown instance key",
     {{"scenes/Menus.json", Instance(R"("overide": {})")}},
     "scenes/Menus.json: Civ: overide: unknown field (known: template, name, id, active, tag, layer, "
     "position, "
     "rotation, scale, components, children, override, parts)"},
    {"override of a missing child",
     {{"scenes/Menus.json", Instance(R"("override": { "Body/Nose:HitZone": { "multiplier": 1 } })")}},
     "scenes/Menus.json: Civ: override \"Body/Nose:HitZone\": the instance has no child at \"Body/Nose\""},
    {"override of a missing component",
     {{"scenes/Menus.json", Instance(R"("override": { "Mover": { "speed": 1 } })")}},
     "scenes/Menus.json: Civ: override \"Mover\": this object has no Mover"},
    {"override of an unknown type",
     {{"scenes/Menus.json", Instance(R"("override": { "Body:Mouver": {} })")}},
     "scenes/Menus.json: Civ: override \"Body:Mouver\": unknown component type \"Mouver\""},
    {"override of the wrong type",
     {{"scenes/Menus.json", Instance(R"("override": { "Body/Head:HitZone": { "multiplier": true } })")}},
     "scenes/Menus.json: Civ/Body/Head: override HitZone.multiplier: expected a number, got true"},
    {"part of a missing child",
     {{"scenes/Menus.json", Instance(R"("parts": { "Body/Nose": { "components": [] } })")}},
     "scenes/Menus.json: Civ: parts \"Body/Nose\": the instance has no child at \"Body/Nose\""},
    {"part renamed",
     {{"scenes/Menus.json", Instance(R"("parts": { "Body": { "name": "Torso" } })")}},
     "scenes/Menus.json: Civ/Body: name: unknown field (known: id, active, tag, layer, position, rotation, "
     "scale, components, children)"},
    {"part with a bad component",
     {{"scenes/Menus.json",
       Instance(R"("parts": { "Body/Head": { "components": [ { "type": "Health", "hp": "x" } ] } })")}},
     "scenes/Menus.json: Civ/Body/Head: Health.hp: expected a 32-bit whole number, got \"x\""},
    {"reference to a missing part",
     {{"scenes/Menus.json",
       R"({ "objects": [ { "name": "Civ", "id": "civ", "template": "@templates/civilian" },
            { "name": "B", "components": [ { "type": "Health", "target": "#civ/Body/Nose" } ] } ] })"}},
     "scenes/Menus.json: B: Health.target: \"civ/Body/Nose\": Civ has no child at \"Body/Nose\""},
    {"id with a slash",
     {{"scenes/Menus.json", TwoObjects(R"("id": "a/b")")}},
     "scenes/Menus.json: A: id: expected a non-empty text without ':' or '/', got \"a/b\""},
    {"override reference unresolved",
     {{"scenes/Menus.json", Instance(R"("override": { "Health": { "target": "#head" } })")}},
     "scenes/Menus.json: Civ: override Health.target: no object has the id \"head\" in this file"},
    {"scene not in the list",
     {},
     "scenes/build.json: \"Nowhere\" is not in the list (Startup, Menus, StoryOne_Levels, StoryTwo_Levels)",
     false,
     "Nowhere"},
    {"listed scene without a file",
     {{"scenes/build.json", R"({ "scenes": ["Startup", "Gone"] })"}},
     "scenes/Gone.json: no such file",
     false,
     "Gone"},
    {"broken scene list",
     {{"scenes/build.json", R"({ "scenes": ["Startup", "Startup"] })"}},
     "scenes/build.json: scenes[1]: \"Startup\" is listed twice",
     false,
     "Startup"},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BadContent.
// Without it a failing case would show the parameter as raw bytes.
void PrintTo(const BadContent& bad, std::ostream* out) { *out << bad.label; }

// Takes the parameter interface by itself and not TestWithParam, which would bring in a second
// ::testing::Test beside the one SceneTest already derives from.
class RefusedLoad : public SceneTest, public ::testing::WithParamInterface<BadContent> {};

// Each row starts from a running scene, asks for a bad one and checks that the refusal leaves no
// trace but one log line. The steps before the load make the later counts meaningful, so their
// order matters.
TEST_P(RefusedLoad, KeepsTheRunningSceneAndLogsOneLine) {
    const BadContent& bad = GetParam();
    ScratchContent content("refused");
    for (const auto& [file, text] : bad.files) content.Write(file, text);
    // Loaded before the folder is changed, so that a row that replaces build.json or a template
    // cannot disturb the scene that has to survive.
    ASSERT_TRUE(scenes().LoadScene("StoryTwo_Levels"));  // the running scene, from the good fixture
    // Two frames, because OnStart comes one frame after waking. With one, the start hooks of this
    // scene would land in the journal after it is emptied below.
    app.RunFrames(2);
    assets().SetContentDir(content.dir());
    // Loads the template ahead of the count. In some rows the template loads well and the scene
    // fails later, for instance at an override, and the template's objects stay behind in the
    // cache. Counted beforehand, they do not pass for leftovers of the refused scene. A row that
    // replaces this file is left out, since the load would throw here and not inside LoadScene.
    if (!bad.files.count("templates/civilian.json")) (void)assets().Load<Template>("templates/civilian");
    const std::size_t objects = app.objectCount();
    // The result is dropped: the call is made to empty the journal of the running scene's own
    // hooks.
    TakeJournal();
    log.lines.clear();

    EXPECT_FALSE(scenes().LoadScene(bad.scene));
    // The frame gives a scene that was wrongly queued the chance to wake and show itself in the
    // checks below.
    app.RunFrame();

    // An ASSERT, because the first line is read right after. A second line fails as well, so a bad
    // scene is to be reported once and not at each level it passes through.
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string expected = std::string("Scene \"") + bad.scene + "\" was not loaded: " + bad.message;
    if (bad.prefix)
        EXPECT_THAT(log.lines[0], ::testing::StartsWith(expected));
    else
        EXPECT_EQ(log.lines[0], expected);
    EXPECT_EQ(app.objectCount(), objects);  // nothing built is left behind
    // No hook of the refused scene ran, and none of the kept one either: it was not disabled,
    // destroyed or woken again.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(scenes().activeSceneName(), "StoryTwo_Levels");
    EXPECT_NE(Root("Keeper"), nullptr);
}

// GoogleTest allows only letters, digits and underscores in these names and wants each to be
// unique, while the labels hold spaces, '#', '@' and ':'. New labels must still differ once
// CaseName has converted them.
INSTANTIATE_TEST_SUITE_P(EachKindOfBadContent, RefusedLoad, ::testing::ValuesIn(kBadContent),
                         [](const auto& info) { return test::CaseName(info.param.label); });

// Objects `levels` deep in one file, the deepest an instance of `innermost` when given.
std::string Chain(int levels, const std::string& innermost) {
    // Built from the inside out, so the numbers run backwards: the outermost object has the
    // highest. Chain(2, "") gives L1, in it L0, in it Leaf, which is three objects deep for two
    // levels.
    std::string text =
        innermost.empty() ? R"({ "name": "Leaf" })" : R"({ "template": "@templates/)" + innermost + R"(" })";
    for (int i = 0; i < levels; ++i)
        text = R"({ "name": "L)" + std::to_string(i) + R"(", "children": [ )" + text + " ] }";
    return text;
}

// Each file keeps within the nesting limit of a file, but templates inside templates would build a tree
// deep enough to overflow the stack of whatever walks it (cloning, waking, destroying): refused.
TEST_F(SceneTest, TemplatesNestingObjectsTooDeepAreRefused) {
    ScratchContent content("deep");
    // 41 objects deep: 40 levels and the leaf. As JSON that is 83 levels, because each level adds
    // an object and an array (80), and the outer object, its array and the leaf add 3. This stays
    // under the limit of 100 for one file, so the refusal below cannot come from there.
    content.Write("templates/deep_c.json", R"({ "objects": [ )" + Chain(40, "") + " ] }");
    // The innermost object is itself an instance whose root is the first object of deep_c, so the
    // depths add up: 40 + 41 = 81 here and 40 + 81 = 121 in deep_a.
    content.Write("templates/deep_b.json", R"({ "objects": [ )" + Chain(40, "deep_c") + " ] }");
    content.Write("templates/deep_a.json", R"({ "objects": [ )" + Chain(40, "deep_b") + " ] }");
    assets().SetContentDir(content.dir());
    // Shows that nesting templates is accepted in itself and that deep_b is sound on its own, so
    // what is refused next is the total depth.
    EXPECT_NO_THROW(assets().Load<Template>("templates/deep_b"));  // 81 levels
    try {
        assets().Load<Template>("templates/deep_a");
        ADD_FAILURE() << "121 levels of objects were accepted";
    } catch (const ContentError& e) {
        // The path runs from the outermost object, L39, to L0 and ends at its unnamed child, the
        // instance of deep_b. The refusal names the place in deep_a where the tree gets too deep,
        // not a spot inside the template that was used.
        EXPECT_THAT(e.what(), ::testing::StartsWith("templates/deep_a.json: L39/L38/"));
        EXPECT_THAT(e.what(),
                    ::testing::EndsWith("/L0/children[0]: objects nest deeper than 100 levels here"));
    }
}

TEST_F(SceneTest, BuilderStepsThroughBothPassesAndDestroysWhatItBuiltWhenAbandoned) {
    // The baseline for the check after the block, where the builder has gone out of scope without
    // handing over its roots.
    const std::size_t before = app.objectCount();
    {
        SceneBuilder builder(assets(), "scenes/StoryTwo_Levels.json");
        builder.Read();
        EXPECT_EQ(builder.objectCount(), 6u);
        EXPECT_EQ(builder.rootCount(), 4u);
        // Reading alone counts as a tenth of the work, before a single object has been made.
        EXPECT_FLOAT_EQ(builder.fraction(), 0.1f);
        // Six is the number of objects in the file, so this step is just enough for the first
        // pass, which makes them. False means that work is left: the second pass, which loads the
        // fields.
        EXPECT_FALSE(builder.Step(6));
        EXPECT_FLOAT_EQ(builder.fraction(), 0.5f);  // every object made, no field loaded
        EXPECT_TRUE(builder.TakeRoots().empty());   // not yet
        // The objects are counted as soon as they are made, though still dormant. Without this
        // check the comparison after the block would also hold for a builder that had made
        // nothing.
        EXPECT_GT(app.objectCount(), before);
    }
    // The roots were not taken, so the builder still owned the tree and destroyed it at the end of
    // the block. A load given up halfway leaves no objects behind.
    EXPECT_EQ(app.objectCount(), before);
    // The objects had not been woken, so neither making nor destroying them ran a hook.
    EXPECT_TRUE(TakeJournal().empty());
}

}  // namespace
}  // namespace ls::test
