// PNG reading and writing: orientation, exact channel values, conversion to RGBA, refusal
// of other formats and of broken or oversized data.

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/png.hpp"
#include "support/temp_folder.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes raw 8-bit pixels, first row at the top of the picture, with stb directly so the
// reader is checked against an independent writer.
Bytes rawPng(int width, int height, int channels, const Bytes& pixels) {
    Bytes out;
    auto append = [](void* context, void* data, int size) {
        auto* buffer = static_cast<Bytes*>(context);
        buffer->insert(buffer->end(), static_cast<std::uint8_t*>(data),
                       static_cast<std::uint8_t*>(data) + size);
    };
    EXPECT_NE(stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(),
                                     width * channels),
              0);
    return out;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void putBigEndian(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

Bytes chunk(const std::string& type, const Bytes& data) {
    Bytes chunk;
    putBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    chunk.insert(chunk.end(), body.begin(), body.end());
    putBigEndian(chunk, crc32(body.data(), body.size()));
    return chunk;
}

// A PNG of a width x height RGBA header and the given image data, written chunk by chunk.
Bytes pngOf(std::uint32_t width, std::uint32_t height, const Bytes& imageData) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
    for (const Bytes& c : {chunk("IHDR", header), chunk("IDAT", imageData), chunk("IEND", {})}) {
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

// A chunk inserted right after the IHDR chunk (8 signature bytes + 25 chunk bytes).
Bytes withChunkAfterHeader(const Bytes& png, const std::string& type, const Bytes& data) {
    const Bytes inserted = chunk(type, data);
    Bytes out = png;
    out.insert(out.begin() + 33, inserted.begin(), inserted.end());
    return out;
}

using carpool::testing::TempFolder;

TEST(Png, TopRowOfTheFileIsTheHighestRowAndChannelsAreBytesOver255) {
    // 2 x 2, file rows top-down: [red, green] over [blue, (10, 106, 200, 77)].
    const Bytes raw = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 106, 200, 77};
    const platform::PngResult png = platform::decodePng(rawPng(2, 2, 4, raw));
    ASSERT_TRUE(png) << png.error;
    const platform::PixelImage& image = *png.image;
    ASSERT_EQ(image.width(), 2);
    ASSERT_EQ(image.height(), 2);
    EXPECT_EQ(image.pixel(0, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(image.pixel(1, 1), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(image.pixel(0, 0), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(image.pixel(1, 0), glm::vec4(10 / 255.0f, 106 / 255.0f, 200 / 255.0f, 77 / 255.0f));
}

TEST(Png, GreyAndRgbImagesBecomeOpaqueRgba) {
    const platform::PngResult grey = platform::decodePng(rawPng(2, 1, 1, {0, 191}));
    ASSERT_TRUE(grey) << grey.error;
    EXPECT_EQ(grey.image->pixel(1, 0), glm::vec4(glm::vec3(191 / 255.0f), 1.0f));

    const platform::PngResult rgb = platform::decodePng(rawPng(1, 1, 3, {64, 64, 64}));
    ASSERT_TRUE(rgb) << rgb.error;
    EXPECT_EQ(rgb.image->pixel(0, 0), glm::vec4(glm::vec3(64 / 255.0f), 1.0f));
}

TEST(Png, GammaAndColourProfileChunksDoNotChangeThePixels) {
    const Bytes plain = rawPng(1, 1, 4, {255, 106, 0, 255});
    Bytes gamma;
    putBigEndian(gamma, 100000);  // gamma 1.0 instead of the usual 1/2.2
    const Bytes tagged =
        withChunkAfterHeader(withChunkAfterHeader(plain, "gAMA", gamma), "sRGB", {0});
    const platform::PngResult a = platform::decodePng(plain);
    const platform::PngResult b = platform::decodePng(tagged);
    ASSERT_TRUE(a) << a.error;
    ASSERT_TRUE(b) << b.error;
    EXPECT_EQ(*a.image, *b.image);
}

TEST(Png, EncodedImageDecodesToTheSameBytesAndKeepsRowOrder) {
    platform::PixelImage image(3, 2);
    image.setPixel(0, 0, {1, 0, 0, 1});              // bottom left
    image.setPixel(2, 1, {0, 0.5f, 1, 0.25f});       // top right
    image.setPixel(1, 1, {0.2f, 0.4f, 0.6f, 0.8f});  // top middle
    const Bytes png = platform::encodePng(image);
    ASSERT_FALSE(png.empty());

    // stb sees the file top-down: its first row is the image's row 1.
    int w = 0, h = 0, n = 0;
    unsigned char* raw =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw[2 * 4 + 2], 255);  // file row 0, column 2: blue channel of the top right
    EXPECT_EQ(raw[(1 * 3 + 0) * 4 + 0], 255);  // file row 1, column 0: red of bottom left
    stbi_image_free(raw);

    const platform::PngResult back = platform::decodePng(png);
    ASSERT_TRUE(back) << back.error;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const glm::vec4 in = image.pixel(x, y);
            const glm::vec4 out = back.image->pixel(x, y);
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(platform::channelToByte(in[c]), std::lround(out[c] * 255.0f));
            }
        }
    }
}

TEST(Png, ChannelToByteClampsAndRounds) {
    EXPECT_EQ(platform::channelToByte(0.0f), 0);
    EXPECT_EQ(platform::channelToByte(1.0f), 255);
    EXPECT_EQ(platform::channelToByte(0.5f), 128);
    EXPECT_EQ(platform::channelToByte(106 / 255.0f), 106);
    EXPECT_EQ(platform::channelToByte(-0.5f), 0);
    EXPECT_EQ(platform::channelToByte(3.0f), 255);
    EXPECT_EQ(platform::channelToByte(std::nanf("")), 0);
}

TEST(Png, RefusesWhatIsNotAUsablePng) {
    const Bytes good = rawPng(2, 2, 4, Bytes(16, 255));
    Bytes truncated(good.begin(), good.begin() + 40);
    Bytes corrupt = good;
    for (std::size_t i = 41; i < corrupt.size() - 12; ++i) {
        corrupt[i] = 0xAA;
    }
    // A header that claims 5000 x 5000 pixels.
    Bytes huge = good;
    huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0x13, huge[19] = 0x88;
    huge[20] = 0x00, huge[21] = 0x00, huge[22] = 0x13, huge[23] = 0x88;
    Bytes wide = good;
    wide[16] = 0x00, wide[17] = 0x01, wide[18] = 0x00, wide[19] = 0x00;  // 65536 wide

    // 43 bytes: a 1 x 1 header, then an IDAT chunk that claims 2 GiB and holds 2 bytes.
    // stb_image alone reserves the 2 GiB before it looks for them.
    const Bytes claimsTwoGiB = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00,
                                0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89,
                                0x7f, 0xff, 0xff, 0xf0, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c};
    // A few kilobytes of a 1024 x 1024 image under a header that says 1 x 1: the data
    // inflates to 4 MB, and stb_image alone grows its buffer to whatever the stream holds.
    Bytes bomb = rawPng(1024, 1024, 4, Bytes(1024 * 1024 * 4, 0));
    for (int i : {16, 17, 18, 20, 21, 22}) bomb[static_cast<std::size_t>(i)] = 0;
    bomb[19] = bomb[23] = 1;
    const Bytes noData = pngOf(1, 1, {});
    Bytes noHeader = good;
    noHeader[12] = 'X';  // the first chunk is no longer IHDR
    const Bytes emptyFirstData = withChunkAfterHeader(good, "IDAT", {});

    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1};
    const std::string textString = "{\"design\": 1}";
    const Bytes text(textString.begin(), textString.end());

    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "not a PNG image"},
        {"jpeg", jpeg, "not a PNG image"},
        {"text", text, "not a PNG image"},
        {"signature only", Bytes(good.begin(), good.begin() + 8), "broken PNG: it has no header"},
        {"truncated", truncated, "broken PNG: it ends before its IEND chunk"},
        {"corrupt data", corrupt, "broken PNG"},
        {"too many pixels", huge, "image 5000 × 5000 is larger than 2048 × 2048"},
        {"too wide", wide, "image 65536 × 2 is larger than 2048 × 2048"},
        {"chunk claiming 2 GiB", claimsTwoGiB,
         "broken PNG: the IDAT chunk claims 2147483632 bytes, but only 2 are left"},
        {"decompression bomb", bomb, "broken PNG: the image data does not inflate to 1 × 1 pixels"},
        {"no image data", noData, "broken PNG: it has no image data"},
        {"no header first", noHeader, "broken PNG: it does not start with its header"},
        {"empty first IDAT", emptyFirstData,
         "broken PNG: its image data starts with an empty IDAT chunk"},
    };
    for (const Case& c : cases) {
        const platform::PngResult result = platform::decodePng(c.bytes);
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    }
}

// A caller's limit refuses an image before its pixels are decoded; one at the limit reads.
TEST(Png, ImagesOverTheCallersLimitAreRefused) {
    const Bytes wide = rawPng(17, 1, 4, Bytes(17 * 4, 255));
    const platform::PngResult refused = platform::decodePng(wide, {16, 16});
    EXPECT_EQ(refused.error, "image 17 × 1 is larger than 16 × 16");
    EXPECT_TRUE(platform::decodePng(rawPng(16, 16, 4, Bytes(16 * 16 * 4, 255)), {16, 16}));
    // Interlaced data is sized pass by pass.
    EXPECT_TRUE(platform::decodePng(rawPng(3, 5, 4, Bytes(3 * 5 * 4, 9)), {3, 5}));
}

TEST(Png, FileErrorsSayWhatWentWrong) {
    TempFolder folder;
    const platform::PngResult missing = platform::loadPng(folder.path() / "missing.png");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "does not exist");

    const platform::PngResult dir = platform::loadPng(folder.path());
    EXPECT_FALSE(dir);
    EXPECT_NE(dir.error.find("folder"), std::string::npos) << dir.error;

    platform::PixelImage image(1, 1, {1, 1, 1, 1});
    EXPECT_NE(platform::writePng(folder.path() / "no" / "such" / "a.png", image), "");
    EXPECT_NE(platform::writePng(folder.path() / "empty.png", platform::PixelImage()), "");
}

TEST(Png, WrittenFileLoadsBack) {
    TempFolder folder;
    platform::PixelImage image(4, 3, {0, 0, 0, 0});
    image.setPixel(3, 2, {1, 0, 1, 1});
    const std::filesystem::path file = folder.path() / "a.png";
    ASSERT_EQ(platform::writePng(file, image), "");
    const platform::PngResult back = platform::loadPng(file);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.image, image);
}

TEST(PixelImage, ReadsOutsideAreBlankAndWritesOutsideAreIgnored) {
    platform::PixelImage image(2, 2, {1, 1, 1, 1});
    image.setPixel(5, 0, {1, 0, 0, 1});
    image.setPixel(-1, 0, {1, 0, 0, 1});
    EXPECT_EQ(image.pixel(2, 0), glm::vec4(0));
    EXPECT_EQ(image.pixel(0, -1), glm::vec4(0));
    EXPECT_EQ(image.pixel(1, 1), glm::vec4(1));
    EXPECT_TRUE(platform::PixelImage(0, 5).empty());
    EXPECT_TRUE(platform::PixelImage(-3, 5).empty());
}

}  // namespace
