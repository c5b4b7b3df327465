/*
 * Implements the lookups of the battle pass and farm pass settings: seasons by pass id, list
 * entries by index, and screen data by colour or through the season's colour. Both kinds of pass
 * share the templates below. The returned pointers refer into the settings' own lists, so they
 * must not outlive those lists or a change to them.
 */
#include "settings/PassSettings.h"

#include <algorithm>

#include "engine/serialization/Serialization.h"
#include "storage/save/ISaveServices.h"

namespace wf::settings {

namespace {

// Returns the first set with the id, or null; a later duplicate is never reached.
template <typename Set>
const Set* FindSet(const std::vector<Set>& sets, std::string_view passId) {
    for (const Set& set : sets)
        if (set.PassID() == passId) return &set;
    return nullptr;
}

// Numbers start at 1 in list order, which leaves 0 free to mean that the id is unknown. Reordering
// the list therefore renumbers the passes.
template <typename Set>
int SetNumber(const std::vector<Set>& sets, std::string_view passId) {
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].PassID() == passId) return static_cast<int>(i) + 1;
    return 0;
}

// An index outside the list gives the nearest end: with three entries, -1 gives the first and 7
// the last.
template <typename T>
const T* ClampedAt(const std::vector<T>& list, int index) {
    // Must come before the clamp, whose upper bound would be -1 for an empty list and so below its
    // lower bound.
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

const PremiumPassEntryCell* PremiumPassEntry::GetCell(int index) const {
    return ClampedAt(_cells, index);
}

std::string BattlePassSet::GetPassName(const storage::ISaveServices& texts) const {
    return texts.GetLocalizedString(_passNameKey);
}

std::string FarmPassSet::GetPassName(const storage::ISaveServices& texts) const {
    std::string name = texts.GetLocalizedString(_passNameKey);
    // The second part is optional, and the separating space is added together with it.
    if (!_passSecondNameKey.empty()) name += " " + texts.GetLocalizedString(_passSecondNameKey);
    return name;
}

const BattlePassSet* BattlePassSettings::GetBattlePass(std::string_view passId) const {
    return FindSet(_battlePasses, passId);
}

int BattlePassSettings::GetBattlePassNumber(std::string_view passId) const {
    return SetNumber(_battlePasses, passId);
}

const ResourceSet* BattlePassSettings::GetDayUnlockPrice(int index) const {
    return ClampedAt(_dayUnlockPrices, index);
}

const FarmPassSet* FarmPassSettings::GetFarmPass(std::string_view passId) const {
    return FindSet(_farmPasses, passId);
}

int FarmPassSettings::GetFarmPassNumber(std::string_view passId) const {
    return SetNumber(_farmPasses, passId);
}

// The list names what is banned, so an empty one allows every type.
bool FarmPassSettings::IsMissionAllowed(PassMission::MissionType type) const {
    return std::find(_bannedMissions.begin(), _bannedMissions.end(), type) == _bannedMissions.end();
}

const PassScreenData* BattlePassSettings::GetPassScreenData(PassColor color) const {
    return FirstOf(_designer._passScreenData,
                   [&](const PassScreenData& data) { return data.PassColorType() == color; });
}

// Goes from the id to the season and from its colour to the screen data, so seasons of one colour
// share an entry. An unknown id gives null before any colour is looked up.
const PassScreenData* BattlePassSettings::GetPassScreenData(std::string_view passId) const {
    const BattlePassSet* season = GetBattlePass(passId);
    return season ? GetPassScreenData(season->PassColorType()) : nullptr;
}

// Fills the member that the screen data lookups search, so they find what was read here.
void BattlePassSettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

const FarmPassScreenData* FarmPassSettings::GetPassScreenData(FarmPassColorScheme scheme) const {
    return FirstOf(_designer._passScreenData,
                   [&](const FarmPassScreenData& data) { return data.ColorScheme() == scheme; });
}

// Works as in the battle pass, with the colour scheme as the link between season and screen data.
const FarmPassScreenData* FarmPassSettings::GetPassScreenData(std::string_view passId) const {
    const FarmPassSet* season = GetFarmPass(passId);
    return season ? GetPassScreenData(season->ColorScheme()) : nullptr;
}

void FarmPassSettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings
