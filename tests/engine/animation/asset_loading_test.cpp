// Clip and controller files read through the registered asset loaders: what they hold, and the messages
// for broken files.

#include <gtest/gtest.h>

#include "engine/animation/animator_controller.h"
#include "tests/engine/animation/animation_fixture.h"

namespace ls::test {
namespace {

// Each test writes small JSON files into a temporary folder of its own and loads them back, so
// parsing, defaults and references between files are exercised together. Well-formed files go
// through the folder member and are checked field by field. Broken ones go through Refusal, which
// turns the thrown ContentError into text that can be compared. Files a controller refers to have
// to be written before it is loaded, and the folder is deleted both before and after every test.
class AssetLoadingTest : public AnimationTest {
  protected:
    // The running test's name is part of the path, so different tests do not share files. folder
    // is built from dir, so dir must stay declared first.
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        ("anim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    ContentFolder folder{dir};

    // Clears what an interrupted earlier run may have left behind. The body runs after folder is
    // constructed, so the directories come into being with the first Write.
    AssetLoadingTest() { std::filesystem::remove_all(dir); }
    ~AssetLoadingTest() override { std::filesystem::remove_all(dir); }

    /// The message a load of `path` as T is refused with, or "" when it loads.
    template <class T>
    std::string Refusal(const std::string& path) {
        try {
            // The cases rewrite the same path again and again. A ContentFolder made for this one
            // call cannot hand back an asset it loaded for an earlier case.
            ContentFolder fresh{dir};
            fresh.Load<T>(path);
            return "";
        } catch (const ContentError& e) {
            // Only a ContentError counts as a refusal; an exception of another type escapes and
            // fails the test.
            return e.what();
        }
    }
};

TEST_F(AssetLoadingTest, ClipFileGivesCurvesEventsAndItsName) {
    folder.Write("clips/rifle/bolt.json", R"({
        "length": 1.0,
        "curves": [ { "path": "Model/Bolt", "property": "localRotation", "z": [[0, 0], [0.5, 60], [1, 0]] },
                    { "path": "", "property": "localScale", "y": [[0, 1, 0, 0], [1, 2, 0, 0]] } ],
        "events": [ { "time": 0.6, "operation": "Chamber" },
                    { "time": 0.35, "operation": "EjectShell", "arg": 2 },
                    { "time": 0.9, "operation": "Say", "arg": "done" } ] })");
    auto clip = folder.Load<AnimationClip>("clips/rifle/bolt");
    EXPECT_EQ(clip->name, "bolt") << "named after its file when the file gives no name";
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 2u);

    const ClipCurve& bolt = clip->curves[0];
    EXPECT_EQ(bolt.path, "Model/Bolt");
    EXPECT_EQ(bolt.property, ClipProperty::LocalRotation);
    EXPECT_FALSE(bolt.has[0]);
    ASSERT_TRUE(bolt.has[2]);
    // Keys without tangents run in straight lines.
    EXPECT_NEAR(bolt.channels[2].Evaluate(0.25f), 30.0f, 1e-4f);
    // The second segment falls from 60 at 0.5 to 0 at 1, so it passes 30 again at 0.75.
    EXPECT_NEAR(bolt.channels[2].Evaluate(0.75f), 30.0f, 1e-4f);
    // Flat tangents given: an S-curve, at its middle halfway and slow near its ends.
    EXPECT_NEAR(clip->curves[1].channels[1].Evaluate(0.5f), 1.5f, 1e-5f);
    // A cubic from 1 to 2 with flat ends has risen only to about 1.028 at 0.1. A straight line
    // would already be at 1.1, so this check tells the two apart.
    EXPECT_LT(clip->curves[1].channels[1].Evaluate(0.1f), 1.1f);

    ASSERT_EQ(clip->events.size(), 3u);
    EXPECT_EQ(clip->events[0].operation, "EjectShell") << "sorted by time";
    // The argument's type follows the JSON value: a whole number becomes an int32_t, text a
    // std::string, and an event without arg keeps an empty Argument.
    EXPECT_EQ(clip->events[0].argument, Argument(int32_t{2}));
    EXPECT_EQ(clip->events[1].argument, Argument{});
    EXPECT_EQ(clip->events[2].argument, Argument(std::string("done")));

    folder.Write("clips/named.json", R"({ "name": "Run", "length": 0.6, "loop": true })");
    EXPECT_EQ(folder.Load<AnimationClip>("clips/named")->name, "Run");
}

TEST_F(AssetLoadingTest, ControllerFileResolvesStatesParametersAndTransitions) {
    // The clips come first because loading the controller also resolves its "@" references, and a
    // missing clip file is refused.
    folder.Write("clips/idle.json", R"({ "name": "Idle", "length": 2, "loop": true })");
    folder.Write("clips/fire.json", R"({ "name": "Shoot", "length": 0.3 })");
    folder.Write("rifle.json", R"({
        "parameters": [ { "name": "Shoot", "type": "trigger" }, { "name": "Speed", "type": "float", "default": 1.5 } ],
        "defaultState": "Idle",
        "states": [ { "name": "Fire", "clip": "@clips/fire", "speed": 2 },
                    { "name": "Idle", "clip": "@clips/idle" },
                    { "name": "Death" } ],
        "transitions": [
            { "from": ["Idle", "Fire"], "to": "Fire", "conditions": [ { "parameter": "Shoot" } ], "duration": 0.1 },
            { "from": "Fire", "to": "Idle", "hasExitTime": true, "exitTime": 0.9, "offset": 0.25 },
            { "from": "*", "to": "Death", "conditions": [ { "parameter": "Speed", "mode": "less", "threshold": 0.1 } ] } ] })");
    auto c = folder.Load<AnimatorController>("rifle");
    ASSERT_EQ(c->states.size(), 3u);
    // Idle is listed second, so index 1 shows that the name was looked up and not left at the
    // first state.
    EXPECT_EQ(c->defaultState, 1);
    // Three names meet here: the state is Fire, its clip calls itself Shoot, and the reference
    // keeps the path it was loaded from, without "@" or extension.
    EXPECT_EQ(c->states[0].clip->name, "Shoot");
    EXPECT_EQ(c->states[0].clip.path(), "clips/fire");
    EXPECT_FLOAT_EQ(c->states[0].speed, 2);
    // A state takes loop and length from its clip. Death has no clip, so its length falls back to
    // kEmptyStateLength.
    EXPECT_TRUE(c->states[1].loop());
    EXPECT_FLOAT_EQ(c->states[2].length(), kEmptyStateLength);
    EXPECT_FLOAT_EQ(c->parameters[1].defaultValue, 1.5f);

    // A transition from a list of states is one transition from each.
    ASSERT_EQ(c->transitions.size(), 4u);
    // The copies follow the order of the from list, Idle (1) and then Fire (0), not the order of
    // the states, and the second copy carries the entry's duration too. The split moves later
    // entries up by one: the file's second transition is index 2.
    EXPECT_EQ(c->transitions[0].from, 1);
    EXPECT_EQ(c->transitions[1].from, 0);
    EXPECT_FLOAT_EQ(c->transitions[1].duration, 0.1f);
    EXPECT_TRUE(c->transitions[2].hasExitTime);
    EXPECT_FLOAT_EQ(c->transitions[2].offset, 0.25f);
    EXPECT_EQ(c->transitions[3].from, kAnyState);
    EXPECT_EQ(c->transitions[3].conditions[0].mode, AnimatorConditionMode::Less);
}

TEST_F(AssetLoadingTest, BrokenFilesAreRefusedNamingFileAndField) {
    struct Case {
        // Exactly one of clip and controller is set in each case; the loop picks the file and the
        // asset type by which one is not null.
        const char* clip;        // written to clips/bad.json
        const char* controller;  // written to bad.json, with clips/ok.json at hand
        const char* message;
    };
    // Some cases lean on defaults: a curve without a property drives localPosition, and a
    // parameter without a type is a trigger. Key times must strictly increase, so two keys at 0.5
    // are refused. Two curves for the same path and property clash even when one drives x and the
    // other y.
    const Case cases[] = {
        {R"({ "length": 0 })", nullptr, "clips/bad.json: length: a clip lasts more than 0 seconds"},
        {R"({ "length": 1, "curves": [ { "property": "localScale", "x": [[0, 1, 2]] } ] })", nullptr,
         "clips/bad.json: curves[0].x[0]: a key is [time, value] or [time, value, inTangent, outTangent]"},
        {R"({ "length": 1, "curves": [ { "x": [[0.5, 1], [0.5, 2]] } ] })", nullptr,
         "clips/bad.json: curves[0].x[1]: key times must increase"},
        {R"({ "length": 1, "curves": [ { "x": [[0, 1], [1.5, 2]] } ] })", nullptr,
         "clips/bad.json: curves[0].x[1]: key time 1.500000 lies outside the clip (0 to length)"},
        {R"({ "length": 1, "curves": [ { "path": "Arm" } ] })", nullptr,
         "clips/bad.json: curves[0]: a curve needs keys for x, y or z"},
        {R"({ "length": 1, "curves": [ { "path": "Arm", "x": [[0, 1]] }, { "path": "Arm", "y": [[0, 1]] } ] })",
         nullptr, "clips/bad.json: curves[1]: another curve already drives localPosition of \"Arm\""},
        {R"({ "length": 1, "curves": [ { "property": "position", "x": [[0, 1]] } ] })", nullptr,
         "clips/bad.json: curves[0].property: expected one of localPosition, localRotation, localScale, got "
         "\"position\""},
        {R"({ "length": 1, "events": [ { "time": 0.5 } ] })", nullptr,
         "clips/bad.json: events[0].operation: an event names the operation it calls"},
        {R"({ "length": 1, "events": [ { "time": 0.5, "operation": "Hit", "arg": [1] } ] })", nullptr,
         "clips/bad.json: events[0].arg: expected a bool, a number or a string, got [1]"},
        {R"({ "length": 1, "lenght": 2 })", nullptr, "clips/bad.json: lenght: unknown field"},
        {nullptr, R"({ "states": [] })", "bad.json: states: a state machine needs at least one state"},
        {nullptr, R"({ "states": [ { "name": "Idle" }, { "name": "Idle" } ] })",
         "bad.json: states[1].name: every state needs a name of its own"},
        {nullptr, R"({ "states": [ { "name": "Idle", "clip": "@clips/missing" } ] })",
         "bad.json: states[0].clip: clips/missing.json: no such file"},
        {nullptr, R"({ "defaultState": "Run", "states": [ { "name": "Idle" } ] })",
         "bad.json: defaultState: no state named \"Run\""},
        {nullptr,
         R"({ "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Idle", "to": "Run", "hasExitTime": true } ] })",
         "bad.json: transitions[0].to: no state named \"Run\""},
        {nullptr,
         R"({ "states": [ { "name": "Idle" } ], "transitions": [ { "from": ["Idle", "Walk"], "to": "Idle", "hasExitTime": true } ] })",
         "bad.json: transitions[0].from: no state named \"Walk\""},
        {nullptr,
         R"({ "states": [ { "name": "Idle" } ], "transitions": [ { "from": "Idle", "to": "Idle" } ] })",
         "bad.json: transitions[0]: a transition needs conditions or an exit time"},
        {nullptr,
         R"({ "states": [ { "name": "Idle" } ], "transitions": [ { "from": "*", "to": "Idle", "conditions": [ { "parameter": "Shot" } ] } ] })",
         "bad.json: transitions[0].conditions[0].parameter: no parameter named \"Shot\""},
        {nullptr, R"({ "parameters": [ { "name": "Shoot" } ], "states": [ { "name": "Idle" } ],
                       "transitions": [ { "from": "*", "to": "Idle", "conditions": [ { "parameter": "Shoot", "mode": "greater" } ] } ] })",
         "bad.json: transitions[0].conditions[0].mode: \"greater\" does not test a trigger parameter"},
        {nullptr,
         R"({ "parameters": [ { "name": "Speed", "type": "double" } ], "states": [ { "name": "Idle" } ] })",
         "bad.json: parameters[0].type: expected one of trigger, bool, float, int, got \"double\""},
    };
    folder.Write("clips/ok.json", R"({ "length": 1 })");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip ? c.clip : c.controller);
        std::string refusal;
        if (c.clip) {
            folder.Write("clips/bad.json", c.clip);
            refusal = Refusal<AnimationClip>("clips/bad");
        } else {
            folder.Write("bad.json", c.controller);
            refusal = Refusal<AnimatorController>("bad");
        }
        // Only as much of the refusal as the expected message is long gets compared, so more text
        // may follow it. A file that loads after all yields an empty string, which matches no
        // case.
        EXPECT_EQ(refusal.substr(0, std::string(c.message).size()), c.message) << refusal;
    }
}

}  // namespace
}  // namespace ls::test
