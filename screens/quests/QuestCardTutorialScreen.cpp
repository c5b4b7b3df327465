/*
 * Plays a looping demonstration in which a hand taps while two cards swap between collapsed and
 * expanded, until a touch closes it. OnLoaded hides the screen and starts a routine that fades it
 * in, starts the hand's own routine and then swaps the cards without end. The animations run on
 * real time and carry the screen's tween id, so Close and OnDestroy can stop them with one Kill.
 * Close first stops the tweens and routines, then fades the screen out, and only then hands the
 * result to the base class.
 */
#include "screens/quests/QuestCardTutorialScreen.h"

#include <functional>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "travel/TravelUi.h"

namespace wf::screens {

namespace {

using session::travel::FadeCanvasGroup;

// A tween of one value read and written through the functions, on real time, id the screen.
Tween TweenValue(const void* id, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
    // The shared id is what lets Tweening::Kill reach this tween; one made without it would go on
    // after the screen closes.
    return Tweening::To(std::move(get), std::move(set), to, duration).SetId(TweenId(id)).SetUpdate(true);
}

Tween FadeImage(const void* id, Image& image, float to, float duration) {
    // The functions hold a Ref and test it at each step, so a tween that outlives its image does
    // nothing instead of touching a dead object.
    Ref<Image> ref(&image);
    return TweenValue(
        id, [ref] { return ref ? ref->GetAlpha() : 0.0f; },
        [ref](float alpha) {
            if (ref) ref->SetAlpha(alpha);
        },
        to, duration);
}

Tween ColorTo(const void* id, Image* image, Color to, float duration) {
    Ref<Image> ref(image);
    // The starting colour is read when the tween is made, not when a delay set on it has passed.
    // The tween itself runs t from 0 to 1 and blends between the two colours; a null image gives a
    // tween without effect.
    auto from = std::make_shared<Color>(image ? image->GetColor() : to);
    return TweenValue(
        id, [] { return 0.0f; },
        [ref, from, to](float t) {
            if (ref) ref->SetColor(Color::Lerp(*from, to, t));
        },
        1.0f, duration);
}

void SetX(RectTransform& rect, float x) {
    Vector2 at = rect.AnchoredPosition();
    at.x = x;
    rect.SetAnchoredPosition(at);
}

void SetWidth(RectTransform& rect, float width) {
    Vector2 size = rect.SizeDelta();
    size.x = width;
    rect.SetSizeDelta(size);
}

Tween MoveX(const void* id, RectTransform& rect, float to, float duration) {
    Ref<RectTransform> ref(&rect);
    return TweenValue(
        id, [ref] { return ref ? ref->AnchoredPosition().x : 0.0f; },
        [ref](float x) {
            if (ref) SetX(*ref, x);
        },
        to, duration);
}

Tween WidthTo(const void* id, RectTransform& rect, float to, float duration) {
    Ref<RectTransform> ref(&rect);
    return TweenValue(
        id, [ref] { return ref ? ref->SizeDelta().x : 0.0f; },
        [ref](float width) {
            if (ref) SetWidth(*ref, width);
        },
        to, duration);
}

}  // namespace

void QuestCardTutorialScreen::Awake() {
    if (_touchBlocker) _touch = _touchBlocker->AddOnClick([this] { Close(Result{}); });
}

void QuestCardTutorialScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    // Input stays off until the fade-in has ended, so a touch during the start delay or the fade
    // does not close the tutorial at once.
    SetInteractable(false);
    if (_shade) _shade->SetAlpha(0);
    if (CanvasGroup* root = RootCanvasGroup()) root->SetAlpha(0);
    StartRoutine(TutorialRoutine());
}

Routine QuestCardTutorialScreen::TutorialRoutine() {
    co_await WaitForSecondsRealtime{kStartDelay};
    if (_shade) FadeImage(this, *_shade, kShadeAlpha, kFadeTime);
    Ref<QuestCardTutorialScreen> self(this);
    if (CanvasGroup* root = RootCanvasGroup())
        FadeCanvasGroup(*root, 1.0f, kFadeTime).SetId(TweenId(this)).SetUpdate(true).OnComplete([self] {
            // The check on _closing keeps the end of the fade-in from turning input back on after
            // Close has turned it off.
            if (self && !self->_closing) self->SetInteractable(true);
        });
    else
        SetInteractable(true);
    co_await WaitForSecondsRealtime{kFadeTime};
    // Runs beside this routine, not before it: the hand keeps its own time while the cards swap
    // below.
    StartRoutine(HandRoutine());
    // The mission card starts as the tab, the quest card expanded.
    Collapse(_missionCard);
    Expand(_questCard, 0);
    _questExpanded = true;
    // Long enough for the first slide of 0.25 seconds to end before the cards swap.
    co_await WaitForSecondsRealtime{0.3f};
    // The loop has no exit of its own; StopAllRoutines in Close ends it. The expanding card starts
    // 0.2 seconds late and slides for 0.25, so a swap is over after 0.45 of the 1.4 seconds.
    while (true) {
        Collapse(_questCard);
        Expand(_missionCard, 0.2f);
        _questExpanded = false;
        co_await WaitForSecondsRealtime{1.4f};
        Collapse(_missionCard);
        Expand(_questCard, 0.2f);
        _questExpanded = true;
        co_await WaitForSecondsRealtime{1.4f};
    }
}

Routine QuestCardTutorialScreen::HandRoutine() {
    Image* hand = _handImage.Get();
    if (!hand) co_return;
    Ref<Image> ref(hand);
    // One round lasts 0.1 + 0.2 + 1.1 = 1.4 seconds, the same as one card swap. The hand lets go
    // 0.3 seconds after its start, just when the cards first swap, so each release falls together
    // with a swap. Changing one of these times means changing the others.
    while (ref) {
        if (_handNormal) ref->SetSprite(_handNormal);
        DOScale(ref->GetTransform(), 0.85f, 0.1f).SetId(TweenId(this)).SetUpdate(true);
        co_await WaitForSecondsRealtime{0.1f};
        // The image may be destroyed during a wait, so the reference is tested again after it,
        // before it is used.
        if (!ref) co_return;
        if (_handPress) ref->SetSprite(_handPress);
        co_await WaitForSecondsRealtime{0.2f};
        if (!ref) co_return;
        if (_handNormal) ref->SetSprite(_handNormal);
        DOScale(ref->GetTransform(), 1.0f, 0.1f).SetId(TweenId(this)).SetUpdate(true);
        co_await WaitForSecondsRealtime{1.1f};
    }
}

void QuestCardTutorialScreen::Collapse(CardData& data) {
    RectTransform* card = data.card.Get();
    if (!card) return;
    // The collapsed card goes behind the other one.
    card->GetTransform().SetSiblingIndex(0);
    card->SetPivot(Vector2(0.5f, 0.5f));
    SetWidth(*card, kCollapsedWidth);
    SetX(*card, kCollapsedX);
    if (data.zoomIconCanvas) data.zoomIconCanvas->SetAlpha(0);
    // The slide runs with the pivot on the left edge, from 169 to 0. Since the position is that of
    // the pivot, x is set anew with each pivot change, here and when the slide ends; otherwise the
    // card would jump.
    card->SetPivot(Vector2(0, 0.5f));
    SetX(*card, 169);
    Ref<RectTransform> ref(card);
    MoveX(this, *card, 0, 0.25f).SetEase(Ease::Linear).OnComplete([ref] {
        if (!ref) return;
        ref->SetPivot(Vector2(0.5f, 0.5f));
        SetX(*ref, kCollapsedX);
    });
    WidthTo(this, *card, kCollapsedWidth, 0.25f).SetEase(Ease::OutSine);
    ColorTo(this, data.sideRectGraphic.Get(), _sideRectCollapsedColor, 0.25f);
    ColorTo(this, data.topRectGraphic.Get(), _topRectCollapsedColor, 0.25f);
}

void QuestCardTutorialScreen::Expand(CardData& data, float delay) {
    RectTransform* card = data.card.Get();
    if (!card) return;
    card->SetPivot(Vector2(0.5f, 0.5f));
    SetWidth(*card, kCollapsedWidth);
    SetX(*card, kExpandedX);
    if (data.zoomIconCanvas) data.zoomIconCanvas->SetAlpha(1);
    Ref<RectTransform> ref(card);
    // The sequence waits out the delay, moves the pivot to the left edge at x 0, slides to 169 and
    // puts the centre pivot back. The pivot change sits inside the sequence so that the card does
    // not shift before the delay is over.
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(TweenId(this)).SetUpdate(true);
    sequence.AppendInterval(delay);
    sequence.AppendCallback([ref] {
        if (!ref) return;
        ref->SetPivot(Vector2(0, 0.5f));
        SetX(*ref, 0);
    });
    sequence.Append(MoveX(this, *card, 169, 0.25f).SetEase(Ease::Linear));
    sequence.AppendCallback([ref] {
        if (!ref) return;
        ref->SetPivot(Vector2(0.5f, 0.5f));
        SetX(*ref, kExpandedX);
    });
    // The colours are not part of the sequence, so they get the same delay to start together with
    // the slide: with 0.2 they run from 0.2 to 0.45 seconds.
    ColorTo(this, data.sideRectGraphic.Get(), _sideRectExpandedColor, 0.25f).SetDelay(delay);
    ColorTo(this, data.topRectGraphic.Get(), _topRectExpandedColor, 0.25f).SetDelay(delay);
}

void QuestCardTutorialScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    SetInteractable(false);
    // Must come before the closing fades, which carry the same id and would be killed too.
    // Stopping the routines keeps the loop from starting new card tweens during the fade-out.
    Tweening::Kill(TweenId(this));
    StopAllRoutines();
    if (!ScreenHandle()) return;
    ClosingStarted();
    Ref<QuestCardTutorialScreen> self(this);
    // The base Close waits for the fade-out to end, and the reference guards against the screen
    // being destroyed in the meantime. Without a root canvas group there is nothing to wait for
    // and it runs at once.
    auto finish = [self, result] {
        if (self) self->UIScreen::Close(result);
    };
    if (_shade) FadeImage(this, *_shade, 0, 0.2f);
    if (CanvasGroup* root = RootCanvasGroup())
        FadeCanvasGroup(*root, 0.0f, 0.2f)
            .SetEase(Ease::OutExpo)
            .SetId(TweenId(this))
            .SetUpdate(true)
            .OnComplete(finish);
    else
        finish();
}

void QuestCardTutorialScreen::OnDestroy() {
    // Also stops a closing fade that is still running, so its completion does not call back into a
    // screen being destroyed.
    Tweening::Kill(TweenId(this));
    if (_touchBlocker && _touch) _touchBlocker->RemoveOnClick(_touch);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::QuestCardTutorialScreen, "QuestCardTutorialScreen");
