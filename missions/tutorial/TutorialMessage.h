#pragma once
// A pooled text message of the tutorial layer, from the scene's TutorialMessageFactory. Its text fades in
// over 0.2 s when it is created and fades out over 0.2 s when it is destroyed, then it goes back to the
// pool (real time both). Its close button destroys it only when it was created with hideByClick; otherwise
// its owner destroys it.

#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"

namespace wf::missions {

class TutorialMessage : public scene::FactoryProduct {
public:
    static constexpr float kFadeDuration = 0.2f;

    // A message from the factory's pool, under the factory's own node; null (logged) without a factory.
    static TutorialMessage* Create(const std::string& text, bool hideByClick);

    void Initialize(const std::string& text, bool hideByClick);
    // Fades the text out, then returns the message to its pool.
    void Destroy() override;

    bool HideByClick() const { return _hideByClick; }
    Text* GetTextComponent() const { return _text.Get(); }
    void Setup(Text* text, Button* closeButton);

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void CloseButtonPressed();
    void ReturnToPool() { scene::FactoryProduct::Destroy(); }

    Ref<Text> _text;
    Ref<Button> _closeButton;
    bool _hideByClick = false;

public:
    WF_SERIALIZABLE(TutorialMessage, WF_FIELD(_text), WF_FIELD(_closeButton), WF_FIELD(_hideByClick))
};

class TutorialMessageFactory : public scene::Factory<TutorialMessageFactory, TutorialMessage> {
public:
    using FactoryType = scene::Factory<TutorialMessageFactory, TutorialMessage>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(TutorialMessageFactory, FactoryType)
};

}  // namespace wf::missions
