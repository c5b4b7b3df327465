/*
 * Builds the tween sequences and scroll arithmetic behind a list of items bought in turn.
 * AnimateItemStateChange joins the old state object's hide to the new one's show, and the state
 * objects can build those parts with the LockedStateHide, UnlockedStateShow and UnlockedStateHide
 * helpers. A builder reads sizes and creates its appended tweens when it is called, whereas its
 * callbacks run later, during playback, so they hold Ref handles and test them first. Tweens
 * started inside a callback stand outside the sequence, so they carry the owner's id to remain
 * reachable for a kill.
 */
#include "progression/research/ItemStates.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "progression/research/UiTweens.h"

namespace wf::progression {

namespace {

constexpr float kPreviewShadeAlpha = 0.392f;
constexpr float kPreviewHoldTime = 2.0f;

// The height stays, so a line collapses only sideways: (120, 8) becomes (0, 8).
Vector2 ZeroWidth(RectTransform& rect) {
    return Vector2(0, rect.SizeDelta().y);
}

// A two-step scale: out to peak, back to end.
void AppendBounce(Sequence& sequence, Transform& target, float peak, float peakTime, float end,
                  float endTime) {
    // The two times add up: a peak time of 0.1 and an end time of 0.2 make 0.3 s, the length of
    // the fades that run beside the bounces.
    sequence.Append(DOScale(target, peak, peakTime).SetEase(Ease::OutBack));
    sequence.Append(DOScale(target, end, endTime).SetEase(Ease::InBack));
}

}  // namespace

// The base drops the callback without running it, so a caller can rely on it only where an
// override appends it.
std::optional<Sequence> ItemStateObject::Show(std::function<void()>) {
    return std::nullopt;
}
std::optional<Sequence> ItemStateObject::Hide(std::function<void()>) {
    return std::nullopt;
}

void ItemStateObject::KillTweens() {
    Tweening::Kill(this);
}

// With a viewport of 800 and ten items of 200 the lower limit is 800 - 2000 - 250 = -1450. Index 3
// gives 200 x (1 - 3) = -400 and is kept, index 9 gives -1600 and is raised to -1450, and index 0
// gives 200 and is cut to 0.
float ListScrollPosition(int index, float itemHeight, int count, float viewportHeight) {
    const float lower = viewportHeight - itemHeight * static_cast<float>(count) - kListBottomOffset;
    const float raw = itemHeight * static_cast<float>(1 - index);
    if (raw < lower) return lower;
    return raw > 0 ? 0 : raw;
}

std::optional<Tween> ScrollListTo(RectTransform* root, float position, bool animated) {
    if (!root) return std::nullopt;
    Vector2 target = root->AnchoredPosition();
    target.y = position;
    // An empty result stands for a missing root as well as for a jump already made, so it does not
    // tell whether the list moved.
    if (!animated) {
        root->SetAnchoredPosition(target);
        return std::nullopt;
    }
    return AnchorPosTo(*root, target, 0.4f);
}

void FadeOutListScreen(Component& screen, CanvasGroup* content, std::function<void()> close) {
    // Here close runs before the function returns, otherwise only after the fade, so a caller must
    // have its own state in order before calling.
    if (!content) {
        close();
        return;
    }
    // Input goes off before the fade starts, so the content takes no clicks during the 0.2 s in
    // which it is still partly visible.
    content->SetInteractable(false);
    FadeGroupTo(*content, 0, 0.2f).SetUpdate(true).SetId(&screen).OnComplete(std::move(close));
}

bool AnimateItemStateChange(Component& item, ItemState& active, ItemState next,
                            const std::function<ItemStateObject*(ItemState)>& stateOf,
                            const std::function<void(Sequence&)>& onNext, std::optional<Sequence>& tween) {
    // Cleared first, so a caller that reuses the optional does not find an earlier sequence in it
    // after a false result.
    tween.reset();
    if (next == active) return false;
    // active refers to the caller's own variable and is overwritten below, while the old state is
    // still needed for switching its object off.
    const ItemState previous = active;
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&item);
    if (ItemStateObject* old = stateOf(previous))
        if (std::optional<Sequence> hide = old->Hide({})) sequence.Append(*hide);
    // This happens while the sequence is being built, not when it plays: the item reports the new
    // state before its visuals follow, and a second call with the same next returns false.
    active = next;
    if (onNext) onNext(sequence);
    Ref<Component> self(&item);
    Ref<ItemStateObject> oldRef(stateOf(previous));
    Ref<ItemStateObject> nowRef(stateOf(next));
    // Placed after the hide and the onNext part, so the old object stays visible for its own exit.
    sequence.AppendCallback([self, oldRef] {
        if (self && oldRef) oldRef->SetActive(false);
    });
    sequence.AppendCallback([self, nowRef] {
        if (self && nowRef) nowRef->SetActive(true);
    });
    if (ItemStateObject* now = nowRef.Get())
        if (std::optional<Sequence> show = now->Show({})) sequence.Append(*show);
    tween = sequence;
    return true;
}

void BindItemPriceButton(ui::ResourceButtonModule* button, std::function<void()> success,
                         std::function<void(settings::ResourceType, int)> notEnough,
                         std::vector<EventConnection>& connections) {
    if (!button) return;
    connections.push_back(button->SuccessPurchase.Connect(std::move(success)));
    connections.push_back(button->NotEnough.Connect(std::move(notEnough)));
}

Sequence LockedStateHide(ItemStateObject& state, Image* leftLine, Image* rightLine, CanvasGroup* button,
                         Graphic* lockImage) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&state);
    Ref<ItemStateObject> self(&state);
    Ref<Image> left(leftLine);
    Ref<Image> right(rightLine);
    Ref<CanvasGroup> group(button);
    Ref<Graphic> lock(lockImage);
    const Vector2 leftSize = leftLine ? leftLine->GetRectTransform().SizeDelta() : Vector2();
    const Vector2 rightSize = rightLine ? rightLine->GetRectTransform().SizeDelta() : Vector2();
    sequence.AppendCallback([self, left, right, rightSize] {
        if (!self) return;
        for (Image* line : {left.Get(), right.Get()}) {
            if (!line) continue;
            // The width goes to zero before the line is switched on, so it does not flash at full
            // length. ResourceMineGradeItemLockedState keeps its lines off while it is shown.
            line->GetRectTransform().SetSizeDelta(ZeroWidth(line->GetRectTransform()));
            line->GetGameObject().SetActive(true);
        }
        // Started on its own so that it grows alongside the left line, which takes the sequence's
        // next 0.3 s.
        if (right) SizeDeltaTo(right->GetRectTransform(), rightSize, 0.3f).SetId(self.Get());
    });
    if (leftLine)
        sequence.Append(SizeDeltaTo(leftLine->GetRectTransform(), leftSize, 0.3f));
    else
        sequence.AppendInterval(0.3f);
    // The fades start with the bounce and last equally long, from 0.3 s to 0.6 s of the sequence.
    sequence.AppendCallback([self, group, lock] {
        if (!self) return;
        if (group) FadeGroupTo(*group, 0, 0.3f).SetId(self.Get());
        if (lock) FadeGraphicTo(*lock, 0, 0.3f).SetId(self.Get());
    });
    if (button) AppendBounce(sequence, button->GetTransform(), 1.3f, 0.1f, 0.0f, 0.2f);
    return sequence;
}

Sequence UnlockedStateShow(ItemStateObject& state, CanvasGroup* button, Image* icon,
                           std::function<void()> callback) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&state);
    Ref<ItemStateObject> self(&state);
    Ref<CanvasGroup> group(button);
    Ref<Image> iconRef(icon);
    // The start values are set on playback, since AnimateItemStateChange builds this sequence
    // before the old state's hide has played.
    sequence.AppendCallback([self, group, iconRef] {
        if (!self) return;
        if (group) {
            group->SetAlpha(0);
            group->GetTransform().SetLocalScale(Vector3(0, 0, 0));
            FadeGroupTo(*group, 1, 0.3f).SetId(self.Get());
        }
        if (iconRef) {
            SetGraphicAlpha(iconRef.Get(), 0);
            iconRef->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        }
    });
    if (button) AppendBounce(sequence, button->GetTransform(), 1.3f, 0.2f, 1.0f, 0.1f);
    // The icon waits for the group's bounce: 0.3 s for the group, then 0.3 s for the icon.
    if (icon) {
        sequence.AppendCallback([self, iconRef] {
            if (self && iconRef) FadeGraphicTo(*iconRef, 1, 0.3f).SetId(self.Get());
        });
        AppendBounce(sequence, icon->GetTransform(), 1.3f, 0.2f, 1.0f, 0.1f);
    }
    if (callback) sequence.AppendCallback(std::move(callback));
    return sequence;
}

Sequence UnlockedStateHide(ItemStateObject& state, CanvasGroup* button, Image* leftLine, Image* icon,
                           std::function<void()> callback) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&state);
    Ref<ItemStateObject> self(&state);
    Ref<CanvasGroup> group(button);
    Ref<Image> iconRef(icon);
    sequence.AppendCallback([self, group] {
        if (self && group) FadeGroupTo(*group, 0, 0.3f).SetId(self.Get());
    });
    if (button) AppendBounce(sequence, button->GetTransform(), 1.3f, 0.1f, 0.0f, 0.2f);
    // Comes after the group is gone. With every part present the hide takes 0.3 + 0.2 + 0.45 =
    // 0.95 s, without an icon 0.5 s.
    if (leftLine)
        sequence.Append(
            SizeDeltaTo(leftLine->GetRectTransform(), ZeroWidth(leftLine->GetRectTransform()), 0.2f));
    if (icon) {
        sequence.AppendCallback([self, iconRef] {
            if (self && iconRef) FadeGraphicTo(*iconRef, 0, 0.3f).SetId(self.Get());
        });
        AppendBounce(sequence, icon->GetTransform(), 1.3f, 0.15f, 0.0f, 0.3f);
    }
    if (callback) sequence.AppendCallback(std::move(callback));
    return sequence;
}

Sequence PurchasingPreviewShow(Component& preview, Image* shade, Image* rays, CanvasGroup* content,
                               GameObject* vfx, std::function<void()> atEnd) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(&preview);
    Ref<Component> self(&preview);
    Ref<Image> shadeRef(shade);
    Ref<Image> raysRef(rays);
    Ref<CanvasGroup> group(content);
    Ref<GameObject> effect(vfx);
    sequence.AppendCallback([self, shadeRef, raysRef, group, effect] {
        if (!self) return;
        SetGraphicAlpha(shadeRef.Get(), 0);
        if (group) {
            group->GetTransform().SetLocalScale(Vector3(0, 0, 0));
            group->SetAlpha(0);
        }
        // Switched on only after shade and content are reset, so the preview does not appear for a
        // moment in its end state.
        self->GetGameObject().SetActive(true);
        // This turn loops without end and is not part of the sequence. It stops when tweens with
        // the preview's id are killed, as the library preview does in OnDisable.
        if (raysRef)
            DOLocalRotate(raysRef->GetTransform(), Vector3(0, 0, 360), kPreviewRaysTurnSeconds,
                          RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1)
                .SetRelative(true)
                .SetId(self.Get());
        if (effect) effect->SetActive(true);
    });
    sequence.AppendInterval(kPreviewTransitionTime);
    if (content) {
        sequence.Append(
            DOScale(content->GetTransform(), 1.0f, kPreviewTransitionTime).SetEase(Ease::OutBack));
        sequence.Join(FadeGroupTo(*content, 1, kPreviewTransitionTime).SetEase(Ease::OutBack));
    } else {
        // Takes the place of the missing content's animation, so the total stays 0.15 + 0.15 + 2 +
        // 0.15 + 0.15 = 2.6 s.
        sequence.AppendInterval(kPreviewTransitionTime);
    }
    if (shade)
        sequence.Join(
            FadeGraphicTo(*shade, kPreviewShadeAlpha, kPreviewTransitionTime).SetEase(Ease::OutBack));
    sequence.AppendInterval(kPreviewHoldTime);
    sequence.AppendInterval(kPreviewTransitionTime);
    if (content) {
        sequence.Append(DOScale(content->GetTransform(), 0.0f, kPreviewTransitionTime).SetEase(Ease::InBack));
        sequence.Join(FadeGroupTo(*content, 0, kPreviewTransitionTime).SetEase(Ease::InBack));
    } else {
        sequence.AppendInterval(kPreviewTransitionTime);
    }
    if (shade) sequence.Join(FadeGraphicTo(*shade, 0, kPreviewTransitionTime).SetEase(Ease::InBack));
    // atEnd runs while the preview is still active, and not at all if the preview was destroyed
    // meanwhile.
    sequence.AppendCallback([self, atEnd = std::move(atEnd)] {
        if (!self) return;
        if (atEnd) atEnd();
        self->GetGameObject().SetActive(false);
    });
    return sequence;
}

}  // namespace wf::progression
