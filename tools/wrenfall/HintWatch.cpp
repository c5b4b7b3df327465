/*
 * Turns the hint screens, the search buttons and the camera's looks into told lines by comparing
 * this frame's objects with what earlier frames left in the members. Watch is the frame's entry:
 * it runs the hub and building site watchers, follows the current not-enough flow, then goes
 * through the resources hint, quest and harbour screens. A screen kind has one list of known
 * screens and one of those already told, so an opening is worded once, while the closing arrives
 * later through an event handler. The resource stored when a resources hint screen opens is read
 * back by the flow's handler when a source is chosen.
 */
#include "tools/wrenfall/HintWatch.h"

#include <algorithm>
#include <string>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/text/Text.h"
#include "missions/quests/SearchButton.h"
#include "screens/hint/ResourceReceiverStateScreen.h"
#include "screens/hint/ResourcesHintScreen.h"
#include "session/camera/GameplayCamera.h"
#include "settings/NotEnough.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"
#include "tools/wrenfall/RichText.h"
#include "worldui/lack/HubHintScreens.h"
#include "worldui/lack/InfoScreens.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::tools {
namespace {

// Tests and marks in one call: an unknown screen is added to the list and answered with false, so
// the next call for it gives true. Callers therefore put it last in their conditions. Were it
// asked before the readiness checks, a screen not ready yet would be marked as told and its
// opening would go unsaid.
template <class T>
bool Told(std::vector<Ref<T>>& told, T* screen) {
    // References whose object has gone are dropped first, which keeps the list from growing over a
    // long play.
    std::erase_if(told, [](const Ref<T>& seen) { return !seen; });
    if (std::any_of(told.begin(), told.end(), [screen](const Ref<T>& seen) { return seen.Get() == screen; }))
        return true;
    told.emplace_back(screen);
    return false;
}

// Used for the places a screen offers as well as for the one the player picks. A result without a
// case here reads "nothing", so a new place needs its own case to be named.
std::string HubPlace(caves::ResourceHintResult result) {
    switch (result) {
        case caves::ResourceHintResult::ShowRaidsPortal:
            return "the raids portal";
        case caves::ResourceHintResult::ShowRebornPlate:
            return "the reborn plate";
        case caves::ResourceHintResult::ShowHubTrader:
            return "the hub trader";
        case caves::ResourceHintResult::ShowShardsStore:
            return "the shards shop";
        default:
            return "nothing";
    }
}

// Gives the localization key, not the words on the screen, so the line does not depend on the
// player's language.
std::string Key(const services::LocalizedTextModule* text) {
    return text ? "\"" + text->Key() + "\"" : std::string("(none)");
}

}  // namespace

// Adds its handlers without removing earlier ones, so the caller empties the connections first;
// following the same flow twice would tell each of its events twice.
void HintWatch::Follow(worldui::NotEnoughFlow& flow) {
    _followed = &flow;
    _connections.push_back(flow.OnShowResourceSource.Connect([this](worldui::HintType hint) {
        // The resource is read when the event fires, not when the handler is connected: it is that
        // of the resources hint screen told last.
        std::string line =
            "the hint chosen for " + ser::NameOrNumber(_resource) + " is " + ser::NameOrNumber(hint);
        // A missing source is worth a line only for hints that stand for a place on the island;
        // the store and the empty hint are left without a remark.
        if (Transform* source = worldui::NotEnoughFlow::SourceOf(hint, _resource))
            line += ": it points to " + source->GetGameObject().Name() + " at " + Place(source->Position());
        else if (hint != worldui::HintType::Store && hint != worldui::HintType::None)
            line += ": the island has no such source";
        Tell(line);
    }));
    _connections.push_back(flow.OnFocusStart.Connect([] { Tell("the camera has reached the source"); }));
    _connections.push_back(
        flow.OnFocusFinished.Connect([] { Tell("the camera's look at the source ends"); }));
}

void HintWatch::WatchHubHints(const FrameObjects& appeared) {
    Remember(_hubScreens, appeared);
    // The handle is checked before Told, so a screen found active without one is looked at again
    // on the next frame.
    if (worldui::HubResourceHintScreen* screen = FirstActive(_hubScreens);
        screen && screen->ScreenHandle() && !Told(_hubTold, screen)) {
        std::string places;
        for (const Ref<worldui::ResourceHintControl>& control : screen->HintControls())
            if (control) places += (places.empty() ? "" : ", ") + HubPlace(control->Result());
        // Stays empty for a hub screen that is not of the battle pass kind, or has no pass
        // control, and then adds nothing to the line. "No battle pass shows" thus means that the
        // control is there but has no season.
        std::string pass;
        if (auto* withPass = CachedCast<worldui::HintWithBattlePassScreen>(screen))
            if (worldui::BattlePassHintControl* control = withPass->BattlePassControl())
                pass = control->HasSeason() ? "; the battle pass shows" : "; no battle pass shows";
        Tell("the hub hint screen " + screen->GetGameObject().Name() + " opens: it shows the way to " +
             (places.empty() ? std::string("nothing") : places) + pass);
        _connections.push_back(screen->ScreenClosed.Connect([this](caves::ResourceHintResult result) {
            Tell("the hub hint screen closes: the player asks for " + HubPlace(result));
            if (Transform* target = worldui::HubResourceHintScreen::GetTargetHintObject(result)) {
                Tell("the hint points to " + target->GetGameObject().Name() + " at " +
                     Place(target->Position()));
                // Set only when the hint has a target. A screen closed without a place to show
                // leaves the flag alone, and a later camera focus is not taken for a hint's look.
                _hubLookAwaited = true;
            }
        }));
    }
    const session::GameplayCamera* camera = session::GameplayCamera::Instance();
    const bool looking = camera && camera->FocusActionActive();
    if (_hubLookAwaited && looking && !_hubLooking)
        Tell("the camera flies from the hero to the hint's place");
    // The end of the look is the frame where the focus action stops after having been seen
    // running. With the flag set, frames of not looking, looking, looking, not looking give no
    // line, "flies", no line and "back", and the flag then drops.
    if (_hubLooking && !looking) {
        Tell("the camera is back on the hero after the hint");
        _hubLookAwaited = false;
    }
    // Masked by the awaited flag, so a camera focus that began for another reason is not
    // remembered as a hub look and its end is not told.
    _hubLooking = _hubLookAwaited && looking;
}

void HintWatch::WatchReceiverStates(const FrameObjects& appeared) {
    // The buttons are pooled under their factory: each showing is told, and each hiding. A quest button
    // says so; a resource button is just "the search button".
    const auto kind = [](const missions::SearchButton& button) {
        return std::string(button.Type() == missions::SearchButtonType::Quest ? "quest search button"
                                                                              : "search button");
    };
    // The list is kept from frame to frame: no list is made anew each frame.
    std::vector<missions::SearchButton*>& shown = _shownSearchButtons;
    // Emptied before the factory is looked up: with no factory the list stays empty, and the
    // buttons remembered from earlier frames then count as hidden.
    shown.clear();
    _searchFactories.See(appeared);
    if (missions::SearchButtonsFactory* factory = _searchFactories.Now()) {
        _searchButtonsUnder.AddIn(factory->GetGameObject(), false, shown);
        // A button without a receiver has no site to name. Dropping it here lets the loop below
        // read the receiver's product id without a check.
        std::erase_if(shown, [](const missions::SearchButton* button) { return !button->Receiver(); });
    }
    // Runs before the new buttons are added, so the remembered list holds what showed last frame.
    // A button that has gone or lost its site is forgotten without a line, as there is no site
    // left to name.
    std::erase_if(_searchButtons, [&](const Ref<missions::SearchButton>& button) {
        if (std::find(shown.begin(), shown.end(), button.Get()) != shown.end()) return false;
        if (button && button->Receiver())
            Tell("the " + kind(*button) + " over the site of " + button->Receiver()->ProductId() + " hides");
        return true;
    });
    // Told works here on a list that also loses its hidden buttons, so a pooled button that hides
    // and shows again is told again, unlike a screen.
    for (missions::SearchButton* button : shown)
        if (!Told(_searchButtons, button))
            Tell("a " + kind(*button) + " shows over the site of " + button->Receiver()->ProductId());
    Remember(_stateScreens, appeared);
    // The loop below uses the pointers without a null check, so dead references have to go first.
    std::erase_if(_stateScreens,
                  [](const Ref<screens::ResourceReceiverStateScreen>& screen) { return !screen; });
    for (const Ref<screens::ResourceReceiverStateScreen>& ref : _stateScreens) {
        screens::ResourceReceiverStateScreen* screen = ref.Get();
        const economy::LimitedResourceReceiverBase* site = screen->Input().ResourceReceiver.Get();
        // A screen without its site or handle is passed over unmarked and tried again next frame.
        if (!site || !screen->ScreenHandle() || Told(_statesTold, screen)) continue;
        std::string cards;
        for (const Ref<screens::ResourceReceiverCardView>& card : screen->Cards()) {
            if (!card || !card->GetGameObject().ActiveSelf()) continue;
            // A card with no find button, or with a hidden one, is worded as complete.
            ui::NimboButton* find = card->FindButton();
            cards += (cards.empty() ? "" : ", ") + ser::NameOrNumber(card->ResourceType()) + " " +
                     StripRichText(card->CountText()) +
                     (find && find->GetGameObject().ActiveSelf() ? " with its find button" : " (complete)");
        }
        const RectTransform* second = screen->SecondCardsLine();
        // The caption is the panel's first text.
        const Text* caption = screen->GetGameObject().GetComponentInChildren<Text>(false);
        Tell("the site's state screen opens for " + site->ProductId() + ", \"" +
             (caption ? StripRichText(caption->GetText()) : std::string()) +
             "\": " + (cards.empty() ? std::string("no card") : cards) +
             (second && second->GetGameObject().ActiveSelf() ? "; a second row shows" : ""));
        _connections.push_back(
            screen->ScreenClosed.Connect([](ui::NoValue) { Tell("the site's state screen closes"); }));
    }
}

void HintWatch::Watch(const FrameObjects& appeared) {
    WatchHubHints(appeared);
    WatchReceiverStates(appeared);
    // The flow followed is asked for every frame: the same one is known without a cast. (Anything else at
    // its address is either that same flow again or not a flow at all: neither is followed anew.)
    if (const settings::INotEnoughFlow* current = settings::NotEnough::Current();
        current && (!_followed || current != static_cast<const settings::INotEnoughFlow*>(_followed)))
        if (worldui::NotEnoughFlow* flow = worldui::CurrentNotEnoughFlow(); flow && flow != _followed) {
            _connections.clear();
            Follow(*flow);
        }
    Remember(_hintScreens, appeared);
    std::erase_if(_hintScreens, [](const Ref<screens::ResourcesHintScreen>& screen) { return !screen; });
    for (const Ref<screens::ResourcesHintScreen>& ref : _hintScreens) {
        screens::ResourcesHintScreen* screen = ref.Get();
        const screens::ResourcesHintInput& input = screen->Input();
        // The resource is still None until the screen has its input; skipping before Told leaves
        // the screen to be told on a later frame.
        if (input.Resource == settings::ResourceType::None || Told(_hintsTold, screen)) continue;
        // Kept for the flow's handler, which receives the hint but not the resource it was chosen
        // for.
        _resource = input.Resource;
        std::string cards;
        for (worldui::HintType type : screen->ShownCards())
            cards += (cards.empty() ? "" : ", ") + ser::NameOrNumber(type);
        Tell("the resources hint screen opens for " + std::to_string(input.RequiredCount) + " " +
             ser::NameOrNumber(input.Resource) + " (for " + input.ReceiverId + ", store " +
             (input.ShowStore ? "offered" : "not offered") + "): cards " + (cards.empty() ? "none" : cards) +
             (screen->IsClosing() ? "; one source, chosen at once" : ""));
        _connections.push_back(
            screen->ScreenClosed.Connect([](std::optional<screens::ResourcesHintResult> result) {
                // A screen closed without a result is told with the None hint, so the line has the
                // same form either way.
                Tell("the resources hint screen closes with " +
                     ser::NameOrNumber(result ? result->Hint : worldui::HintType::None));
            }));
    }
    Remember(_questScreens, appeared);
    if (worldui::QuestInfoScreen* screen = FirstActive(_questScreens); screen && screen->ScreenHandle()) {
        if (!Told(_questsTold, screen)) {
            ui::NimboButton* search = screen->SearchButton();
            Tell("the quest info screen opens: " + Key(screen->Title()) + ", " + Key(screen->Description()) +
                 (search && search->GetGameObject().ActiveSelf() ? ", with its search button"
                                                                 : ", without a search button"));
            _connections.push_back(
                screen->ScreenClosed.Connect([](std::optional<worldui::QuestInfoResult> result) {
                    // A missing result and a result that does not ask for the quest's focus are
                    // worded alike.
                    Tell(result && result->FocusOnQuest ? "the quest info screen closes: search"
                                                        : "the quest info screen closes without a result");
                }));
        }
    }
    Remember(_harbourScreens, appeared);
    if (worldui::HarbourResourceInfoScreen* screen = FirstActive(_harbourScreens);
        screen && screen->ScreenHandle()) {
        if (!Told(_harboursTold, screen)) {
            Tell("the harbour info screen opens");
            _connections.push_back(
                screen->ScreenClosed.Connect([](std::optional<worldui::HarbourResourceInfoResult> result) {
                    Tell(result && result->FocusOn ? "the harbour info screen closes: search"
                                                   : "the harbour info screen closes without a result");
                }));
        }
    }
}

// Handlers go first, since some of them hold this object. With the followed flow back at null, the
// next Watch connects to the current flow even if it is the one followed before.
void HintWatch::Clear() {
    _connections.clear();
    _followed = nullptr;
    _hintScreens.clear();
    _hintsTold.clear();
    _questScreens.clear();
    _questsTold.clear();
    _harbourScreens.clear();
    _stateScreens.clear();
    _statesTold.clear();
    _searchButtons.clear();
    _harboursTold.clear();
    _hubScreens.clear();
    _hubTold.clear();
    _hubLookAwaited = false;
    _hubLooking = false;
}

}  // namespace wf::tools
