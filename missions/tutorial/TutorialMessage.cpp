/*
 * Takes a message from the factory's pool, fades its label in, and on Destroy fades it out before
 * giving the object back. Both fades are tagged with the message, so starting one first kills the
 * other. The close button leads to Destroy only while the flag from the latest Initialize allows
 * it.
 */
#include "missions/tutorial/TutorialMessage.h"

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/tween/Tweening.h"

namespace wf::missions {

namespace {

// The lambdas hold the label by reference, so it must outlive the tween; the link ties the two
// together.
Tween FadeText(TutorialMessage& message, Text& text, float alpha) {
    return Tweening::ToAlpha([&text] { return text.GetColor(); }, [&text](Color c) { text.SetColor(c); },
                             alpha, TutorialMessage::kFadeDuration)
        .SetUpdate(true)
        .SetId(&message)
        .SetTarget(&message)
        .SetLink(&text);
}

}  // namespace

TutorialMessage* TutorialMessage::Create(const std::string& text, bool hideByClick) {
    TutorialMessageFactory* factory = TutorialMessageFactory::Instance();
    Transform* node = factory ? &factory->GetTransform() : nullptr;
    TutorialMessage* message = economy::TakeProduct<TutorialMessageFactory>("TutorialMessage.Create", node);
    if (message) message->Initialize(text, hideByClick);
    return message;
}

void TutorialMessage::Setup(Text* text, Button* closeButton) {
    _text.Reset(text);
    _closeButton.Reset(closeButton);
}

void TutorialMessage::Awake() {
    if (Button* button = _closeButton.Get()) button->onClick.Subscribe([this] { CloseButtonPressed(); });
}

void TutorialMessage::Initialize(const std::string& text, bool hideByClick) {
    _hideByClick = hideByClick;
    Text* label = _text.Get();
    if (!label) return;
    label->SetText(text);
    // An older fade would overwrite the alpha set below.
    Tweening::Kill(TweenId(this));
    Color c = label->GetColor();
    c.a = 0;
    label->SetColor(c);
    FadeText(*this, *label, 1);
}

void TutorialMessage::CloseButtonPressed() {
    if (_hideByClick) Destroy();
}

void TutorialMessage::Destroy() {
    Text* label = _text.Get();
    if (!label) {
        ReturnToPool();
        return;
    }
    Tweening::Kill(TweenId(this));
    // The pool gets the message back only when the fade completes; a second Destroy meanwhile
    // kills this tween and fades from the current alpha.
    FadeText(*this, *label, 0).OnComplete([this] { ReturnToPool(); });
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::TutorialMessage, "TutorialMessage");

WF_COMPONENT(wf::missions::TutorialMessageFactory, "TutorialMessageFactory");
