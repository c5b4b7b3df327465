/*
 * Turns what the spheres store shows into play-log lines by comparing each frame with what the
 * last one left in memory. Newly appeared zones and screens join lists that last until Clear, and
 * Watch then walks those lists. A screen is first described in full, which records its products
 * and connects to its items; after that only changed products are told here, while purchases,
 * refusals and the closing arrive through signals.
 */
#include "tools/wrenfall/HubStoreWatch.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "store/hub/HubStore.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "worldui/triggers/SettlementTriggers.h"

namespace wf::tools {

namespace {

// Reads the item at the moment of the call, so the signal handlers below word whatever product it
// holds when they run. Ten of a resource at a price of 3 reads as its name, "x10 for 3" and the
// price's type.
std::string ProductText(const store::HubStoreItem& item) {
    const settings::TimeLimitedResourceStoreData& data = item.SettingsData();
    std::string text =
        Format(CultureInfo::Invariant(), "{0} x{1} for {2} {3}", ser::NameOrNumber(data.GetResourceType()),
               data.ResourceAmount(), data.Price().Amount(), ser::NameOrNumber(data.Price().Type()));
    if (const wf::Text* limit = item.LimitText(); limit && limit->GetGameObject().ActiveSelf())
        text += " (" + limit->GetText() + ")";
    text += data.Period() == settings::TimePeriod::Unlimited
                ? ", with no time limit"
                : ", a limit per " + ser::NameOrNumber(data.Period());
    return text;
}

// Null entries are left out, so a place number told later counts the items present, not the list's
// slots.
std::vector<store::HubStoreItem*> Shown(const store::SpheresStoreScreen& screen) {
    std::vector<store::HubStoreItem*> items;
    if (store::SphereStoreItemsList* list = screen.Items())
        for (int i = 0; i < list->Count(); ++i)
            if (store::HubStoreItem* item = list->Item(i)) items.push_back(item);
    return items;
}

}  // namespace

void HubStoreWatch::Clear() {
    _connections.clear();
    _zones.clear();
    _stores.clear();
}

void HubStoreWatch::Watch(const FrameObjects& level, const FrameObjects& screens) {
    for (worldui::SpheresStoreScreenTrigger* zone : ComponentsOf<worldui::SpheresStoreScreenTrigger>(level))
        _zones.push_back({Ref<Object>(zone), false});
    for (Zone& seen : _zones) {
        // A zone that no longer resolves counts as showing no button, so one that vanishes with
        // its button up is still told as going, once.
        auto* zone = CachedCast<worldui::SpheresStoreScreenTrigger>(seen.zone.Get());
        const bool button = zone && zone->ControlButton();
        if (button != seen.button)
            Tell(std::string("the spheres store's button ") + (button ? "shows" : "goes"));
        seen.button = button;
    }
    for (store::SpheresStoreScreen* screen : ComponentsOf<store::SpheresStoreScreen>(screens)) {
        _stores.push_back({Ref<Object>(screen), false, {}});
        _connections.push_back(screen->ScreenClosing.Connect(
            [](store::SpheresStoreScreen&) { Tell("the spheres store closes"); }));
    }
    for (Store& seen : _stores) {
        auto* screen = CachedCast<store::SpheresStoreScreen>(seen.screen.Get());
        if (!screen) continue;
        const std::vector<store::HubStoreItem*> items = Shown(*screen);
        if (!seen.told) {
            // With no items there is nothing to describe yet: told stays false and the next frame
            // tries again.
            if (items.empty()) continue;
            seen.told = true;
            std::string text = "the spheres store opens:";
            for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "; " : " ") + ProductText(*items[i]);
            if (economy::ResourceCountersList* counters = screen->Counters()) {
                text += "; counters:";
                for (int i = 0; i < counters->Count(); ++i)
                    if (economy::ResourceCounter* counter = counters->Item(i))
                        text += " " + ser::NameOrNumber(counter->ResourceType());
            }
            Tell(text);
            // Runs once per screen, because told is already set; connecting on later frames would
            // log a purchase several times.
            for (store::HubStoreItem* item : items) {
                seen.products.push_back(item->ProductIdx());
                _connections.push_back(item->Bought.Connect([](store::HubStoreItem& bought) {
                    Tell("the spheres store sells " + ProductText(bought));
                }));
                _connections.push_back(item->NotEnoughResources.Connect([](store::HubStoreItem& item) {
                    Tell("the spheres store's " + ProductText(item) + " costs more than the player has");
                }));
            }
            continue;
        }
        // Compares by position, up to the shorter list. If the second place goes from index 4 to
        // 5, the 5 is stored and "place 2" is told once.
        for (std::size_t i = 0; i < items.size() && i < seen.products.size(); ++i)
            if (items[i]->ProductIdx() != seen.products[i]) {
                seen.products[i] = items[i]->ProductIdx();
                Tell(Format(CultureInfo::Invariant(), "the spheres store's place {0} now sells {1}", i + 1,
                            ProductText(*items[i])));
            }
    }
}

}  // namespace wf::tools
