#pragma once
// A version number major.minor[.build[.revision]], as the platform's version type: absent parts read -1
// and order below 0, so 1.2 < 1.2.0.

#include <compare>
#include <string>
#include <string_view>

namespace wf::lark {

class Version {
public:
    Version() = default;
    // Negative parts throw std::out_of_range.
    Version(int major, int minor);
    Version(int major, int minor, int build);
    Version(int major, int minor, int build, int revision);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Build() const { return _build; }
    int Revision() const { return _revision; }

    // "1.2", "1.2.3" or "1.2.3.4", as many parts as were given.
    std::string ToString() const;

    // Two to four parts separated by "."; each an integer with optional surrounding white space and sign.
    // Throws std::invalid_argument (kVersionPortionMessage) for too few or too many parts,
    // FormatException for a part that is not a number, std::out_of_range (kVersionNegativeMessage) for a
    // negative part and std::overflow_error for one beyond the int range.
    static Version Parse(std::string_view text);

    friend bool operator==(const Version&, const Version&) = default;
    friend std::strong_ordering operator<=>(const Version&, const Version&) = default;

private:
    int _major = 0;
    int _minor = 0;
    int _build = -1;
    int _revision = -1;
};

inline constexpr const char* kVersionPortionMessage = "Version string portion was too short or too long.";
inline constexpr const char* kVersionNegativeMessage =
    "Version's parameters must be greater than or equal to zero.";
inline constexpr const char* kIntOverflowMessage = "Value was either too large or too small for an Int32.";

}  // namespace wf::lark
