// Authored fields loaded from JSON with type checks, written back, and cloned with their references.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/clone.h"
#include "engine/core/content_error.h"
#include "engine/core/event_list.h"
#include "tests/engine/core/recorder.h"

namespace ls::test {
namespace {

enum class Kind { Enemy = 0, Civilian = 1, Police = 2 };
// The parameter carries just the type that selects this overload; its value is not used. The table
// is static because the returned span does not own it. Its order is the order in which the error
// message for a bad name lists the choices.
std::span<const EnumName<Kind>> EnumNames(Kind) {
    static constexpr EnumName<Kind> names[] = {
        {"Enemy", Kind::Enemy}, {"Civilian", Kind::Civilian}, {"Police", Kind::Police}};
    return names;
}

// A described struct inside a component. Its fields load by the same rules, and errors in them
// carry the whole path, as in "shots[1].speed".
struct Shot {
    float speed = 1;
    std::string name;
    void Describe(Schema& s) { s.Field("speed", speed).Field("name", name); }
};

// Has no Describe: it is never read from JSON, but comes whole from LoadAsset.
struct Clip {
    std::string text;
};

// Gathers fields of many kinds, with operations whose parameters range from one number to a
// vector, an object and a float together, so that one component serves the loading, saving,
// binding and cloning tests.
class Everything : public Component {
  public:
    bool flag = false;
    int32_t count = 3;
    // The test loads 18446744073709551615 here, which neither a signed 64-bit number nor a double
    // can hold exactly.
    uint64_t big = 0;
    float ratio = 0.5f;
    std::string title = "x";
    Kind kind = Kind::Enemy;
    Vec2 size{1, 2};
    Vec3 offset = kVec3Zero;
    Quat turn = kQuatIdentity;
    Color tint;
    std::vector<int32_t> numbers;
    std::vector<Shot> shots;
    Handle<GameObject> target;
    Handle<Recorder> recorder;
    AssetRef<Clip> clip;
    EventList onHit;
    // Left out of Describe, like the set list below: it records calls and is no authored field, so
    // a clone starts again from 0.
    int hits = 0;

    // The names given here are the JSON keys and the operation names that bindings use. A member
    // not described here is an unknown field to the loader.
    void Describe(Schema& s) {
        s.Field("flag", flag)
            .Field("count", count)
            .Field("big", big)
            .Field("ratio", ratio)
            .Field("title", title);
        s.Field("kind", kind)
            .Field("size", size)
            .Field("offset", offset)
            .Field("turn", turn)
            .Field("tint", tint);
        s.Field("numbers", numbers).Field("shots", shots).Field("target", target).Field("recorder", recorder);
        s.Field("clip", clip).Field("onHit", onHit);
        s.Operation("Hit", &Everything::Hit).Operation("SetFloat", &Everything::SetFloat);
        s.Operation("SetInteger", &Everything::SetInteger).Operation("SetBool", &Everything::SetBool);
        s.Operation("OffsetAdjust", &Everything::OffsetAdjust).Operation("Aim", &Everything::Aim);
    }
    void Hit(int32_t amount) { hits += amount; }
    // Named parameters, as an animator's.
    std::vector<std::string> set;
    // std::to_string writes a float with six decimals, hence "Aim=0.500000" in the expected lists.
    void SetFloat(const std::string& name, float value) { set.push_back(name + "=" + std::to_string(value)); }
    void SetInteger(const std::string& name, int32_t value) {
        set.push_back(name + "=" + std::to_string(value));
    }
    void SetBool(const std::string& name, bool value) { set.push_back(name + (value ? "=yes" : "=no")); }
    // Changes size, not offset: the default (1, 2) moved by (0, -1) gives (1, 1).
    void OffsetAdjust(Vec2 delta) { size += delta; }
    // Leaves a trace of all three arguments in two fields: (1, 2, 3) with weight 2 makes offset
    // (2, 4, 6), and target holds the object.
    void Aim(Vec3 at, GameObject* who, float weight) {
        offset = at * weight;
        target = Handle<GameObject>(who);
    }
};

// Objects by id and one asset, as a content file would give them.
class FakeFile : public LoadContext {
  public:
    // Keyed by the id used in the JSON, which is not the object's name: "other" leads to the
    // object called "Other".
    std::map<std::string, GameObject*> ids;
    // The message starts with a colon because the loader puts the field's path in front: "target"
    // and this text make "target: no object with id ...".
    GameObject* ResolveObject(std::string_view id) override {
        auto it = ids.find(std::string(id));
        if (it == ids.end())
            throw ContentError(": no object with id \"" + std::string(id) + "\" in this file");
        return it->second;
    }
    // The path arrives without its "@". The type is checked along with it, since the result is a
    // pointer to void and a wrong type could not be noticed later.
    std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index type) override {
        if (path != "sounds/shot" || type != typeid(Clip))
            throw ContentError(": no asset " + std::string(path));
        return std::make_shared<Clip>(Clip{"bang"});
    }
};

class SchemaTest : public CoreTest {
  protected:
    // The recorder sits on "Other" and not on "Holder", which gives the tests one reference that
    // resolves and one that fails for want of the component. The journal is emptied of the
    // creation hooks written here.
    SchemaTest() {
        holder = GameObject::Create("Holder");
        other = GameObject::Create("Other");
        MakeRecorder("o", other);
        file.ids = {{"holder", holder}, {"other", other}};
        subject = holder->AddComponent<Everything>();
        TakeJournal();
    }
    void Load(const char* json) { subject->type().layout->Load(subject, nlohmann::json::parse(json), file); }
    // Returns a text on success too, so a bad value that is wrongly accepted fails the comparison
    // instead of passing unseen.
    std::string LoadError(const char* json) {
        try {
            Load(json);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }
    GameObject* holder;
    GameObject* other;
    Everything* subject;
    FakeFile file;
};

TEST_F(SchemaTest, EveryFieldKindLoads) {
    Load(R"({"flag": true, "count": -7, "big": 18446744073709551615, "ratio": 0.25, "title": "Café \"x\"",
             "kind": "Police", "size": [3, 4], "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": [1, 0, 0, 0.5],
             "numbers": [1, 2, 3], "shots": [{"speed": 900}, {"name": "second"}],
             "target": "#other", "recorder": "#other:Recorder", "clip": "@sounds/shot",
             "onHit": [{"target": "#holder", "operation": "Hit", "arg": 2}]})");
    EXPECT_TRUE(subject->flag);
    EXPECT_EQ(subject->count, -7);
    EXPECT_EQ(subject->big, UINT64_MAX);
    EXPECT_EQ(subject->ratio, 0.25f);
    EXPECT_EQ(subject->title, "Café \"x\"");
    EXPECT_EQ(subject->kind, Kind::Police);
    EXPECT_EQ(subject->size, Vec2(3, 4));
    EXPECT_EQ(subject->offset, Vec3(1, 2, 3));
    // The JSON gives angles in degrees: 90 about the vertical axis turns forward into right.
    // Compared with a tolerance, as the rotation is computed in floats.
    EXPECT_NEAR(glm::length(subject->turn * kVec3Forward - kVec3Right), 0.0f, 1e-5f);
    EXPECT_EQ(subject->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(subject->numbers, (std::vector<int32_t>{1, 2, 3}));
    // An assertion that ends the test, because the lines below index into the vector.
    ASSERT_EQ(subject->shots.size(), 2u);
    EXPECT_EQ(subject->shots[0].speed, 900);
    EXPECT_EQ(subject->shots[1].speed, 1) << "a field left out keeps its default";
    EXPECT_EQ(subject->target.Get(), other);
    EXPECT_EQ(subject->recorder.Get(), other->GetComponent<Recorder>());
    ASSERT_TRUE(subject->clip);
    EXPECT_EQ(subject->clip->text, "bang");
    // The binding was resolved at load time and carries its own argument, 2, so the call site
    // passes none.
    subject->onHit.Invoke();
    EXPECT_EQ(subject->hits, 2);
}

TEST_F(SchemaTest, BindingsTakeSeveralArgumentsAndVectors) {
    // One argument may stand alone under "arg", even when it is a vector; several go in a list
    // under "args". The bindings run in the order they are listed, which the expected entries of
    // set rely on.
    Load(R"({"onHit": [
        {"target": "#holder", "operation": "SetFloat", "args": ["Aim", 0.5]},
        {"target": "#holder", "operation": "SetFloat", "args": ["Sway", 2]},
        {"target": "#holder", "operation": "SetInteger", "args": ["Shots", 3]},
        {"target": "#holder", "operation": "SetBool", "args": ["Bolt", true]},
        {"target": "#holder", "operation": "OffsetAdjust", "arg": [0, -1]},
        {"target": "#holder", "operation": "Aim", "args": [[1, 2, 3], "#other", 2]},
        {"target": "#holder", "operation": "SetFloat", "args": ["Zoom"]}]})");
    subject->onHit.Invoke();
    EXPECT_EQ(subject->set, (std::vector<std::string>{"Aim=0.500000", "Sway=2.000000", "Shots=3", "Bolt=yes",
                                                      "Zoom=0.000000"}))
        << "an argument left out reads as its default";
    EXPECT_EQ(subject->size, Vec2(1, 1));
    EXPECT_EQ(subject->offset, Vec3(2, 4, 6));
    EXPECT_EQ(subject->target.Get(), other);

    // Written back as they were authored, and called the same from code.
    nlohmann::json saved;
    subject->type().layout->Save(subject, saved);
    // Each binding keeps the form it was written in: the list comes back as "args", the lone
    // vector as "arg".
    EXPECT_EQ(saved["onHit"][0]["args"], nlohmann::json::parse(R"(["Aim", 0.5])"));
    EXPECT_EQ(saved["onHit"][4]["arg"], nlohmann::json::parse("[0, -1]"));
    const Argument args[] = {std::string("Lean"), 0.25f};
    // The same operation reached from code, with no binding and no file. One argument too many is
    // refused at the call, with false and a log line, where a content file would get a
    // ContentError.
    EXPECT_TRUE(CallOperation(*holder, "", "SetFloat", args));
    EXPECT_EQ(subject->set.back(), "Lean=0.250000");
    LogCapture log;
    const Argument tooMany[] = {std::string("Lean"), 0.25f, true};
    EXPECT_FALSE(CallOperation(*holder, "", "SetFloat", tooMany));
    EXPECT_EQ(log.lines,
              std::vector<std::string>{
                  "Holder: operation \"SetFloat\" takes (string, float), was given (string, float, bool)"});
}

TEST_F(SchemaTest, BadValuesAreRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The numbers sit just past what a field can hold. 3000000000 exceeds 2147483647;
    // 18446744073709551516 is 2^64 - 100 and would turn into -100 if cut to 32 bits; 1e39 is above
    // the largest float, about 3.4e38. In the hex colour, 0x80 is 128/255 = 0.502. Bindings are
    // checked at load as well, so a wrong operation or argument type shows before anything is
    // invoked.
    const Case cases[] = {
        {R"({"count": 1.5})", "count: expected a 32-bit whole number, got 1.5"},
        {R"({"count": 3000000000})", "count: expected a 32-bit whole number"},
        {R"({"count": 18446744073709551516})", "count: expected a 32-bit whole number"},
        {R"({"ratio": 1e39})", "ratio: expected a number that fits a float"},
        {R"({"offset": [0, -1e39, 0]})", "offset[1]: expected a number that fits a float"},
        {R"({"tint": [1, 1e300, 1, 1]})", "tint: expected a number that fits a float"},
        {R"({"onHit": [{"target": "#holder", "operation": "Hit", "arg": 1e39}]})",
         "onHit[0]: expected a number that fits a float"},
        {R"({"flag": "yes"})", "flag: expected true or false"},
        {R"({"kind": "Pilot"})", "kind: expected one of Enemy, Civilian, Police, got \"Pilot\""},
        {R"({"offset": [1, 2]})", "offset: expected an array of 3 numbers"},
        {R"({"tint": "red"})", "tint: expected a colour"},
        // Colours are written one way: four numbers. The message gives a colour written in hex as such.
        {R"({"tint": "#ff000080"})",
         "tint: expected a colour [r, g, b, a] (four numbers, 0 to 1), got \"#ff000080\": write it [1, 0, 0, "
         "0.502]"},
        {R"({"tint": [1, 0, 0]})", "tint: expected a colour [r, g, b, a]"},
        {R"({"shots": [{"speed": 1}, {"speed": "fast"}]})", "shots[1].speed: expected a number"},
        {R"({"shots": [{"sped": 1}]})", "shots[0].sped: unknown field (known: speed, name)"},
        {R"({"nope": 1})", "nope: unknown field"},
        {R"({"target": "#missing"})", "target: no object with id \"missing\""},
        {R"({"target": "other"})", "target: expected a reference"},
        {R"({"recorder": "#holder"})", "recorder: object \"Holder\" has no component of the type"},
        {R"({"recorder": "#other:Everything"})", "recorder: object \"Other\" has no Everything"},
        {R"({"clip": "@sounds/none"})", "clip: no asset sounds/none"},
        {R"({"onHit": [{"target": "#other", "operation": "Hit"}]})",
         "onHit[0].operation: \"Other\" has no component with an operation \"Hit\""},
        {R"({"onHit": [{"target": "#holder", "operation": "Hit", "arg": "lots"}]})",
         "onHit[0].arg: \"Hit\" takes (int), was given (string)"},
        {R"({"onHit": [{"target": "#holder", "operation": "SetFloat", "args": [1, 2]}]})",
         "onHit[0].args: \"SetFloat\" takes (string, float), was given (int, int)"},
        {R"({"onHit": [{"target": "#holder", "operation": "OffsetAdjust", "arg": [1, 2, 3]}]})",
         "onHit[0].arg: \"OffsetAdjust\" takes (vector2), was given (vector3)"},
        {R"({"onHit": [{"target": "#holder", "operation": "Aim", "args": [[1, 2, 3, 4]]}]})",
         "onHit[0].args[0]: an argument is a bool, a number, a string, \"#id\" or a vector [x, y] or [x, y, "
         "z]"},
        {R"({"onHit": [{"target": "#holder", "operation": "Hit", "arg": 1, "args": [1]}]})",
         "onHit[0].args: a binding gives \"arg\" (one argument) or \"args\" (a list), not both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error = LoadError(c.json);
        // Looks for the text at position 0 only, that is, tests for a prefix. The table can
        // therefore give just the start of a long message, but the field's path must come first.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST_F(SchemaTest, FieldsWriteBackAsTheyWereAuthored) {
    Load(R"({"kind": "Civilian", "target": "#other", "numbers": [4]})");
    nlohmann::json out;
    subject->type().layout->Save(subject, out);
    EXPECT_EQ(out["kind"], "Civilian");
    // Written with the object's name, not the id "other" it was loaded by: Save is given no file
    // to look ids up in.
    EXPECT_EQ(out["target"], "#Other");
    EXPECT_EQ(out["numbers"], nlohmann::json::array({4}));
}

TEST_F(SchemaTest, CloneRemapsReferencesInsideTheTreeAndKeepsOthers) {
    // A template: root with an Everything pointing at its own child, at an outside object, and a
    // binding on its own root.
    GameObject* root = GameObject::CreateDormant("Template");
    GameObject* child = GameObject::Create("Child", &root->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    // Set by hand because AddComponent is called directly here; a recorder copies its label from
    // nextLabel while it is being constructed.
    Recorder::nextLabel = "inner";
    auto* inner = child->AddComponent<Recorder>();
    auto* original = root->AddComponent<Everything>();
    // Three references that cloning must treat differently: a child inside the tree, a component
    // outside it, and a binding to the root itself.
    original->target = Handle<GameObject>(child);
    original->recorder = Handle<Recorder>(other->GetComponent<Recorder>());
    original->onHit.Add(root, "Hit", int32_t{5});
    original->count = 42;
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{}) << "nothing under a dormant root runs";

    GameObject* clone = Instantiate(*root, Vec3(10, 0, 0), kQuatIdentity);
    auto* copy = clone->GetComponent<Everything>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->count, 42);
    GameObject* cloneChild =
        clone->transform().Find("Child") ? &clone->transform().Find("Child")->gameObject() : nullptr;
    ASSERT_NE(cloneChild, nullptr);
    EXPECT_NE(cloneChild, child);
    EXPECT_EQ(copy->target.Get(), cloneChild) << "inside the tree: points at the clone";
    EXPECT_EQ(copy->recorder.Get(), other->GetComponent<Recorder>()) << "outside: unchanged";
    // The child's local (0, 1, 0) under a root placed at (10, 0, 0) without rotation.
    EXPECT_EQ(cloneChild->transform().position(), Vec3(10, 1, 0));
    copy->onHit.Invoke();
    EXPECT_EQ(copy->hits, 5);
    EXPECT_EQ(original->hits, 0) << "the binding follows the clone";
    // The clone is live although its template is dormant: its recorder gets its creation hooks
    // within Instantiate, before any frame, while the template's own recorder stays inactive.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"inner.OnCreate", "inner.OnEnable"}));
    EXPECT_FALSE(inner->isActiveAndEnabled());
}

}  // namespace
}  // namespace ls::test
