/*
 * Shows the title with its level caption, pulses the start text and animates the way out before
 * the real close. OnLoaded fills the caption and starts the pop-in, whose completion starts the
 * endless pulse. Close stops all of that, shrinks what is shown and calls the base close from a
 * timed sequence. The _closing flag links the two halves: it blocks a second close and keeps a
 * late pop-in from starting the pulse.
 */
#include "screens/shell/StartScreen.h"

#include <exception>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::screens {

void StartScreen::OnLoaded(Input parameters) {
    _params = parameters;
    const bool caption = _params.Level > 0;
    if (_caption) _caption->GetGameObject().SetActive(caption);
    if (_level) {
        const int level = _params.Level;
        // Takes a copy of the level, as the module keeps the formatter and can call it again
        // later, for instance with another culture.
        _level->SetFormatter([level](services::CultureRef culture, const std::string& text) {
            try {
                return Format(culture ? *culture : CultureInfo::Invariant(), text, level);
            } catch (const std::exception& e) {
                Debug::LogError("StartScreen: the level caption '" + text + "' is not a format: " + e.what());
                return text;
            }
        });
        _level->UpdateView(true);
    }
    if (_startButton) _startClick = _startButton->AddOnClick([this] { Close(); });
    UIScreen::OnLoaded(parameters);

    float textDelay = 0;
    if (caption && _caption) {
        Transform& captionTransform = _caption->GetTransform();
        captionTransform.SetLocalScale(Vector3(0, 0, 0));
        DOScale(captionTransform, 1.0f, kPopTime).SetEase(Ease::OutBack).SetUpdate(true).SetId(TweenId(this));
        textDelay = 0.1f;
    }
    if (_startButtonText) {
        Transform& text = _startButtonText->GetTransform();
        text.SetLocalScale(Vector3(0, 0, 0));
        // The callback holds a Ref and tests it, because the screen may be gone by the time the
        // tween completes.
        Ref<StartScreen> self(this);
        DOScale(text, 1.0f, kPopTime)
            .SetEase(Ease::OutBack)
            .SetDelay(textDelay)
            .SetUpdate(true)
            .SetId(TweenId(this))
            .OnComplete([self] {
                if (self && self->_startButtonText && !self->_closing)
                    ui::TweenPresetExtensions::DOBounceInfinite(self->_startButtonText->GetTransform(), 0.05f,
                                                                0.3f);
            });
    }
}

std::string StartScreen::LevelText() const {
    const Text* text = _level ? _level->GetGameObject().GetComponent<Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

void StartScreen::KillTweens() {
    // Tweens are killed by the screen's id and by target as well. The pulse is started without
    // that id, so only the kill on the text's transform reaches it.
    Tweening::Kill(TweenId(this));
    if (_caption) Tweening::Kill(&_caption->GetTransform());
    if (_startButton) Tweening::Kill(&_startButton->GetTransform());
    if (_startButtonText) Tweening::Kill(&_startButtonText->GetTransform());
}

void StartScreen::Close(ui::NoValue result) {
    // Repeated presses end here, as does a close on a screen that has no handle.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    if (_rootGroup) _rootGroup->SetInteractable(false);
    // Has to come before the shrink tweens: they carry the same id and targets, so a later kill
    // would remove them, and a running pulse would fight over the text's scale.
    KillTweens();
    const bool caption = CaptionShown();
    if (_startButtonText)
        DOScale(_startButtonText->GetTransform(), 0.0f, kPopTime)
            .SetEase(Ease::InBack)
            .SetDelay(0.1f)
            .SetId(TweenId(this));
    if (caption)
        DOScale(_caption->GetTransform(), 0.0f, kPopTime)
            .SetEase(Ease::InBack)
            .SetDelay(0.2f)
            .SetId(TweenId(this));
    Ref<StartScreen> self(this);
    Sequence wait = Tweening::CreateSequence();
    wait.SetId(TweenId(this));
    // The wait matches the last shrink to finish: 0.1 + 0.4 = 0.5 s for the text, or 0.2 + 0.4 =
    // 0.6 s with the caption. A change to those delays or to kPopTime needs the same change in
    // CloseWait.
    wait.AppendInterval(CloseWait(caption));
    wait.AppendCallback([self, result] {
        if (self) self->UIScreen::Close(result);
    });
}

void StartScreen::OnDestroy() {
    KillTweens();
    if (_startButton && _startClick) _startButton->RemoveOnClick(_startClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::StartScreen, "StartScreen");
