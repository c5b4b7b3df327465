/*
 * Drives one speech bubble through the references that its template or Setup supplies, passing
 * over those that are null. SetMessageOrientation mirrors the row by moving portrait and spacer to
 * opposite ends and switching the tails, while PreShow and Show work on the canvas groups of the
 * portrait root and the background. FitText takes its size from CalculateFontSize, which measures
 * the text at trial sizes through MeasureWidth.
 */
#include "ui/chat/ChatMessage.h"

#include "app/core/Exceptions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/images/BaseSpriteImage.h"

namespace wf::ui {

namespace {

void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

CanvasGroup* GroupOf(const GameObject* object) {
    return object ? object->GetComponent<CanvasGroup>() : nullptr;
}

CanvasGroup* GroupOf(const Component* component) {
    return component ? component->GetComponent<CanvasGroup>() : nullptr;
}

// A part without a canvas group is not hidden, and Show passes over it too, so it is simply there
// from the start.
void Hide(CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(0);
    group->GetTransform().SetLocalScale(Vector3::zero);
}

}  // namespace

void ChatMessage::CheckOrientation(Orientation orientation) {
    if (orientation != Orientation::Left && orientation != Orientation::Right)
        throw app::NotImplementedException(ser::NameOrNumber(orientation));
}

void ChatMessage::Awake() {
    // With a text present this replaces a serialized maximum; without one, that maximum stays.
    if (_text) _maxFontSize = _text->FontSize();
}

void ChatMessage::Setup(wf::RectTransform* rectTransform, wf::RectTransform* flexibleSpace, Image* icon,
                        GameObject* iconRoot, BaseSpriteImage* background, wf::Text* text, Image* tailLeft,
                        Image* tailRight) {
    _rectTransform.Reset(rectTransform);
    _flexibleSpace.Reset(flexibleSpace);
    _icon.Reset(icon);
    _iconRoot.Reset(iconRoot);
    _background.Reset(background);
    _text.Reset(text);
    _tailLeft.Reset(tailLeft);
    _tailRight.Reset(tailRight);
    // Same step as in Awake, for a text that arrives only now. SetFontSizeRange has to come after
    // Setup, or its maximum is lost.
    if (_text) _maxFontSize = _text->FontSize();
}

void ChatMessage::SetFontSizeRange(int minFontSize, int maxFontSize) {
    _minFontSize = minFontSize;
    _maxFontSize = maxFontSize;
}

std::shared_ptr<Sprite> ChatMessage::Icon() const {
    return _icon ? _icon->GetSprite() : nullptr;
}

void ChatMessage::SetIcon(std::shared_ptr<Sprite> sprite) {
    // Taken before the move below, after which the pointer may be empty.
    const bool hasSprite = sprite != nullptr;
    if (_icon) _icon->SetSprite(std::move(sprite));
    if (_iconRoot) _iconRoot->SetActive(hasSprite);
}

std::string ChatMessage::Text() const {
    return _text ? _text->GetText() : std::string();
}

void ChatMessage::SetText(std::string text) {
    if (_text) _text->SetText(std::move(text));
}

int ChatMessage::FontSize() const {
    return _text ? _text->FontSize() : 0;
}

void ChatMessage::SetFontSize(int size) {
    if (_text) _text->SetFontSize(size);
}

Color ChatMessage::TextColor() const {
    return _text ? _text->GetColor() : Color::black;
}

void ChatMessage::SetTextColor(Color color) {
    if (_text) _text->SetColor(color);
}

void ChatMessage::SetMessageOrientation(Orientation orientation) {
    // Comes before any change, so a refused value leaves the bubble as it was.
    CheckOrientation(orientation);
    _orientation = orientation;
    Transform* portrait = _iconRoot ? &_iconRoot->GetTransform() : nullptr;
    Transform* spacer = _flexibleSpace ? &_flexibleSpace->GetTransform() : nullptr;
    const bool right = orientation == Orientation::Right;
    // From portrait 0, bubble 1, spacer 2, Right gives spacer 0, bubble 1, portrait 2, and Left
    // turns that back. Moving to the ends gives the same order however often it is repeated.
    if (right) {
        if (portrait) portrait->SetAsLastSibling();
        if (spacer) spacer->SetAsFirstSibling();
    } else {
        if (portrait) portrait->SetAsFirstSibling();
        if (spacer) spacer->SetAsLastSibling();
    }
    SetShown(_tailLeft.Get(), !right);
    SetShown(_tailRight.Get(), right);
}

void ChatMessage::SetBackgroundColor(Color color) {
    if (_background) _background->SetColor(color);
    if (_tailLeft) _tailLeft->SetColor(color);
    if (_tailRight) _tailRight->SetColor(color);
}

void ChatMessage::PreShow() {
    Hide(GroupOf(_iconRoot.Get()));
    Hide(GroupOf(_background.Get()));
}

// The portrait runs from 0 to 0.2 s and the bubble from 0.1 to 0.3 s, so the two overlap.
void ChatMessage::Show() {
    if (CanvasGroup* portrait = GroupOf(_iconRoot.Get()))
        UIAnimationExtensions::ShowCanvasGroup(*portrait, 0, kShowTime, true, false);
    if (CanvasGroup* bubble = GroupOf(_background.Get()))
        UIAnimationExtensions::ShowCanvasGroup(*bubble, kBubbleShowDelay, kShowTime, true, false);
}

void ChatMessage::FitText() {
    if (!_text) return;
    _text->SetFontSize(_maxFontSize);
    const wf::RectTransform* area = FindRectTransform(_text->GetGameObject());
    // Without a rectangle the width is 0, and a text of any width then gets the minimum size.
    const float width = area ? area->rect().width : 0.0f;
    _text->SetFontSize(CalculateFontSize(width));
}

float ChatMessage::MeasureWidth(int fontSize) const {
    // The text's preferred width is already in layout units, as the generator's width divided by the
    // canvas scale factor would be; lines are never wrapped.
    return _text ? _text->PreferredWidthAtSize(fontSize) : 0.0f;
}

int ChatMessage::CalculateFontSize(float maxWidth) const {
    if (MeasureWidth(_maxFontSize) <= maxWidth) return _maxFontSize;
    // The maximum is known to be too wide; when no size of the search fits either, the minimum is the
    // best left: it overflows the least.
    int result = _minFontSize;
    int low = _minFontSize;
    int high = _maxFontSize;
    // high is a size known to be too wide; low is the minimum or a size that fits, which relies on
    // the width growing with the size. For ten glyphs half as wide as the font size, bounds 10 and
    // 50 and 215 units: 30 (150) and 40 (200) fit but leave more than 10, 45 (225) is too wide,
    // and 42 (210) is close enough to stop, although 43 would fit exactly.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        const float width = MeasureWidth(middle);
        if (width > maxWidth) {
            high = middle;
            continue;
        }
        result = middle;
        if (maxWidth - width <= kFitTolerance) break;
        low = middle;
    }
    return result;
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ChatMessage, "ChatMessage");
