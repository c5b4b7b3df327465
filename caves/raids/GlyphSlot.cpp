/*
 * Shows a glyph slot with its light trail, and the picker that asks which kind goes into one. The
 * slot decides nothing itself: it reports presses and the moment its trail is half filled, and its
 * owner answers with Init or SetState. In the picker, a kind button raises its type, the picker
 * passes it on through its own event and then hides.
 */
#include "caves/raids/GlyphSlot.h"

#include <cstdlib>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/prices/PriceFormat.h"

namespace wf::caves {

namespace {

using RT = settings::ResourceType;

}  // namespace

// ---- the slot ----

void GlyphSlot::Awake() {
    if (_button) _click = _button->AddOnClick([this] { Pressed.Invoke(*this); });
}

void GlyphSlot::OnDestroy() {
    // An id of 0 means not subscribed, so this does nothing when Awake found no button.
    if (_button && _click != 0) _button->RemoveOnClick(_click);
    _click = 0;
    StopAnimations();
}

// Sets the starting look with no animation. A slot that starts filled is marked as having its
// trail active, so TrailActivated is not raised for it.
void GlyphSlot::Init(State state) {
    _state = state;
    SetGlyphsState(state, false);
    if (state == State::None) {
        FillProgressSetter(0);
        if (_link) _link->gameObject()->SetActive(false);
    } else {
        _isTrailActivated = true;
    }
}

void GlyphSlot::SetState(State state) {
    const State old = _state;
    _state = state;
    // Compares the numeric values of the states: less than 2 apart, which includes setting the
    // same state again, swaps the pictures at once and leaves the trail alone. Renumbering the
    // enum would change which transitions animate.
    if (std::abs(int(old) - int(state)) < 2) {
        SetGlyphsState(state, false);
        return;
    }
    // A fade still running from the previous change would otherwise switch off the pictures this
    // change turns on.
    StopAnimations();
    SetGlyphsState(state, true);
    if (!_link) return;
    Image& link = *_link;
    Ref<Image> ref(&link);
    if (state == State::None) {
        ui::TweenPresetExtensions::DOFade(link, 0, FadeDuration).SetId(TweenId(this)).OnComplete([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        });
        return;
    }
    // An earlier fade leaves the link transparent, so its full alpha has to be restored before it
    // is shown.
    link.SetColor(Color{1, 1, 1, 1});
    link.gameObject()->SetActive(true);
    // Starting from 0 also clears the trail flag, so the fill can raise TrailActivated anew.
    FillProgressSetter(0);
    Ref<GlyphSlot> self(this);
    Tweening::To([self] { return self ? self->FillProgressGetter() : 0.0f; },
                 [self](float v) {
                     if (self) self->FillProgressSetter(v);
                 },
                 1.0f, TrailFillDuration)
        .SetEase(Ease::OutExpo)
        .SetDelay(TrailFillDelay)
        .SetId(TweenId(this));
}

void GlyphSlot::SetGlyphsState(State state, bool animate) {
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        Image* image = _glyphs[i].Get();
        if (!image) continue;
        if (state != State::None) {
            image->gameObject()->SetActive(true);
            // A slot of several pictures keeps its last one as laid out (the frame under the glyph).
            const bool keepsItsOwn = _glyphs.size() > 1 && i + 1 == _glyphs.size();
            if (!keepsItsOwn)
                ui::SetResourceIcon(image, state == State::Special ? RT::GlyphSpecial : RT::GlyphCommon);
            if (animate) ui::TweenPresetExtensions::DOShowDrop(*image, 0.3f, 1.2f);
            continue;
        }
        if (!animate) {
            image->gameObject()->SetActive(false);
            continue;
        }
        Ref<Image> ref(image);
        Transform& transform = image->GetTransform();
        DOScale(transform, 1.2f, FadeDuration).SetDelay(0.1f).SetEase(Ease::OutSine).SetId(TweenId(this));
        // The object is switched off only when the fade is done, through a Ref in case it is
        // destroyed meanwhile.
        ui::TweenPresetExtensions::DOFade(*image, 0, FadeDuration)
            .SetDelay(0.1f)
            .SetEase(Ease::OutSine)
            .SetId(TweenId(this))
            .OnComplete([ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
    }
}

void GlyphSlot::SetButtonEnable(bool enabled) {
    if (_button) _button->SetEnabled(enabled);
}

bool GlyphSlot::ButtonEnabled() const {
    return _button && _button->IsEnabled();
}

void GlyphSlot::FillProgressSetter(float value) {
    if (!_link) return;
    _link->SetFillAmount(value);
    // Raises the event once per crossing: going from 0.4 to 0.6 fires, 0.6 to 0.9 does not. A
    // value of exactly 0.5 counts as not filled and rearms it.
    if (value > 0.5f && !_isTrailActivated) {
        _isTrailActivated = true;
        TrailActivated.Invoke();
    } else if (value <= 0.5f && _isTrailActivated) {
        _isTrailActivated = false;
    }
}

float GlyphSlot::FillProgressGetter() const {
    return _link ? _link->FillAmount() : 0.0f;
}

void GlyphSlot::StopAnimations() {
    for (const Ref<Image>& image : _glyphs)
        if (Image* live = image.Get()) {
            // The drop animation is started without the slot's id, so the tweens of each picture
            // and its transform are killed by their own ids too.
            Tweening::Kill(TweenId(live));
            Tweening::Kill(TweenId(&live->GetTransform()));
        }
    Tweening::Kill(TweenId(this));
}

// ---- the kind button ----

void ResourceSelector::Awake() {
    if (_button) _click = _button->AddOnClick([this] { ResourceSelected.Invoke(_resourceType); });
}

void ResourceSelector::OnDestroy() {
    if (_button && _click != 0) _button->RemoveOnClick(_click);
    _click = 0;
}

// ---- the kind picker ----

void GlyphSelector::Awake() {
    // Closing is an answer as well: listeners get None through the same event as a real choice.
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Select(RT::None); });
}

// The connections live only while the picker is active; clearing first keeps a choice from being
// reported twice.
void GlyphSelector::OnEnable() {
    _selections.clear();
    for (const Ref<ResourceSelector>& selector : _selectors)
        if (ResourceSelector* live = selector.Get())
            _selections.push_back(live->ResourceSelected.Connect([this](RT type) { Select(type); }));
}

void GlyphSelector::OnDisable() {
    _selections.clear();
}

void GlyphSelector::OnDestroy() {
    _selections.clear();
    if (_closeButton && _closeClick != 0) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
}

void GlyphSelector::Show(Vector3 worldPosition) {
    GetTransform().SetPosition(worldPosition);
    GetGameObject().SetActive(true);
    if (!_canvasGroup) return;
    // Finishes a running bounce before the new one, so it starts from the end values and not from
    // a half-grown picker.
    Tweening::Complete(TweenId(_canvasGroup.Get()));
    Tweening::Kill(TweenId(_canvasGroup.Get()));
    ui::TweenPresetExtensions::DOShowBounce(*_canvasGroup, ShowDuration, ShowMaxScale);
}

void GlyphSelector::Hide() {
    GetGameObject().SetActive(false);
}

void GlyphSelector::Select(RT type) {
    // Listeners run while the picker is still active. Showing it again from inside one would be
    // undone by the Hide that follows.
    ResourceSelected.Invoke(type);
    Hide();
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::GlyphSlot, "GlyphSlot");
WF_COMPONENT(wf::caves::ResourceSelector, "ResourceSelector");
WF_COMPONENT(wf::caves::GlyphSelector, "GlyphSelector");
