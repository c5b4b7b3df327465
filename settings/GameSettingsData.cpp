/*
 * Reads a settings object from JSON in two passes over the same reader: the framework's typed read
 * first, then the designer fields of the sections that define a hook for them.
 */
#include "settings/GameSettingsData.h"

#include <type_traits>

namespace wf::settings {

GameSettingsData::GameSettingsData() = default;

GameSettingsData::~GameSettingsData() = default;

void GameSettingsData::ReadJsonMembers(const ser::Reader& reader) {
    // The JSON members, read by the framework's typed settings (GameSettingsDataJson.cpp).
    NimboGameSettings<GameSettingsData>::ReadJsonMembers(reader);
    const auto& description = ser::Description<GameSettingsData>::Get();
    reader.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        std::size_t index = description.Find(key);
        // Scalars such as _startingMoney stop here too, since their value is no object.
        if (index == ser::Description<GameSettingsData>::npos || value.Kind() != ser::ValueKind::Object)
            return;
        description.VisitAt(index, [&](const auto& member) {
            using Section = typename std::remove_cvref_t<decltype(member)>::Value;
            // Checked at compile time for each member type; without the hook the visit is empty.
            if constexpr (requires(Section & section) { section.ReadDesignerFields(value); })
                member.access.Update(*this, [&](Section& section) { section.ReadDesignerFields(value); });
        });
    });
}

}  // namespace wf::settings
