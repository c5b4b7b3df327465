#pragma once
// A chat shown as a scrolling list of speech bubbles: each posted line is a copy of the template bubble
// under the scrolled content, with the speaker's portrait and the side's colours, and the list keeps the
// newest bubble in view (pinned to the top while it is shorter than the viewport, to the bottom after).

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "ui/chat/ChatMessage.h"

namespace wf {
class RectTransform;
class ScrollRect;
}  // namespace wf

namespace wf::ui {

class ChatLog : public Component {
public:
    // Adds a bubble for the line, with the portrait of the speaker, on that side; animated bubbles pop in.
    // Does nothing (an error is logged) when the log has no template or no content.
    void PostMessage(const std::string& message, settings::AINPCType npcType,
                     ChatMessage::Orientation orientation, bool animate);
    // Destroys every bubble (every child of the content).
    void Clear();

    ChatMessage* MessageTemplate() const { return _messageTemplate.Get(); }
    wf::RectTransform* Content() const { return _content.Get(); }
    wf::RectTransform* Viewport() const { return _viewport.Get(); }

    // Designer data for logs built in code.
    void Setup(ChatMessage* messageTemplate, ScrollRect* scrollRect, wf::RectTransform* content,
               wf::RectTransform* viewport);
    void SetColors(Color leftBackground, Color leftText, Color rightBackground, Color rightText);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Autoscroll();

    Ref<ChatMessage> _messageTemplate;
    Ref<ScrollRect> _scrollRect;
    Ref<wf::RectTransform> _content;
    Ref<wf::RectTransform> _viewport;
    Color _leftMessageBackgroundColor = Color::white;
    Color _leftMessageTextColor = Color::black;
    Color _rightMessageBackgroundColor = Color::white;
    Color _rightMessageTextColor = Color::black;

public:
    WF_SERIALIZABLE(ChatLog, WF_FIELD(_messageTemplate), WF_FIELD(_scrollRect), WF_FIELD(_content),
                    WF_FIELD(_viewport), WF_FIELD(_leftMessageBackgroundColor),
                    WF_FIELD(_leftMessageTextColor), WF_FIELD(_rightMessageBackgroundColor),
                    WF_FIELD(_rightMessageTextColor))
};

}  // namespace wf::ui
