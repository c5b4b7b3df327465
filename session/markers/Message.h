#pragma once
// Speech bubbles over scene objects. A Message is a pooled bubble of the scene's MessageFactory that
// follows its anchor on screen after every frame's updates; it pops in with its whole text in the pale
// tail colour and then types the text out letter by letter on real time. A MessageHandler, placed on a
// scene object, owns a bubble text and its anchor: it shows the bubble until the hero's first stick move.
// Main thread only.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"

namespace wf::session {

class Message : public scene::FactoryProduct {
public:
    static constexpr float ShowTime = 0.15f;
    // Real seconds between two revealed letters.
    static constexpr float kLetterSeconds = 0.012f;
    static constexpr const char* kTailColorOpen = "<color=#f5f3e6>";
    static constexpr const char* kTailColorClose = "</color>";

    // A bubble from the scene's MessageFactory (under the factory's own transform) over the anchor with
    // the localized text of the key; null (logged) without a factory.
    static Message* Create(Transform* anchor, const std::string& key);

    void Initialize(Transform* anchor, const std::string& key);
    // Pops the bubble in; the typing starts once it has scaled in.
    void Show();
    void Hide(std::function<void()> callback);
    // Hides, then goes back to the factory.
    void HideAndDestroy();
    // Ends the pop and the typing at once with the plain text shown.
    void CompleteAnimation();
    // The text with the tail colour opened before the idx-th character (counted in characters, not bytes)
    // and closed at the end.
    void SetColorizedTextFromIdx(const std::string& text, std::size_t idx);
    static std::string ColorizedFromIdx(const std::string& text, std::size_t idx);

    bool AnimationInProgress() const { return _animationInProgress; }
    const std::string& MessageText() const { return _messageText; }
    Transform* Anchor() const { return _anchor.Get(); }
    Text* TextView() const { return _message.Get(); }

    // Designer data for a bubble built in code.
    void SetTextView(Text* text) { _message.Reset(text); }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Transform& Moved();
    void SetShown(std::string text);
    // Places the bubble over its anchor unless it has not moved; true when it was placed.
    bool Place(bool always);
    Routine TypeRoutine(std::string text, std::function<void()> completed);

    Ref<Text> _message;
    Ref<CanvasGroup> _canvasGroup;
    RoutineHandle _textRoutine;
    std::string _messageInProgress;
    Ref<Transform> _anchor;
    Vector2 _bubblePosition = Vector2(0, 0);
    std::string _messageText;
    bool _animationInProgress = false;

public:
    WF_SERIALIZABLE(Message, WF_FIELD(_message))
};

class MessageFactory : public scene::Factory<MessageFactory, Message> {
public:
    using FactoryType = scene::Factory<MessageFactory, Message>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(MessageFactory, FactoryType)
};

// The bubble text of a scene object (a mission link, a building that was bought).
class MessageHandler : public Component {
public:
    // With a text: a bubble over the anchor, hidden at the first stick move, after which the action runs.
    // Without one nothing happens and the action is not called.
    void ShowMassage(std::function<void()> action);

    const std::string& Text() const { return _text; }
    void SetText(std::string key) { _text = std::move(key); }
    Transform* Anchor() const { return _anchor.Get(); }
    void SetAnchor(Transform* anchor) { _anchor.Reset(anchor); }
    bool IsTaskOwner() const { return _isTaskOwner; }
    void SetIsTaskOwner(bool value) { _isTaskOwner = value; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _text;
    Ref<Transform> _anchor;
    bool _isTaskOwner = false;

public:
    WF_SERIALIZABLE(MessageHandler, WF_FIELD(_text), WF_FIELD(_anchor), WF_FIELD(_isTaskOwner))
};

// The localized text of a key; empty for a blank key or when the localization is not running.
std::string LocalizedMarkerText(const std::string& key);

}  // namespace wf::session
