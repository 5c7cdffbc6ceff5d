// Curves as authored fields: the key format of clip files, straight lines between keys without
// tangents, and keys that are refused with the key's place in the field.

#include "engine/core/curve_field.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/content_error.h"

namespace ls {
namespace {

TEST(CurveField, KeysWithoutTangentsRunStraightAndAuthoredTangentsAreKept) {
    // Halfway from 1 to -1 the line is at 0, and three quarters of the way, at 0.25, it is at 1 -
    // 2 * 0.75 = -0.5. Past the last key its value is held.
    const AnimationCurve polyline = detail::LoadCurve(nlohmann::json::parse("[[0, 0], [0.1, 1], [0.3, -1]]"));
    EXPECT_FLOAT_EQ(polyline.Evaluate(0.05f), 0.5f);
    EXPECT_NEAR(polyline.Evaluate(0.2f), 0.0f, 1e-6f);
    EXPECT_NEAR(polyline.Evaluate(0.25f), -0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(polyline.Evaluate(1.0f), -1.0f);

    // The third and fourth numbers are the in and out tangents. A line and an S-curve agree at the
    // middle, so the check at 0.25 tells them apart: a cubic with flat ends gives about 0.156
    // there.
    const AnimationCurve flat = detail::LoadCurve(nlohmann::json::parse("[[0, 0, 0, 0], [1, 1, 0, 0]]"));
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    EXPECT_LT(flat.Evaluate(0.25f), 0.25f);  // an S-curve, not a line

    // Saving and loading again must keep the shape between the keys, not just the keys, so the
    // curves are compared inside both segments.
    const AnimationCurve again = detail::LoadCurve(detail::SaveCurve(polyline));
    ASSERT_EQ(again.keys.size(), polyline.keys.size());
    for (float t : {0.0f, 0.07f, 0.15f, 0.3f}) EXPECT_FLOAT_EQ(again.Evaluate(t), polyline.Evaluate(t));
    EXPECT_TRUE(detail::LoadCurve(nlohmann::json::array()).keys.empty());
}

TEST(CurveField, BadKeysAreRefusedWithTheirPlace) {
    const struct {
        const char* json;
        // A std::string makes EXPECT_EQ compare the text with what(), where two char pointers
        // would be compared by address.
        std::string message;
    } cases[] = {
        {"[[0, 0], [0, 1]]", "[1]: key times must increase"},
        {"[[0.5, 0], [0.2, 1]]", "[1]: key times must increase"},
        {"[[0, 0, 1]]", "[0]: a key is [time, value] or [time, value, inTangent, outTangent], got [0,0,1]"},
        {"[[0, \"up\"]]",
         "[0]: a key is [time, value] or [time, value, inTangent, outTangent], got [0,\"up\"]"},
        {"{\"time\": 0}", ": expected an array of keys, got {\"time\":0}"},
    };
    for (const auto& bad : cases) {
        try {
            detail::LoadCurve(nlohmann::json::parse(bad.json));
            ADD_FAILURE() << "loaded " << bad.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.what(), bad.message) << bad.json;
        }
    }
}

}  // namespace
}  // namespace ls
