#include "engine/render/GrayImage.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wf {
namespace {

TEST(GrayImage, PngRoundTripsAndStandardChunksAreThere) {
    GrayImage image(37, 5, 255);
    for (int x = 0; x < 37; ++x) image.Set(x, x % 5, std::uint8_t(x * 7));
    const std::string png = image.EncodePng();
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 0);  // grey
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    std::optional<GrayImage> back = GrayImage::DecodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 37);
    EXPECT_EQ(back->Height(), 5);
    EXPECT_EQ(back->Pixels(), image.Pixels());
}

// The image data is packed by the image's own deflate coder and read back by zlib, which checks every
// code and the Adler-32 sum: images that give it runs of each length around the coder's limits (3 to 258
// repeats, a stretch of one or two left over), no runs at all (every literal), long rows and one pixel.
TEST(GrayImage, EveryKindOfImageRoundTripsThroughZlib) {
    std::mt19937 random(11);
    auto noise = [&](int width, int height) {
        GrayImage image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.Set(x, y, std::uint8_t(random()));
        return image;
    };
    // One row of runs: 1, 2, 3, 4, 258, 259, 260, 261, 516, 517 and 518 pixels of alternating values.
    auto runs = [] {
        const int lengths[] = {1, 2, 3, 4, 258, 259, 260, 261, 516, 517, 518};
        int width = 0;
        for (int length : lengths) width += length;
        GrayImage image(width, 3, 9);
        int x = 0, index = 0;
        for (int length : lengths) {
            for (int i = 0; i < length; ++i, ++x) image.Set(x, index % 3, std::uint8_t(index * 40));
            ++index;
        }
        return image;
    };
    // Each row two above the one before: with its filter byte (2) every byte after the first row is a 2,
    // a run longer than the Adler-32 base.
    auto steps = [] {
        GrayImage image(300, 400);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 300; ++x) image.Set(x, y, std::uint8_t(2 * y + 5));
        return image;
    };
    struct Case {
        const char* what;
        GrayImage image;
    };
    const Case cases[] = {
        {"one pixel", GrayImage(1, 1, 77)},
        {"all fog", GrayImage(1024, 1024, 255)},
        {"all clear", GrayImage(300, 200, 0)},
        {"noise", noise(257, 131)},
        {"noise, one row", noise(9000, 1)},
        {"runs of every length", runs()},
        {"one long run", steps()},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<GrayImage> back = GrayImage::DecodePng(c.image.EncodePng(), &error);
        ASSERT_TRUE(back) << c.what << ": " << error;
        EXPECT_EQ(back->Width(), c.image.Width()) << c.what;
        EXPECT_EQ(back->Pixels(), c.image.Pixels()) << c.what;
    }
}

// A mask as the fog leaves it (clear blots fading out at their rims over whole fog) packs small: the
// file is written when a level is left, and its size is what the save folder holds per level.
TEST(GrayImage, AnExploredMaskPacksSmall) {
    GrayImage mask(1024, 1024, 255);
    const int blots[][3] = {{200, 300, 60}, {260, 330, 60}, {700, 650, 90}, {512, 900, 40}};
    for (const auto& blot : blots)
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x) {
                const float r = std::hypot(float(x - blot[0]), float(y - blot[1])) / float(blot[2]);
                if (r >= 1.0f) continue;
                const int value = r <= 0.5f ? 0 : int((r - 0.5f) * 510.0f);
                if (value < mask.At(x, y)) mask.Set(x, y, std::uint8_t(value));
            }
    const std::string png = mask.EncodePng();
    std::optional<GrayImage> back = GrayImage::DecodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Pixels(), mask.Pixels());
    EXPECT_LT(png.size(), 24u * 1024u);
    EXPECT_LT(GrayImage(1024, 1024, 255).EncodePng().size(), 4u * 1024u) << "untouched fog";
}

// Clear blots fading out at their rims over whole fog, as the fog leaves its mask: {x, y, radius} each.
GrayImage Explored(int width, int height, const std::vector<std::array<int, 3>>& blots) {
    GrayImage mask(width, height, 255);
    for (const auto& [cx, cy, radius] : blots)
        for (int y = std::max(0, cy - radius); y <= std::min(height - 1, cy + radius); ++y)
            for (int x = std::max(0, cx - radius); x <= std::min(width - 1, cx + radius); ++x) {
                const float r = std::hypot(float(x - cx), float(y - cy)) / float(radius);
                if (r >= 1.0f) continue;
                const int value = r <= 0.5f ? 0 : int((r - 0.5f) * 510.0f);
                if (value < mask.At(x, y)) mask.Set(x, y, std::uint8_t(value));
            }
    return mask;
}

// A walk of `steps` blots along a curve, a blot every few pixels, and a few blots at the mask's edges.
GrayImage Walked(int size, int steps, int radius) {
    std::vector<std::array<int, 3>> blots;
    for (int i = 0; i < steps; ++i) {
        const double t = double(i) / double(steps);
        blots.push_back({int(size * (0.2 + 0.6 * t)), int(size * (0.5 + 0.3 * std::sin(t * 6.0))), radius});
    }
    blots.push_back({0, size / 3, radius});
    blots.push_back({size - 1, size - 1, radius * 2});
    blots.push_back({size / 2, 0, radius / 2});
    return Explored(size, size, blots);
}

struct PngCase {
    const char* what;
    GrayImage image;
    std::size_t size;   // of the file the coder writes
    std::uint32_t crc;  // the file's CRC-32
};

// Rows (after a first of fog) of runs either side of the coder's limits: 1 to 5 repeats, 256 to 262 and
// 514 to 518 (two runs and what is left), each run a value of its own.
GrayImage RunsAtTheCodersLimits(int rows) {
    std::vector<int> lengths;
    for (int n = 1; n <= 5; ++n) lengths.push_back(n);
    for (int n = 256; n <= 262; ++n) lengths.push_back(n);
    for (int n = 514; n <= 518; ++n) lengths.push_back(n);
    int width = 0;
    for (int length : lengths) width += length;
    GrayImage runs(width, rows, 255);
    for (int y = 1; y < rows; ++y) {
        int x = 0, index = 0;
        for (int length : lengths) {
            for (int i = 0; i < length; ++i, ++x) runs.Set(x, y, std::uint8_t((index * 37 + y * 11) & 0xFF));
            ++index;
        }
    }
    return runs;
}

std::vector<PngCase> PngCases() {
    std::vector<PngCase> cases;
    cases.push_back({"a walk over a small island's mask", Walked(1024, 120, 30), 35007, 0x6a9b1594u});
    cases.push_back({"a walk over a large island's mask", Walked(2048, 200, 45), 78211, 0xe865d586u});
    cases.push_back({"untouched fog", GrayImage(1024, 1024, 255), 2798, 0xc29e87beu});
    // Explored all over: blots on a grid close enough that no fog is left, only their rims' overlaps.
    std::vector<std::array<int, 3>> grid;
    for (int y = 0; y < 600; y += 37)
        for (int x = 0; x < 600; x += 41) grid.push_back({x, y, 50});
    cases.push_back({"a fully explored mask", Explored(600, 600, grid), 7187, 0xe4d3943fu});
    cases.push_back({"a fully clear mask", GrayImage(1024, 1024, 0), 2797, 0xbdfd8b1du});
    // Blots of every size at widths that are no multiple of 16 or 8, cut by the mask's edges.
    const std::vector<std::array<int, 3>> blots = {{-5, 40, 30},   {100, 7, 12},  {150, 150, 70},
                                                   {330, 260, 45}, {60, 500, 90}, {200, 330, 3},
                                                   {331, 0, 20}};
    cases.push_back({"blots at an odd width", Explored(333, 517, blots), 12342, 0xf4cb8633u});
    cases.push_back({"blots at a width just past a block", Explored(17, 300, {{8, 100, 12}, {0, 200, 30}}),
                     1198, 0x726b6bdbu});
    cases.push_back({"blots at a width just short of a block", Explored(31, 64, {{15, 30, 20}, {31, 60, 9}}),
                     889, 0xe7b0ac38u});
    // Each row two above the one before: after the first row every byte, filter bytes too, is a 2.
    GrayImage steps(300, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 300; ++x) steps.Set(x, y, std::uint8_t(2 * y + 5));
    cases.push_back({"one run through every row", steps, 230, 0xf2b408a7u});
    // The same run over 2.2 million bytes: more runs of 258 than the coder keeps symbols in one block.
    GrayImage longSteps(2200, 1000);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 2200; ++x) longSteps.Set(x, y, std::uint8_t(2 * y + 5));
    cases.push_back({"one run longer than a block of symbols", longSteps, 2246, 0x27f74969u});
    // A first row of twos runs on from its filter byte; rows starting with a difference of 2 do too.
    GrayImage twos(700, 9, 2);
    for (int y = 3; y < 9; ++y)
        for (int x = 0; x < 5 + 40 * y; ++x) twos.Set(x, y, std::uint8_t(twos.At(x, y - 1) + 2));
    cases.push_back({"rows starting with twos", twos, 142, 0x941a09dau});
    std::mt19937 random(23);
    GrayImage noise(257, 131);
    for (int y = 0; y < 131; ++y)
        for (int x = 0; x < 257; ++x) noise.Set(x, y, std::uint8_t(random() % 5));
    cases.push_back({"noise", noise, 13109, 0x610be442u});
    const GrayImage runs = RunsAtTheCodersLimits(5);
    cases.push_back({"runs", runs, 173, 0x4d7cb1d4u});
    GrayImage column(1, 600);
    for (int y = 0; y < 600; ++y) column.Set(0, y, std::uint8_t(y / 7 * 3));
    cases.push_back({"one column", column, 342, 0x65d157c7u});
    cases.push_back({"one pixel", GrayImage(1, 1, 77), 106, 0xc6b1bb12u});
    cases.push_back({"no columns", GrayImage(0, 4), 106, 0x0f2c9b78u});
    cases.push_back({"no rows", GrayImage(5, 0), 105, 0xd7e742cau});
    return cases;
}

// The image data of a PNG EncodePng wrote (one IDAT chunk right after the header), and that file with
// the data replaced and its checksum made right again.
std::string ImageData(const std::string& png) {
    const auto size = std::uint32_t(static_cast<unsigned char>(png[33])) << 24 |
                      std::uint32_t(static_cast<unsigned char>(png[34])) << 16 |
                      std::uint32_t(static_cast<unsigned char>(png[35])) << 8 |
                      std::uint32_t(static_cast<unsigned char>(png[36]));
    return png.substr(41, size);
}

std::string WithImageData(const std::string& png, const std::string& data) {
    std::string out = png;
    out.replace(41, data.size(), data);
    const std::uint32_t crc =
        std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + 37), uInt(data.size() + 4)));
    for (int i = 0; i < 4; ++i) out[41 + data.size() + std::size_t(i)] = char((crc >> (24 - 8 * i)) & 0xFF);
    return out;
}

// zlib's reading of the image data: the bytes, or nullopt when it refuses them or they are not `size`.
std::optional<std::string> ZlibInflate(const std::string& data, std::size_t size) {
    std::string out(size, '\0');
    uLongf got = uLongf(size);
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &got,
                                  reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()));
    if (status != Z_OK || got != size) return std::nullopt;
    return out;
}

// The file a mask packs into is pinned byte for byte, by its size and CRC-32, on masks of every shape
// the coder meets: explored masks of both sizes, masks explored all over or not at all, blots at widths
// that are no multiple of the vector blocks, runs that go on across rows and from a row's filter byte
// into its pixels, runs either side of the coder's limits, noise and sizes down to nothing. The vector
// and the plain coder write the same bytes, and zlib reads them back as the rows behind filter byte 2. A
// change to how the coder works must leave every file it writes as it was.
TEST(GrayImage, ThePackedFileOfEachKindOfMaskStaysTheSame) {
    for (const PngCase& c : PngCases()) {
        const std::string png = c.image.EncodePng();
        EXPECT_EQ(png.size(), c.size) << c.what;
        EXPECT_EQ(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data()), uInt(png.size()))),
                  c.crc)
            << c.what;
        EXPECT_TRUE(gray_image_detail::EncodePng(c.image, false) == png) << c.what;
        if (c.image.Empty()) continue;
        const std::size_t width = std::size_t(c.image.Width()), height = std::size_t(c.image.Height());
        const std::optional<std::string> raw = ZlibInflate(ImageData(png), height * (width + 1));
        ASSERT_TRUE(raw) << c.what;
        bool filtered = true;
        for (std::size_t y = 0; y < height; ++y) {
            filtered = filtered && (*raw)[y * (width + 1)] == 2;
            for (std::size_t x = 0; x < width; ++x) {
                const int above = y > 0 ? c.image.At(int(x), int(y - 1)) : 0;
                filtered = filtered && std::uint8_t((*raw)[y * (width + 1) + 1 + x]) ==
                                           std::uint8_t(c.image.At(int(x), int(y)) - above);
            }
        }
        EXPECT_TRUE(filtered) << c.what;
        const std::optional<GrayImage> back = GrayImage::DecodePng(png);
        ASSERT_TRUE(back) << c.what;
        EXPECT_TRUE(back->Pixels() == c.image.Pixels()) << c.what;
    }
}

// Rows written by other encoders use the other filters; build one row per filter by hand.
TEST(GrayImage, DecodesEveryRowFilter) {
    auto chunk = [](const char* type, const std::string& body) {
        std::string out;
        auto put = [&out](std::uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 0xFF));
        };
        put(std::uint32_t(body.size()));
        std::string typed = std::string(type, 4) + body;
        out += typed;
        put(std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
        return out;
    };
    // 2 x 5, each row's raw bytes chosen so that every row decodes to (10, 20) over a first row (10, 20).
    const std::string raw = std::string("\0\x0a\x14", 3) + std::string("\x01\x0a\x0a", 3) +
                            std::string("\x02\0\0", 3) + std::string("\x03\x05\x05", 3) +
                            std::string("\x04\0\0", 3);
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    packed.resize(size);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", std::string("\0\0\0\x02\0\0\0\x05\x08\0\0\0\0", 13));
    png += chunk("IDAT", packed);
    png += chunk("IEND", "");
    std::string error;
    std::optional<GrayImage> image = GrayImage::DecodePng(png, &error);
    ASSERT_TRUE(image) << error;
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(image->At(0, y), 10) << y;
        EXPECT_EQ(image->At(1, y), 20) << y;
    }
}

// The coder's own streams are read by a quicker path than zlib's: on every kind of mask both give the same
// bytes, and the quick path takes each of them (a fall back to zlib would hide a slow start, not a fault).
TEST(GrayImage, TheQuickReaderAndZlibReadTheCodersStreamsAlike) {
    std::mt19937 random(141);
    struct Case {
        const char* what;
        GrayImage image;
    };
    std::vector<Case> cases;
    cases.push_back({"one pixel", GrayImage(1, 1, 77)});
    cases.push_back({"all fog", GrayImage(1024, 1024, 255)});
    cases.push_back({"all clear", GrayImage(2048, 64, 0)});
    GrayImage noise(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) noise.Set(x, y, std::uint8_t(random()));
    cases.push_back({"noise", noise});
    const GrayImage runs = RunsAtTheCodersLimits(4);
    cases.push_back({"runs", runs});
    // An explored mask: clear discs in fog.
    GrayImage mask(512, 512, 255);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            if (std::hypot(x - 200.0, y - 260.0) < 90.0 || std::hypot(x - 330.0, y - 140.0) < 40.0)
                mask.Set(x, y, std::uint8_t(std::min(255.0, std::hypot(x - 200.0, y - 260.0))));
    cases.push_back({"explored", mask});

    for (const Case& c : cases) {
        const std::string png = c.image.EncodePng();
        const std::string data = ImageData(png);
        const std::size_t size = std::size_t(c.image.Height()) * std::size_t(c.image.Width() + 1);
        std::string quick(size, '\0');
        EXPECT_TRUE(
            gray_image_detail::InflateOwnStream(data, reinterpret_cast<std::uint8_t*>(quick.data()), size))
            << c.what;
        const std::optional<std::string> slow = ZlibInflate(data, size);
        ASSERT_TRUE(slow) << c.what;
        EXPECT_TRUE(quick == *slow) << c.what;
        const std::optional<GrayImage> back = GrayImage::DecodePng(png);
        ASSERT_TRUE(back) << c.what;
        EXPECT_TRUE(back->Pixels() == c.image.Pixels()) << c.what;
        // Asked for a size other than the stream holds, the quick path declines.
        EXPECT_FALSE(gray_image_detail::InflateOwnStream(data, reinterpret_cast<std::uint8_t*>(quick.data()),
                                                         size - 1))
            << c.what;
    }
}

// A damaged stream of the coder's shape, each of its bits flipped in turn (the checksum of the chunk made
// right, so that only the image data is wrong): the quick path never accepts what zlib refuses or reads
// otherwise, and the file gives zlib's verdict.
TEST(GrayImage, ADamagedStreamOfTheCodersShapeGetsZlibsVerdict) {
    GrayImage image(40, 30, 255);
    for (int y = 8; y < 20; ++y)
        for (int x = 5; x < 25; ++x) image.Set(x, y, std::uint8_t(x * 9));
    const std::string png = image.EncodePng();
    const std::string data = ImageData(png);
    const std::size_t size = 30 * 41;
    int refused = 0;
    for (std::size_t bit = 0; bit < data.size() * 8; ++bit) {
        std::string damaged = data;
        damaged[bit / 8] = char(damaged[bit / 8] ^ (1 << (bit % 8)));
        const std::optional<std::string> slow = ZlibInflate(damaged, size);
        std::string quick(size, '\0');
        if (gray_image_detail::InflateOwnStream(damaged, reinterpret_cast<std::uint8_t*>(quick.data()),
                                                size)) {
            ASSERT_TRUE(slow) << "bit " << bit;
            EXPECT_TRUE(quick == *slow) << "bit " << bit;
        }
        std::string error;
        const std::optional<GrayImage> back = GrayImage::DecodePng(WithImageData(png, damaged), &error);
        EXPECT_EQ(bool(back), bool(slow)) << "bit " << bit;
        if (!slow) {
            ++refused;
            EXPECT_EQ(error, "the image data is damaged or short") << "bit " << bit;
        }
    }
    EXPECT_GT(refused, int(data.size()));
}

TEST(GrayImage, DamagedFilesAreRefusedWithAReason) {
    const std::string png = GrayImage(64, 64, 0).EncodePng();
    std::string flipped = png;
    flipped[40] = char(flipped[40] ^ 0x55);
    std::string rgb = png;
    rgb[25] = 2;
    for (const std::string& bad :
         {png.substr(0, png.size() - 12), png.substr(0, 30), flipped, rgb, std::string("not a png")}) {
        std::string error;
        EXPECT_FALSE(GrayImage::DecodePng(bad, &error));
        EXPECT_FALSE(error.empty());
    }
}

// A header may claim any size: a reader that knows the size it wants is refused any other, and a size
// the file's image data cannot hold is refused too, before the pixels it claims are allocated.
TEST(GrayImage, AClaimedSizeIsCheckedBeforeThePixelsAreAllocated) {
    const std::string png = GrayImage(64, 32, 255).EncodePng();
    std::string error;
    EXPECT_TRUE(GrayImage::DecodePng(png, 64, 32, &error)) << error;
    EXPECT_FALSE(GrayImage::DecodePng(png, 32, 64, &error));
    EXPECT_NE(error.find("64 x 32, not the expected 32 x 64"), std::string::npos) << error;

    // A uniform image packs well, but not sixteen-thousandfold: 16384 x 16384 claimed over its data.
    std::string huge = GrayImage(1024, 1024, 0).EncodePng();
    for (int at : {16, 20}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 0x40;
        huge[at + 3] = 0;
    }
    const std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17));
    for (int i = 0; i < 4; ++i) huge[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
    EXPECT_FALSE(GrayImage::DecodePng(huge, &error));
    EXPECT_EQ(error, "the image data is too short for the image's size");
}

}  // namespace
}  // namespace wf
