#pragma once
// An 8-bit single-channel image kept on the CPU, and its PNG form (colour type 0, bit depth 8, no
// interlace). The fog of war keeps its explored mask in one and saves it as a PNG that ordinary image
// tools open. Decoding accepts any filter type per row and refuses anything else (another colour type or
// depth, interlacing, a bad checksum, missing or short image data), with the reason in *error: a cut
// file never decodes into a half image.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class GrayImage {
public:
    GrayImage() = default;
    // A width x height image filled with the value (sizes below 0 count as 0).
    GrayImage(int width, int height, std::uint8_t fill = 0);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _pixels.empty(); }
    std::uint8_t At(int x, int y) const {
        return _pixels[std::size_t(y) * std::size_t(_width) + std::size_t(x)];
    }
    void Set(int x, int y, std::uint8_t value) {
        _pixels[std::size_t(y) * std::size_t(_width) + std::size_t(x)] = value;
    }
    // Row y's pixels, left to right (for loops over many pixels of a row).
    std::uint8_t* Row(int y) { return _pixels.data() + std::size_t(y) * std::size_t(_width); }
    const std::uint8_t* Row(int y) const { return _pixels.data() + std::size_t(y) * std::size_t(_width); }
    void Fill(std::uint8_t value);
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    // The image as PNG bytes; empty when it could not be packed (out of memory).
    std::string EncodePng() const;
    // The image a PNG holds; nullopt (the reason in *error) for anything but a whole 8-bit grey PNG. A
    // size the file's image data cannot hold (deflate shrinks at most about a thousandfold) is refused
    // before anything is allocated for it.
    static std::optional<GrayImage> DecodePng(std::string_view png, std::string* error = nullptr);
    // The same, for a reader that knows the image's size: a file claiming any other size is refused
    // before its pixels are allocated.
    static std::optional<GrayImage> DecodePng(std::string_view png, int expectedWidth, int expectedHeight,
                                              std::string* error = nullptr);

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

namespace gray_image_detail {
// The image data's zlib stream inflated into exactly size bytes at out, when it has the one shape
// EncodePng writes and checks out in full; false for anything else (zlib then reads it).
bool InflateOwnStream(std::string_view stream, std::uint8_t* out, std::size_t size);
// The PNG EncodePng writes, worked out with the machine's vector instructions (SSE2) or, vectors false or
// on a machine without them, with plain code; the bytes are the same either way.
std::string EncodePng(const GrayImage& image, bool vectors);
}  // namespace gray_image_detail

}  // namespace wf
