/*
 * Checks that analytics events are written to a file as one JSON object per line, kept in memory
 * for later queries, and still recorded when the file cannot be opened. The fixture gives each
 * test its own folder, an application whose frames move the clock forward, and a capture of the
 * log lines. Events go in through SendCustomEvent and are checked either by reading the file back
 * or through WasSent and events().
 */
#include "engine/services/local_analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace ls {
namespace {

namespace fs = std::filesystem;

class LocalAnalyticsTest : public ::testing::Test {
  protected:
    // The process id and the test's name keep test programs running at once out of each other's
    // folder. The folder is cleared but not created, so a test that needs it on disk has to make
    // it or rely on LocalAnalytics to do so.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("ls_analytics_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::vector<std::string> ReadLines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    Application app;
    fs::path folder;
    LogCapture capture_;
    // Bound to a member of capture_, so it must stay declared after it: members are initialised in
    // the order they are declared.
    std::vector<std::string>& logLines = capture_.lines;
};

TEST_F(LocalAnalyticsTest, EachEventIsOneLineOfJsonInTheDataFolder) {
    const fs::path file = folder / "data" / kAnalyticsFileName;
    {
        LocalAnalytics analytics(file);
        ASSERT_TRUE(analytics.writesFile());
        // Frames run before and between the events, so that the second has a frame number exactly
        // one higher and a later real time than the first.
        app.RunFrames(3);
        analytics.SendCustomEvent("level_start", {{"level_index", std::string("1")}});
        app.RunFrame();
        analytics.SendCustomEvent("shot", {{"distance", 0.1f},
                                           {"hits", 3},
                                           {"quoted", std::string("say \"hi\"\nbye")},
                                           {"broken", std::string("\xff\xfe")},
                                           {"nan", std::numeric_limits<float>::quiet_NaN()}});
        analytics.SendCustomEvent("", {});
    }
    // A new object on the same file counts its events from 1 again, while the three lines already
    // there stay.
    LocalAnalytics(file).SendCustomEvent("next_run", {});  // a later run appends

    const std::vector<std::string> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<nlohmann::json> events;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(nlohmann::json::accept(line));
        events.push_back(nlohmann::json::parse(line));
    }
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[0]["parameters"], nlohmann::json({{"level_index", "1"}}));
    EXPECT_EQ(events[0]["sequence"], 1);
    EXPECT_EQ(events[1]["sequence"], 2);
    EXPECT_EQ(events[1]["frame"].get<long>(), events[0]["frame"].get<long>() + 1);
    EXPECT_GT(events[1]["realTime"].get<double>(), events[0]["realTime"].get<double>());
    const nlohmann::json& shot = events[1]["parameters"];
    EXPECT_EQ(shot["distance"].get<double>(), 0.1);  // written as 0.1, not 0.10000000149
    EXPECT_EQ(shot["hits"], 3);
    EXPECT_EQ(shot["quoted"], "say \"hi\"\nbye");
    // The two bytes are not valid UTF-8, so they cannot stand in JSON unchanged. Only the type is
    // checked, and the replacement text is left open.
    EXPECT_TRUE(shot["broken"].is_string());
    // JSON has no number for NaN, so null takes its place and the line stays parseable.
    EXPECT_TRUE(shot["nan"].is_null());
    EXPECT_EQ(events[2]["name"], "");
    EXPECT_EQ(events[3]["name"], "next_run");
    EXPECT_EQ(events[3]["sequence"], 1);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(LocalAnalyticsTest, TheRecordTellsWhichEventsWereSentWithWhichValues) {
    LocalAnalytics analytics;
    analytics.SendCustomEvent("level_start_3", {{"level_index", std::string("11")}});
    analytics.SendCustomEvent("reward", {{"amount", 100}, {"factor", 2.5f}});

    using Match = std::vector<AnalyticsParameterMatch>;
    // Names must match whole, and parameters not listed in a match are ignored. Floats compare as
    // numbers, so "2.50" finds 2.5f, but the int 100 is not found by "100.0".
    const std::vector<std::tuple<std::string, Match, bool>> cases = {
        {"level_start_3", {}, true},
        {"level_start_3", {{"level_index", "11"}}, true},
        {"level_start_3", {{"level_index", "1"}}, false},
        {"level_start_3", {{"level", "11"}}, false},
        {"level_start", {}, false},
        {"reward", {{"amount", "100"}, {"factor", "2.5"}}, true},
        {"reward", {{"factor", "2.50"}}, true},
        {"reward", {{"amount", "100.0"}}, false},
        {"reward", {{"amount", "100"}, {"factor", "2"}}, false},
    };
    for (const auto& [name, match, sent] : cases) {
        SCOPED_TRACE(name + (match.empty() ? "" : " " + match[0].name + "=" + match[0].value));
        EXPECT_EQ(analytics.WasSent(name, match), sent);
    }
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[1].sequence, 2u);
}

TEST_F(LocalAnalyticsTest, AnUnwritableFileKeepsEventsInMemoryWithOneLine) {
    fs::create_directories(folder);
    // A plain file where a folder is needed makes the path impossible to create, whatever rights
    // the user running the test has.
    std::ofstream(folder / "not_a_folder") << "x";
    LocalAnalytics analytics(folder / "not_a_folder" / kAnalyticsFileName);
    EXPECT_FALSE(analytics.writesFile());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("not_a_folder"), std::string::npos);
    analytics.SendCustomEvent("level_fail", {{"level_index", std::string("2")}});
    EXPECT_TRUE(analytics.WasSent("level_fail", std::vector<AnalyticsParameterMatch>{{"level_index", "2"}}));
    EXPECT_EQ(logLines.size(), 1u);
}

}  // namespace
}  // namespace ls
