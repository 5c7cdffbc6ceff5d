/*
 * Takes the Image type through pixel edits, a vertical flip and a PNG file written and read back.
 * The two directions report failure differently: LoadImage returns nothing and fills the caller's
 * error string, while SavePng returns false and writes a line to the log sink.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/log.h"

namespace ls {
namespace {

TEST(RenderImage, PngRoundTripKeepsPixelsAndRowOrder) {
    Image image = Image::Filled(3, 2, Color{0, 0, 0, 1});
    image.Set(0, 0, Color{1, 0, 0, 1});
    // The two marked pixels sit in opposite corners with different colours, so a flip or mirror on
    // the way through the file would show.
    image.Set(2, 1, Color{0, 0, 1, 0.5f});
    const std::string path = (std::filesystem::temp_directory_path() / "render_image_roundtrip.png").string();
    ASSERT_TRUE(SavePng(image, path));
    std::string error;
    const std::optional<Image> back = LoadImage(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    std::filesystem::remove(path);
}

TEST(RenderImage, FlipRowsTurnsThePictureUpsideDown) {
    Image image = Image::Filled(1, 3, Color{0, 0, 0, 1});
    image.Set(0, 0, Color{1, 0, 0, 1});
    image.FlipRows();
    EXPECT_EQ(image.At(0, 2).r, 1.0f);
    EXPECT_EQ(image.At(0, 0).r, 0.0f);
}

TEST(RenderImage, BadInputGivesAClearMessage) {
    std::string error;
    EXPECT_FALSE(LoadImage("/no/such/picture.png", error));
    EXPECT_NE(error.find("/no/such/picture.png"), std::string::npos) << error;

    std::vector<std::string> lines;
    const LogSink previous = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(SavePng(Image{}, "/tmp/never_written.png"));
    EXPECT_FALSE(SavePng(Image::Filled(1, 1, Color{}), "/no/such/dir/shot.png"));
    // The sink captures `lines` by reference, so the previous sink goes back before that vector is
    // destroyed.
    SetLogSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("/no/such/dir/shot.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never_written.png"));
}

}  // namespace
}  // namespace ls
