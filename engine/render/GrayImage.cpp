#include "engine/render/GrayImage.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace wf {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Refused before allocating: a mask is at most a few thousand pixels wide.
constexpr std::uint32_t kLargestSide = 16384;

void PutU32(std::string& out, std::uint32_t value) {
    out.push_back(char((value >> 24) & 0xFF));
    out.push_back(char((value >> 16) & 0xFF));
    out.push_back(char((value >> 8) & 0xFF));
    out.push_back(char(value & 0xFF));
}

std::uint32_t GetU32(std::string_view data, std::size_t at) {
    auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(data[at + i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

void PutChunk(std::string& out, const char* type, std::string_view body) {
    PutU32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(body);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutU32(out, std::uint32_t(crc32(0L, bytes, uInt(out.size() - start))));
}

bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

GrayImage::GrayImage(int width, int height, std::uint8_t fill)
    : _width(width < 0 ? 0 : width),
      _height(height < 0 ? 0 : height),
      _pixels(std::size_t(_width) * std::size_t(_height), fill) {}

void GrayImage::Fill(std::uint8_t value) {
    std::memset(_pixels.data(), value, _pixels.size());
}

std::string GrayImage::EncodePng() const {
    std::string out(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
    std::string header;
    PutU32(header, std::uint32_t(_width));
    PutU32(header, std::uint32_t(_height));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // depth 8, grey, deflate, filter set 0, no interlace
    PutChunk(out, "IHDR", header);

    // Each row behind filter byte 0 (none): the mask is mostly flat, which deflate packs well as it is.
    std::string raw;
    raw.reserve(std::size_t(_height) * (std::size_t(_width) + 1));
    for (int y = 0; y < _height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(_pixels.data()) + std::size_t(y) * std::size_t(_width),
                   std::size_t(_width));
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), Z_BEST_SPEED);
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

std::optional<GrayImage> GrayImage::DecodePng(std::string_view png, std::string* error) {
    return DecodePng(png, -1, -1, error);
}

std::optional<GrayImage> GrayImage::DecodePng(std::string_view png, int expectedWidth, int expectedHeight,
                                              std::string* error) {
    if (png.size() < kSignature.size() ||
        std::memcmp(png.data(), kSignature.data(), kSignature.size()) != 0) {
        Fail(error, "not a PNG file");
        return std::nullopt;
    }
    std::size_t at = kSignature.size();
    std::uint32_t width = 0, height = 0;
    bool haveHeader = false, ended = false;
    std::string packed;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = GetU32(png, at);
        if (length > png.size() - at - 12) break;
        const std::string_view type = png.substr(at + 4, 4);
        const std::string_view body = png.substr(at + 8, length);
        const auto* typed = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        if (std::uint32_t(crc32(0L, typed, uInt(length + 4))) != GetU32(png, at + 8 + length)) {
            Fail(error, "a chunk's checksum does not match");
            return std::nullopt;
        }
        at += 12 + std::size_t(length);
        if (type == "IHDR") {
            if (length != 13) break;
            width = GetU32(body, 0);
            height = GetU32(body, 4);
            if (body[8] != 8 || body[9] != 0 || body[10] != 0 || body[11] != 0 || body[12] != 0) {
                Fail(error, "not an 8-bit single-channel, non-interlaced PNG");
                return std::nullopt;
            }
            if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
                Fail(error, "the image size is out of range");
                return std::nullopt;
            }
            if (expectedWidth >= 0 &&
                (width != std::uint32_t(expectedWidth) || height != std::uint32_t(expectedHeight))) {
                if (error)
                    *error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                             ", not the expected " + std::to_string(expectedWidth) + " x " +
                             std::to_string(expectedHeight);
                return std::nullopt;
            }
            haveHeader = true;
        } else if (type == "IDAT") {
            packed.append(body);
        } else if (type == "IEND") {
            ended = true;
            break;
        }
    }
    if (!haveHeader || !ended) {
        Fail(error, "the file is cut short");
        return std::nullopt;
    }
    const std::size_t stride = std::size_t(width) + 1;
    // Deflate turns one byte into at most 1032 (runs of 258 bytes in two bits or so, plus a header).
    constexpr std::size_t kMostDeflateRatio = 1032;
    if (stride * height > packed.size() * kMostDeflateRatio + 64) {
        Fail(error, "the image data is too short for the image's size");
        return std::nullopt;
    }
    std::string raw(stride * height, '\0');
    uLongf rawSize = uLongf(raw.size());
    const int status = uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                                  reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size()));
    if (status != Z_OK || rawSize != raw.size()) {
        Fail(error, "the image data is damaged or short");
        return std::nullopt;
    }
    GrayImage image(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(raw.data()) + y * stride + 1;
        const int filter = row[-1];
        if (filter > 4) {
            Fail(error, "unknown row filter");
            return std::nullopt;
        }
        std::uint8_t* out = image.Row(int(y));
        const std::uint8_t* above = y > 0 ? image.Row(int(y - 1)) : nullptr;
        // One loop per filter: a mask of a million pixels is decoded at every start.
        switch (filter) {
            case 0:
                std::memcpy(out, row, width);
                break;
            case 1: {
                int a = 0;
                for (std::uint32_t x = 0; x < width; ++x) out[x] = std::uint8_t(a = (row[x] + a) & 0xFF);
                break;
            }
            case 2:
                if (above)
                    for (std::uint32_t x = 0; x < width; ++x) out[x] = std::uint8_t(row[x] + above[x]);
                else
                    std::memcpy(out, row, width);
                break;
            default:
                for (std::uint32_t x = 0; x < width; ++x) {
                    const int a = x > 0 ? out[x - 1] : 0;
                    const int b = above ? above[x] : 0;
                    const int c = x > 0 && above ? above[x - 1] : 0;
                    const int predictor = filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
                    out[x] = std::uint8_t((row[x] + predictor) & 0xFF);
                }
                break;
        }
    }
    return image;
}

}  // namespace wf
