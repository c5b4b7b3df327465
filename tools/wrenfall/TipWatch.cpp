/*
 * Turns the state of tips, bubbles, alert views and camera moves into log lines by comparing each
 * frame with what was remembered from the one before. Watch first stores the objects that
 * appeared, since the lookups of views and factories work from those lists, then runs its four
 * parts. Tips come before the camera moves because a tip with a button adds the moves that
 * WatchFocus looks at. Lines are told on a change, so Clear must reset the remembered state
 * between plays.
 */
#include "tools/wrenfall/TipWatch.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "missions/MissionActions.h"
#include "session/markers/AlertIcons.h"
#include "session/markers/Message.h"
#include "session/markers/MessageInfo.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {

namespace {

// Puts the parent's name before the anchor's own: an anchor Head under Keeper reads "Keeper/Head",
// one without a parent just "Head".
std::string NameOf(const Transform* anchor) {
    if (!anchor) return "nothing";
    const Transform* parent = anchor->Parent();
    return parent ? parent->GetGameObject().Name() + "/" + anchor->GetGameObject().Name()
                  : anchor->GetGameObject().Name();
}

// The text on one line, as the player reads it.
std::string Shown(const std::string& text) {
    std::string plain = StripRichText(text);
    std::replace(plain.begin(), plain.end(), '\n', ' ');
    return plain;
}

// The way the arrow points on the screen, as the player reads it.
std::string Heading(const Vector3& up) {
    // 0.38 is close to the sine of 22.5 degrees, so a unit vector in the screen's plane falls into
    // one of eight nearly equal sectors: (0.71, 0.71) gives "up-right", (0.2, 0.98) gives "up".
    // Both parts stay empty for a vector that points mostly along z.
    const char* across = up.x > 0.38f ? "right" : up.x < -0.38f ? "left" : "";
    const char* along = up.y > 0.38f ? "up" : up.y < -0.38f ? "down" : "";
    if (!*across && !*along) return "nowhere";
    if (!*along) return across;
    if (!*across) return along;
    return std::string(along) + "-" + across;
}

}  // namespace

namespace {

// What the factory's Instance() gives now: it keeps the one it found while that lives, and finds none while
// none that appeared stands active.
template <class TFactory>
TFactory* FactoryNow(Ref<TFactory>& last, std::vector<Ref<TFactory>>& candidates) {
    // Instance() is asked when the last factory still lives or a candidate stands active;
    // otherwise the answer is null without a search. The result replaces the last one even when it
    // is null.
    TFactory* factory = last || AnyActive(candidates) ? TFactory::Instance() : nullptr;
    last.Reset(factory);
    return factory;
}

}  // namespace

void TipWatch::Watch(const FrameObjects& appeared) {
    Remember(_alertButtons, appeared);
    Remember(_alertIcons, appeared);
    Remember(_infoFactories, appeared);
    Remember(_bubbleFactories, appeared);
    WatchTips();
    WatchBubbles();
    WatchAlerts();
    WatchFocus();
}

void TipWatch::WatchFocus() {
    for (auto& [ref, flying] : _focusActions) {
        const missions::FocusCameraInfoAction* action = ref.Get();
        // A destroyed action counts as not active, so a flight that ends with its object is still
        // told as over.
        const bool active = action && action->IsActive();
        if (active && !flying) {
            const Transform* target = action->Target();
            Tell("the tip's button points the camera at " +
                 (target ? target->GetGameObject().Name() + " at " +
                               Format(CultureInfo::Invariant(), "({0:0.#}, {1:0.#})", target->Position().x,
                                      target->Position().z)
                         : std::string("nothing")));
        }
        if (!active && flying) Tell("the camera is back on the hero after the tip");
        flying = active;
    }
}

void TipWatch::WatchAlerts() {
    // Each view, once found, is kept while it lives, as a cached search keeps it.
    if (!_alertButton) _alertButton.Reset(FoundNow(_alertButtons));
    if (!_alertIcon) _alertIcon.Reset(FoundNow(_alertIcons));
    if (const session::UIAlertButton* button = _alertButton.Get()) {
        const GameObject* mark = button->Icon();
        const int shown = mark && mark->ActiveSelf() ? 1 : 0;
        // From -1 a hidden mark is stored silently while a shown one is told; after that both
        // directions are told. Seen as 0, 0, 1, 0 the mark gives two lines.
        if (shown != _markShown && (_markShown != -1 || shown))
            Tell(shown ? "the alert button shows its enemy mark: enemies are about"
                       : "the alert button's enemy mark goes: no enemy is about");
        _markShown = shown;
    }
    const session::UIAlertIcon* icon = _alertIcon.Get();
    const CanvasGroup* group = icon ? icon->ArrowGroup() : nullptr;
    if (!group || !icon->Arrow()) return;
    // Half opacity is the limit, so a gradual fade counts as one change.
    const int shown = group->Alpha() > 0.5f ? 1 : 0;
    if (shown != _arrowShown && (_arrowShown != -1 || shown))
        Tell(shown ? "the alert arrow shows at the screen's edge, pointing " +
                         Heading(icon->Arrow()->GetTransform().Up()) + " toward the nearest enemy"
                   : "the alert arrow fades: the nearest enemy is in view");
    _arrowShown = shown;
}

void TipWatch::WatchTips() {
    session::MessageInfoFactory* factory = FactoryNow(_infoFactory, _infoFactories);
    // Tips that ended go first, told with the anchor name saved when they showed, as the tip
    // itself may no longer exist. With no factory every followed tip counts as gone.
    std::erase_if(_tips, [factory](const Tip& followed) {
        const bool active =
            factory && followed.tip &&
            std::any_of(factory->ActiveProducts().begin(), factory->ActiveProducts().end(),
                        [&](const Ref<session::MessageInfo>& p) { return p == followed.tip; });
        if (!active) Tell("the info tip over " + followed.anchor + " is gone");
        return !active;
    });
    if (!factory) return;
    for (const Ref<session::MessageInfo>& product : factory->ActiveProducts()) {
        session::MessageInfo* tip = product.Get();
        if (!tip || std::any_of(_tips.begin(), _tips.end(), [&](const Tip& t) { return t.tip == product; }))
            continue;
        const std::string anchor = NameOf(tip->Anchor());
        Tell("an info tip (" + ser::NameOrNumber(tip->InfoType()) + ") shows over " + anchor + ": \"" +
             Shown(tip->ShownText()) + "\"");
        _tips.push_back({product, anchor});
        // The scene-wide search runs just when a newly shown tip has this type, not every frame.
        // An action starts as not flying, so one already active is told by WatchFocus in the same
        // call.
        if (tip->InfoType() == session::MessageInfoType::BaseButton)
            for (missions::FocusCameraInfoAction* action :
                 FindObjectsOfType<missions::FocusCameraInfoAction>())
                if (std::none_of(_focusActions.begin(), _focusActions.end(),
                                 [&](const auto& seen) { return seen.first.Get() == action; }))
                    _focusActions.emplace_back(Ref<missions::FocusCameraInfoAction>(action), false);
    }
}

void TipWatch::WatchBubbles() {
    session::MessageFactory* factory = FactoryNow(_bubbleFactory, _bubbleFactories);
    std::erase_if(_bubbles, [factory](const Bubble& followed) {
        const bool active = factory && followed.bubble &&
                            std::any_of(factory->ActiveProducts().begin(), factory->ActiveProducts().end(),
                                        [&](const Ref<session::Message>& p) { return p == followed.bubble; });
        if (!active) Tell("the speech bubble over " + followed.anchor + " is gone");
        return !active;
    });
    if (!factory) return;
    for (const Ref<session::Message>& product : factory->ActiveProducts()) {
        if (!product || std::any_of(_bubbles.begin(), _bubbles.end(),
                                    [&](const Bubble& b) { return b.bubble == product; }))
            continue;
        const std::string anchor = NameOf(product->Anchor());
        Tell("a speech bubble pops in over " + anchor);
        _bubbles.push_back({product, anchor, {}, 0, -1, false});
    }
    for (Bubble& followed : _bubbles) {
        session::Message* bubble = followed.bubble.Get();
        if (!bubble || followed.typed) continue;
        const Text* view = bubble->TextView();
        const std::string text = view ? view->GetText() : std::string();
        // A step is a frame on which the text changed and something stands before the tail's color
        // tag, so letters that come within one frame count together: four letters over two frames
        // make two steps.
        if (text != followed.lastText && text.find(session::Message::kTailColorOpen) != std::string::npos &&
            text.find(session::Message::kTailColorOpen) > 0) {
            // The clock starts at the first counted step, not when the bubble pops in; a bubble
            // that never had one reports 0 steps over 0.00 s.
            if (followed.startedAt < 0) followed.startedAt = Time::RealtimeSinceStartup();
            ++followed.steps;
        }
        followed.lastText = text;
        if (!bubble->AnimationInProgress()) {
            followed.typed = true;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.2f",
                          followed.startedAt < 0 ? 0.0 : Time::RealtimeSinceStartup() - followed.startedAt);
            Tell("the speech bubble over " + followed.anchor + " has typed out \"" + Shown(text) + "\" in " +
                 std::to_string(followed.steps) + " steps over " + seconds + " s");
        }
    }
}

void TipWatch::Clear() {
    _tips.clear();
    _bubbles.clear();
    _focusActions.clear();
    _alertButton.Reset(nullptr);
    _alertIcon.Reset(nullptr);
    _alertButtons.clear();
    _alertIcons.clear();
    _infoFactories.clear();
    _bubbleFactories.clear();
    _infoFactory.Reset(nullptr);
    _bubbleFactory.Reset(nullptr);
    // Back to not seen: a 1 left from the last play would make the next one's hidden mark read as
    // going away.
    _markShown = -1;
    _arrowShown = -1;
}

}  // namespace wf::tools
