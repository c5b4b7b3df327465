/*
 * Builds the level's resource counters, keeps each one in step with the hero's save, and sizes the
 * scroll list to fit the visible ones. Initialize subscribes to the save, replaces the old
 * counters with new ones, and seeds their amounts through OnResourceUpdated, the same path live
 * events take. OnCurrencyChanged feeds into that path too, so visibility is decided in one place.
 * When a counter appears or disappears, RecalculateSize counts the visible ones, the static rules
 * turn those counts into a ScrollLayout, and ApplyLayout pushes it to the views. The static rules
 * touch no scene objects, while the rest works on the shared counter list.
 */
#include "session/hud/LevelResourceCountersHandler.h"

#include <algorithm>

#include "app/save/NimboGameSaveData.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/ResourceStoragePlaySession.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::session {

using RT = ResourceType;

// The order here has no effect, since these types go into a set and are displayed in the order of
// ResourcesOrderList. A type added here must also be in that list, or it gets no created counter.
const std::array<ResourceType, 3> LevelResourceCountersHandler::SpecialResourceList = {RT::Map, RT::Token,
                                                                                       RT::HalloweenHat};

// Added on top of the three special types, with no overlap between the two lists. All seven also
// appear in ResourcesOrderList, which is what lets them become counters.
const std::array<ResourceType, 7> LevelResourceCountersHandler::IslandSpecialResourceList = {
    RT::TradeCoin, RT::KtulhuCoin, RT::Energy, RT::Clockspring, RT::Coil, RT::Block, RT::Rope};

// Position in this list is position on screen, so Token comes last whatever the level contains.
// Keep each type here once, because a type listed twice would get two counters. When adding a
// type, raise the size both here and in the header: too many entries fail to compile, and too few
// leave value-initialised entries at the end. Money is not listed, so only a predefined counter
// can show it.
const std::array<ResourceType, 157> LevelResourceCountersHandler::ResourcesOrderList = {RT::MagicBean,
                                                                                        RT::Wonderwood,
                                                                                        RT::WonderBauble,
                                                                                        RT::Caramel,
                                                                                        RT::StoneCandy,
                                                                                        RT::HalloweenHat,
                                                                                        RT::KtulhuCoin,
                                                                                        RT::Map,
                                                                                        RT::TradeCoin,
                                                                                        RT::Energy,
                                                                                        RT::Clockspring,
                                                                                        RT::Coil,
                                                                                        RT::Block,
                                                                                        RT::Rope,
                                                                                        RT::Water,
                                                                                        RT::Wood,
                                                                                        RT::WoodenPlank,
                                                                                        RT::Stone,
                                                                                        RT::StoneBrick,
                                                                                        RT::IronOre,
                                                                                        RT::IronBrick,
                                                                                        RT::IronOreBlue,
                                                                                        RT::IronOrePink,
                                                                                        RT::IronOreWhite,
                                                                                        RT::IronOreYellow,
                                                                                        RT::Cactus,
                                                                                        RT::CactusPotion,
                                                                                        RT::Deadtree,
                                                                                        RT::DeadPlank,
                                                                                        RT::Sakura,
                                                                                        RT::SakuraPlank,
                                                                                        RT::WinterTree,
                                                                                        RT::Cone,
                                                                                        RT::Bamboo,
                                                                                        RT::BambooTissue,
                                                                                        RT::Vegetable,
                                                                                        RT::Fruit,
                                                                                        RT::Carrot,
                                                                                        RT::Tomato,
                                                                                        RT::Turnip,
                                                                                        RT::Banana,
                                                                                        RT::Cherry,
                                                                                        RT::Orange,
                                                                                        RT::Watermelon,
                                                                                        RT::Cabbage,
                                                                                        RT::Strawberry,
                                                                                        RT::Blueberry,
                                                                                        RT::Potato,
                                                                                        RT::Grain,
                                                                                        RT::Bread,
                                                                                        RT::Cane,
                                                                                        RT::Cocoa,
                                                                                        RT::Coffee,
                                                                                        RT::Olive,
                                                                                        RT::Avocado,
                                                                                        RT::Sunflower,
                                                                                        RT::Fish,
                                                                                        RT::Fish2,
                                                                                        RT::Fish3,
                                                                                        RT::FishSoup,
                                                                                        RT::Shell,
                                                                                        RT::ShellConch,
                                                                                        RT::ShellCoral,
                                                                                        RT::ShellStar,
                                                                                        RT::Sheep,
                                                                                        RT::Wool,
                                                                                        RT::Chicken,
                                                                                        RT::Egg,
                                                                                        RT::Crystal,
                                                                                        RT::Ruby,
                                                                                        RT::Emerald,
                                                                                        RT::Sapphire,
                                                                                        RT::Lotus,
                                                                                        RT::Corn,
                                                                                        RT::Meat,
                                                                                        RT::Burger,
                                                                                        RT::ChickenThigh,
                                                                                        RT::BasketChicken,
                                                                                        RT::BlackChickenEgg,
                                                                                        RT::AlpacaWool,
                                                                                        RT::Herring,
                                                                                        RT::FireFish,
                                                                                        RT::Salmon,
                                                                                        RT::Tuna,
                                                                                        RT::Shrims,
                                                                                        RT::Squid,
                                                                                        RT::Octopus,
                                                                                        RT::Crab,
                                                                                        RT::Oyster,
                                                                                        RT::Pearl,
                                                                                        RT::BlueCrab,
                                                                                        RT::AlienFruit,
                                                                                        RT::Malachite,
                                                                                        RT::Mushroom,
                                                                                        RT::Stalagmite,
                                                                                        RT::PortalStoneRed,
                                                                                        RT::PortalStoneGreen,
                                                                                        RT::PortalStoneBlue,
                                                                                        RT::MagicDust,
                                                                                        RT::MalachiteRod,
                                                                                        RT::Poison,
                                                                                        RT::Syrup,
                                                                                        RT::PotionRed,
                                                                                        RT::PotionBlue,
                                                                                        RT::Jam,
                                                                                        RT::Chips,
                                                                                        RT::Juice,
                                                                                        RT::Pie,
                                                                                        RT::Sushi,
                                                                                        RT::Sugar,
                                                                                        RT::RoastedCoffee,
                                                                                        RT::OliveOil,
                                                                                        RT::Milk,
                                                                                        RT::Honey,
                                                                                        RT::Cheese,
                                                                                        RT::SugarSyrup,
                                                                                        RT::Chocolate,
                                                                                        RT::Cappuccino,
                                                                                        RT::Pizza,
                                                                                        RT::Cookie,
                                                                                        RT::Medicine,
                                                                                        RT::HealthPotion,
                                                                                        RT::GlyphCommon,
                                                                                        RT::GlyphSpecial,
                                                                                        RT::OrbsShards,
                                                                                        RT::OrbUncommon,
                                                                                        RT::OrbRare,
                                                                                        RT::OrbEpic,
                                                                                        RT::OrbLegend,
                                                                                        RT::WoodYellow,
                                                                                        RT::WoodPink,
                                                                                        RT::WoodGrey,
                                                                                        RT::Sauce,
                                                                                        RT::Seeds,
                                                                                        RT::Popcorn,
                                                                                        RT::Perfume,
                                                                                        RT::Ketchup,
                                                                                        RT::Mustard,
                                                                                        RT::Candy,
                                                                                        RT::Fresh,
                                                                                        RT::Ratatouille,
                                                                                        RT::Rose,
                                                                                        RT::Ink,
                                                                                        RT::Plate,
                                                                                        RT::Horseshoe,
                                                                                        RT::Anvil,
                                                                                        RT::Paint,
                                                                                        RT::Rubber,
                                                                                        RT::Paper,
                                                                                        RT::TreatedRubber,
                                                                                        RT::Cloth,
                                                                                        RT::Shoe,
                                                                                        RT::Wheel,
                                                                                        RT::Marshmello,
                                                                                        RT::Book,
                                                                                        RT::Comics,
                                                                                        RT::Token};

// ---- the rules ----

std::set<ResourceType> LevelResourceCountersHandler::LevelResources(
    const IslandContent& island, const std::vector<ResourceType>& forcedTypes, bool hasLocation,
    bool isBattleZone) {
    // A set, because the same resource is often named more than once: Wood used by three buildings
    // and also forced by the designer still leads to one counter.
    std::set<ResourceType> present;
    // The forced types depend on the missions set just as the island's own resources do. With
    // hasMissionsSet false both lists are ignored, even when they are not empty.
    if (island.hasMissionsSet) {
        present.insert(island.resources.begin(), island.resources.end());
        present.insert(forcedTypes.begin(), forcedTypes.end());
    }
    present.insert(SpecialResourceList.begin(), SpecialResourceList.end());
    // The battle zone flag matters only with a location. With no location the island types are
    // left out whatever the flag says.
    if (hasLocation && !isBattleZone)
        present.insert(IslandSpecialResourceList.begin(), IslandSpecialResourceList.end());
    return present;
}

// Walks the display list rather than the set, so the result comes out in screen order without
// sorting. With Token, Wood and Map present and Map excluded, the result is Wood, then Token. A
// present type that the display list lacks is dropped silently.
std::vector<ResourceType> LevelResourceCountersHandler::CreatedCounterTypes(
    const std::set<ResourceType>& present, const std::vector<ResourceType>& excluded) {
    std::vector<ResourceType> types;
    for (ResourceType type : ResourcesOrderList) {
        if (!present.contains(type)) continue;
        if (std::find(excluded.begin(), excluded.end(), type) != excluded.end()) continue;
        types.push_back(type);
    }
    return types;
}

// A pure function of its arguments, so it can be called repeatedly with the same result. With 2
// predefined and 6 created counters visible and a preferred size of 4, it gives 4 rows, scrolling
// on, the list 57 units lower, a height of 233 and a hider zone from -25 to -263.
LevelResourceCountersHandler::ScrollLayout LevelResourceCountersHandler::ComputeScrollLayout(
    int activePredefined, int activeCreated, int preferredScrollSize, Vector3 laidOutScrollPosition) {
    ScrollLayout layout;
    // The area is never sized for more rows than there are visible counters, and a negative
    // preferred size counts as 0.
    const int n = std::min(activeCreated, std::max(preferredScrollSize, 0));
    layout.rows = n;
    // The list scrolls only when some counters do not fit: 4 visible with room for 4 stays still,
    // 5 with room for 4 scrolls. The mask follows the same condition, and going back to the top
    // follows its opposite.
    layout.scrolls = n < activeCreated;
    layout.maskEnabled = layout.scrolls;
    layout.resetToTop = !layout.scrolls;
    // Each visible predefined counter past the first pushes the list down one row step; with none the
    // list moves up into the first row's place.
    layout.scrollPosition = laidOutScrollPosition;
    // Two visible predefined counters lower y by 57, one leaves it alone, and none raises it by
    // 57. The offset starts from the position passed in, not from an earlier result, so it does
    // not build up over repeated calls.
    layout.scrollPosition.y -= PredefinedRowStep * static_cast<float>(activePredefined - 1);
    const float rows = static_cast<float>(n);
    // The spacing is subtracted, so each row after the first adds 56 units rather than 60. Four
    // rows give 240 - 12 + 5 = 233. With no rows the formula still leaves 9 units, because rows -
    // 1 is then -1.
    layout.areaHeight = RowHeight * rows - RowSpacing * (rows - 1) + AreaPadding;
    // The same row total as a downward, negative coordinate, with the bottom margin added in place
    // of the area padding. Four rows give 12 - 240 - 35 = -263.
    float bottom = RowSpacing * (rows - 1) - RowHeight * rows - HiderZoneBottomMargin;
    // A list that stands still gets a zone reaching 100 units lower, so its last rows stay further
    // from the zone's edge. Three rows without scrolling end at 8 - 180 - 35 - 100 = -307.
    if (!layout.scrolls) bottom -= HiderZoneNoScrollDrop;
    layout.hiderZone = Vector2(HiderZoneTop, bottom);
    return layout;
}

bool LevelResourceCountersHandler::IsCounterVisible(ResourceType type, int count) {
    return count != 0 || type == ResourceType::Money;
}

// ---- the component ----

LevelResourceCountersHandler::~LevelResourceCountersHandler() = default;

// Stores the references only. Counters that already exist are not rebuilt, so call this before
// Initialize, which is when the template and the content root are used. The template, content
// root, scroll view, scroll root and mask are each tested before use, so a list may lack some of
// them.
void LevelResourceCountersHandler::SetViews(scene::ResourceIndicator* resourceCounterTemplate,
                                            ScrollRect* scroll, RectTransform* scrollRoot,
                                            RectTransform* scrollViewport, RectTransform* contentRoot,
                                            Image* mask) {
    _resourceCounterTemplate.Reset(resourceCounterTemplate);
    _scroll.Reset(scroll);
    _scrollRoot.Reset(scrollRoot);
    _scrollViewport.Reset(scrollViewport);
    _contentRoot.Reset(contentRoot);
    _mask.Reset(mask);
}

// Changes the designer data but not the counters already made: the three type lists are read by
// the next Initialize.
void LevelResourceCountersHandler::Setup(std::vector<ResourceType> predefinedCounters,
                                         std::vector<ResourceType> forcedResourceTypes,
                                         std::vector<ResourceType> excludedResourceTypes,
                                         Vector3 scrollPosition) {
    _predefinedCounters = std::move(predefinedCounters);
    _forcedResourceTypes = std::move(forcedResourceTypes);
    _excludedResourceTypes = std::move(excludedResourceTypes);
    // Stays in force only for a list without a scroll view. With one, the first Initialize that
    // makes counters overwrites it with the view's own local position.
    _scrollPosition = scrollPosition;
}

// Without a missions set the forced types are left out too, so the created counters come only from
// the special lists: at most ten on an ordinary island and three in a battle zone or without a
// location, less any excluded types.
void LevelResourceCountersHandler::Initialize() {
    // The island's buildings, mines, factories and harvest points are listed by its missions set, above
    // the session: the missions layer initialises the counters again with that content as the level
    // starts. Until then the level reads as one without a missions set.
    Initialize(IslandContent{});
}

// May be called again on the same object. It replaces the subscriptions, the copies and the
// counters, but keeps the scroll view's position taken the first time. The order of the steps
// matters, as noted at each.
void LevelResourceCountersHandler::Initialize(const IslandContent& island) {
    Subscribe();

    // Must come before the list is cleared, because the old copies are reached only through the
    // counters' view references. Clearing first would leave those objects standing under the
    // content root.
    DestroyCounterViews();
    _counters.clear();
    // Predefined counters go in first and hold no view, so updates change only their model here.
    // They start active with a count of 0, and the seeding below hides those whose amount is 0.
    for (ResourceType type : _predefinedCounters) _counters.push_back(Counter{type, 0, true, true, {}, {}});

    const storage::ResourceStoragePlaySession* session = storage::ResourceStoragePlaySession::Current();
    // With no play session the level is treated as having no location, which leaves out the island
    // special types. The test of hasLocation on the next line also protects it from a null
    // session.
    const bool hasLocation = session && session->HasLocation();
    const bool isBattleZone = hasLocation && session->IsBattleZone();
    const std::set<ResourceType> present =
        LevelResources(island, _forcedResourceTypes, hasLocation, isBattleZone);
    if (present.empty()) {
        _currentIslandResources.clear();
        for (const Counter& counter : _counters) _currentIslandResources.push_back(counter.type);
        return;
    }

    // A copy of the counter template is active until its first amount says otherwise. A template that
    // cannot be copied is reported once; the counters then keep their model alone.
    bool viewsMade = true;
    for (ResourceType type : CreatedCounterTypes(present, _excludedResourceTypes)) {
        Counter counter{type, 0, true, false, {}, {}};
        // After the first failure no further copies are tried, so a missing template logs one
        // error instead of one per type. The counter is still added, and its count and visibility
        // are tracked without a view.
        if (viewsMade) viewsMade = MakeCounterView(counter);
        _counters.push_back(std::move(counter));
    }
    // Rebuilt from the counters so that both lists share one order: the predefined types first,
    // then the created ones in display order.
    _currentIslandResources.clear();
    for (const Counter& counter : _counters) _currentIslandResources.push_back(counter.type);

    // The new counters take their places before the scroll view's position is taken.
    if (GameSession* gameSession = GameSession::Instance()) gameSession->ForceRecalculateTransforms();
    // The position is taken once, before ApplyLayout first moves the view. Taking it again on a
    // later call would read a position that already holds the offset: with two predefined counters
    // visible, a base of -100 is placed at -157, and a second reading would send it to -214.
    if (_scroll && !_scrollPositionTaken) {
        _scrollPosition = _scroll->GetTransform().LocalPosition();
        _scrollPositionTaken = true;
    }

    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    // The loop runs over its own copy, so it does not rely on the member staying unchanged while
    // the updates touch views and layout.
    std::vector<ResourceType> types = _currentIslandResources;
    for (ResourceType type : types) {
        // Without a save each type is seeded with 0, which hides every counter except Money.
        const int amount = save ? save->GetResource(kPlayerStorage, type) : 0;
        OnResourceUpdated(type, amount, amount, "");
    }
    // Needed even though updates recalculate by themselves, since they do so only when a counter's
    // visibility changes. If every amount is above 0, all counters stay active as created, and
    // this call is the one that lays the list out.
    RecalculateSize();
}

// A list without a content root counts as success with no view, since such a list is meant to keep
// its model alone. False means that a view was wanted and could not be made, which tells
// Initialize to stop trying.
bool LevelResourceCountersHandler::MakeCounterView(Counter& counter) {
    if (!_contentRoot) return true;
    if (!_resourceCounterTemplate) {
        Debug::LogError(
            "LevelResourceCountersHandler: the list has a content root but no counter template; "
            "its counters are not shown.");
        return false;
    }
    scene::ResourceIndicator* view =
        Instantiate(_resourceCounterTemplate.Get(), &_contentRoot->GetTransform());
    if (!view) {
        Debug::LogError(
            "LevelResourceCountersHandler: the counter template could not be copied; its "
            "counters are not shown.");
        return false;
    }
    GameObject& copy = view->GetGameObject();
    // The name only labels the object in the scene. The counter keeps its own reference to the
    // view, and updates go through that reference rather than through the name.
    copy.SetName(ser::NameOrNumber(counter.type) + "Counter");
    copy.SetActive(true);
    view->SetResourceType(counter.type);
    counter.view.Reset(view);
    // A hider is optional. When the copy has one, it is pointed at the viewport and also kept in
    // _outlineMasks, the list ApplyLayout goes through to hand out the vertical zone.
    if (ui::OutlineScrollHider* hider = copy.GetComponentInChildren<ui::OutlineScrollHider>(true)) {
        hider->SetTarget(_scrollViewport.Get());
        counter.outlineHider.Reset(hider);
        _outlineMasks.emplace_back(hider);
    }
    return true;
}

// Touches only counters with a view, so predefined ones are skipped. The counters themselves stay,
// still referring to the objects being destroyed, and the caller must clear them next.
void LevelResourceCountersHandler::DestroyCounterViews() {
    for (Counter& counter : _counters)
        if (scene::ResourceIndicator* view = counter.view.Get()) {
            GameObject* object = &view->GetGameObject();
            // Out of the layout at once; the object itself goes at the end of the frame.
            object->SetActive(false);
            Object::Destroy(object);
        }
    _outlineMasks.clear();
}

// Handles both the seeding and the live events. When Wood falls from 5 to 0, its counter turns
// inactive and its object is hidden, but the stored count stays 5. Read a counter's count together
// with its active flag, not alone.
void LevelResourceCountersHandler::OnResourceUpdated(ResourceType type, int count, int /*previous*/,
                                                     const std::string& /*placement*/) {
    bool changed = false;
    const bool visible = IsCounterVisible(type, count);
    // The search goes on after a match, because a type that is both predefined and created has two
    // counters and both must follow the amount. A type without a counter changes nothing.
    for (Counter& counter : _counters) {
        if (counter.type != type) continue;
        // A counter that hides keeps its last shown count.
        if (visible) {
            counter.count = count;
            if (scene::ResourceIndicator* view = counter.view.Get()) view->SetCount(count);
        }
        // Acts only when visibility flips. A change from 5 to 6 updates the number and leaves the
        // layout alone, which keeps frequent pickups cheap.
        if (visible != counter.active) {
            counter.active = visible;
            if (scene::ResourceIndicator* view = counter.view.Get()) {
                view->GetGameObject().SetActive(visible);
                // A counter that has just appeared is laid out at once rather than at a later
                // layout pass, so it takes its proper size as it is shown.
                if (visible)
                    if (RectTransform* rect = view->GetComponent<RectTransform>())
                        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            }
            changed = true;
        }
    }
    // Runs once after the loop, so counters sharing a type have all settled before the visible
    // ones are counted.
    if (changed) RecalculateSize();
}

// Turns a currency change into the resource update it stands for, working out the earlier amount
// from the change: a total of 120 after a gain of 20 gives 100. A currency with no matching
// resource type is ignored.
void LevelResourceCountersHandler::OnCurrencyChanged(storage::Currency currency, int total, int delta,
                                                     const std::string& placement) {
    if (std::optional<ResourceType> type = storage::ResourceStorageContainer::ResourceOf(currency))
        OnResourceUpdated(*type, total, total - delta, placement);
}

// Counts from scratch each time instead of keeping running totals, so it is right after any mix of
// changes. Predefined counters are counted apart, because they shift the list but take none of its
// rows.
void LevelResourceCountersHandler::RecalculateSize() {
    int activePredefined = 0;
    int activeAll = 0;
    for (const Counter& counter : _counters) {
        if (!counter.active) continue;
        ++activeAll;
        if (counter.predefined) ++activePredefined;
    }
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // Without game settings the preferred size is the number of visible created counters, so
    // everything fits and the list does not scroll.
    const int preferred = settings ? settings->PreferredResourceScrollSize() : activeAll - activePredefined;
    // Passes the base position rather than the view's current one, so repeated calls place the
    // list at the same spot instead of moving it further each time.
    _layout = ComputeScrollLayout(activePredefined, activeAll - activePredefined, preferred, _scrollPosition);
    ApplyLayout();
}

// Writes the whole stored layout to whichever views exist. It works nothing out itself, so _layout
// must be up to date before the call.
void LevelResourceCountersHandler::ApplyLayout() {
    if (_scroll) {
        _scroll->SetVertical(_layout.scrolls);
        // The content hangs from the top of the viewport: at its top its anchored height is 0.
        if (_layout.resetToTop)
            if (RectTransform* content = _scroll->Content()) {
                // Movement left over from a drag is stopped before the content is put back,
                // otherwise it could carry the list away from its top again. Only the height is
                // reset, and the horizontal position is kept.
                _scroll->StopMovement();
                content->SetAnchoredPosition(Vector2(content->AnchoredPosition().x, 0));
            }
        // Until the view's real position has been taken, the stored one is only designer data or
        // zero, and applying it would throw the view out of place.
        if (_scrollPositionTaken) _scroll->GetTransform().SetLocalPosition(_layout.scrollPosition);
    }
    if (_mask) _mask->SetEnabled(_layout.maskEnabled);
    if (_scrollRoot)
        _scrollRoot->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _layout.areaHeight);
    for (const Ref<ui::OutlineScrollHider>& hider : _outlineMasks)
        if (hider) hider->SetVerticalZone(_layout.hiderZone);
}

// Dropping the old subscriptions first keeps a repeated Initialize from handling each event twice.
// Both handlers capture this object, so they must be disconnected before it goes away.
void LevelResourceCountersHandler::Subscribe() {
    Unsubscribe();
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    auto currencies = storage::SaveGroup<app::NimboGameSaveData>();
    // Both saves are needed. If either is missing, neither subscription is made, so the list never
    // follows resources without currencies or the reverse.
    if (!save || !currencies) {
        Debug::LogError("LevelResourceCountersHandler: no game save to follow; the counters show nothing.");
        return;
    }
    // Remembers which save issued the subscription id, since the id has meaning only for that
    // save. The reference is weak, so the counters do not keep a replaced save alive.
    _subscribedSave = save;
    _resourceSubscription = save->SubscribeResourceUpdatedEvent(
        kPlayerStorage, [this](ResourceType type, int count, int previous, const std::string& placement) {
            OnResourceUpdated(type, count, previous, placement);
        });
    _currencyConnection = currencies->CurrencyChanged.Connect(
        [this](int index, std::int32_t total, std::int32_t delta, const std::string& p) {
            OnCurrencyChanged(static_cast<storage::Currency>(index), total, delta, p);
        });
}

// Can be called at any time, also twice in a row or before any Subscribe, because an id of 0
// stands for no subscription. If the subscribed save is already gone there is nothing to call, and
// the id is simply cleared. The currency connection is dropped in either case.
void LevelResourceCountersHandler::Unsubscribe() {
    if (auto save = _subscribedSave.lock(); save && _resourceSubscription != 0)
        save->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _resourceSubscription);
    _subscribedSave.reset();
    _resourceSubscription = 0;
    _currencyConnection.Disconnect();
}

// A disabled list receives no events and its counts stand still. Following resumes with the next
// Initialize, which subscribes afresh and reads every amount again.
void LevelResourceCountersHandler::OnDisable() {
    Unsubscribe();
}

}  // namespace wf::session

WF_COMPONENT(wf::session::LevelResourceCountersHandler, "LevelResourceCountersHandler");
