#pragma once
// A designer asset holding an indexed list of colours (rarity and slot palettes, loot indicators). A new
// scheme holds one colour, white. A scheme field in a document names a built-in resource holding
// {"_colors": [...]} (loaded once per name and shared), or gives the scheme inline. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/serialization/Serialization.h"

namespace wf::lark {

class ColorScheme {
public:
    ColorScheme() = default;
    explicit ColorScheme(std::vector<Color> colors) : _colors(std::move(colors)) {}

    int Length() const { return int(_colors.size()); }
    // The colour at index; white outside the list.
    Color Item(int index) const;
    Color operator[](int index) const { return Item(index); }
    // Replaces the colour at index; nothing outside the list.
    void SetColor(int index, Color color);

    // The resource the scheme was loaded from; empty for one made in code or given inline.
    const std::string& ResourceName() const { return _resourceName; }
    // The scheme of the built-in resource of that name, loaded on first request; null, with a logged
    // error, when there is none or it cannot be read.
    static std::shared_ptr<ColorScheme> Load(std::string_view resourceName);

private:
    std::vector<Color> _colors{Color(1, 1, 1, 1)};
    std::string _resourceName;

public:
    WF_SERIALIZABLE(ColorScheme, WF_FIELD(_colors))
};

}  // namespace wf::lark

namespace wf::ser {

template <>
struct Serializer<std::shared_ptr<wf::lark::ColorScheme>> {
    static std::string Label() { return "ColorScheme"; }
    static bool IsNull(const std::shared_ptr<wf::lark::ColorScheme>& value) { return !value; }
    static void Write(Writer& writer, const std::shared_ptr<wf::lark::ColorScheme>& value) {
        if (!value)
            writer.Null();
        else if (!value->ResourceName().empty())
            writer.String(value->ResourceName());
        else
            Serializer<wf::lark::ColorScheme>::Write(writer, *value);
    }
    static void Read(const Reader& reader, std::shared_ptr<wf::lark::ColorScheme>& value) {
        if (reader.IsNull()) {
            value.reset();
        } else if (reader.Kind() == ValueKind::String) {
            value = wf::lark::ColorScheme::Load(reader.GetString());
        } else {
            auto scheme = std::make_shared<wf::lark::ColorScheme>();
            Serializer<wf::lark::ColorScheme>::Read(reader, *scheme);
            value = std::move(scheme);
        }
    }
};

}  // namespace wf::ser
