/*
 * Fills a tip from message data and runs its pop-in, hold and pop-out as tweens. Initialize
 * resolves the texts and ends in Show; Show's timed sequence leads into HideSequence, which Hide
 * also starts with the caller's callback. The sequences share one id made from the component,
 * which is how a later Show, Hide or OnDestroy reaches them. _isVisible drops when hiding starts,
 * not when the tip has shrunk away.
 */
#include "ui/widgets/MessageInfoUI.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "services/localization/LocalizationService.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::ui {

namespace {

using TweenPresetExtensions::DOFade;

// An empty text counts as blank too. The parameter is unsigned char because std::isspace is
// undefined for negative values, which UTF-8 bytes can be where char is signed.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The key's text; the key itself when it has none that shows.
std::string Localized(const std::string& key) {
    if (IsBlank(key)) return {};
    std::string text;
    try {
        text = services::LocalizationService::Instance().GetLocalizedString(key);
    } catch (const std::exception&) {
        // A lookup that throws is treated like a missing translation, so the key is shown.
        text.clear();
    }
    return IsBlank(text) ? key : text;
}

}  // namespace

// Falls back to a group on the tip's own object when none was set. It may still be null, and then
// only the scale is animated.
CanvasGroup* MessageInfoUI::Group() {
    if (!_canvasGroup) _canvasGroup.Reset(GetComponent<CanvasGroup>());
    return _canvasGroup.Get();
}

void MessageInfoUI::Initialize(RectTransform* anchor, Vector3 offset, const MessageInfoData& data) {
    Group();
    _anchor.Reset(anchor);
    _offset = offset;
    if (Image* icon = _icon.Get()) {
        icon->GetGameObject().SetActive(data.Icon != nullptr);
        icon->SetSprite(data.Icon);
        icon->GetTransform().SetLocalScale(Vector3::one * data.IconScale);
    }
    const std::string name = Localized(data.NameKey);
    const std::string description = Localized(data.DescriptionKey);
    // The line break goes only between two visible parts: "Rod" and "Strong" give "Rod", a break
    // and "<b>Strong</b>".
    const std::string separator = !IsBlank(name) && !IsBlank(description) ? "\n" : "";
    std::string text = name + separator + "<b>" + description + "</b>";
    if (data.Formatter && !IsBlank(text)) {
        services::CultureRef culture = nullptr;
        try {
            culture = services::LocalizationService::Instance().CurrentCulture();
        } catch (const std::exception&) {
            // The formatter still runs without a culture, so it has to accept null.
            culture = nullptr;
        }
        text = data.Formatter(culture, text);
    }
    // Copied before the text is moved into the label, so ShownText() works without a label too.
    _shownText = text;
    if (Text* label = _text.Get()) label->SetText(std::move(text));
    Show(1.0f);
}

void MessageInfoUI::Show(float showDuration) {
    Tweening::Kill(TweenId(this), true);
    if (RectTransform* anchor = _anchor.Get())
        GetTransform().SetPosition(anchor->GetTransform().Position() + _offset);
    GetTransform().SetLocalScale(Vector3::zero);
    if (CanvasGroup* group = Group()) group->SetAlpha(0.0f);
    HideSequence({});
    _isVisible = true;
    Ref<MessageInfoUI> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(ShowTime);
    sequence.Append(DOScale(GetTransform(), 1.0f, ShowTime).SetEase(Ease::OutBack));
    if (_canvasGroup) sequence.Join(DOFade(*_canvasGroup, 1.0f, ShowTime).SetEase(Ease::OutBack));
    // The hold starts after the pop-in: with showDuration 1, hiding begins 0.15 + 0.15 + 1 = 1.3 s
    // after Show.
    sequence.AppendInterval(showDuration);
    sequence.AppendCallback([self] {
        // Goes through the Ref instead of this and does nothing once it yields null.
        if (MessageInfoUI* tip = self.Get()) {
            tip->_isVisible = false;
            tip->HideSequence({});
        }
    });
    sequence.SetId(TweenId(this));
}

void MessageInfoUI::Hide(std::function<void()> callback) {
    Tweening::Kill(TweenId(this), true);
    _isVisible = false;
    HideSequence(std::move(callback));
}

void MessageInfoUI::HideSequence(std::function<void()> callback) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.Append(DOScale(GetTransform(), 0.0f, ShowTime).SetEase(Ease::InBack));
    if (_canvasGroup) sequence.Join(DOFade(*_canvasGroup, 0.0f, ShowTime).SetEase(Ease::InBack));
    if (callback) sequence.AppendCallback(std::move(callback));
    sequence.SetId(TweenId(this)).SetUpdate(true);
}

void MessageInfoUI::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::MessageInfoUI, "MessageInfoUI");
