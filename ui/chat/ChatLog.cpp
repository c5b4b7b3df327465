/*
 * Turns each posted line into a copy of the template bubble under the scrolled content, then moves
 * the content so that the newest bubble is in view. PostMessage checks the side and the parts,
 * fills the copy, rebuilds its layout, fits the font when the line has breaks and ends in
 * Autoscroll. The order matters because fitting and scrolling both read sizes that the layout has
 * just written.
 */
#include "ui/chat/ChatLog.h"

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "settings/GameSettings.h"

namespace wf::ui {

namespace {

constexpr const char* kMissingPartsError = "ChatLog: no message template or content, the line is not shown";

// Null when there are no settings, no sprite for the speaker or an empty name; SetIcon then hides
// the portrait's container.
std::shared_ptr<Sprite> PortraitOf(settings::AINPCType npcType) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::string* name = gameSettings ? gameSettings->GetNPCSprite(npcType) : nullptr;
    return name && !name->empty() ? Sprite::Named(*name) : nullptr;
}

}  // namespace

void ChatLog::Setup(ChatMessage* messageTemplate, ScrollRect* scrollRect, wf::RectTransform* content,
                    wf::RectTransform* viewport) {
    _messageTemplate.Reset(messageTemplate);
    _scrollRect.Reset(scrollRect);
    _content.Reset(content);
    _viewport.Reset(viewport);
}

// The colours are read at posting time only, so bubbles already in the list keep the ones they
// were given.
void ChatLog::SetColors(Color leftBackground, Color leftText, Color rightBackground, Color rightText) {
    _leftMessageBackgroundColor = leftBackground;
    _leftMessageTextColor = leftText;
    _rightMessageBackgroundColor = rightBackground;
    _rightMessageTextColor = rightText;
}

void ChatLog::PostMessage(const std::string& message, settings::AINPCType npcType,
                          ChatMessage::Orientation orientation, bool animate) {
    // An unknown side fails before a bubble is made, so that none is left half set up.
    ChatMessage::CheckOrientation(orientation);
    if (!_messageTemplate || !_content) {
        Debug::LogError(kMissingPartsError);
        return;
    }
    ChatMessage* bubble = Instantiate(_messageTemplate.Get(), &_content->GetTransform());
    // The template is usually kept inactive out of sight; its copies are the shown bubbles.
    bubble->GetGameObject().SetActive(true);

    bubble->SetIcon(PortraitOf(npcType));
    bubble->SetText(message);
    bubble->SetMessageOrientation(orientation);
    if (animate) bubble->PreShow();

    const bool right = orientation == ChatMessage::Orientation::Right;
    bubble->SetBackgroundColor(right ? _rightMessageBackgroundColor : _leftMessageBackgroundColor);
    bubble->SetTextColor(right ? _rightMessageTextColor : _leftMessageTextColor);

    wf::RectTransform* bubbleRect = bubble->RectTransform();
    if (!bubbleRect) bubbleRect = FindRectTransform(bubble->GetGameObject());
    if (bubbleRect) LayoutRebuilder::ForceRebuildLayoutImmediate(*bubbleRect);
    // Only an explicit line break triggers fitting. FitText reads the text's current width, so the
    // whole content is laid out first.
    if (message.find('\n') != std::string::npos) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*_content);
        bubble->FitText();
    }

    if (animate) bubble->Show();
    Autoscroll();
}

// Needs _content, which PostMessage has already checked.
void ChatLog::Autoscroll() {
    // A glide still running would carry the content away from the newest bubble.
    if (_scrollRect) _scrollRect->StopMovement();
    // Must run before the height is read, since the new bubble and a refitted font change it; the
    // second pass starts from the sizes the first one left.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*_content);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*_content);
    wf::RectTransform* viewport = _viewport.Get();
    if (!viewport && _scrollRect) viewport = _scrollRect->Viewport();
    if (!viewport) viewport = _content->ParentRect();
    const float height = _content->rect().height;
    const float viewportHeight = viewport ? viewport->rect().height : 0.0f;
    // In a 250-unit viewport, 200 units of bubbles hang from the top and 300 rest on the bottom.
    // Equal heights, or no viewport at all (height 0), take the bottom.
    const auto edge =
        height < viewportHeight ? wf::RectTransform::Edge::Top : wf::RectTransform::Edge::Bottom;
    _content->SetInsetAndSizeFromParentEdge(edge, 0, height);
}

void ChatLog::Clear() {
    if (!_content) return;
    std::vector<GameObject*> children;
    GameObject& content = _content->GetGameObject();
    // Collected first, so that destroying a child cannot shift the indices still to be visited.
    for (std::size_t i = 0; i < content.ChildCount(); ++i) children.push_back(content.GetChild(i));
    for (GameObject* child : children) Object::Destroy(child);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ChatLog, "ChatLog");
