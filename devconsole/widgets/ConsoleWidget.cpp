/*
 * Implements the view side of the console's widgets: shared rectangle, visibility and container
 * behaviour, then the window and the page built on it. A container's additions go through one
 * path, which records the widget in a list and then moves its object under the content rectangle.
 * The plain-object window holds no layout or widgets of its own and forwards each call to the view
 * it creates in its constructor. Optional template parts are tested before use, so a missing one
 * gives a default answer or a dropped setting.
 */
#include "devconsole/widgets/ConsoleWidget.h"

#include "devconsole/shell/InternalResources.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole {

// ---- BaseWidgetView ----

wf::RectTransform* BaseWidgetView::RectTransform() const {
    // The serialized reference wins; otherwise the component is looked up again on each call,
    // since nothing is stored here.
    if (_rectTransform) return _rectTransform.Get();
    return GetComponent<wf::RectTransform>();
}

bool BaseWidgetView::Visible() const {
    wf::RectTransform* rect = RectTransform();
    return rect && rect->GetGameObject().ActiveSelf();
}

void BaseWidgetView::SetVisible(bool visible) {
    if (wf::RectTransform* rect = RectTransform()) rect->GetGameObject().SetActive(visible);
}

// Walks from this object to the root. For example, an interactable group that ignores its parents,
// sitting under a blocked panel, gives true, because the walk ends before it reaches the panel.
bool BaseWidgetView::GetParentsAllowInteractions() const {
    bool allowed = true;
    for (const GameObject* object = &GetGameObject(); object; object = object->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
            allowed = allowed && group->Interactable();
            if (!group->Interactable() || group->IgnoreParentGroups()) stop = true;
        }
        // Tested only after the inner loop, so each group on the same object still counts towards
        // the result.
        if (stop) break;
    }
    return allowed;
}

// ---- BaseContainerView ----

wf::RectTransform* BaseContainerView::Content() const {
    return _content ? _content.Get() : RectTransform();
}

void BaseContainerView::AddWidget(IConsoleWidget* widget) {
    if (!widget) return;
    // Listed before the rectangles are checked, so a widget without one is still in Widgets().
    // Duplicates are not filtered: adding a widget twice lists it twice.
    _widgets.push_back(widget);
    wf::RectTransform* rect = widget->RectTransform();
    wf::RectTransform* content = Content();
    if (!rect || !content) return;
    rect->GetGameObject().SetParent(&content->GetGameObject(), true);
    // Must follow the reparenting, so that whatever local scale that step leaves is replaced by 1.
    rect->GetTransform().SetLocalScale({1, 1, 1});
}

// Reads this container's own group only, and having no group counts as interactable.
bool BaseContainerView::Interactable() const {
    return !_canvasGroup || _canvasGroup->Interactable();
}

void BaseContainerView::SetInteractable(bool interactable) {
    // The group is created on the first call, even when the value is true.
    if (!_canvasGroup) _canvasGroup.Reset(GetGameObject().AddComponent<CanvasGroup>());
    _canvasGroup->SetInteractable(interactable);
}

// ---- ConsoleWindow ----

ConsoleWindow* ConsoleWindow::Create() {
    return InternalResources::CreateFromResource<ConsoleWindow>(kTemplate, "ConsoleWindow");
}

float ConsoleWindow::Spacing() const {
    return _layout ? _layout->Spacing() : 0;
}

void ConsoleWindow::SetSpacing(float value) {
    if (_layout) _layout->SetSpacing(value);
}

RectOffset& ConsoleWindow::Padding() {
    // The group's own record: a side written through it lays out at the group's next rebuild.
    return _layout ? const_cast<RectOffset&>(_layout->Padding()) : _padding;
}

void ConsoleWindow::SetPadding(const RectOffset& padding) {
    if (_layout) {
        _layout->SetPadding(padding);
    } else {
        // Kept so that Padding() reads back what was set; no layout group uses this record.
        _padding = padding;
    }
}

std::string ConsoleWindow::Caption() const {
    return _captionText ? _captionText->GetText() : std::string();
}

void ConsoleWindow::SetCaption(const std::string& caption) {
    if (_captionText) _captionText->SetText(caption);
    // The bar follows the caption on every call: "Stats" shows it, and a later "" hides it again.
    if (_captionRoot) _captionRoot->SetActive(!caption.empty());
}

bool ConsoleWindow::CaptionShown() const {
    return _captionRoot && _captionRoot->ActiveSelf();
}

// ---- CustomConsoleWindow ----

CustomConsoleWindow::CustomConsoleWindow() : _window(ConsoleWindow::Create()) {}

const std::vector<IConsoleWidget*>& CustomConsoleWindow::Widgets() const {
    // The result is a reference, so the empty case needs a member list that outlives the call.
    return _window ? _window->Widgets() : _none;
}

void CustomConsoleWindow::AddWidget(IConsoleWidget* widget) {
    if (_window) _window->AddWidget(widget);
}

wf::RectTransform* CustomConsoleWindow::RectTransform() const {
    return _window ? _window->RectTransform() : nullptr;
}

bool CustomConsoleWindow::Visible() const {
    return _window && _window->Visible();
}

void CustomConsoleWindow::SetVisible(bool visible) {
    if (_window) _window->SetVisible(visible);
}

// Without a window this is false, whereas a window without a canvas group is true.
bool CustomConsoleWindow::Interactable() const {
    return _window && _window->Interactable();
}

void CustomConsoleWindow::SetInteractable(bool interactable) {
    if (_window) _window->SetInteractable(interactable);
}

float CustomConsoleWindow::Spacing() const {
    return _window ? _window->Spacing() : 0;
}

void CustomConsoleWindow::SetSpacing(float value) {
    if (_window) _window->SetSpacing(value);
}

RectOffset& CustomConsoleWindow::Padding() {
    return _window ? _window->Padding() : _padding;
}

void CustomConsoleWindow::SetPadding(const RectOffset& padding) {
    if (_window) _window->SetPadding(padding);
}

std::string CustomConsoleWindow::Caption() const {
    return _window ? _window->Caption() : std::string();
}

void CustomConsoleWindow::SetCaption(const std::string& caption) {
    if (_window) _window->SetCaption(caption);
}

// ---- pages ----

ConsolePage* ConsolePage::Create(std::string title, bool scrollable) {
    ConsolePage* page = InternalResources::CreateFromResource<ConsolePage>(
        scrollable ? kScrollableTemplate : kTemplate, "ConsolePage");
    // Both templates carry the same component type, so the title is set the same way for either.
    page->SetTitle(std::move(title));
    return page;
}

namespace ConsolePageExtensions {

ConsolePage& AddPage(IDevConsoleDesigner& designer, std::string title, bool scrollable) {
    ConsolePage* page = ConsolePage::Create(std::move(title), scrollable);
    designer.AddPage(page);
    return *page;
}

}  // namespace ConsolePageExtensions

namespace ConsoleWindowExtensions {

ConsoleWindow& AddWindow(IConsolePage& page, const std::string& caption) {
    ConsoleWindow* window = ConsoleWindow::Create();
    // Captioned before it joins the page, so an empty caption has already hidden the bar by then.
    window->SetCaption(caption);
    page.AddWidget(window);
    return *window;
}

}  // namespace ConsoleWindowExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::ConsoleWindow, "ConsoleWindow");
WF_COMPONENT(wf::devconsole::ConsolePage, "ConsolePage");
