/*
 * Checks reading and writing of PNG pictures held in memory. A tiny image serves as input:
 * DecodePicture must give its known pixels, and ReadPngBands must deliver the same bytes a few
 * rows at a time. The two fail differently, as DecodePicture logs one problem while ReadPngBands
 * stays silent and leaves the picture to the whole decoder. EncodePng is checked by decoding what
 * it wrote.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/system/Picture.h"

namespace engine {
namespace {

using testing::LogRecorder;

// A 2 x 2 PNG: red and half-clear blue on top, green and clear white below.
constexpr unsigned char SMALL_PNG[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                       0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                                       0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44,
                                       0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x20, 0xea,
                                       0x3f, 0x10, 0x30, 0x00, 0x00, 0x43, 0xd3, 0x08, 0x79, 0xf2, 0xd6, 0x88, 0x4d,
                                       0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::span<const std::byte> Bytes(std::span<const unsigned char> bytes) {
    return std::as_bytes(bytes);
}

std::vector<int> Pixel(const Picture& picture, int x, int y) {
    const auto pixel = picture.At(x, y);
    // The channel bytes are widened to int, so a failed comparison prints numbers instead of
    // characters.
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(Picture, APngDecodesToRgbaRowsFromTheTop) {
    const auto picture = DecodePicture(Bytes(SMALL_PNG), "small.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(Pixel(*picture, 0, 0), (std::vector{255, 0, 0, 255}));
    // Colour is not scaled by alpha: blue stays 255 beside an alpha of 128, and the clear white
    // below keeps its 255s beside an alpha of 0.
    EXPECT_EQ(Pixel(*picture, 1, 0), (std::vector{0, 0, 255, 128}));
    EXPECT_EQ(Pixel(*picture, 0, 1), (std::vector{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(*picture, 1, 1), (std::vector{255, 255, 255, 0}));
}

TEST(Picture, APngReadInBandsGivesTheRowsThatItDecodesTo) {
    const auto whole = DecodePicture(Bytes(SMALL_PNG), "small.png");
    ASSERT_TRUE(whole);
    std::vector<std::uint8_t> pixels;
    std::vector<int> firstRows;
    // With bands of one row, a picture of two rows gives two calls, for first rows 0 and 1. The
    // first callback sees the size and can turn the picture down by returning false.
    const bool read = ReadPngBands(
        Bytes(SMALL_PNG), 1, [](int width, int height) { return width == 2 && height == 2; },
        [&](int first, int rows, std::span<const std::uint8_t> band) {
            EXPECT_EQ(rows, 1);
            firstRows.push_back(first);
            // Bands are joined as they arrive, so swapped or padded rows would differ from the
            // whole picture.
            pixels.insert(pixels.end(), band.begin(), band.end());
        });
    ASSERT_TRUE(read);
    EXPECT_EQ(firstRows, (std::vector{0, 1}));
    EXPECT_EQ(pixels, whole->pixels);

    // What it cannot read so, or is told to leave, it leaves to the whole decoder, saying nothing.
    LogRecorder log;
    // One input stops part way through the file. The other has 4 bytes, fewer than the eight of a
    // PNG signature.
    const std::span<const unsigned char> cut(SMALL_PNG, 60);
    for (const auto bytes : {Bytes(cut), Bytes(std::span(SMALL_PNG, 4))}) {
        bool banded = false;
        // No band may arrive ahead of the failure, or the caller would hold part of a picture when
        // it turns to the whole decoder.
        EXPECT_FALSE(ReadPngBands(bytes, 8, [](int, int) { return true; }, [&](int, int, auto) { banded = true; }));
        EXPECT_FALSE(banded);
    }
    EXPECT_FALSE(ReadPngBands(Bytes(SMALL_PNG), 8, [](int, int) { return false; }, [](int, int, auto) {}));
    EXPECT_TRUE(log.Problems().empty());
}

TEST(Picture, WhatIsNotAPictureDecodesToNothingWithOneLine) {
    const std::string text = "<html>not found</html>";
    const std::span<const unsigned char> cut(SMALL_PNG, 40);
    // Plain text, a PNG cut short and an empty span must all end alike. The name passed to
    // DecodePicture has to appear in the log line.
    const std::span<const std::byte> cases[] = {std::as_bytes(std::span(text)), Bytes(cut), {}};
    for (const auto bytes : cases) {
        LogRecorder log;
        EXPECT_FALSE(DecodePicture(bytes, "friend.png"));
        ASSERT_EQ(log.Problems().size(), 1u);
        EXPECT_NE(log.Problems()[0].find("friend.png"), std::string::npos);
    }
}

TEST(Picture, APngWrittenReadsBackTheSame) {
    Picture picture{.width = 3, .height = 2};
    // The 24 bytes run from 0 to 230 in tens, all different and all within a byte, so a swapped
    // row or channel would show, alpha included.
    for (int i = 0; i < 3 * 2 * 4; ++i) picture.pixels.push_back(static_cast<std::uint8_t>(i * 10));
    const auto file = EncodePng(picture);
    ASSERT_FALSE(file.empty());
    const auto decoded = DecodePicture(file, "written.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->pixels, picture.pixels);
    EXPECT_TRUE(EncodePng(Picture{.width = 2, .height = 2}).empty()); // no pixels for its size
}

} // namespace
} // namespace engine
