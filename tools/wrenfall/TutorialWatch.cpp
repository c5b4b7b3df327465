/*
 * Tells what the tutorial puts before the player: the task card and its progress bar, the tapping
 * hand and the messages. Watch runs one pass for each, and a pass compares what stands on the
 * screen now with what it stored last. An empty optional means nothing has been stored yet, which
 * is not the same as a stored empty text.
 */
#include "tools/wrenfall/TutorialWatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "missions/tutorial/TutorialMessage.h"
#include "session/manager/GameSession.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {}  // namespace

void TutorialWatch::Clear() {
    _card.Reset(nullptr);
    _cardState.reset();
    _barShown.reset();
    _handTarget.reset();
    _messages.clear();
    _messageViews.clear();
}

void TutorialWatch::Watch(const FrameObjects& appeared) {
    WatchCard();
    WatchHand();
    WatchMessages(appeared);
}

void TutorialWatch::WatchCard() {
    session::GameSession* session = session::GameSession::Instance();
    auto* card = session ? CachedCast<missions::BaseTaskCard>(session->MissionCard()) : nullptr;
    // Another card, or none, forgets what was told of the old one, so the new card is worded from
    // its beginning.
    if (card != _card.Get()) {
        _card.Reset(card);
        _cardState.reset();
        _barShown.reset();
    }
    if (!card) return;
    // The bar comes before the early return below, since it can come to rest in a frame in which
    // the card's own state does not change.
    WatchCardBar(*card);
    CardState now;
    now.shown = card->IsShown();
    now.reward = card->IsRewardViewActive();
    now.text = card->DescriptionText();
    if (const auto& data = card->Data()) {
        now.current = data->CurrentValue;
        now.target = data->TargetValue;
    }
    // Most frames the card stands as it did: nothing is copied then.
    if (_cardState ? *_cardState == now : now == CardState{}) return;
    // The new state is stored and the old one taken out in one step. On a first sight the old one
    // is blank, so a card already showing counts as just shown.
    const CardState before = std::exchange(_cardState, now).value_or(CardState{});
    if (now.shown && !before.shown)
        Tell(Format(CultureInfo::Invariant(), "task card \"{0}\", {1} of {2}", now.text, now.current,
                    now.target));
    else if (now.shown && !now.reward && (now.current != before.current || now.text != before.text))
        Tell(Format(CultureInfo::Invariant(), "task card \"{0}\", {1} of {2}", now.text, now.current,
                    now.target));
    if (now.reward && !before.reward) {
        const Button* claim = card->RewardViewButton();
        Tell(Format(CultureInfo::Invariant(), "task card done, its claim button {0} shows",
                    claim ? claim->GetGameObject().Name() : std::string("(none)")));
    }
    if (!now.shown && before.shown) Tell("task card hidden");
}

void TutorialWatch::WatchCardBar(const missions::BaseTaskCard& card) {
    const ui::UIProgressBar* bar = card.ProgressBar();
    // A moving bar is left alone, so only the fill it settles on is told and not each step of the
    // animation.
    if (!card.IsShown() || card.IsRewardViewActive() || !bar || bar->IsMoving() ||
        !bar->GetGameObject().ActiveInHierarchy())
        return;
    const Text* counter = bar->Counter();
    // Worded only when the counter's text or the rounded fill changed.
    std::pair<std::string, int> shown{
        counter && counter->GetGameObject().ActiveInHierarchy() ? counter->GetText() : std::string(),
        int(std::lround(bar->Progress() * 100))};
    if (shown == _barShown) return;
    Tell(Format(CultureInfo::Invariant(), "task card bar \"{0}\", {1}% full", shown.first, shown.second));
    _barShown = std::move(shown);
}

void TutorialWatch::WatchHand() {
    missions::TutorialController* tutorial = missions::TutorialController::Current();
    missions::ClickTutorial* hand = tutorial ? tutorial->GetClickTutorial() : nullptr;
    std::optional<std::string> target;
    if (hand && hand->GetGameObject().ActiveSelf()) {
        // This stands when the hand is bound to no UI object or its target is gone.
        target = std::string("the screen");
        if (auto binding =
                std::dynamic_pointer_cast<missions::ClickTutorial::BindToUiObject>(hand->CurrentParams()))
            if (Transform* over = binding->Target.Get()) target = over->GetGameObject().Name();
    }
    // Targets are compared by name, and an empty optional stands for no hand at all.
    if (target == _handTarget) return;
    if (target)
        Tell("the tapping hand points at " + *target);
    else
        Tell("the tapping hand goes away");
    _handTarget = target;
}

// Messages are known by their text alone. One that changes from "A" to "B" is therefore told as
// "B" showing and then "A" going.
void TutorialWatch::WatchMessages(const FrameObjects& appeared) {
    Remember(_messageViews, appeared);
    std::vector<std::string> shown;
    for (missions::TutorialMessage* message : AllFoundNow(_messageViews)) {
        const Text* text = message->GetTextComponent();
        shown.push_back(text ? text->GetText() : std::string());
    }
    for (const std::string& text : shown)
        if (std::find(_messages.begin(), _messages.end(), text) == _messages.end())
            Tell("a tutorial message shows: \"" + text + "\"");
    for (const std::string& text : _messages)
        if (std::find(shown.begin(), shown.end(), text) == shown.end())
            Tell("the tutorial message \"" + text + "\" goes");
    _messages = std::move(shown);
}

}  // namespace wf::tools
