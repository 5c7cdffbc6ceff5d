/*
 * Checks how the settings of the local adverts are read from JSON text or a file. Good text sets
 * the fields it names without logging; bad text or a missing file logs one line and gives the
 * built-in settings as a whole. A log capture in the fixture lets the tests count and read those
 * lines, and a shared helper compares a result with default-constructed settings. One test goes on
 * to play an advert with the fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/services/local_ads.h"
#include "engine/services/services.h"

namespace ls {
namespace {

class LocalAdSettingsTest : public ::testing::Test {
  protected:
    // Declared before logLines, which is bound to its lines: members are initialised in order of
    // declaration.
    LogCapture capture_;
    std::vector<std::string>& logLines = capture_.lines;
};

// A default-constructed object is the reference, so changed defaults need no edit here, except for
// the ready state and the complete behaviour, which are spelled out.
void ExpectBuiltIn(const LocalAdSettings& settings) {
    const LocalAdSettings builtIn;
    // Stops the helper before adapters[0] is read from a list of the wrong size. ASSERT leaves
    // just this function, so the calling test goes on.
    ASSERT_EQ(settings.adapters.size(), builtIn.adapters.size());
    EXPECT_EQ(settings.adapters[0].name, builtIn.adapters[0].name);
    EXPECT_EQ(settings.adapters[0].state, AdapterState::Ready);
    EXPECT_EQ(settings.loadDelaySeconds, builtIn.loadDelaySeconds);
    EXPECT_EQ(settings.videoSeconds, builtIn.videoSeconds);
    EXPECT_EQ(settings.closeEarlySeconds, builtIn.closeEarlySeconds);
    EXPECT_EQ(settings.reward.type, builtIn.reward.type);
    EXPECT_EQ(settings.reward.amount, builtIn.reward.amount);
    EXPECT_EQ(settings.behaviour, AdBehaviour::Complete);
}

// Uses values that can be told apart in the result, and leaves latencySeconds out of the second
// adapter to show that the field may be missing.
TEST_F(LocalAdSettingsTest, AllFieldsAreRead) {
    const LocalAdSettings settings = ParseLocalAdSettings(R"({
        "adapters": [ { "name": "Alpha", "status": "ready", "latencySeconds": 0.2 },
                      { "name": "Beta", "status": "not-ready" } ],
        "loadDelaySeconds": 1.5, "videoSeconds": 8, "closeEarlySeconds": 2,
        "reward": { "type": "cash", "amount": 250 }, "behaviour": "fail-show" })",
                                                          "test");
    EXPECT_TRUE(logLines.empty());
    ASSERT_EQ(settings.adapters.size(), 2u);
    EXPECT_EQ(settings.adapters[0].name, "Alpha");
    EXPECT_FLOAT_EQ(settings.adapters[0].latencySeconds, 0.2f);
    EXPECT_EQ(settings.adapters[1].state, AdapterState::NotReady);
    EXPECT_FLOAT_EQ(settings.loadDelaySeconds, 1.5f);
    EXPECT_FLOAT_EQ(settings.videoSeconds, 8);
    EXPECT_FLOAT_EQ(settings.closeEarlySeconds, 2);
    EXPECT_EQ(settings.reward.type, "cash");
    EXPECT_EQ(settings.reward.amount, 250);
    EXPECT_EQ(settings.behaviour, AdBehaviour::FailShow);
}

// A fault in one field discards the whole text, including the parts that were valid. With adapters
// A and B where B has the status "maybe", A is dropped too and the built-in list returns.
TEST_F(LocalAdSettingsTest, BadSettingsNameTheFieldAndFallBackToTheBuiltInOnes) {
    // Each pair is a text and a fragment that its log line must contain. The fragment names the
    // field by its path, such as adapters[1].status, or the place where the JSON breaks off.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{ \"videoSeconds\": 5", "not JSON (line 1, column 20"},
        {R"({"videoSeconds": 1e400})", "not JSON (line 1: number overflow parsing '1e400')"},
        {"[1, 2]", "(top): expected an object"},
        {R"({"behavior": "complete"})", "behavior: unknown field"},
        {R"({"videoSeconds": "five"})", "videoSeconds: expected a number"},
        {R"({"videoSeconds": 0})", "videoSeconds: expected at least 0.1"},
        {R"({"loadDelaySeconds": -1})", "loadDelaySeconds: expected at least 0"},
        {R"({"closeEarlySeconds": 6, "videoSeconds": 5})",
         "closeEarlySeconds: expected less than videoSeconds"},
        {R"({"adapters": {"name": "A"}})", "adapters: expected an array"},
        {R"({"adapters": [{"name": "A"}, {"name": "B", "status": "maybe"}]})", "adapters[1].status"},
        {R"({"adapters": [{"name": ""}]})", "adapters[0].name: expected a non-empty string"},
        {R"({"adapters": [{"name": "A", "latency": 1}]})", "adapters[0].latency: unknown field"},
        {R"({"reward": {"type": "coins", "amount": -5}})", "reward.amount: expected at least 0"},
        {R"({"reward": 100})", "reward: expected an object"},
        {R"({"behaviour": "sometimes"})",
         "behaviour: expected complete, close-early, not-ready or fail-show"},
    };
    for (const auto& [text, message] : cases) {
        // Adds the text to any failure below, since the cases share the same checks.
        SCOPED_TRACE(text);
        // Emptied for each case, so the count of one line belongs to this text alone.
        logLines.clear();
        ExpectBuiltIn(ParseLocalAdSettings(text, "ads.json"));
        ASSERT_EQ(logLines.size(), 1u);
        // rfind with position 0 can match at the very start and nowhere else, so this checks that
        // the line begins with the source name passed in.
        EXPECT_EQ(logLines[0].rfind("ads.json: ", 0), 0u) << logLines[0];
        EXPECT_NE(logLines[0].find(message), std::string::npos) << logLines[0];
    }
}

TEST_F(LocalAdSettingsTest, AMissingFileGivesTheBuiltInSettingsThatStillPlayAnAdvert) {
    const LocalAdSettings settings = LoadLocalAdSettings("/nonexistent/ads.json");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("/nonexistent/ads.json"), std::string::npos);
    ExpectBuiltIn(settings);

    LocalAdClient client(settings);
    bool earned = false;
    auto ad = client.CreateRewardedAd("unit");
    // Shows the advert from inside its own loaded event, so the client has to accept a Show made
    // while it is raising one.
    ad->onAdLoaded = [&] { ad->Show(); };
    ad->onUserEarnedReward = [&](const AdReward&) { earned = true; };
    ad->Load({});
    // At most 600 frames of 1/60 second, ten seconds in all; the loop ends as soon as the reward
    // arrives.
    for (int frame = 0; frame < 60 * 10 && !earned; ++frame) client.Update(1.0f / 60);
    EXPECT_TRUE(earned);
}

TEST_F(LocalAdSettingsTest, TheShippedSettingsLoadCleanly) {
    LoadLocalAdSettings(std::filesystem::path(LONGSHOT_CONTENT_DIR) / kAdSettingsPath);
    // The streamed logLines[0] is evaluated when the check fails, and then there is at least one
    // line to read.
    EXPECT_TRUE(logLines.empty()) << logLines[0];
}

}  // namespace
}  // namespace ls
