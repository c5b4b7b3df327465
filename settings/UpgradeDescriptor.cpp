/*
 * Binds one upgrade type and id to its content and economy records and answers level, value, price
 * and lock questions from them. The records are copied when UpdateDescriptors runs, while the
 * level is read from the current save on each call. The save and the mission runner are reached
 * through two process-wide pointers that their owners set. An upgrade applied in the save comes in
 * through OnSaveUpgradeApplied and goes out as the descriptor's own event.
 */
#include "settings/UpgradeDescriptor.h"

#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"

namespace wf::settings {

namespace {

// The slot is a function-local static, so it is ready whenever it is first used, even during
// static initialization. It does not own the save.
IUpgradeSaveData*& CurrentSave() {
    static IUpgradeSaveData* save = nullptr;
    return save;
}

IUpgradeMissions*& CurrentMissions() {
    static IUpgradeMissions* missions = nullptr;
    return missions;
}

// The text accessors return references, so the empty answer needs a string that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

IUpgradeSaveData* IUpgradeSaveData::Current() {
    return CurrentSave();
}

// Changing the save moves no subscriptions: descriptors read levels from the new one at once, but
// hear its events only after their next UpdateDescriptors.
void IUpgradeSaveData::SetCurrent(IUpgradeSaveData* save) {
    CurrentSave() = save;
}

IUpgradeMissions* IUpgradeMissions::Current() {
    return CurrentMissions();
}

void IUpgradeMissions::SetCurrent(IUpgradeMissions* missions) {
    CurrentMissions() = missions;
}

// Only the address of the settings is kept, and later rebinding reads through it, so the settings
// must outlive the descriptor.
UpgradeDescriptor::UpgradeDescriptor(const UpgradeSettings& settings, settings::UpgradeType upgradeType,
                                     std::string id)
    : _settings(&settings), _upgradeType(upgradeType), _id(std::move(id)) {
    UpdateDescriptors();
}

const std::string& UpgradeDescriptor::Icon() const {
    return _contentDescriptor ? _contentDescriptor->Icon() : EmptyText();
}

const std::string& UpgradeDescriptor::BoostIcon() const {
    return _contentDescriptor ? _contentDescriptor->BoostIcon() : EmptyText();
}

const std::string& UpgradeDescriptor::NameKey() const {
    return _contentDescriptor ? _contentDescriptor->NameKey() : EmptyText();
}

int UpgradeDescriptor::InitialLevel() const {
    return _economyDescriptor ? _economyDescriptor->InitialLevel() : 0;
}

int UpgradeDescriptor::CurrentLevel() const {
    IUpgradeSaveData* save = GameSaveData();
    // No save is loaded yet: nothing has been upgraded.
    return save ? save->GetLevel(_upgradeType) : 0;
}

int UpgradeDescriptor::MaxLevel() const {
    return _economyDescriptor ? _economyDescriptor->MaxLevel() : 0;
}

ResourceSet UpgradeDescriptor::GetNextLevelPrice() const {
    int level = CurrentLevel();
    // At the largest int, adding 1 would overflow, so the price of that level itself is asked for.
    return GetPrice(level == std::numeric_limits<int>::max() ? level : level + 1);
}

float UpgradeDescriptor::GetCurrentLevelValue() const {
    return GetValue(CurrentLevel());
}

float UpgradeDescriptor::GetValue(int level) const {
    return _economyDescriptor ? _economyDescriptor->GetValue(level) : 0.0f;
}

ResourceSet UpgradeDescriptor::GetPrice(int level) const {
    return _economyDescriptor ? _economyDescriptor->GetPrice(level) : ResourceSet(ResourceType::Money, 0);
}

bool UpgradeDescriptor::IsLockedByMission() const {
    IUpgradeMissions* missions = IUpgradeMissions::Current();
    // Without a mission runner no lock mission can be loaded.
    if (!missions || !_contentDescriptor) return false;
    std::optional<std::string> level = missions->MissionLevel();
    if (!level) return false;
    std::optional<IUpgradeMissions::Mission> lock =
        missions->GetMissionAsset(*level, _contentDescriptor->MissionLock());
    if (!lock || lock->wasCompleted) return false;
    std::optional<IUpgradeMissions::Mission> current = missions->CurrentMission();
    // The lock exists and is not completed. It holds unless the mission shown now is the lock
    // mission itself, so a player who has reached that mission can already upgrade.
    if (!current) return true;
    return current->name != lock->name;
}

void UpgradeDescriptor::UpdateDescriptors() {
    // One subscription, on the save that is current now (a connection to an earlier save is dropped).
    _saveConnection.Disconnect();
    if (IUpgradeSaveData* save = GameSaveData())
        _saveConnection = save->UpgradeApplied().Connect(
            [this](settings::UpgradeType type) { OnSaveUpgradeApplied(type); });

    const UpgradeContentDescriptor* content = _settings->GetUpgradeContentDescriptor(_upgradeType);
    // The last argument lets override records win over the ordinary ones.
    const UpgradeEconomyDescriptor* economy = _settings->GetUpgradeEconomyDescriptor(_upgradeType, _id, true);
    _contentDescriptor = content ? std::optional(*content) : std::nullopt;
    _economyDescriptor = economy ? std::optional(*economy) : std::nullopt;
    // One missing record is enough to log; the descriptor stays usable, with empty texts or zero
    // values for the missing half.
    if (!content || !economy)
        Debug::LogError(Format(UpgradeSettings::NotFoundFormat, ser::NameOrNumber(_upgradeType)));
}

void UpgradeDescriptor::ApplyDescriptors() {
    _upgradeApplied.Invoke();
}

void UpgradeDescriptor::OnSaveUpgradeApplied(settings::UpgradeType upgradeType) {
    // The save reports upgrades of all types. The id plays no part, because a level belongs to the
    // type.
    if (upgradeType == _upgradeType) _upgradeApplied.Invoke();
}

}  // namespace wf::settings
