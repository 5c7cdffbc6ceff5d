/*
 * Checks which addresses the platform hands to its link opener, and that a program is started
 * without a shell in between. The fixture captures the log, and the tests count its lines beside
 * the return values: a refusal or a failed launch logs one line, an accepted link none. The
 * address cases also go through LinkRefusal, which has to agree with OpenLink.
 */
#include "engine/platform/links.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace ls {
namespace {

// Captures log lines for the life of the fixture.
class LinksTest : public ::testing::Test {
  protected:
    // Declared before logLines, which binds to its lines, because members are initialised in the
    // order they are declared.
    LogCapture capture_;
    std::vector<std::string>& logLines = capture_.lines;
};

struct LinkCase {
    std::string address;
    bool accepted;
};

// A host has to follow the two slashes, so a port alone is refused. Bytes above 0x7F pass, while
// spaces, control characters and 0x7F do not. The last row gives its length, 21, to keep the zero
// byte after the 20 visible characters; a plain literal would end before it.
const std::vector<LinkCase> kLinkCases = {
    {"http://example.com", true},
    {"https://example.com/store/details?id=game.id#top", true},
    {"HTTPS://EXAMPLE.COM", true},
    {"hTTp://example.com:8080/", true},
    {"https://user@example.com/a%20b", true},
    {"https://example.com/caf\xc3\xa9", true},
    {"", false},
    {"file:///etc/passwd", false},
    {"FILE:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"mailto:someone@example.com", false},
    {"ftp://example.com/file", false},
    {"data:text/html,hello", false},
    {"httpx://example.com", false},
    {"example.com", false},
    {"https:example.com", false},
    {"https//example.com", false},
    {"https://", false},
    {"http:///etc/passwd", false},
    {"https://:80/", false},
    {" https://example.com", false},
    {"https://example.com/a b", false},
    {"https://example.com/\tx", false},
    {"https://example.com/\nx", false},
    {"https://example.com/\x7f", false},
    {std::string("https://example.com/\0x", 21), false},
};

TEST_F(LinksTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    Platform platform;
    std::vector<std::string> opened;
    platform.SetLinkOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(PrintableForLog(c.address));
        opened.clear();
        logLines.clear();
        EXPECT_EQ(platform.OpenLink(c.address), c.accepted);
        // A value here means a refusal. This runs before the log lines are counted, so the one
        // line allowed below covers both calls.
        EXPECT_EQ(LinkRefusal(c.address).has_value(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(opened, std::vector<std::string>{c.address});
            EXPECT_TRUE(logLines.empty());
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(logLines.size(), 1u);
            // The refused address is written escaped, so the log line stays one line.
            EXPECT_EQ(logLines[0].find_first_of(std::string("\n\t\x7f\0", 4)), std::string::npos);
        }
    }
}

TEST_F(LinksTest, WithoutAnOpenerNothingIsOpenedAndOneLineSaysSo) {
    Platform platform;
    EXPECT_FALSE(platform.OpenLink("https://example.com"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("https://example.com"), std::string::npos);
}

// The launcher passes arguments as they are: a name with spaces and shell characters reaches the
// program as one argument, which only a launch without a shell does.
TEST_F(LinksTest, LaunchDetachedPassesArgumentsWithoutAShell) {
    const auto folder = std::filesystem::temp_directory_path() / ("ls_launch_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto target = folder / "a b; touch injected";
    ASSERT_TRUE(LaunchDetached({"touch", target.string()}));
    // The launch may return before the program has run, so this polls up to 500 times 10 ms, five
    // seconds in all.
    for (int i = 0; i < 500 && !std::filesystem::exists(target); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
    // A shell would run the part after the semicolon in the working directory, so that place is
    // searched too.
    EXPECT_FALSE(std::filesystem::exists("injected"));
    std::filesystem::remove_all(folder);
}

TEST_F(LinksTest, LaunchingAMissingProgramFailsWithOneLine) {
    EXPECT_FALSE(LaunchDetached({"longshot-no-such-program", "https://example.com"}));
    EXPECT_FALSE(LaunchDetached({}));
    // An empty argument list is a failed launch as well and logs its own line.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("longshot-no-such-program"), std::string::npos);
}

}  // namespace
}  // namespace ls
