/*
 * Writes log lines about a running game event: its controller's events, its screens, its sounds
 * and the look of the HUD's store button. Watch is the way in. When the controller changes, it
 * clears the old state and connects handlers to the new one; while the controller stays the same,
 * it looks at the screens, the chest and the sounds on each call. Those looks compare what is
 * shown with what was remembered and log only differences. A screen object is remembered once it
 * is loaded, and the details are followed only for that remembered object.
 */
#include "tools/wrenfall/EventWatch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "events/GameEventChestComponents.h"
#include "events/GameEventChestInfoScreen.h"
#include "events/GameEventInfoScreens.h"
#include "events/GameEventScreen.h"
#include "events/GameEventScreenOffersPage.h"
#include "events/GameEventScreenPassPage.h"
#include "events/GameEventStorePreviewScreen.h"
#include "events/GameEventStoreProducts.h"
#include "events/GameEventsController.h"
#include "events/GameEventsViewLibrary.h"
#include "events/GameEventsWiring.h"
#include "home/skins/BuildingSkinCarousel.h"
#include "services/audio/SoundManager.h"
#include "services/localization/LocalizationService.h"
#include "session/manager/GameManager.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/hud/HudButtons.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

namespace {

// Whole minutes are rounded down and then split up: 1500 minutes give "1 d 1 h 0 min". Anything
// under one minute, including a negative span, reads "no time".
std::string Left(TimeSpan left) {
    const long long minutes = static_cast<long long>(std::floor(left.TotalSeconds() / 60.0));
    if (minutes <= 0) return "no time";
    return std::to_string(minutes / 1440) + " d " + std::to_string(minutes / 60 % 24) + " h " +
           std::to_string(minutes % 60) + " min";
}

// Several prices are joined with a plus sign, so 50 of one type and 3 of another read as one sum
// to pay. A product without prices says so and does not leave a gap in the line.
std::string Prices(const settings::GameEventProduct& product) {
    std::string text;
    for (const settings::ResourcePrice& price : product.Prices())
        text += (text.empty() ? "" : " + ") + std::to_string(price.Amount()) + " " +
                ser::NameOrNumber(price.Type());
    return text.empty() ? "no price" : text;
}

// The points come as a pair, those gained within the level and those the level needs. With 40 and
// 100 at level 3 of 20 the text is "level 3 of 20 (40 of 100 points to the next)". All values
// concern the active event, so the text is meant for a moment when one is active.
std::string PassLevel(events::GameEventsController& events) {
    const auto [into, of] = events.GetActiveEventCurrentPassLevelPoints();
    return "level " + std::to_string(events.GetActiveEventCurrentPassLevel()) + " of " +
           std::to_string(events.GetActiveEventMaxPassLevel()) + " (" + std::to_string(into) + " of " +
           std::to_string(of) + " points to the next)";
}

const std::vector<std::pair<std::string, events::GameEventStoreProduct*>>& ProductCards(
    const events::GameEventScreenProductsPage& page) {
    // The function returns a reference, so the empty list must outlive the call; a local one would
    // be gone when the caller loops over it. Callers can therefore loop without asking whether the
    // page has a products controller.
    static const std::vector<std::pair<std::string, events::GameEventStoreProduct*>> none;
    return page.ProductsController() ? page.ProductsController()->Products() : none;
}

// Rounds to the nearest whole number, with halves going away from zero: 2.5 gives 3 and -2.5 gives
// -3. A plain cast would cut 2.9 down to 2.
std::string Number(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

// LogPages stores this text and WatchPages compares it with a new one, so whatever is put into it
// also decides when a card is logged again. A value that changes constantly, such as a running
// time, would flood the log.
std::string BundleState(const events::GameEventStoreBundle& card) {
    // The timer outranks the rest: while it shows, neither the buttons nor the counter are
    // mentioned.
    if (card.IsTimerShown()) return "bought out today, the timer icon shows";
    std::string pay;
    // Only a button whose own object is switched on counts as a way to pay. With both on the text
    // is "by in-app or video", with neither "by nothing".
    if (card.IapButton() && card.IapButton()->GetGameObject().ActiveSelf()) pay = "in-app";
    if (card.AdButton() && card.AdButton()->GetGameObject().ActiveSelf())
        pay += std::string(pay.empty() ? "" : " or ") + "video";
    std::string state = "by " + (pay.empty() ? std::string("nothing") : pay);
    if (card.IsCounterShown()) state += ", " + std::to_string(card.CounterValue()) + " left today";
    // The holder is compared with the in-app button by address; any other holder is named as the
    // video button.
    if (const Component* badge = card.DiscountHolder())
        state += ", the discount on the " + std::string(badge == card.IapButton() ? "in-app" : "video") +
                 " button";
    return state;
}

std::string CellText(const settings::PremiumPassEntryCell& cell) {
    // A valid resource wins over the ids, and among the ids the first one that is not empty is
    // used, so the order of the list below matters if a cell has more than one filled.
    if (cell.Resource().IsValid())
        return ser::NameOrNumber(cell.Resource().Type()) + " " + std::to_string(cell.Resource().Count());
    for (const std::string* id : {&cell.InventoryItem(), &cell.WardrobeItem(), &cell.Backpack(),
                                  &cell.ChestID(), &cell.BuildingSkin()})
        if (!id->empty()) return *id;
    return "nothing";
}

// " and the counters Candy 3" for a panel of event-resource counters; empty without one.
std::string Counters(const events::GameEventStoreResourcesController* panel) {
    // No panel and an empty panel are different cases: the first adds nothing to the caller's
    // line, the second adds " and the counters none".
    if (!panel) return {};
    std::string text;
    for (const auto& [type, counter] : panel->Counters())
        text += std::string(text.empty() ? "" : ", ") + ser::NameOrNumber(type) + " " +
                std::to_string(counter->Amount());
    return " and the counters " + (text.empty() ? std::string("none") : text);
}

// The text the player reads for a localization key.
std::string Text(const std::string& key) {
    return services::LocalizationService::Instance().GetLocalizedString(key);
}

}  // namespace

// Watch calls this whenever the controller changes. What is remembered of the HUD's store button
// is left alone, because that button is followed with or without a controller and its look would
// otherwise be told twice.
void EventWatch::Clear() {
    _connections.clear();
    _chestInfo.Reset();
    _controller = nullptr;
    _screen.Reset();
    _info.Reset();
    _ended.Reset();
    _reveal.Clear();
    _prize.Clear();
}

void EventWatch::WatchScreens() {
    events::GameEventScreenBase* screen = FindScreen<events::GameEventScreenBase>();
    // A screen that is found but not loaded yet is not remembered, so it is tried again on the
    // next call and its opening line is written from loaded content.
    if (screen && screen != _screen.Get() && screen->IsLoaded()) {
        _screen.Reset(screen);
        // The memory of the previous screen is dropped, so that the new one has its selected tab,
        // its pass progress and its patterns told even if they are the same as before.
        _selectedTab.clear();
        _progressShown.clear();
        _patternsTold = false;
        std::string cards;
        std::string tabs;
        if (const events::GameEventScreenTabsController* row = screen->TabsController())
            for (const events::GameEventScreenTab* tab : row->Tabs())
                tabs += std::string(tabs.empty() ? "" : ", ") + ser::NameOrNumber(tab->SectionType());
        if (const events::GameEventScreenPagesController* pages = screen->PagesController())
            for (const events::GameEventScreenPageBase* page : pages->Pages())
                if (const auto* products = CachedCast<const events::GameEventScreenProductsPage>(page))
                    for (const auto& [id, card] : ProductCards(*products)) {
                        const settings::GameEventProduct& product = card->Product();
                        // The first state that fits is told: loading comes before bought out, and
                        // the number left is given only when neither holds.
                        cards += std::string(cards.empty() ? "" : "; ") + product.ID() + " \"" +
                                 Text(product.NameKey()) + "\" for " + Prices(product) + ", " +
                                 (card->IsLoading()  ? "loading"
                                  : card->IsLocked() ? "bought out"
                                                     : std::to_string(card->Left()) + " left");
                    }
        // Counters are read only from the short form of the screen. For any other form the null
        // pointer makes Counters add nothing.
        Debug::Log(
            std::string("Event screen: opens") + (screen->IsAutoOpen() ? " by itself" : "") +
            " with the products " + cards + " and the tabs " + tabs +
            Counters(CachedCast<const events::GameEventScreenShort>(screen)
                         ? CachedCast<const events::GameEventScreenShort>(screen)->ResourcesController()
                         : nullptr));
        // This has to come before WatchPages further down, which follows only the bundle cards
        // that LogPages has noted.
        LogPages(*screen);
        LogColours(*screen);
    }
    // The patterns are told once for each screen. As long as the screen has no tabs controller the
    // flag stays unset and the look is repeated on the next call.
    if (screen && screen == _screen.Get() && !_patternsTold)
        if (const events::GameEventScreenTabsController* row = screen->TabsController()) {
            // Where each tab's pattern lies against the screen's pattern it follows.
            std::string patterns;
            for (const events::GameEventScreenTab* tab : row->Tabs()) {
                const events::GameEventScreenTabPatternLayout* pattern = tab->PatternLayout();
                const RectTransform* root = pattern ? pattern->RootPatternTransform() : nullptr;
                if (!root) continue;
                const Vector3 at = pattern->GetTransform().Position();
                const Vector3 rootAt = root->GetTransform().Position();
                // In line means less than half a unit apart on both axes, which lets rounding in
                // the layout pass: 100.3 against 100 is in line, 100.5 is not.
                const bool aligned = std::abs(at.x - rootAt.x) < 0.5f && std::abs(at.y - rootAt.y) < 0.5f;
                patterns +=
                    std::string(patterns.empty() ? "" : ", ") + ser::NameOrNumber(tab->SectionType()) +
                    (aligned ? " in line" : " off by " + std::to_string(static_cast<int>(at.x - rootAt.x)));
            }
            if (!patterns.empty())
                Debug::Log("Event screen: the tab patterns against the screen's: " + patterns);
            // Set even when no tab has a pattern, so that such a screen is not searched again on
            // each call.
            _patternsTold = true;
        }
    if (screen && screen == _screen.Get()) WatchPages(*screen);
    if (screen && screen == _screen.Get()) {
        const events::GameEventScreenTabsController* row = screen->TabsController();
        const events::GameEventScreenTab* tab = row ? row->SelectedTab() : nullptr;
        const std::string selected = tab ? ser::NameOrNumber(tab->SectionType()) : std::string();
        if (selected != _selectedTab && !selected.empty())
            Debug::Log("Event screen: the " + selected + " tab is selected");
        // An empty selection is remembered too, though it is not logged. If a tab is deselected
        // and then selected again, it is therefore told again.
        _selectedTab = selected;
        if (const auto* full = CachedCast<const events::GameEventScreenFull>(screen))
            if (const events::GameEventScreenProgress* progress = full->Progress()) {
                const events::GameEventScreenProgressBar* bar = progress->Bar();
                // Level and bar are joined into one text, so a change in either gives one line
                // with both. A missing bar leaves its part empty.
                const std::string shown =
                    "level " + progress->ShownLevelText() + ", " + (bar ? bar->Shown() : std::string());
                if (shown != _progressShown) Debug::Log("Event screen: the pass shows " + shown);
                _progressShown = shown;
            }
    }
    if (!screen && _screenShown) Debug::Log("Event screen: closes");
    // This records whether a screen was found in this call. The closing line above needs the value
    // from the call before, so the order of the two must stay.
    _screenShown = screen != nullptr;

    events::GameEventInfoScreen* info = FindScreen<events::GameEventInfoScreen>();
    if (info && info != _info.Get() && info->IsLoaded()) {
        _info.Reset(info);
        Debug::Log("Event information: opens with " + std::to_string(info->ElementCount()) +
                   " rows under \"" + Text(info->DescriptionKey()) + "\"");
    }
    // Forgetting the closed screen lets the same object count as new if it opens again; otherwise
    // the check on its address would hide the second opening.
    if (!info && _info) _info.Reset();
    if (!info && _infoShown) Debug::Log("Event information: closes");
    _infoShown = info != nullptr;

    events::GameEventEndedScreen* ended = FindScreen<events::GameEventEndedScreen>();
    if (ended && ended != _ended.Get() && ended->IsLoaded()) {
        _ended.Reset(ended);
        Debug::Log("Event ended: opens with the reward " + ended->RewardAmountText() + ", \"" +
                   Text("event_ended_claim") + "\" to claim it" + Counters(ended->ResourcesController()));
    }
    // The closing line depends on the flag and not on _ended, which keeps it to one line for each
    // time the screen goes away.
    if (!ended && _endedShown) Debug::Log("Event ended: closes");
    _endedShown = ended != nullptr;

    // The labels are made once, not for each frame's look.
    static const std::string kReveal = "Event reveal";
    static const std::string kPrize = "Free-or-paid prize";
    // The type of screen to search for is taken from the first argument, so one template serves
    // both reveals, each with its own memory.
    WatchReveal(_reveal, kReveal);
    WatchReveal(_prize, kPrize);
}

// Follows one reveal through its stages: opening, flash, cards and closing. The first three are
// told at most once for each remembered screen object, and they are tested in this order, so
// stages reached by the same call still come out in sequence.
template <class Screen>
void EventWatch::WatchReveal(RevealSeen<Screen>& seen, const std::string& label) {
    Screen* reveal = FindScreen<Screen>();
    if (reveal && reveal != seen.screen.Get() && reveal->IsLoaded()) {
        seen.screen.Reset(reveal);
        // The stages belong to one screen object. Without this reset a second reveal would inherit
        // the flags of the first, and its flash and cards would go untold.
        seen.flash = false;
        seen.cards = false;
        const events::GameEventStorePreviewParameters& shown = reveal->ScreenParameters();
        std::string preview = "no preview";
        if (reveal->IsPreviewShown() && reveal->Preview())
            preview =
                "the preview " + reveal->Preview()->Shown() +
                (reveal->DescriptionKey().empty() ? "" : " with \"" + Text(reveal->DescriptionKey()) + "\"");
        // Only the store preview screen has its logo told. This is an ordinary condition and both
        // branches are compiled for both types, which works because their parameters share one
        // type.
        const std::string logo = std::is_same_v<Screen, events::GameEventStorePreviewScreen>
                                     ? "the logo " + shown.LogoSprite + ", "
                                     : std::string();
        Debug::Log(label + ": opens with " + logo + preview +
                   (shown.IsRewardsEnabled ? "" : ", no reward cards"));
        if (reveal->IsPreviewShown() && reveal->Preview()) {
            // Only a preview with a chest animations controller is told as a chest flying in. The
            // stage line after it is tried for each preview, and LogSkinStage leaves by itself
            // when there is no skin.
            if (reveal->Preview()->ChestAnimationsController())
                Debug::Log(label + ": the chest " + reveal->Preview()->Shown() + " flies in");
            LogSkinStage(*reveal->Preview());
        }
    }
    if (reveal && reveal == seen.screen.Get()) {
        if (!seen.flash && reveal->IsFlashStarted()) {
            seen.flash = true;
            Debug::Log(label + ": the white flash");
        }
        // The cards are read only once the grid is shown. A count is added for the kind "Resource"
        // alone; other kinds are told by kind and id.
        if (!seen.cards && reveal->IsGridShown()) {
            seen.cards = true;
            std::string cards;
            for (const auto& card : reveal->Cards())
                cards += std::string(cards.empty() ? "" : ", ") + card.kind + " " + card.id +
                         (card.kind == "Resource" ? " " + std::to_string(card.count) : "");
            Debug::Log(label + ": the cards " + (cards.empty() ? std::string("(none)") : cards));
        }
    }
    if (!reveal && seen.shown) Debug::Log(label + ": closes");
    seen.shown = reveal != nullptr;
}

// Follows the chest's own screen in the same way as the others: opening when a new object is
// loaded, one line for the fly-out, one for the closing.
void EventWatch::WatchChestInfo() {
    events::GameEventChestInfoScreen* chest = FindScreen<events::GameEventChestInfoScreen>();
    if (chest && chest != _chestInfo.Get() && chest->IsLoaded()) {
        _chestInfo.Reset(chest);
        // Reset for each new screen, so the fly-out is told once for each opening.
        _chestFlewOut = false;
        const GameObject* shown = chest->Chest();
        Debug::Log("Event chest: opens with \"" + Text(chest->ChestNameKey()) + "\", the chest " +
                   (shown ? shown->Name() : std::string("(none)")) + ", \"" + chest->CounterText() +
                   "\", for " + Prices(chest->ScreenParameters().Product));
    }
    // Each link down to the animator may be missing. Then nothing is logged and the flag stays
    // unset, so the next call tries again until the fly-out trigger is seen set on an enabled
    // animator.
    if (chest && chest == _chestInfo.Get() && !_chestFlewOut)
        if (const GameObject* flying = chest->AnimatedChest())
            if (const auto* animations =
                    flying->GetComponentInChildren<events::GameEventChestAnimationsController>(true))
                if (const Animator* movement = animations->MovementAnimator())
                    if (movement->IsEnabled() &&
                        movement->IsTriggerSet(Animator::StringToHash(
                            events::GameEventChestAnimationsController::kFlyOutTrigger))) {
                        _chestFlewOut = true;
                        Debug::Log("Event chest: the chest " + flying->Name() + " flies out");
                    }
    if (!chest && _chestInfoShown) Debug::Log("Event chest: closes");
    // Cleared so that the same screen object, opened a second time, is told and followed again.
    if (!chest) _chestInfo.Reset();
    _chestInfoShown = chest != nullptr;
}

// Tells the event's own sounds among all those played on the shared effects source, by reading
// that source's list of one-shots from where the last call stopped.
void EventWatch::WatchPropSounds() {
    const events::GameEventPropsContent* props =
        _controller ? _controller->GetActiveEventPropsContent() : nullptr;
    services::SoundManager* sounds = services::SoundManager::Instance();
    const AudioSource* sfx = sounds ? sounds->SfxSource() : nullptr;
    if (!sfx) return;
    const std::vector<AudioSource::OneShot>& shots = sfx->OneShots();
    // A list shorter than the mark has been started anew, so reading begins at its head. With 5
    // seen and 7 in the list, entries 5 and 6 are read; with 5 seen and 2 in the list, entries 0
    // and 1.
    if (shots.size() < _sfxSeen) _sfxSeen = 0;
    for (; _sfxSeen < shots.size(); ++_sfxSeen) {
        const AudioClipPtr& clip = shots[_sfxSeen].clip;
        // Entries are passed over but still counted when there are no props, so old sounds are not
        // told later, when the props become available.
        if (!props || !clip) continue;
        for (const events::GameEventAudioReference& reference : props->AudioClips())
            if (AudioClips::Find(reference.audioClip) == clip) {
                Debug::Log("Event props: the festival's \"" + reference.name + "\" sound plays (" +
                           reference.audioClip + ")");
                // One played sound gives one line, even if two references name the same clip.
                break;
            }
    }
}

// How a building skin's model stands on the reveal's stage: its underlay, how opaque its coloured part
// is and how much its named animator layer counts.
void EventWatch::LogSkinStage(const events::GameEventProductPreview& preview) {
    const auto* skin = preview.GetGameObject().GetComponentInChildren<home::BuildingViewSkinPreview>(true);
    // Products without a building skin have nothing to tell here, and the caller relies on this to
    // call for any preview.
    if (!skin) return;
    std::string dithering;
    if (const MeshRenderer* colored = skin->ColoredObject())
        for (const std::shared_ptr<Material>& material : colored->SharedMaterials())
            if (material && material->HasProperty(home::BuildingViewSkinPreview::kDitheringValue))
                dithering += std::string(dithering.empty() ? "" : ", ") + material->Name() + " dithering " +
                             std::to_string(material->GetInt(home::BuildingViewSkinPreview::kDitheringValue));
    std::string layers;
    for (const Ref<Animator>& reference : skin->Animators())
        if (const Animator* animator = reference.Get()) {
            // A stream prints the weight in short form, 1 or 0.5, where std::to_string would give
            // 1.000000 and 0.500000.
            std::ostringstream weight;
            // The index is looked up by name for each animator, since the same layer may stand at
            // a different place in another one.
            weight << animator->GetLayerWeight(animator->GetLayerIndex(skin->LayerName()));
            layers += std::string(layers.empty() ? "" : ", ") + "its " + skin->LayerName() +
                      " layer at weight " + weight.str();
        }
    // A skin without a dark object reads as hidden, the same as one whose object is inactive.
    const GameObject* dark = skin->DarkObject();
    Debug::Log("Event reveal: the skin's model " + skin->GetGameObject().Name() +
               " on the stage, its dark underlay " +
               (dark && dark->ActiveInHierarchy() ? "shown" : "hidden") +
               (dithering.empty() ? "" : ", " + dithering) + (layers.empty() ? "" : ", " + layers));
}

void EventWatch::Watch(const FrameObjects& appeared) {
    // The HUD's store button wears the running event's look.
    // Only while the HUD shows it: a kept button that went out of sight is searched for again.
    Remember(_stores, appeared);
    if (!_store || !_store->gameObject()->ActiveInHierarchy()) _store.Reset(FoundNow(_stores));
    const ui::StoreButton* store = _store.Get();
    // A missing button and the usual look both give an empty text. Losing the button is stored
    // without a line, so a button that comes back in an event's look is told again, while one that
    // comes back in its usual look is not.
    const std::string look = store ? store->ShownEventStyle() : std::string();
    if (look != _storeLook) {
        if (store)
            Debug::Log(look.empty() ? std::string("HUD: the store button wears its usual look")
                                    : "HUD: the store button wears the \"" + look + "\" look");
        _storeLook = look;
    }
    session::GameManager* manager = session::GameManager::Instance();
    events::GameEventsController* controller = manager ? events::FindGameEventsController(*manager) : nullptr;
    // Two null pointers are equal as well, so without an event controller the call ends here with
    // nothing further to look at.
    if (controller == _controller) {
        if (_controller) {
            WatchScreens();
            WatchChestInfo();
            WatchPropSounds();
        }
        return;
    }
    // Must come before the new controller is stored, because Clear sets _controller to null and
    // drops the connections.
    Clear();
    _controller = controller;
    if (!controller) return;
    // The handlers capture nothing and work on the controller handed to them, so they do not
    // depend on this object's state. The screens are first looked at on the next call.
    _connections.push_back(
        controller->EventStarted.Connect([](events::GameEventsController& events, const std::string& id) {
            Debug::Log("Event: \"" + id + "\" starts, " + Left(events.GetEventRemainingTime()) +
                       " left; the pass at " + PassLevel(events));
        }));
    _connections.push_back(controller->EventResourceUpdated.Connect(
        [](events::GameEventsController&, settings::ResourceType type, int amount, int previous) {
            // A loss brings its own minus sign and only a gain needs the plus: from 50 to 30 reads
            // "-20 (30 held)", from 30 to 50 "+20 (50 held)".
            const int change = amount - previous;
            Debug::Log("Event: " + ser::NameOrNumber(type) + " " + (change >= 0 ? "+" : "") +
                       std::to_string(change) + " (" + std::to_string(amount) + " held)");
        }));
    _connections.push_back(controller->EventPerDayDataReset.Connect(
        [](events::GameEventsController&) { Debug::Log("Event: the daily drops start again"); }));
    _connections.push_back(
        controller->EventCompleted.Connect([](events::GameEventsController& events, const std::string& id) {
            const auto [type, amount] = events.GetCompletedEventReward();
            Debug::Log("Event: \"" + id + "\" ends; what is left turns into " + std::to_string(amount) + " " +
                       ser::NameOrNumber(type));
        }));
    _connections.push_back(
        controller->NotEnoughResource.Connect([](events::GameEventsController&, settings::ResourceType type) {
            Debug::Log("Event store: not enough " + ser::NameOrNumber(type) + " for the product");
        }));
    _connections.push_back(controller->EventProductPurchased.Connect(
        [](events::GameEventsController& events, const std::string& id) {
            // There may be no data for the product, in which case the count is told as 0.
            storage::GameEventProductData* data = events.GetActiveEventProductData(id);
            const int count = data ? data->PurchasesCount : 0;
            Debug::Log("Event store: \"" + id + "\" bought (" + std::to_string(count) +
                       (count == 1 ? " time" : " times") + "), the pass at " + PassLevel(events));
        }));
    _connections.push_back(
        controller->EventBundlePurchased.Connect([](events::GameEventsController&, const std::string& id) {
            Debug::Log("Event store: the bundle \"" + id + "\" given");
        }));
    _connections.push_back(
        controller->EventRemoved.Connect([](events::GameEventsController&, const std::string& id) {
            Debug::Log("Event: \"" + id + "\" is over");
        }));
}

// The colours the event's scheme gave the screen's coloured elements, by object: a plain colour, or a
// gradient's two colours; an alpha below 1 is named.
void EventWatch::LogColours(const events::GameEventScreenBase& screen) {
    auto colour = [](Color c) {
        // The alpha is printed with at most two decimals, so values from 0.995 up would look like
        // 1 and are left out. An alpha of 0.5 reads "at alpha 0.5".
        return Hex(c) + (c.a < 0.995f ? Format(CultureInfo::Invariant(), " at alpha {0:0.##}", c.a) : "");
    };
    std::vector<std::string> painted;
    for (const events::GameEventScreenColorElementBase* element :
         screen.GetGameObject().GetComponentsInChildren<events::GameEventScreenColorElementBase>(true)) {
        // Stays empty for an element of another kind or one without its graphic or image, and such
        // an element is left out of the list.
        std::string shown;
        if (const auto* plain = CachedCast<const events::GameEventScreenColorElement>(element)) {
            if (const Graphic* graphic = plain->ElementGraphic()) shown = colour(graphic->GetColor());
        } else if (const auto* gradient =
                       CachedCast<const events::GameEventScreenGradientColorElement>(element)) {
            if (const ui::LinearSimpleGradientImage* image = gradient->GradientImage())
                shown = colour(image->GradientColorOne()) + " to " + colour(image->GradientColorTwo());
        }
        if (!shown.empty())
            painted.push_back(element->GetGameObject().Name() + " (" +
                              ser::NameOrNumber(element->ElementColorType()) + ") " + shown);
    }
    std::string joined;
    for (const std::string& one : painted) joined += (joined.empty() ? "" : ", ") + one;
    if (!joined.empty()) Debug::Log("Event screen: its colours: " + joined);
}

// Describes the pages of a screen that has just opened and fills the two maps that WatchPages
// later compares against.
void EventWatch::LogPages(const events::GameEventScreenBase& screen) {
    // Entries of an earlier screen must go first; otherwise WatchPages would report its cards as
    // gone from the new one.
    _bundleShown.clear();
    _passMessages.clear();
    const events::GameEventScreenPagesController* pages = screen.PagesController();
    if (!pages) return;
    for (const events::GameEventScreenPageBase* page : pages->Pages()) {
        if (const auto* products = CachedCast<const events::GameEventScreenProductsPage>(page)) {
            std::string grid;
            for (const auto& [id, card] : ProductCards(*products)) {
                const auto* rect = card->GetGameObject().GetComponent<RectTransform>();
                if (!rect) continue;
                const settings::GameEventIntPair& size = card->Product().StoreItemSize();
                // The first pair is the size the product's settings ask for, the second the size
                // of the card's rectangle: "2x1 300x150 at (10, -20)". Having both in one line
                // lets the layout be checked against the settings.
                grid += std::string(grid.empty() ? "" : "; ") + id + " " + std::to_string(size.x) + "x" +
                        std::to_string(size.y) + " " + Number(rect->SizeDelta().x) + "x" +
                        Number(rect->SizeDelta().y) + " at (" + Number(rect->AnchoredPosition().x) + ", " +
                        Number(rect->AnchoredPosition().y) + ")" +
                        (card->IsCounterShown() ? ", " + std::to_string(card->Left()) + " left shown" : "");
            }
            Debug::Log("Event products: the grid holds " + grid);
            // A second pass over the same cards keeps the outfits on lines of their own, after the
            // whole grid. Cards without a character are skipped.
            for (const auto& [id, card] : ProductCards(*products)) {
                const events::GameEventStoreProductContent* content = card->Content();
                const events::GameEventStoreProductCharacter* character =
                    content ? content->Character() : nullptr;
                if (!character) continue;
                std::string outfit;
                for (const std::string& item : content->OutfitItems())
                    outfit += (outfit.empty() ? "" : ", ") + item;
                Debug::Log("Event products: " + id + " shows the " +
                           ser::NameOrNumber(character->CharacterType()) + " posed \"" + character->Pose() +
                           "\" wearing " + outfit);
            }
        }
        if (const auto* offers = CachedCast<const events::GameEventScreenOffersPage>(page)) {
            std::string list;
            for (const auto& [id, card] : offers->Bundles()) {
                // The stored text is the same one that is logged, so the first comparison in
                // WatchPages starts from what the reader has already seen.
                _bundleShown[id] = BundleState(*card);
                list += std::string(list.empty() ? "" : "; ") + id + " " + _bundleShown[id];
            }
            Debug::Log("Event offers: the bundle cards " + (list.empty() ? std::string("none") : list));
        }
        if (const auto* pass = CachedCast<const events::GameEventScreenPassPage>(page)) {
            std::string list;
            for (const events::GameEventScreenPassSlot* slot : pass->Slots()) {
                list += std::string(list.empty() ? "" : "; ") + "level " + std::to_string(slot->Number()) +
                        (slot->IsReached() ? " reached" : "");
                for (const auto& button : slot->Buttons()) {
                    if (!button) continue;
                    // Messages from before this moment are taken as seen. The key is the name of
                    // the button's object, and WatchPages looks the count up under the same name.
                    _passMessages[button->GetGameObject().Name()] = button->MessagesShown();
                    list += std::string(button->IsPremium() ? ", premium " : ": free ") +
                            CellText(button->Cell()) + " " + std::string(events::ToString(button->State())) +
                            (button->IsLockActive() ? " with its lock" : "");
                }
            }
            Debug::Log("Event pass: the slots " + (list.empty() ? std::string("none") : list));
        }
    }
}

// Logs what changed on the offers and pass pages since the last call; the products page is
// described only at opening.
void EventWatch::WatchPages(const events::GameEventScreenBase& screen) {
    const events::GameEventScreenPagesController* pages = screen.PagesController();
    if (!pages) return;
    for (const events::GameEventScreenPageBase* page : pages->Pages()) {
        if (const auto* offers = CachedCast<const events::GameEventScreenOffersPage>(page)) {
            // The loop runs over the remembered cards, not the shown ones, because only that way
            // can a card that has vanished be noticed. The iterator moves on in the body, since
            // erase already returns the next entry.
            for (auto it = _bundleShown.begin(); it != _bundleShown.end();) {
                const auto found = std::find_if(offers->Bundles().begin(), offers->Bundles().end(),
                                                [&](const auto& entry) { return entry.first == it->first; });
                if (found == offers->Bundles().end()) {
                    Debug::Log("Event offers: the " + it->first + " card is gone");
                    it = _bundleShown.erase(it);
                    continue;
                }
                const std::string shown = BundleState(*found->second);
                if (shown != it->second) Debug::Log("Event offers: " + it->first + " " + shown);
                it->second = shown;
                ++it;
            }
        }
        if (const auto* pass = CachedCast<const events::GameEventScreenPassPage>(page))
            for (const events::GameEventScreenPassSlot* slot : pass->Slots())
                for (const auto& button : slot->Buttons()) {
                    if (!button) continue;
                    // A button not met before gets a count of 0 here, so its first message is
                    // still told.
                    int& seen = _passMessages[button->GetGameObject().Name()];
                    if (button->MessagesShown() == seen) continue;
                    // Only the last message's key is read, so several messages between two calls
                    // give a single line with the latest.
                    seen = button->MessagesShown();
                    Debug::Log("Event pass: " + button->GetGameObject().Name() + " is " +
                               std::string(events::ToString(button->State())) + " and says \"" +
                               Text(button->LastMessageKey()) + "\"");
                }
    }
}

}  // namespace wf::tools
