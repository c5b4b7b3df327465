/*
 * Gives each math type a Serializer that pairs field names with members and leaves the work to the
 * helpers in detail. Read passes the members' addresses, so values are stored straight into the
 * target, and Write passes copies in the order they are to appear. Copy is a shortcut past both,
 * returning false when a float field is not finite. A field added to a type has to be added to its
 * Copy, Write and Read lists alike, and its place in the Read list is also its position in the
 * array form.
 */
#pragma once
// How documents write vectors, rotations, colours and rectangles: as objects with the well-known field
// names ({"x": 1, "y": 2}, {"r": 1, "g": 0.5, "b": 0, "a": 1}, {"x", "y", "width", "height"}). Reading
// also takes a plain array of the numbers in the same order ([1, 2]); a missing field keeps its value.
// Integer vectors read their fields as integers (3.0 counts as 3, 3.5 is a type error); a float field
// refuses a finite number beyond a float's range.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"

namespace wf::ser::detail {

// Reads the named float fields of an object, or the elements of an array in the same order.
inline void ReadFloatFields(const Reader& reader,
                            std::initializer_list<std::pair<std::string_view, float*>> fields,
                            const char* label) {
    if (reader.Kind() == ValueKind::Array) {
        reader.ForEachElement([&](std::size_t index, const Reader& element) {
            // Extra elements are ignored and absent ones leave their fields alone: for a Vector2,
            // [1, 2, 3] sets x and y, and [5] sets just x. Fields are stored as they are read, so
            // those before an element that throws keep their new values.
            if (index < fields.size()) *(fields.begin() + index)->second = element.GetFloat();
        });
        return;
    }
    // Neither of the two accepted forms, so the error names the type through the label.
    if (reader.Kind() != ValueKind::Object) reader.ThrowExpected(label);
    reader.ForEachMember([&](std::string_view key, const Reader& value) {
        // Names match exactly, case included; a member that matches none is skipped.
        for (auto& [name, target] : fields)
            if (name == key) *target = value.GetFloat();
    });
}

// Reads 64 bits first and then checks the range, so 2147483648 is refused instead of wrapping to
// -2147483648.
inline int ReadIntField(const Reader& value) {
    const std::int64_t number = value.GetInt64();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        value.ThrowExpected("Int32");
    return static_cast<int>(number);
}

// The integer counterpart of ReadFloatFields, with the same treatment of extra, missing and
// unknown entries; each number goes through ReadIntField for its range check.
inline void ReadIntFields(const Reader& reader,
                          std::initializer_list<std::pair<std::string_view, int*>> fields,
                          const char* label) {
    if (reader.Kind() == ValueKind::Array) {
        reader.ForEachElement([&](std::size_t index, const Reader& element) {
            if (index < fields.size()) *(fields.begin() + index)->second = ReadIntField(element);
        });
        return;
    }
    if (reader.Kind() != ValueKind::Object) reader.ThrowExpected(label);
    reader.ForEachMember([&](std::string_view key, const Reader& value) {
        for (auto& [name, target] : fields)
            if (name == key) *target = ReadIntField(value);
    });
}

// A copy of a value whose fields are all finite is what writing and reading it gives (a non-finite field
// goes through its text instead).
template <class V>
bool CopyIfFinite(const V& from, V& to, std::initializer_list<float> fields) {
    // All fields are checked before the assignment, so a false result leaves the target untouched.
    // The whole value is then copied, so the list must name every float field for the check to
    // cover it.
    for (float field : fields)
        if (!std::isfinite(field)) return false;
    to = from;
    return true;
}

// Writes the fields in list order. Non-finite values are left to the writer: the JSON writers turn
// NaN into the string "NaN", for example.
inline void WriteFloatFields(Writer& writer,
                             std::initializer_list<std::pair<std::string_view, float>> fields) {
    writer.BeginObject();
    for (auto& [name, value] : fields) {
        writer.Key(name);
        writer.Float(value);
    }
    writer.EndObject();
}

}  // namespace wf::ser::detail

namespace wf::ser {

// The lists hold x before y, so [1, 2] reads as x = 1 and y = 2. The pairs point into the target
// just for the length of the call.
template <>
struct Serializer<wf::Vector2> {
    static std::string Label() { return "Vector2"; }
    static bool Copy(const wf::Vector2& from, wf::Vector2& to, CopyContext&) {
        return detail::CopyIfFinite(from, to, {from.x, from.y});
    }
    static void Write(Writer& w, const wf::Vector2& v) {
        detail::WriteFloatFields(w, {{"x", v.x}, {"y", v.y}});
    }
    static void Read(const Reader& r, wf::Vector2& v) {
        detail::ReadFloatFields(r, {{"x", &v.x}, {"y", &v.y}}, "Vector2");
    }
};

// A two-element array is accepted: reading [1, 2] over (0, 0, 9) gives (1, 2, 9).
template <>
struct Serializer<wf::Vector3> {
    static std::string Label() { return "Vector3"; }
    static bool Copy(const wf::Vector3& from, wf::Vector3& to, CopyContext&) {
        return detail::CopyIfFinite(from, to, {from.x, from.y, from.z});
    }
    static void Write(Writer& w, const wf::Vector3& v) {
        detail::WriteFloatFields(w, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
    }
    static void Read(const Reader& r, wf::Vector3& v) {
        detail::ReadFloatFields(r, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, "Vector3");
    }
};

// Integers have no non-finite values, so Copy needs no check and always succeeds.
template <>
struct Serializer<wf::Vector3Int> {
    static std::string Label() { return "Vector3Int"; }
    static bool Copy(const wf::Vector3Int& from, wf::Vector3Int& to, CopyContext&) {
        to = from;
        return true;
    }
    static void Write(Writer& w, const wf::Vector3Int& v) {
        w.BeginObject();
        // Written with Int rather than through WriteFloatFields, because a float cannot hold every
        // int: 16777217 would become 16777216. The first pair spells out its type so that the
        // list's element type can be deduced; the others convert to it.
        for (auto [name, value] : {std::pair<std::string_view, int>{"x", v.x}, {"y", v.y}, {"z", v.z}}) {
            w.Key(name);
            w.Int(value);
        }
        w.EndObject();
    }
    static void Read(const Reader& r, wf::Vector3Int& v) {
        detail::ReadIntFields(r, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, "Vector3Int");
    }
};

// The fourth component is last in the array form, so [1, 2, 3] leaves w as it was.
template <>
struct Serializer<wf::Vector4> {
    static std::string Label() { return "Vector4"; }
    static bool Copy(const wf::Vector4& from, wf::Vector4& to, CopyContext&) {
        return detail::CopyIfFinite(from, to, {from.x, from.y, from.z, from.w});
    }
    static void Write(Writer& w, const wf::Vector4& v) {
        detail::WriteFloatFields(w, {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
    }
    static void Read(const Reader& r, wf::Vector4& v) {
        detail::ReadFloatFields(r, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}}, "Vector4");
    }
};

// Uses the same names and order as Vector4. Components are stored as read, with no normalisation,
// so a partial object can leave the rotation at other than unit length.
template <>
struct Serializer<wf::Quaternion> {
    static std::string Label() { return "Quaternion"; }
    static bool Copy(const wf::Quaternion& from, wf::Quaternion& to, CopyContext&) {
        return detail::CopyIfFinite(from, to, {from.x, from.y, from.z, from.w});
    }
    static void Write(Writer& w, const wf::Quaternion& q) {
        detail::WriteFloatFields(w, {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
    }
    static void Read(const Reader& r, wf::Quaternion& q) {
        detail::ReadFloatFields(r, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}}, "Quaternion");
    }
};

// An array of three numbers sets r, g and b and keeps the target's alpha. Components are not
// clamped, so values above 1 survive writing and reading.
template <>
struct Serializer<wf::Color> {
    static std::string Label() { return "Color"; }
    static bool Copy(const wf::Color& from, wf::Color& to, CopyContext&) {
        return detail::CopyIfFinite(from, to, {from.r, from.g, from.b, from.a});
    }
    static void Write(Writer& w, const wf::Color& c) {
        detail::WriteFloatFields(w, {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
    }
    static void Read(const Reader& r, wf::Color& c) {
        detail::ReadFloatFields(r, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}, "Color");
    }
};

// The array form is [x, y, width, height], a position and a size rather than two corners: [10, 20,
// 30, 40] reaches from x = 10 to x = 40. Negative sizes are stored as they come.
template <>
struct Serializer<wf::Rect> {
    static std::string Label() { return "Rect"; }
    static bool Copy(const wf::Rect& from, wf::Rect& to, CopyContext&) {
        return detail::CopyIfFinite(from, to, {from.x, from.y, from.width, from.height});
    }
    static void Write(Writer& w, const wf::Rect& v) {
        detail::WriteFloatFields(w, {{"x", v.x}, {"y", v.y}, {"width", v.width}, {"height", v.height}});
    }
    static void Read(const Reader& r, wf::Rect& v) {
        detail::ReadFloatFields(r, {{"x", &v.x}, {"y", &v.y}, {"width", &v.width}, {"height", &v.height}},
                                "Rect");
    }
};

}  // namespace wf::ser
