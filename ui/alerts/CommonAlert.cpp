/*
 * Runs the alert's looks and tweens in three phases: showing sets the texts and the starting look
 * and starts the animations, closing stops what still runs and animates out from the current
 * values, and destroying stops whatever is left. Tween ids tie the phases together, so no tween
 * handles are kept: the shade's tweens carry the shade, and the panel's carry the content when
 * there is one. Closing goes back to the position and shade colour stored while showing, so OnShow
 * has to run before OnClose.
 */
#include "ui/alerts/CommonAlert.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"

namespace wf::ui {

namespace {

// The image serves as the tween's id, by which KillTweens finds it, and as its link, because both
// lambdas hold a raw pointer to it.
Tween ColorTween(Image& image, Color endValue, float duration) {
    Image* target = &image;
    return Tweening::To([target] { return target->GetColor(); }, [target](Color c) { target->SetColor(c); },
                        endValue, duration)
        .SetId(target)
        .SetTarget(target)
        .SetLink(target)
        .SetUpdate(true);
}

// Sets no id, unlike ColorTween: the caller places it, on the whole sequence when showing and on
// the fade itself when closing.
Tween AlphaTween(CanvasGroup& group, float endValue, float duration) {
    CanvasGroup* target = &group;
    return Tweening::To([target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); },
                        endValue, duration)
        .SetTarget(target)
        .SetLink(target)
        .SetUpdate(true);
}

}  // namespace

void CommonAlert::OnShow() {
    const AlertOptions& options = Options();

    // The localized text module takes precedence over the plain text view. Without the module the
    // message is shown as is and a localization key has no effect.
    if (services::LocalizedTextModule* text = _localizedText.Get()) {
        if (options.LocalizationKey.empty()) {
            text->SetCustomText(options.Message, false);
        } else {
            text->RemoveCustomText(false);
            text->SetKey(options.LocalizationKey, options.Message, false);
        }
        text->UpdateView(false);
        // Decided by the module's resulting text and not by the message: an empty message with a
        // key that gives "Wait, please" must keep the view on.
        if (_textView) _textView->GetGameObject().SetActive(!text->GetText().empty());
    } else if (_textView) {
        _textView->SetText(options.Message);
        _textView->GetGameObject().SetActive(!options.Message.empty());
    }

    if (_loadingIndicator) _loadingIndicator->SetActive(options.ShowLoadingIndicator);

    if (Image* shade = _shade.Get()) {
        // Read before the colour is changed, because it is the end of this fade and the base of
        // the one in OnClose. A shade stored with alpha 0.6 goes from 0 to 0.6 here and back to 0
        // on closing, with the same red, green and blue.
        _shadeColor = shade->GetColor();
        if (options.ShowShade) {
            Color start = _shadeColor;
            start.a = 0;
            shade->SetColor(start);
            ColorTween(*shade, _shadeColor, ShadeFadeDuration);
        } else {
            // Transparent at once, without a tween. OnClose checks the same option and starts no
            // fade either.
            shade->SetColor(Color(0, 0, 0, 0));
        }
    }

    RectTransform* content = _content.Get();
    if (CanvasGroup* group = _contentCanvasGroup.Get()) {
        group->SetAlpha(0);
        Sequence sequence = Tweening::CreateSequence().SetUpdate(true).SetLink(this);
        // Shares its id with the slide below, so one kill ends the fade, the pending automatic
        // close and the move together.
        if (content) sequence.SetId(content);
        // The fade and the stay follow each other on one timeline: with a Duration of 0.8, Close
        // is called at 0.3 + 0.8 = 1.1 s. With 0 or less nothing more is appended and the alert
        // stays.
        sequence.Append(AlphaTween(*group, 1, ContentShowDuration).SetEase(Ease::OutCubic));
        if (options.Duration > 0) {
            sequence.AppendInterval(options.Duration);
            sequence.AppendCallback([this] { Close(); });
        }
    } else if (options.Duration > 0) {
        // Without a canvas group there is no fade to wait for: the stay starts at once.
        Tweening::CreateSequence()
            .SetUpdate(true)
            .SetLink(this)
            .SetId(content ? TweenId(content) : TweenId(this))
            .AppendInterval(ContentShowDuration + options.Duration)
            .AppendCallback([this] { Close(); });
    }

    if (content) {
        Transform& transform = content->GetTransform();
        // The resting place has to be read before the panel is moved. At y = 50 the panel starts
        // at 50 - 200 = -150 and slides back up to 50.
        _visiblePosition = transform.LocalPosition();
        _invisiblePosition = _visiblePosition;
        _invisiblePosition.y -= SlideDistance;
        transform.SetLocalPosition(_invisiblePosition);
        DOLocalMove(transform, _visiblePosition, ContentShowDuration)
            .SetEase(Ease::OutExpo)
            .SetId(content)
            .SetUpdate(true);
    }
}

// The last id covers the automatic close of an alert that has neither a canvas group nor a
// content.
void CommonAlert::KillTweens() {
    if (_shade) Tweening::Kill(TweenId(_shade.Get()));
    if (_content) Tweening::Kill(TweenId(_content.Get()));
    Tweening::Kill(TweenId(this));
}

void CommonAlert::OnClose() {
    // Has to come before the closing tweens start: they reuse the same ids, so a later kill would
    // end them too, and opening tweens left running would write to the same values.
    KillTweens();
    const AlertOptions& options = Options();

    if (Image* shade = _shade.Get(); shade && options.ShowShade) {
        Color end = _shadeColor;
        end.a = 0;
        ColorTween(*shade, end, ShadeFadeDuration).SetEase(Ease::InCubic);
    }

    RectTransform* content = _content.Get();
    if (content) {
        DOLocalMove(content->GetTransform(), _invisiblePosition, ContentMoveOutDuration)
            .SetEase(Ease::InExpo)
            .SetId(content)
            .SetUpdate(true);
    }
    if (CanvasGroup* group = _contentCanvasGroup.Get()) {
        Tween fade = AlphaTween(*group, 0, ContentFadeOutDuration).SetEase(Ease::InCubic);
        if (content) fade.SetId(content);
        // The object outlives Close by the 0.35 s fade, which is longer than the 0.3 s move, so
        // the panel has arrived by then. Until that moment a closed alert can still be read.
        fade.OnComplete([this] { Object::Destroy(gameObject()); });
    } else {
        Object::Destroy(gameObject());
    }
}

void CommonAlert::OnDestroy() {
    // Reached after a normal close and also when the scene goes away. The tweens go first because
    // their callbacks capture this object.
    KillTweens();
    Alert::OnDestroy();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::CommonAlert, "CommonAlert");
