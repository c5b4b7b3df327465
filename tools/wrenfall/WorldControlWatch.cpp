/*
 * Follows floating buttons, popups and animal farms from call to call and tells a play line when
 * what a player would see of one differs from the last call. Watch adds newly appeared components
 * to the followed list, one entry per object, lets WatchFarms compare the farms' animal counts,
 * then reads every followed product and compares it with the state kept in its entry. Entries
 * whose object is gone are dropped first, because the loops use the stored pointers without
 * checking them. The free functions at the top only put state into words.
 */
#include "tools/wrenfall/WorldControlWatch.h"

#include <algorithm>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "progression/farmhouse/FarmHouse.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/TradePortWatch.h"
#include "worldui/controls/AnimalControls.h"
#include "worldui/controls/ControlButtons.h"
#include "worldui/controls/ControlPopups.h"
#include "worldui/controls/DedicatedControls.h"

namespace wf::tools {

namespace {

// The building or plot a product floats over: the anchor's parent (an anchor is a point of it), or the
// anchor itself at the top of the scene.
std::string Over(const Transform* anchor) {
    // Callers word their opening line on each call, even for a hidden product, so a missing anchor
    // has to give words here and not fail.
    if (!anchor) return "its place";
    const Transform* parent = anchor->Parent();
    return (parent ? parent : anchor)->GetGameObject().Name();
}

// Shown: active and popped in whole; a product hiding (reported as its hide starts) or back in its pool
// is not.
bool Whole(const CanvasGroup* group) {
    // The threshold leaves room for float error at the end of a fade. At alpha 0.5 a product
    // popping in does not count yet, so its line comes once the fade is done, while a fade out
    // counts as hidden as soon as alpha drops below 0.999.
    return group && group->GetGameObject().ActiveInHierarchy() && group->Alpha() >= 0.999f;
}

// The popup's row: its upgrade's level, the next level's price and the buttons that buy it.
std::string RowText(const progression::UpgradeElement* row) {
    if (!row) return "no upgrade";
    std::string text = ser::NameOrNumber(row->Type());
    const settings::IUpgradeDescriptor* descriptor = row->Descriptor();
    if (!descriptor) return text + " (no settings)";
    text += Format(CultureInfo::Invariant(), " level {0}", descriptor->CurrentLevel());
    // Returns before the next level's price is asked for, as there is none to show: level 3 of 3
    // reads "level 3, at its maximum".
    if (descriptor->CurrentLevel() >= descriptor->MaxLevel()) return text + ", at its maximum";
    const settings::ResourceSet price = descriptor->GetNextLevelPrice();
    // At level 2 of 5 with a price of 40, the row reads " level 2, the next for 40 " and the
    // resource's name.
    text += Format(CultureInfo::Invariant(), ", the next for {0} {1}", price.Count(),
                   ser::NameOrNumber(price.Type()));
    if (row->ShowsTwoButtons()) text += " or a ticket or a video";
    return text;
}

// What an animal popup reads: its counter and the price on its buy button.
std::string AnimalPopupText(const worldui::AnimalPurchasePopup& popup) {
    const Text* counter = popup.Counter();
    std::string text = counter ? counter->GetText() : std::string("no counter");
    const settings::ResourcePrice& price = popup.Price();
    // With an amount of zero or less there is no price to show, and the text is the counter alone.
    if (price.Amount() > 0)
        text += Format(CultureInfo::Invariant(), ", the next for {0} {1}", price.Amount(),
                       ser::NameOrNumber(price.Type()));
    return text;
}

// A null zone and a zone without a farm both read "no farm", so the popup case can pass its
// handler on unchecked.
std::string FarmName(const worldui::AnimalControlHandler* zone) {
    const creatures::BaseFarm* farm = zone ? zone->Farm() : nullptr;
    return farm ? farm->GetGameObject().Name() : std::string("no farm");
}

}  // namespace

// Tells a farm's line when its owned or its spawned count differs from the last one told. If a
// purchase raises the saved count a frame before the animal spawns, 2 and 2 become 3 and 2, then 3
// and 3, which gives two lines.
void WorldControlWatch::WatchFarms(const FrameObjects& appeared) {
    // A zone that appears again keeps its entry and its last told counts. A new one starts at -1
    // and -1, which no count from zero up matches, so its first pass tells the starting state.
    for (auto* zone : ComponentsOf<worldui::AnimalControlHandler>(appeared))
        if (std::none_of(_farms.begin(), _farms.end(),
                         [zone](const Farm& f) { return f.zone.Get() == zone; }))
            _farms.push_back({Ref<Object>(zone), -1, -1});
    // Has to come before the loop below, which dereferences the zone without a check.
    std::erase_if(_farms, [](const Farm& f) { return !f.zone; });
    if (_farms.empty()) return;
    const auto saved = storage::SaveGroup<storage::SaveFarmMembers>();
    for (Farm& watched : _farms) {
        // The cast holds because nothing but AnimalControlHandler objects is put in _farms.
        auto* zone = static_cast<worldui::AnimalControlHandler*>(watched.zone.Get());
        const creatures::BaseFarm* farm = zone->Farm();
        const std::string id = zone->FarmId();
        // Without save data or a farm id the farm counts as owning 0, so its line can still be
        // told.
        const int owned = saved && !id.empty() ? saved->GetAnimalCount(id) : 0;
        const int spawned = farm ? farm->Spawned() : 0;
        if (owned == watched.owned && spawned == watched.spawned) continue;
        const std::string animal = ser::NameOrNumber(zone->AnimalType());
        const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
        // While the id is empty the owned count stays 0, so this line comes back only when the
        // spawned count changes.
        if (id.empty())
            Tell("the " + animal + " farm " + FarmName(zone) + " has no farm id");
        else
            Tell(Format(CultureInfo::Invariant(), "the farm {0} owns {1} {2} of {3} ({4} in the level)",
                        FarmName(zone), owned, animal, gameSettings ? gameSettings->GetMaxAnimalCount(id) : 0,
                        spawned));
        // Stored after either wording; otherwise the same line would be told again on every call.
        watched.owned = owned;
        watched.spawned = spawned;
    }
}

void WorldControlWatch::Watch(const FrameObjects& appeared) {
    // The entry holds a plain Object reference, so the kind is kept beside it to pick the right
    // cast later. Starting as not shown makes a product that is already whole tell its opening in
    // this same call.
    auto follow = [this](Object* product, Kind kind) {
        if (std::none_of(_followed.begin(), _followed.end(),
                         [product](const Followed& f) { return f.product.Get() == product; }))
            _followed.push_back({Ref<Object>(product), kind, false, {}});
    };
    for (auto* button : ComponentsOf<worldui::UpgradeControlButton>(appeared))
        follow(button, Kind::UpgradeButton);
    for (auto* button : ComponentsOf<worldui::GrowControlButton>(appeared)) follow(button, Kind::GrowButton);
    for (auto* popup : ComponentsOf<worldui::UpgradePopup>(appeared)) follow(popup, Kind::UpgradePopup);
    for (auto* popup : ComponentsOf<worldui::DedicatedFactoryUpgradePopup>(appeared))
        follow(popup, Kind::FactoryUpgradePopup);
    for (auto* button : ComponentsOf<worldui::SettlementControlButton>(appeared))
        follow(button, Kind::SettlementButton);
    for (auto* button : ComponentsOf<worldui::AnimalControlButton>(appeared))
        follow(button, Kind::AnimalButton);
    for (auto* popup : ComponentsOf<worldui::AnimalPurchasePopup>(appeared)) follow(popup, Kind::AnimalPopup);
    // Runs before the followed products, so in a frame where both change the farm's line comes
    // ahead of its popup's.
    WatchFarms(appeared);
    // Every case below dereferences its product, so empty references must go first. A product
    // destroyed while shown leaves without a hiding line.
    std::erase_if(_followed, [](const Followed& f) { return !f.product; });

    // Both wordings are prepared for each product, and the comparison after the switch decides
    // which of them, if any, is told.
    for (Followed& followed : _followed) {
        bool shown = false;
        std::string opened;
        std::string closed;
        // A button whose template is chosen by a key (the building's, the animal's) is named by it.
        auto keyedButton = [&](const auto* button) {
            shown = Whole(button->Group());
            const std::string name = ser::NameOrNumber(button->Type());
            opened = "the " + name + " button floats over " + Over(button->Anchor());
            closed = "the " + name + " button hides";
        };
        // The kind was set together with the product's type in the follow calls above, which is
        // what makes each static_cast valid. A new kind needs a case that fills shown, opened and
        // closed.
        switch (followed.kind) {
            case Kind::UpgradeButton: {
                auto* button = static_cast<worldui::UpgradeControlButton*>(followed.product.Get());
                shown = Whole(button->Group());
                opened = "the upgrade button floats over " + Over(button->Anchor());
                closed = "the upgrade button hides";
                break;
            }
            case Kind::GrowButton: {
                auto* button = static_cast<worldui::GrowControlButton*>(followed.product.Get());
                shown = Whole(button->Group());
                opened = "the grow skip button floats over " + Over(button->Anchor());
                closed = "the grow skip button hides";
                break;
            }
            case Kind::SettlementButton:
                keyedButton(static_cast<worldui::SettlementControlButton*>(followed.product.Get()));
                break;
            case Kind::UpgradePopup: {
                auto* popup = static_cast<worldui::UpgradePopup*>(followed.product.Get());
                shown = Whole(popup->Group());
                // The row is read for the opening line alone; changes while this popup stays open
                // are not told, unlike those of the factory and animal popups.
                opened = "the upgrade popup opens over " + Over(popup->Anchor()) + ": " +
                         RowText(popup->Element());
                closed = "the upgrade popup closes";
                break;
            }
            case Kind::FactoryUpgradePopup: {
                auto* popup = static_cast<worldui::DedicatedFactoryUpgradePopup*>(followed.product.Get());
                shown = Whole(popup->Group());
                const progression::FarmHouseUpgradeView* row = popup->View();
                const std::string state = row ? FarmRowText(*row) : std::string("no farm row");
                opened = "the factory upgrade popup opens over " + Over(popup->Anchor()) + ": " + state;
                closed = "the factory upgrade popup closes";
                // Needs the popup whole at the last call and at this one. In the frame it opens,
                // the opening line already carries the state, and a second line would repeat it.
                if (shown && followed.shown && state != followed.state)
                    Tell("the factory upgrade popup reads " + state);
                // Kept up to date while hidden too, so a change made behind a closed popup shows
                // up in the next opening line and not as a separate "reads" line.
                followed.state = state;
                break;
            }
            case Kind::AnimalButton:
                keyedButton(static_cast<worldui::AnimalControlButton*>(followed.product.Get()));
                break;
            case Kind::AnimalPopup: {
                auto* popup = static_cast<worldui::AnimalPurchasePopup*>(followed.product.Get());
                shown = Whole(popup->Group());
                const worldui::AnimalControlHandler* zone = popup->Handler();
                // A popup without a handler still gets a readable line, with "animal" for the type
                // and "no farm" for the place.
                const std::string name = zone ? ser::NameOrNumber(zone->AnimalType()) : std::string("animal");
                const services::LocalizedTextModule* title = popup->Title();
                const std::string state = AnimalPopupText(*popup);
                opened = "the " + name + " popup opens over " + FarmName(zone) + ": " +
                         (title ? title->GetText() : std::string("no title")) + ", " + state;
                closed = "the " + name + " popup closes";
                // If the price goes from 30 to 40 while the popup is open, the text differs and
                // one line tells the new reading.
                if (shown && followed.shown && state != followed.state)
                    Tell("the " + name + " popup reads " + state);
                followed.state = state;
                break;
            }
        }
        // One line per change: a product that stays shown or stays hidden tells nothing here.
        if (shown == followed.shown) continue;
        Tell(shown ? opened : closed);
        followed.shown = shown;
    }
}

}  // namespace wf::tools
