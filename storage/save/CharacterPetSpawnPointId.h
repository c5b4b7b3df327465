#pragma once
// The identity of a pet throughout the game: its type and the index of the spawn point it belongs to. The
// rider holds one, the pet offers are keyed by its text form ("Wolf/2") in the save, and the screens show
// it. Packed into 64 bits, the type is the low half (as unsigned bits) and the index the high half.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/SectionEnums.h"

namespace wf::storage {

struct CharacterPetSpawnPointId {
    settings::CharacterPetType Type = settings::CharacterPetType::None;
    std::int32_t Id = 0;

    static constexpr CharacterPetSpawnPointId Create(settings::CharacterPetType type, std::int32_t id) {
        return CharacterPetSpawnPointId{type, id};
    }
    // Type None, index 0: no pet.
    static constexpr CharacterPetSpawnPointId None() { return CharacterPetSpawnPointId{}; }

    // "{type name}/{index}", e.g. "Wolf/2".
    static std::string Serialize(const CharacterPetSpawnPointId& id);
    // The text form back; a missing text, a text that is not exactly two parts split at "/", a first part
    // that names no pet type (by name or number) or a second part that is not a decimal int give None.
    static CharacterPetSpawnPointId Deserialize(const std::optional<std::string_view>& text);

    std::uint64_t Packed() const {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Id)) << 32) |
               static_cast<std::uint32_t>(Type);
    }
    bool IsNone() const { return Type == settings::CharacterPetType::None; }

    friend bool operator==(const CharacterPetSpawnPointId&, const CharacterPetSpawnPointId&) = default;
};

}  // namespace wf::storage
