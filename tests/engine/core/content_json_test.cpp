// Content files are parsed with limits: every refusal names the file, and none crashes the reader.

#include "engine/core/content_json.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/content_error.h"

namespace ls {
namespace {

std::string ParseError(const std::string& text) {
    try {
        ParseContentJson(text, "scenes/Deep.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ContentJson, BadFilesAreRefusedNamingTheFileAndLine) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        // 200 KB of nested arrays used to overflow the stack while the error message was built.
        {std::string(200000, '['), "scenes/Deep.json: nested deeper than 100 levels (line 1)"},
        {"{\n\"a\": " + std::string(101, '[') + std::string(101, ']') + "}",
         "scenes/Deep.json: nested deeper than 100 levels (line 2)"},
        {"{\"objects\": [\n {\"scale\": [1, 1e400, 1]}]}",
         "scenes/Deep.json: not JSON (line 2: number overflow parsing '1e400')"},
        {"{\"objects\": [", "scenes/Deep.json: not JSON (line 1, column 14: syntax error"},
        {std::string(kMaxContentBytes + 1, ' '), "scenes/Deep.json: larger than 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(ParseError(c.text).rfind(c.message, 0), 0u) << ParseError(c.text);
    }
}

TEST(ContentJson, DepthCountsOnlyBracketsOutsideStrings) {
    const std::string brackets(300, '[');
    const auto doc = ParseContentJson("{\"text\": \"" + brackets + "\\\" [\", \"a\": [[1]]}", "x.json");
    // Compared as a string: g++ 12 at -O2 reads a json-to-string comparison as out of bounds.
    EXPECT_EQ(doc["text"].get<std::string>(), brackets + "\" [");
    const std::string deepest = std::string(kMaxContentDepth, '[') + std::string(kMaxContentDepth, ']');
    EXPECT_NO_THROW(ParseContentJson(deepest, "x.json"));
}

}  // namespace
}  // namespace ls
