// The content check: quiet on good content, every broken file named on a broken copy.

#include "engine/scene/validate.h"

#include <gmock/gmock.h>

#include "tests/engine/scene/scene_fixture.h"

namespace ls::test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// A plain TEST rather than the SceneTest fixture, because that fixture holds an Application and
// ValidateContent refuses to run beside one. The last check shows that the application it makes
// for itself is gone when it returns.
TEST(ValidateContent, GoodContentHasNoProblemAndRunsNoHook) {
    RegisterTestTypes();
    // The journal is shared by the whole process, so entries left by an earlier test would
    // otherwise look like hooks run by the check.
    Journal().clear();
    EXPECT_THAT(ValidateContent(FixtureContent()), ::testing::IsEmpty());
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(Application::Exists());
}

// The problems come in a fixed order: scenes in the order of build.json, then data, then scenes
// that are not in the list, then templates. The indexes below depend on it.
TEST(ValidateContent, BrokenCopyReportsEveryBrokenFile) {
    RegisterTestTypes();
    ScratchContent content("validate");
    content.Write("scenes/build.json",
                  R"({ "scenes": ["Startup", "Menus", "StoryOne_Levels", "StoryTwo_Levels", "Gone"] })");
    content.Write("scenes/Menus.json",
                  R"({ "objects": [ { "name": "Player", "components": [ { "type": "Helth" } ] } ] })");
    // Old.json is not named in build.json; its problem appears only if scenes outside the list are
    // checked as well.
    content.Write(
        "scenes/Old.json",
        R"({ "objects": [ { "name": "X", "components": [ { "type": "Health", "target": "#y" } ] } ] })");
    // This one fault is reported twice: through StoryOne_Levels, which places the template, and
    // under the template's own path.
    content.Write(
        "templates/civilian.json",
        R"({ "objects": [ { "name": "Civilian", "components": [ { "type": "Health", "hp": "x" } ] } ] })");
    // The template itself is sound. It gives Range.json a real child "Body", so that only
    // "Body/Nose" fails there.
    content.Write("templates/dummy.json",
                  R"({ "objects": [ { "name": "Dummy", "children": [ { "name": "Body" } ] } ] })");
    content.Write("scenes/Range.json", R"({ "objects": [ { "name": "Gunman", "template": "@templates/dummy",
        "parts": { "Body": { "tag": "Torso" }, "Body/Nose": { "tag": "Head" } } } ] })");
    content.Write("data/broken.json", "{ \"type\": ");
    content.Write("data/other.json", R"({ "type": "Nope", "fields": {} })");
    content.Write("sounds/beep.json",
                  R"({ "parts": [ { "type": "tone" } ] })");  // another facility's: parses

    const auto problems = ValidateContent(content.dir());
    // Stops the test on a wrong count, since the lines below index up to problems[7]; the message
    // prints the whole list.
    ASSERT_EQ(problems.size(), 8u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0], "scenes/Menus.json: Player: components[0]: unknown component type \"Helth\"");
    EXPECT_EQ(problems[1],
              "scenes/StoryOne_Levels.json: Level/Civilian1: template: templates/civilian.json: Civilian: "
              "Health.hp: "
              "expected a 32-bit whole number, got \"x\"");
    EXPECT_EQ(problems[2], "scenes/Gone.json: no such file");
    // Only the start is compared, which leaves the rest of the parser's message free to change.
    EXPECT_THAT(problems[3], StartsWith("data/broken.json: not JSON (line 1"));
    EXPECT_EQ(problems[4], "data/other.json: type: unknown data asset type \"Nope\" (known: Stats)");
    EXPECT_EQ(problems[5], "scenes/Old.json: X: Health.target: no object has the id \"y\" in this file");
    EXPECT_EQ(problems[6],
              "scenes/Range.json: Gunman: parts \"Body/Nose\": the instance has no child at \"Body/Nose\"");
    EXPECT_EQ(problems[7],
              "templates/civilian.json: Civilian: Health.hp: expected a 32-bit whole number, got \"x\"");
}

// A required reference left unset is named once, where it is left: in the template that leaves it, and
// in each scene object, after the template instances' overrides; an entry of a list, or a field of an
// authored struct, by its path.
TEST(ValidateContent, NamesEveryUnsetRequiredReferenceOnce) {
    RegisterTestTypes();
    ScratchContent content("validate_required");
    // The template sets round and posts but leaves watched unset, which gives the one line
    // reported under its own path.
    content.Write("templates/sentry.json", R"({ "objects": [ { "name": "Sentry", "id": "self",
        "components": [ { "type": "Guard", "round": "@templates/civilian", "posts": ["#self"] } ] } ] })");
    // The first sentry fills watched by an override and the one named Unchanged leaves it as the
    // template did, so neither adds a line. Lookout shows that an empty list does not satisfy a
    // required one. Wall has null entries in posts and relief and a second shift without a post,
    // each reported by its index. Keeper is clean: relief and shifts may be empty.
    content.Write("scenes/Post.json", R"({ "objects": [
        { "name": "Gate", "id": "gate", "components": [ { "type": "Health" } ] },
        { "template": "@templates/sentry", "override": { "Guard": { "watched": "#gate" } } },
        { "template": "@templates/sentry", "name": "Unchanged" },
        { "name": "Tower", "children": [ { "name": "Lookout", "components": [ { "type": "Guard", "posts": [] } ] } ] },
        { "name": "Wall", "components": [ { "type": "Guard", "watched": "#gate", "round": "@templates/civilian",
                                             "posts": ["#gate", null], "relief": [null],
                                             "shifts": [ { "post": "#gate" }, { "hours": 4 } ] } ] },
        { "name": "Keeper", "components": [ { "type": "Guard", "watched": "#gate", "round": "@templates/civilian",
                                               "posts": ["#gate"], "relief": [], "shifts": [] } ] } ] })");

    // Within one object the lines follow the order in which Guard::Describe names its fields:
    // watched, round, posts, relief, shifts.
    EXPECT_THAT(ValidateContent(content.dir()),
                ElementsAre("templates/sentry.json: Sentry: Guard.watched: a required reference is not set",
                            "scenes/Post.json: Tower/Lookout: Guard.watched: a required reference is not set",
                            "scenes/Post.json: Tower/Lookout: Guard.round: a required reference is not set",
                            "scenes/Post.json: Tower/Lookout: Guard.posts: a required reference is not set",
                            "scenes/Post.json: Wall: Guard.posts[1]: a required reference is not set",
                            "scenes/Post.json: Wall: Guard.relief[0]: a required reference is not set",
                            "scenes/Post.json: Wall: Guard.shifts[1].post: a required reference is not set"));
}

TEST(ValidateContent, RefusesAMissingFolderOrARunningApplication) {
    EXPECT_THAT(ValidateContent("/nonexistent/longshot/content"),
                ElementsAre("/nonexistent/longshot/content: no such content folder"));
    // Lives to the end of the test, so the second call finds an application already running. The
    // refusal comes back as a single entry in the list of problems, just as the missing folder
    // does.
    Application app;
    EXPECT_THAT(ValidateContent(FixtureContent()),
                ElementsAre(StartsWith("ValidateContent makes an application")));
}

}  // namespace
}  // namespace ls::test
