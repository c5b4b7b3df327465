/*
 * Implements the console's rows, columns, titled property rows, spaces and splitters. Some are
 * scene components created from templates, while property rows, titles and splitters are plain
 * objects that KeepWithView ties to the transform of the view they wrap. The Add functions create
 * a widget, configure it if needed and only then pass it to the container. Spaces and splitters
 * share one sizing helper, and by default take their direction from the kind of container they are
 * added to.
 */
#include "devconsole/widgets/ConsoleLayouts.h"

#include "devconsole/shell/InternalResources.h"
#include "devconsole/widgets/ConsoleControls.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole {

// ---- rows and columns ----

HorizontalOrVerticalLayoutGroup& HorizontalOrVerticalLayout::EngineGroup() {
    // Resolved on first use: if no group is set, one is added to the content's object and
    // remembered, so all the properties below can rely on having one.
    if (!_layout) _layout.Reset(AddFallbackGroup(Content()->GetGameObject()));
    return *_layout;
}

const HorizontalOrVerticalLayoutGroup& HorizontalOrVerticalLayout::EngineGroup() const {
    // Const is cast away because the lookup may have to fill in the missing group; even a getter
    // can therefore add a component.
    return const_cast<HorizontalOrVerticalLayout*>(this)->EngineGroup();
}

float HorizontalOrVerticalLayout::Spacing() const {
    return EngineGroup().Spacing();
}
void HorizontalOrVerticalLayout::SetSpacing(float value) {
    EngineGroup().SetSpacing(value);
}
RectOffset& HorizontalOrVerticalLayout::Padding() {
    // Gives direct write access to the group's own padding. Changes made through this reference do
    // not pass through SetPadding.
    return const_cast<RectOffset&>(EngineGroup().Padding());
}
void HorizontalOrVerticalLayout::SetPadding(const RectOffset& padding) {
    EngineGroup().SetPadding(padding);
}
TextAnchor HorizontalOrVerticalLayout::Alignment() const {
    return EngineGroup().ChildAlignment();
}
void HorizontalOrVerticalLayout::SetAlignment(TextAnchor alignment) {
    EngineGroup().SetChildAlignment(alignment);
}
bool HorizontalOrVerticalLayout::ControlChildWidth() const {
    return EngineGroup().ChildControlWidth();
}
void HorizontalOrVerticalLayout::SetControlChildWidth(bool value) {
    EngineGroup().SetChildControlWidth(value);
}
bool HorizontalOrVerticalLayout::ControlChildHeight() const {
    return EngineGroup().ChildControlHeight();
}
void HorizontalOrVerticalLayout::SetControlChildHeight(bool value) {
    EngineGroup().SetChildControlHeight(value);
}
bool HorizontalOrVerticalLayout::ExpandChildWidth() const {
    return EngineGroup().ChildForceExpandWidth();
}
void HorizontalOrVerticalLayout::SetExpandChildWidth(bool value) {
    EngineGroup().SetChildForceExpandWidth(value);
}
bool HorizontalOrVerticalLayout::ExpandChildHeight() const {
    return EngineGroup().ChildForceExpandHeight();
}
void HorizontalOrVerticalLayout::SetExpandChildHeight(bool value) {
    EngineGroup().SetChildForceExpandHeight(value);
}

ConsoleHorizontalLayout* ConsoleHorizontalLayout::Create() {
    return InternalResources::CreateFromResource<ConsoleHorizontalLayout>(kTemplate,
                                                                          "ConsoleHorizontalLayout");
}

ConsoleVertictalLayout* ConsoleVertictalLayout::Create() {
    return InternalResources::CreateFromResource<ConsoleVertictalLayout>(kTemplate, "ConsoleVertictalLayout");
}

// ---- property rows ----

ConsolePropertyTitle::ConsolePropertyTitle(const std::string& title) : _view(ConsoleText::Create()) {
    _view->SetText(title);
    // Each title asks for the same widths whatever its text, and the flexible width of -1 leaves
    // it without a stretch value of its own.
    _view->SetMinWidth(MinWidth);
    _view->SetPreferredWidth(DefaultWidth);
    _view->SetFlexibleWidth(-1);
    _view->SetTextAlignment(TextAnchor::UpperLeft);
}

wf::RectTransform* ConsolePropertyTitle::RectTransform() const {
    // After construction the view is checked on each use, so a title without one reports no
    // transform and ignores changes.
    return _view ? _view->RectTransform() : nullptr;
}
bool ConsolePropertyTitle::Visible() const {
    return _view && _view->Visible();
}
void ConsolePropertyTitle::SetVisible(bool visible) {
    if (_view) _view->SetVisible(visible);
}
bool ConsolePropertyTitle::Enabled() const {
    return _view && _view->Enabled();
}
void ConsolePropertyTitle::SetEnabled(bool enabled) {
    if (_view) _view->SetEnabled(enabled);
}

ConsolePropertyLayout::ConsolePropertyLayout(const std::string& title)
    : _container(ConsoleHorizontalLayout::Create()) {
    // The title goes straight into the inner container, not through AddWidget, so it is not
    // counted among the row's widgets that decide its enabled state.
    _title = &ConsolePropertyTitleExtensions::AddPropertyTitle(*_container, title);
    // Checked on every frame update of the container, as a widget's interactability can change
    // without the row being told.
    _frameUpdate = _container->FrameUpdate.Connect([this] { CheckTitle(); });
}

ConsolePropertyLayout& ConsolePropertyLayout::Create(const std::string& title) {
    auto row = std::make_shared<ConsolePropertyLayout>(title);
    // The transform is fetched first because row is empty once it has been moved into
    // KeepWithView.
    wf::RectTransform* rect = row->RectTransform();
    return KeepWithView(std::move(row), rect);
}

void ConsolePropertyLayout::AddWidget(IConsoleWidget* widget) {
    // A null widget is ignored. Others are recorded and passed to the inner container; the lists
    // hold plain pointers and own nothing.
    if (!widget) return;
    _widgets.push_back(widget);
    _container->AddWidget(widget);
    if (auto* interactable = dynamic_cast<IConsoleInteractableWidget*>(widget)) {
        // The second list is created with the first interactable widget, so a row holding only
        // texts never allocates it.
        if (!_interactableWidgets)
            _interactableWidgets = std::make_unique<std::vector<IConsoleInteractableWidget*>>();
        _interactableWidgets->push_back(interactable);
    }
}

void ConsolePropertyLayout::CheckTitle() {
    // A row of texts only keeps its title as it is.
    if (!_interactableWidgets || _interactableWidgets->empty()) return;
    // The title is enabled while at least one widget is interactable: with two fields, switching
    // one off changes nothing, and switching off both disables the title.
    bool any = false;
    for (const IConsoleInteractableWidget* widget : *_interactableWidgets) {
        if (widget->Interactable()) {
            any = true;
            break;
        }
    }
    _title->SetEnabled(any);
}

wf::RectTransform* ConsolePropertyLayout::RectTransform() const {
    return _container ? _container->RectTransform() : nullptr;
}
bool ConsolePropertyLayout::Visible() const {
    return _container && _container->Visible();
}
void ConsolePropertyLayout::SetVisible(bool visible) {
    if (_container) _container->SetVisible(visible);
}
bool ConsolePropertyLayout::Interactable() const {
    return _container && _container->Interactable();
}
void ConsolePropertyLayout::SetInteractable(bool interactable) {
    // Acts on the inner container only; the title follows at the next CheckTitle.
    if (_container) _container->SetInteractable(interactable);
}

// ---- spaces ----

ConsoleSpace* ConsoleSpace::Create() {
    return InternalResources::CreateFromResource<ConsoleSpace>(kTemplate, "ConsoleSpace");
}

void ConsoleSpace::SetOrientation(LayoutOrientation orientation) {
    // An unchanged orientation skips the refresh.
    if (orientation == _orientation) return;
    _orientation = orientation;
    Refresh();
}

void ConsoleSpace::SetSpace(float space) {
    // A negative space stands for the default. It is replaced before the comparison, so passing -1
    // to a space already at the default does nothing.
    if (space < 0) space = DefaultSpace;
    if (space == _space) return;
    _space = space;
    Refresh();
}

// Sets both values in one refresh. Unlike the setters it refreshes even if nothing differs, so a
// new space gets its layout sizes when the arguments equal its initial values.
void ConsoleSpace::Setup(LayoutOrientation orientation, float space) {
    _orientation = orientation;
    _space = space < 0 ? DefaultSpace : space;
    Refresh();
}

namespace {

// A strip's layout values: its thickness across the strip, stretching along it.
void SizeStrip(LayoutElement& element, LayoutOrientation orientation, float thickness) {
    // Each case writes all four values, so nothing from the previous orientation survives a
    // switch.
    switch (orientation) {
        case LayoutOrientation::Horizontal:
            // With a thickness of 8 the strip prefers a height of 8, leaves its preferred width
            // unset with -1, and takes spare width through the flexible 1.
            element.SetPreferredWidth(-1);
            element.SetPreferredHeight(thickness);
            element.SetFlexibleWidth(1);
            element.SetFlexibleHeight(-1);
            break;
        case LayoutOrientation::Vertical:
            // The same with the axes exchanged: 8 wide, and stretching in height.
            element.SetPreferredWidth(thickness);
            element.SetPreferredHeight(-1);
            element.SetFlexibleWidth(-1);
            element.SetFlexibleHeight(1);
            break;
    }
}

LayoutElement& ElementOf(Ref<LayoutElement>& element, Component& owner) {
    // Uses the remembered element, then one already on the object, and adds a new one only if both
    // are missing. Adding without looking could put a second LayoutElement on the object.
    if (!element) {
        LayoutElement* found = owner.GetComponent<LayoutElement>();
        element.Reset(found ? found : owner.GetGameObject().AddComponent<LayoutElement>());
    }
    return *element;
}

}  // namespace

void ConsoleSpace::Refresh() {
    SizeStrip(ElementOf(_layoutElement, *this), _orientation, _space);
}

ConsoleFlexibleSpace* ConsoleFlexibleSpace::Create() {
    return InternalResources::CreateFromResource<ConsoleFlexibleSpace>(kTemplate, "ConsoleFlexibleSpace");
}

// ---- splitters ----

SplitterView* SplitterView::Create() {
    return InternalResources::CreateFromResource<SplitterView>(kTemplate, "SplitterView");
}

void SplitterView::Awake() {
    // Takes the line's thickness from the template's preferred height. It has to be read before a
    // change to vertical, which sets that height to -1; a negative height means unset and leaves
    // _lineWidth as it was.
    const float height = ElementOf(_layoutElement, *this).PreferredHeight();
    if (height >= 0) _lineWidth = height;
}

void SplitterView::SetOrientation(LayoutOrientation orientation) {
    // If the orientation already matches, the element's existing sizes are left untouched.
    if (orientation == _orientation) return;
    _orientation = orientation;
    SizeStrip(ElementOf(_layoutElement, *this), orientation, _lineWidth);
}

Splitter::Splitter(LayoutOrientation orientation) : _view(SplitterView::Create()) {
    // The view is used unchecked here, so creating it must have succeeded; the methods below do
    // check it.
    _view->SetOrientation(orientation);
}

wf::RectTransform* Splitter::RectTransform() const {
    return _view ? _view->RectTransform() : nullptr;
}
bool Splitter::Visible() const {
    return _view && _view->Visible();
}
void Splitter::SetVisible(bool visible) {
    if (_view) _view->SetVisible(visible);
}

LayoutOrientation OrientationIn(const IConsoleContainerWidget& container) {
    // Across a horizontal layout the strip has to stand upright, so a space of 10 there becomes 10
    // wide. Any container that is not itself a ConsoleHorizontalLayout gets a horizontal strip, so
    // the same space is 10 high.
    return dynamic_cast<const ConsoleHorizontalLayout*>(&container) ? LayoutOrientation::Vertical
                                                                    : LayoutOrientation::Horizontal;
}

// ---- Add operations ----

namespace ConsoleHorizontalLayoutExtensions {
ConsoleHorizontalLayout& AddHorizontalLayout(IConsoleContainerWidget& container) {
    ConsoleHorizontalLayout* layout = ConsoleHorizontalLayout::Create();
    container.AddWidget(layout);
    return *layout;
}
}  // namespace ConsoleHorizontalLayoutExtensions

namespace ConsoleVertictalLayoutExtensions {
ConsoleVertictalLayout& AddVerticalLayout(IConsoleContainerWidget& container) {
    ConsoleVertictalLayout* layout = ConsoleVertictalLayout::Create();
    container.AddWidget(layout);
    return *layout;
}
}  // namespace ConsoleVertictalLayoutExtensions

namespace ConsolePropertyLayoutExtensions {
ConsolePropertyLayout& AddPropertyLayout(IConsoleContainerWidget& container, const std::string& title) {
    // Create has already tied the row to its view, so only the adding remains.
    ConsolePropertyLayout& row = ConsolePropertyLayout::Create(title);
    container.AddWidget(&row);
    return row;
}
}  // namespace ConsolePropertyLayoutExtensions

namespace ConsolePropertyTitleExtensions {
ConsolePropertyTitle& AddPropertyTitle(IConsoleContainerWidget& container, const std::string& title) {
    auto made = std::make_shared<ConsolePropertyTitle>(title);
    wf::RectTransform* rect = made->RectTransform();
    // The object is handed over for keeping before the container receives its address; the local
    // pointer no longer holds it after the move.
    ConsolePropertyTitle& kept = KeepWithView(std::move(made), rect);
    container.AddWidget(&kept);
    return kept;
}
}  // namespace ConsolePropertyTitleExtensions

namespace ConsoleSpaceExtensions {
ConsoleSpace& AddSpace(IConsoleContainerWidget& container, float space) {
    ConsoleSpace* made = ConsoleSpace::Create();
    // Configured before it is added, so the container receives it with its final sizes. A negative
    // space selects the default.
    made->Setup(OrientationIn(container), space);
    container.AddWidget(made);
    return *made;
}
}  // namespace ConsoleSpaceExtensions

namespace ConsoleFlexibleSpaceExtensions {
ConsoleFlexibleSpace& AddFlexibleSpace(IConsoleContainerWidget& container) {
    // No setup follows: this function gives it neither orientation nor size, so what it has comes
    // from its template and class.
    ConsoleFlexibleSpace* made = ConsoleFlexibleSpace::Create();
    container.AddWidget(made);
    return *made;
}
}  // namespace ConsoleFlexibleSpaceExtensions

namespace SplitterExtensions {
// The orientation is that of the line itself, so Horizontal draws a line running across and
// separates widgets stacked above each other.
Splitter& AddSplitter(IConsoleContainerWidget& container, LayoutOrientation orientation) {
    auto made = std::make_shared<Splitter>(orientation);
    wf::RectTransform* rect = made->RectTransform();
    Splitter& kept = KeepWithView(std::move(made), rect);
    container.AddWidget(&kept);
    return kept;
}
Splitter& AddSplitter(IConsoleContainerWidget& container) {
    // Picks the line that separates neighbours: upright in a horizontal layout, lying flat
    // elsewhere. Use the overload with an orientation to override this.
    return AddSplitter(container, OrientationIn(container));
}
Splitter& AddHorizontalSplitter(IConsoleContainerWidget& container) {
    return AddSplitter(container, LayoutOrientation::Horizontal);
}
Splitter& AddVerticalSplitter(IConsoleContainerWidget& container) {
    return AddSplitter(container, LayoutOrientation::Vertical);
}
}  // namespace SplitterExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::ConsoleHorizontalLayout, "ConsoleHorizontalLayout");
WF_COMPONENT(wf::devconsole::ConsoleVertictalLayout, "ConsoleVertictalLayout");
WF_COMPONENT(wf::devconsole::ConsoleSpace, "ConsoleSpace");
WF_COMPONENT(wf::devconsole::ConsoleFlexibleSpace, "ConsoleFlexibleSpace");
WF_COMPONENT(wf::devconsole::SplitterView, "SplitterView");
