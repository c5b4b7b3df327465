#pragma once
// A font asset, known by name. Fonts live for the whole process: `Font::Get` hands out the one font of a
// name, so fonts compare by pointer. Serialized fields hold a font as its name (null for none).

#include <string>
#include <string_view>

#include "engine/serialization/Describe.h"

namespace wf {

class Font {
public:
    // The font of that name, made on first request; null for an empty name.
    static const Font* Get(std::string_view name);

    const std::string& Name() const { return _name; }

    explicit Font(std::string name) : _name(std::move(name)) {}
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    std::string _name;
};

}  // namespace wf

namespace wf::ser {

template <>
struct Serializer<const wf::Font*> {
    static std::string Label() { return "Font"; }
    static bool IsNull(const wf::Font* value) { return value == nullptr; }
    static void Write(Writer& writer, const wf::Font* value) {
        if (value)
            writer.String(value->Name());
        else
            writer.Null();
    }
    static void Read(const Reader& reader, const wf::Font*& value) {
        value = reader.IsNull() ? nullptr : wf::Font::Get(reader.GetString());
    }
};

}  // namespace wf::ser
