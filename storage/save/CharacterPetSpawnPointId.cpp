/*
 * Turns a pet identity into "type/index" text and back. Serialize writes the type's name, or its
 * number when it has none. Deserialize cuts the text at each slash, gives the first part to
 * ParseType and the second to ParseInt, and reports failure only by returning None().
 */
#include "storage/save/CharacterPetSpawnPointId.h"

#include <charconv>
#include <vector>

#include "engine/serialization/Enum.h"

namespace wf::storage {

namespace {

using settings::CharacterPetType;

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts neither leading spaces nor a plus sign, and a number too large for 32
    // bits sets error. It stops quietly at the first odd character, so "2x" is caught only by ptr
    // != end.
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A pet type by its name or by the number of a type that exists.
std::optional<CharacterPetType> ParseType(std::string_view text) {
    const auto& names = ser::EnumNames<CharacterPetType>();
    if (auto byName = names.Parse(text)) return byName;
    if (auto number = ParseInt(text)) {
        const auto type = static_cast<CharacterPetType>(*number);
        if (names.NameOf(type)) return type;
    }
    return std::nullopt;
}

}  // namespace

std::string CharacterPetSpawnPointId::Serialize(const CharacterPetSpawnPointId& id) {
    const auto name = ser::EnumNames<CharacterPetType>().NameOf(id.Type);
    return (name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(id.Type))) + "/" +
           std::to_string(id.Id);
}

CharacterPetSpawnPointId CharacterPetSpawnPointId::Deserialize(const std::optional<std::string_view>& text) {
    if (!text) return None();
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // "Wolf/2" gives two parts, "Wolf" one, and "Wolf/2/" three, the last empty.
    for (;;) {
        const std::size_t slash = text->find('/', start);
        parts.push_back(
            text->substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (parts.size() != 2) return None();
    const auto type = ParseType(parts[0]);
    const auto index = ParseInt(parts[1]);
    if (!type || !index) return None();
    return Create(*type, *index);
}

}  // namespace wf::storage
