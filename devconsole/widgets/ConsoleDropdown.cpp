/*
 * Sizes a dropdown's list template, puts the selection's caption back after the control has
 * started, and scrolls an opened list to the selected option. The view keeps the row limit and the
 * caption text; the autoscroll component combines that limit with the control's value and option
 * count to get a scrollbar position. The functions at the end build the int and string dropdowns,
 * either directly in a container or inside a titled row.
 */
#include "devconsole/widgets/ConsoleDropdown.h"

#include <algorithm>

#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole {

DropdownView* DropdownView::CreateView() {
    return InternalResources::CreateFromResource<DropdownView>(kTemplate, "DropdownView");
}

// The limit is stored even when there is no template to size, since the autoscroll reads it too.
// With a preferred height of 30, ten lines make the template 300 high.
void DropdownView::SetMaxLines(int lines) {
    if (lines == _maxLines) return;
    _maxLines = lines;
    if (!_dropdown || !_dropdown->Template()) return;
    const float row = _layoutElement ? _layoutElement->PreferredHeight() : 0;
    _dropdown->Template()->SetSizeWithCurrentAnchors(wf::RectTransform::Axis::Vertical, row * float(lines));
}

void DropdownView::Start() {
    _restorePending = true;
}

void DropdownView::Update() {
    if (!_restorePending) return;
    _restorePending = false;
    // The control shows its own option's text once it runs; the selection's caption goes back on top.
    if (_initialValueText && _dropdown && _dropdown->CaptionText())
        _dropdown->CaptionText()->SetText(*_initialValueText);
}

std::optional<float> AutoscrollPosition(int selected, int optionCount, int maxLines,
                                        Scrollbar::Direction direction) {
    if (optionCount < maxLines) return std::nullopt;
    // With 30 options, 10 lines and option 12 selected this is (12 - 5) / 20 = 0.35, which gives
    // 0.35 top to bottom and 0.65 otherwise.
    const float x = float(selected - maxLines / 2) / float(optionCount - maxLines);
    const float position = direction == Scrollbar::Direction::TopToBottom ? x : 1 - x;
    // Option 0 of that list gives -0.25 top to bottom, which is raised to 0.0001.
    return std::max(position, 0.0001f);
}

void DropdownViewAutoscroll::OnEnable() {
    if (_done) return;
    // Set before the lookups, so only the first enabling counts, even if it ends early for want of
    // a view or scrollbar.
    _done = true;
    DropdownView* view = _view ? _view.Get() : GetGameObject().GetComponentInParent<DropdownView>();
    Scrollbar* scrollbar =
        _scrollbar ? _scrollbar.Get() : GetGameObject().GetComponentInChildren<Scrollbar>();
    if (!view || !scrollbar) return;
    Dropdown* dropdown = view->Dropdown();
    if (!dropdown || !dropdown->IsActive() || !dropdown->IsInteractable()) return;
    if (auto position = AutoscrollPosition(dropdown->Value(), dropdown->OptionCount(), view->MaxLines(),
                                           scrollbar->GetDirection()))
        scrollbar->SetValue(*position);
}

namespace DropdownDetail {
// The property functions below add the dropdown to the container returned here, not to the one
// passed in.
IConsoleContainerWidget& Row(IConsoleContainerWidget& container, const std::string& title) {
    return ConsolePropertyLayoutExtensions::AddPropertyLayout(container, title);
}
}  // namespace DropdownDetail

namespace IntDropdownExtensions {
IntDropdown& AddIntDropdown(IConsoleContainerWidget& container) {
    return DropdownDetail::Add<IntDropdown>(container);
}
IntDropdown& AddIntDropdownProperty(IConsoleContainerWidget& container, const std::string& title) {
    return AddIntDropdown(DropdownDetail::Row(container, title));
}
}  // namespace IntDropdownExtensions

namespace StringDropdownExtensions {
StringDropdown& AddStringDropdown(IConsoleContainerWidget& container) {
    return DropdownDetail::Add<StringDropdown>(container);
}
StringDropdown& AddStringDropdownProperty(IConsoleContainerWidget& container, const std::string& title) {
    return AddStringDropdown(DropdownDetail::Row(container, title));
}
}  // namespace StringDropdownExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::DropdownView, "DropdownView");
WF_COMPONENT(wf::devconsole::DropdownViewAutoscroll, "DropdownViewAutoscroll");
