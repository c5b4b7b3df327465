/*
 * Implements an owned item's levels, upgrades and key. The stored level may lie outside the valid
 * range; Level() clamps it on reading, and price checks use that clamped value. Each upgrade
 * method writes the fields first and then calls UpdateItemIfEquipped, so the inventory is handed
 * the item in its new state. Settings, inventory and storage are looked up on every call, and the
 * queries have a fallback when one is absent.
 */
#include "storage/save/EquipmentItem.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/system/DeviceClock.h"

#include "settings/GameSettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/ShopTypes.h"
#include "storage/save/EquipmentHelper.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

namespace {

const std::string kPlayerStorage = "PlayerStorage";

// Whether the player's storage covers the price (never an absent or empty one).
bool CoveredByPlayer(const std::vector<settings::ResourcePrice>* price) {
    auto storages = SaveGroup<SaveStorageMembers>();
    if (!storages) return false;
    return settings::ResourcePrice::CanBeCovered(
        price, &kPlayerStorage, [&](const std::string& storage, settings::ResourceType type) {
            return storages->GetResource(storage, type);
        });
}

// One step of splitmix64: a well-mixed 64-bit value of the state, which advances.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Guid EquipmentItem::NewKey() {
    static std::uint64_t made = 0;
    // The counter separates keys made within the same clock tick: the multiplier is odd, so
    // different counts give different products modulo 2^64.
    std::uint64_t state =
        static_cast<std::uint64_t>(DeviceClock::UtcNowTicks()) ^ (++made * 0xD1B54A32D192ED03ull);
    // SplitMix advances state by reference, so the second call gives a different half.
    const std::uint64_t lo = SplitMix(state);
    const std::uint64_t hi = SplitMix(state);
    std::array<std::uint8_t, 16> b{};
    for (std::size_t i = 0; i < 8; ++i) {
        b[i] = std::uint8_t(lo >> (8 * i));
        b[8 + i] = std::uint8_t(hi >> (8 * i));
    }
    // The masks keep the low bits and force the high ones: 0xAB becomes 0x4B here, and 0xFF in the
    // next byte becomes 0xBF.
    b[7] = std::uint8_t((b[7] & 0x0F) | 0x40);  // version 4
    b[8] = std::uint8_t((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(b);
}

int EquipmentItem::MaxLevel() const {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? std::max(settings->GetItemLevelCap(_rarity), 1) : 1;
}

int EquipmentItem::Level() const {
    // std::clamp needs its lower bound not to exceed the upper one; MaxLevel() never going below 1
    // ensures that.
    return std::clamp(_level, 1, MaxLevel());
}

bool EquipmentItem::IsLegacy() const {
    return EquipmentHelper::IsEquipmentLegacy(_id);
}

bool EquipmentItem::IsEquipped() const {
    auto inventory = SaveGroup<SaveInventoryMembers>();
    return inventory && inventory->IsKeyEquipped(_key);
}

bool EquipmentItem::IsAscensionAvailable() const {
    if (IsLegacy() || _rarity >= TopTierRarity) return false;
    const auto* settings = settings::GameSettings::Instance();
    return settings && CoveredByPlayer(settings->GetAscensionPrice(*this));
}

bool EquipmentItem::IsLevelUpAvailable() const {
    // Compares the clamped level, so a stored 40 under a cap of 10 also counts as being at the
    // cap.
    if (IsLegacy() || Level() == MaxLevel()) return false;
    const auto* settings = settings::GameSettings::Instance();
    if (!settings) return false;
    const settings::EquipmentItemType type = settings->GetEquipmentType(_id);
    std::vector<settings::ResourcePrice> price;
    if (type == settings::EquipmentItemType::Weapon) {
        const settings::WeaponDescriptor* weapon = settings->GetWeaponDescriptor(_id);
        if (!weapon) return false;
        price = settings->GetWeaponLevelUpPrice(weapon->GetWeaponType(), Level());
    } else {
        price = settings->GetEquipmentLevelUpPrice(type, Level());
    }
    return CoveredByPlayer(&price);
}

std::string EquipmentItem::GetLocalizedName() const {
    return EquipmentHelper::LocalizedText(GetLocalizationKey(), "Equipment name");
}

void EquipmentItem::Validate() {
    if (_level < 1) _level = 1;
    if (_key == Guid::Empty()) _key = NewKey();
}

void EquipmentItem::LevelUp() {
    // Counts from the stored level, so an item stored at 40 with a cap of 10 drops to min(41, 10)
    // = 10.
    _level = std::min(_level + 1, MaxLevel());
    UpdateItemIfEquipped();
}

void EquipmentItem::SetLevel(int level) {
    // Only the cap is applied; a level below 1 is stored as given until Validate.
    _level = std::min(level, MaxLevel());
    UpdateItemIfEquipped();
}

void EquipmentItem::Reforge(int newLevel) {
    if (_rarity >= TopTierRarity) return;
    // Relies on the enum's numeric order: Epic (3) becomes EpicPlus (4), and the next step is
    // Legendary.
    _rarity = static_cast<settings::ItemRarity>(static_cast<int>(_rarity) + 1);
    _level = newLevel;
    UpdateItemIfEquipped();
}

void EquipmentItem::ReforgeTo(settings::ItemRarity rarity, int level, bool markAsNew) {
    _rarity = rarity;
    _level = level;
    _isNew = markAsNew;
    UpdateItemIfEquipped();
}

void EquipmentItem::ResetAllUpgrades() {
    _rarity = settings::ItemRarity::Common;
    _level = 1;
    UpdateItemIfEquipped();
}

void EquipmentItem::UpdateItemIfEquipped() const {
    if (auto inventory = SaveGroup<SaveInventoryMembers>()) inventory->UpdateItemIfEquiped(*this);
}

}  // namespace wf::storage
