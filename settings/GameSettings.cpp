#include "settings/GameSettings.h"

#include <type_traits>

#include "engine/serialization/Serialization.h"

namespace wf::settings {

namespace {

// The entry at index when the list reaches it; else none (also for a negative index, which no dungeon
// type has).
template <class T>
std::optional<T> EntryAt(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

bool GameSettings::IsBannerEnabled() const {
    return (_isBannerEnabled & app::Platforms::Android) == app::Platforms::Android;
}

bool GameSettings::IsGameVersionServiceEnabled() const {
    return (_isGameVersionServiceEnabled & app::OperatingMode::Player) == app::OperatingMode::Player;
}

int GameSettings::GetCurrentDungeonType() const {
    // The level controller and the session that tell a raid arena apart do not exist yet: with no level
    // controller the dungeon type is 0.
    return 0;
}

bool GameSettings::IsReviveAllowed(int dungeonType) const {
    return EntryAt(_playerCharacterSettings.AllowRevive(), dungeonType).value_or(true);
}

bool GameSettings::IsReviveAdsButtonEnabled(int dungeonType) const {
    return EntryAt(_playerCharacterSettings.ReviveAdsButtonEnabled(), dungeonType).value_or(true);
}

bool GameSettings::IsReviveResourceButtonEnabled(int dungeonType) const {
    return EntryAt(_playerCharacterSettings.ReviveResourceButtonEnabled(), dungeonType).value_or(true);
}

float GameSettings::GetReviveTimer(int dungeonType) const {
    return EntryAt(_playerCharacterSettings.ReviveTimer(), dungeonType).value_or(DefaultReviveTimer);
}

ResourceSet GameSettings::GetReviveResourceButtonPrice(int dungeonType) const {
    return EntryAt(_playerCharacterSettings.ReviveResourceButtonPrice(), dungeonType)
        .value_or(ResourceSet(ResourceType::Money, DefaultReviveResourcePrice));
}

void GameSettings::_ReapplyUpgradeDescriptorInstances() {
    _upgradeSettings.ReapplyUpgradeDescriptorInstances();
}

void GameSettings::ReadJsonMembers(const ser::Reader& reader) {
    ser::Serializer<GameSettings>::Read(reader, *this);
    const auto& description = ser::Description<GameSettings>::Get();
    reader.ForEachMember([&](std::string_view key, const ser::Reader& value) {
        std::size_t index = description.Find(key);
        if (index == ser::Description<GameSettings>::npos || value.Kind() != ser::ValueKind::Object) return;
        description.VisitAt(index, [&](const auto& member) {
            using Section = typename std::remove_cvref_t<decltype(member)>::Value;
            if constexpr (requires(Section & section) { section.ReadDesignerFields(value); })
                member.access.Update(*this, [&](Section& section) { section.ReadDesignerFields(value); });
        });
    });
}

}  // namespace wf::settings

template class wf::app::NimboGameSettings<wf::settings::GameSettings>;
