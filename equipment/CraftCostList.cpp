/*
 * Builds the "owned/required" text of a price and keeps it in step with the stored amounts. The
 * list passes each price entry to one counter, which stores the required amount before its count
 * is set, because GetCounterText reads both. A new counter is initialized with the storage, while
 * a reused one changes its type and reads the amount afresh.
 */
#include "equipment/CraftCostList.h"

#include <cstdint>

#include "app/core/AANotationNumberFormatter.h"
#include "app/lark/StringExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/ids/EntityId.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/palette/Palette.h"

namespace wf::equipment {

namespace {

Color CounterRed() {
    static const ui::Palette builtIn;
    const ui::Palette* palette = ui::Palette::Instance();
    return (palette ? *palette : builtIn).CounterRed;
}

}  // namespace

void CraftResourceCounter::SetRequiredAmount(int value) {
    _requiredAmount = value;
    // The count stays the same; setting it again lets the label take in the new required amount.
    SetCount(Count());
}

void CraftResourceCounter::Show(settings::ResourceType type, int requiredAmount, scene::EntityId* storage) {
    _requiredAmount = requiredAmount;
    SetResourceType(type);
    if (!IsInitialized() || !storage) {
        Initialize(storage);
        return;
    }
    // A reused counter already follows the storage; its updates now filter on the new type.
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    // Without a save the owned amount counts as 0.
    SetCount(save ? save->GetResource(storage->Id(), type) : 0);
}

std::string CraftResourceCounter::GetCounterText() const {
    std::string owned = Formatter().FormatNumber(static_cast<std::int32_t>(Count()), 1);
    // Compares the raw amounts, not the formatted ones: 1500 of 2000 gives a red "1.5K" before
    // "/2K", while 40 of 40 is enough and stays plain.
    if (Count() < _requiredAmount) owned = lark::ColorizeRich(owned, CounterRed());
    return owned + "/" + Formatter().FormatNumber(static_cast<std::int32_t>(_requiredAmount), 1);
}

void CraftCostList::Show(const std::vector<settings::ResourcePrice>& price, scene::EntityId* storage) {
    Init(price, [storage](CraftResourceCounter& counter, const settings::ResourcePrice& entry, int, bool) {
        counter.Show(entry.Type(), entry.Amount(), storage);
    });
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CraftResourceCounter, "CraftResourceCounter");

WF_COMPONENT(wf::equipment::CraftCostList, "CraftCostList");
