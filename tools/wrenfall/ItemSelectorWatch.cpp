/*
 * Follows each item ascension or descension screen from its appearance and logs what its selector
 * offers the player. Watch adds a record per new screen and then visits every record on each call.
 * The offer itself is logged once, on the second look that finds a selector, and sets the record's
 * told flag. The materials page and the card row wait for that flag and are then logged as they
 * change, while the descension screen's particle effects are followed from the start. Everything
 * is found by comparing with values kept in the record from the previous call.
 */
#include "tools/wrenfall/ItemSelectorWatch.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "equipment/EquipmentItemCard.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryMaterials.h"
#include "screens/inventory/InventorySelector.h"
#include "screens/itemops/ItemsAscensionScreen.h"
#include "screens/itemops/ItemsDescensionScreen.h"
#include "storage/save/EquipmentItem.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/badges/AdaptiveColorBadge.h"
#include "ui/effects/UIPoofFx.h"

namespace wf::tools {

namespace {

// The two screen classes are tried in turn, as the record keeps only a plain Object; anything else
// gives null, which the callers check for.
screens::InventorySelector* SelectorOf(Object* screen) {
    if (auto* ascension = CachedCast<screens::ItemsAscensionScreen>(screen)) return ascension->Selector();
    if (auto* descension = CachedCast<screens::ItemsDescensionScreen>(screen)) return descension->Selector();
    return nullptr;
}

// What the selector's materials page lists while it is up; empty while another page is.
std::string MaterialsPage(const screens::InventorySelector& selector) {
    const screens::Inventory* inventory = selector.GetInventory();
    const screens::InventoryMaterialsTab* tab = inventory ? inventory->MaterialsTab() : nullptr;
    // An empty string means the page is not up, which Watch tells apart from a page that is up but
    // has no filled cards.
    if (!tab || inventory->CurrentPage() != screens::InventoryTabType::Materials) return {};
    std::string listed;
    for (const screens::InventoryMaterialCard* card : tab->Cards())
        if (card && !card->IsEmpty())
            listed += Format(CultureInfo::Invariant(), "{0}{1} {2}", listed.empty() ? "" : ", ",
                             card->Count(), ser::NameOrNumber(card->ResourceType()));
    // The word "nothing" keeps an empty page distinct from the empty string returned above, so a
    // page without materials is logged as well.
    return listed.empty() ? std::string("nothing") : listed;
}

}  // namespace

// The parameter has the same name as the namespace; screens:: still finds the namespace, because
// lookup before :: ignores variables.
void ItemSelectorWatch::Watch(const FrameObjects& screens) {
    for (auto* screen : ComponentsOf<screens::ItemsAscensionScreen>(screens))
        _screens.push_back({Ref<Object>(screen), "the item ascension", 0, false, {}, 0, 0, -1, {}, {}, -1});
    for (auto* screen : ComponentsOf<screens::ItemsDescensionScreen>(screens))
        _screens.push_back({Ref<Object>(screen), "the item descension", 0, false, {}, 0, 0, -1, {}, {}, -1});
    for (Screen& watched : _screens) {
        WatchPoofs(watched);
        WatchCardRow(watched);
        // told is set further down in this loop, so the offer is always logged before the first
        // materials line, which can come on the next call at the earliest.
        if (const screens::InventorySelector* shown =
                watched.told ? SelectorOf(watched.screen.Get()) : nullptr) {
            const std::string materials = MaterialsPage(*shown);
            if (!materials.empty() && materials != watched.materials)
                Debug::Log(Format(CultureInfo::Invariant(),
                                  "Play {0:0.000} s: {1}'s materials page lists {2}",
                                  Time::RealtimeSinceStartup(), watched.name, materials));
            // Stored even when empty: leaving the page clears the record, so coming back to the
            // same materials logs them again.
            watched.materials = materials;
        }
        // The selector makes its cards as the screen shows: the frame after it appeared they are there.
        screens::InventorySelector* selector = watched.told ? nullptr : SelectorOf(watched.screen.Get());
        // Once told, selector is null and the record stops here on every call. Before that, looks
        // counts only the calls that found a selector: the first finds looks at 0, raises it to 1
        // and waits, and the second goes on to log.
        if (!selector || watched.looks++ == 0) continue;
        watched.told = true;
        std::string offered;
        std::vector<std::string> marks;
        for (const equipment::EquipmentItemCard* card : selector->EquipmentCards()) {
            // Empty or hidden cards are not on offer to the player, and the emptiness check also
            // comes before the item is dereferenced.
            if (!card || card->IsEmpty() || !card->gameObject()->ActiveInHierarchy()) continue;
            const storage::EquipmentItem& item = *card->Item();
            offered +=
                Format(CultureInfo::Invariant(), "{0}{1} ({2}, level {3})", offered.empty() ? "" : ", ",
                       item.ID(), ser::NameOrNumber(item.Rarity()), item.Level());
            // The card's rarity border, when it has one and shows it.
            const auto* border =
                card->gameObject()->GetComponentInChildren<equipment::EquipmentRarityBorder>();
            // Each link may be absent: the card may have no border, the border no image, the image
            // no sprite. The item is then listed without a border.
            const Image* image = border ? border->GetComponent<Image>() : nullptr;
            if (image && image->GetSprite() && border->gameObject()->ActiveInHierarchy())
                offered += " in its " + image->GetSprite()->Name() + " border";
            // A worn item's mark: its background takes the card's back colour, its text whichever of light
            // and dark reads on it.
            const GameObject* mark = card->EquippedBadge();
            const auto* badge = mark ? mark->GetComponent<ui::AdaptiveColorBadge>() : nullptr;
            // Marks are collected here and logged after the loop, so the whole offer comes first
            // and the marks follow it.
            if (badge && mark->ActiveInHierarchy() && badge->Background() && badge->Label())
                marks.push_back(Format(CultureInfo::Invariant(),
                                       "{0}'s card wears its \"{1}\" mark in {2} on {3}", item.ID(),
                                       badge->Label()->GetText(), Hex(badge->Label()->GetColor()),
                                       Hex(badge->Background()->GetColor())));
        }
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1} offers {2}",
                          Time::RealtimeSinceStartup(), watched.name,
                          offered.empty() ? std::string("nothing") : offered));
        for (const std::string& mark : marks)
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}: {2}",
                              Time::RealtimeSinceStartup(), watched.name, mark));
    }
}

// Works out which cards lie wholly inside the visible width and logs that range once it has held
// still. The text itself serves as the state: it is compared with the text now settling and with
// the one logged last.
void ItemSelectorWatch::WatchCardRow(Screen& watched) {
    const screens::InventorySelector* selector = watched.told ? SelectorOf(watched.screen.Get()) : nullptr;
    if (!selector) return;
    std::vector<const equipment::EquipmentItemCard*> cards;
    for (const equipment::EquipmentItemCard* card : selector->EquipmentCards())
        if (card && !card->IsEmpty() && card->gameObject()->ActiveInHierarchy()) cards.push_back(card);
    if (cards.empty()) return;
    // The row's view: its scroll view's viewport, else the page the row lies on.
    const Transform* row = cards.front()->GetTransform().Parent();
    // The first card's parent stands for the row of all the cards.
    const ScrollRect* scroll = row ? row->GetGameObject().GetComponentInParent<ScrollRect>() : nullptr;
    // A scroll view decides by its viewport alone; the row's parent is used only when there is no
    // scroll view above the row. Without either there is nothing to measure against, and the row
    // is left untold.
    const RectTransform* view = scroll                 ? scroll->Viewport()
                                : row && row->Parent() ? FindRectTransform(row->Parent()->GetGameObject())
                                                       : nullptr;
    if (!view) return;
    // Gives the left and right edge in world space. Starting from the far extremes lets the first
    // corner set both. Height is not looked at, so a card counts by its horizontal place alone.
    auto span = [](const RectTransform& rect) {
        float lo = 1e30f, hi = -1e30f;
        for (const Vector3& corner : rect.WorldCorners()) {
            lo = std::min(lo, corner.x);
            hi = std::max(hi, corner.x);
        }
        return std::pair(lo, hi);
    };
    const auto [viewLo, viewHi] = span(*view);
    int first = 0, last = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const RectTransform* rect = FindRectTransform(cards[i]->GetGameObject());
        if (!rect) continue;
        const auto [lo, hi] = span(*rect);
        // Half a unit of slack absorbs rounding at the edges. With a view from 0 to 300, a card
        // ending at 300.4 still counts and one ending at 300.6 does not.
        if (lo < viewLo - 0.5f || hi > viewHi + 0.5f) continue;
        // Positions count from 1, which leaves 0 to mean that no card fits. In a view from 0 to
        // 300, four cards 100 wide starting at -50 span -50 to 50, 50 to 150, 150 to 250 and 250
        // to 350, which gives "cards 2 to 3 of its 4 lie".
        if (first == 0) first = static_cast<int>(i) + 1;
        last = static_cast<int>(i) + 1;
    }
    const std::string inView =
        first == 0
            ? Format(CultureInfo::Invariant(), "none of its {0} cards lie", cards.size())
            : Format(CultureInfo::Invariant(), "cards {0} to {1} of its {2} lie", first, last, cards.size());
    // Told once the row rests: a drag passes through many views on its way.
    const double now = Time::RealtimeSinceStartup();
    // Any change of the range restarts the wait, so a range must hold for 0.25 s without a break
    // before it is logged.
    if (inView != watched.resting) {
        watched.resting = inView;
        watched.restingSince = now;
    }
    // Coming back to the range logged last gives no new line, however long the drag took.
    if (inView == watched.inView || now - watched.restingSince < 0.25) return;
    watched.inView = inView;
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}: {2} in the card row's view{3}",
                      Time::RealtimeSinceStartup(), watched.name, inView,
                      scroll ? "" : " (it does not scroll)"));
}

void ItemSelectorWatch::WatchPoofs(Screen& watched) {
    // Only the descension screen has these effects; for an ascension screen the cast gives null
    // and the call ends here.
    const auto* screen = CachedCast<const screens::ItemsDescensionScreen>(watched.screen.Get());
    if (!screen) return;
    const ui::UIPoofFx* poof = screen->PoofFx();
    const ParticleSystem* system = poof ? poof->System() : nullptr;
    // The difference from the last recorded count is the size of the burst: a count going from 12
    // to 20 is logged as 8 particles. Without a system the count is 0, so nothing is logged.
    if (const int emitted = system ? system->EmittedCount() : 0; emitted > watched.emitted) {
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: {1}'s poof bursts {2} particles",
                          Time::RealtimeSinceStartup(), watched.name, emitted - watched.emitted));
        watched.emitted = emitted;
    }
    const ui::UIResourcePoofFx* icons = screen->ResourcePoofFx();
    if (!icons) return;
    const std::size_t live = icons->Live().size();
    // A rise in the number of live icons marks a throw, but the line gives all that are live:
    // going from 5 to 8 is logged as 8, not 3.
    if (live > watched.live) {
        // The icons on show, by their sprite, in the order they were thrown.
        std::vector<std::pair<std::string, int>> shown;
        for (const auto& particle : icons->Live()) {
            const Image* image = particle->Image.Get();
            const std::string sprite =
                image && image->GetSprite() ? image->GetSprite()->Name() : std::string("no icon");
            // A linear search over a vector keeps the sprites in the order they first occur, which
            // a map sorted by name would lose.
            auto it = std::find_if(shown.begin(), shown.end(),
                                   [&](const auto& each) { return each.first == sprite; });
            if (it == shown.end())
                shown.emplace_back(sprite, 1);
            else
                ++it->second;
        }
        std::string listed;
        for (const auto& [sprite, count] : shown)
            listed +=
                Format(CultureInfo::Invariant(), "{0}{1} {2}", listed.empty() ? "" : ", ", count, sprite);
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: {1} throws up {2} icons of its payout: {3}",
                          Time::RealtimeSinceStartup(), watched.name, live, listed));
        // Set only while no throw is being timed, so when more icons follow before the first are
        // back, the time runs from the first throw.
        if (watched.thrownAt < 0) watched.thrownAt = Time::RealtimeSinceStartup();
    } else if (live == 0 && watched.live > 0 && !icons->IsExpiring()) {
        Debug::Log(
            Format(CultureInfo::Invariant(),
                   "Play {0:0.000} s: {1}'s payout icons are all back in its pool of {2} after {3:0.00} s",
                   Time::RealtimeSinceStartup(), watched.name, icons->Pool().size(),
                   Time::RealtimeSinceStartup() - watched.thrownAt));
        // Back to the negative mark, so that the next throw starts its own timing.
        watched.thrownAt = -1;
    }
    // Comes last because both branches above compare with the count from the call before.
    watched.live = live;
}

}  // namespace wf::tools
