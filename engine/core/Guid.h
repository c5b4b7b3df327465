#pragma once
// A 128-bit identifier as .NET's Guid: the bytes in .NET's order (the first three groups little-endian),
// texts in the "N", "D", "B", "P" and "X" forms, ordering as Guid.CompareTo.

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() = default;
    // Bytes as ToByteArray gives them.
    constexpr explicit Guid(const Bytes& bytes) : _b(bytes) {}
    // The fields of "aaaaaaaa-bbbb-cccc-dddd-dddddddddddd" (d holds the last eight bytes in text order).
    Guid(std::uint32_t a, std::uint16_t b, std::uint16_t c, const std::array<std::uint8_t, 8>& d);

    static constexpr Guid Empty() { return Guid(); }
    // A random version-4 identifier.
    static Guid NewGuid();

    // Accepts the N, D, B, P and X forms, any case, with surrounding white space.
    static std::optional<Guid> TryParse(std::string_view text);
    // As TryParse; throws FormatException.
    static Guid Parse(std::string_view text);

    // "N" 32 digits, "D" 8-4-4-4-12 (default), "B" {D}, "P" (D), "X" {0x..,0x..,0x..,{0x..,...}}; lowercase
    // hex. Other formats throw FormatException.
    std::string ToString(std::string_view format = "D") const;
    void AppendTo(std::string& out, std::string_view format) const;

    constexpr const Bytes& ToByteArray() const { return _b; }
    constexpr bool IsEmpty() const { return *this == Guid(); }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    // Field by field as the text reads: a, b, c unsigned, then the last eight bytes.
    friend std::strong_ordering operator<=>(const Guid& x, const Guid& y);

private:
    Bytes _b{};
};

}  // namespace wf

template <>
struct std::hash<wf::Guid> {
    size_t operator()(const wf::Guid& g) const noexcept {
        const auto& b = g.ToByteArray();
        std::uint64_t lo = 0, hi = 0;
        for (int i = 0; i < 8; ++i) lo |= std::uint64_t(b[size_t(i)]) << (8 * i);
        for (int i = 0; i < 8; ++i) hi |= std::uint64_t(b[size_t(8 + i)]) << (8 * i);
        return size_t(lo ^ (hi * 0x9E3779B97F4A7C15ull));
    }
};
