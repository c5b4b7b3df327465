/*
 * Shows captured log records as a scrolling list, with filters, running counts, a details panel
 * and two overlay counters. Awake builds or completes the page's widgets and connects the buttons;
 * Init later adds the overlay, takes a reference on the record cache and starts the pump. Each
 * frame the pump moves waiting records from the cache into rows, which updates the counts and may
 * scroll to the end, and then checks whether the scroll position has changed. Rows stay children
 * of the content object, oldest first, and are reused once Capacity is reached.
 */
#include "devconsole/shell/log/LogConsolePage.h"

#include <algorithm>
#include <cmath>

#include "devconsole/shell/ConsoleStateData.h"
#include "devconsole/shell/DevConsole.h"
#include "devconsole/shell/DevConsoleDesigner.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/shell/NestedScrollRect.h"
#include "devconsole/shell/log/LogUtils.h"
#include "devconsole/shell/view/ConsoleView.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole {

namespace {

// Asserts and exceptions count as errors, so the three types share one icon, one button count and
// one overlay counter.
bool IsError(LogType type) {
    return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

std::string LongTime(const DateTime& time) {
    return time.ToString("T");
}

}  // namespace

// ---- a record line ----

void LogRecordView::SetRecord(const LogRecord& record) {
    // The whole record is kept beside the shortened text, so a click can pass on the full message
    // and stack trace.
    _record = record;
    const std::string_view tag = LogUtils::GetRichTextColorTag(record.LogType);
    std::string text;
    text.reserve(512);
    text += tag;
    text += "[";
    text += LongTime(record.Time);
    text += "] ";
    text += LogUtils::TruncateMessageIfRequired(record.Message);
    // Puts the method name on a line of its own. A message that already ends in a line break gets
    // no second one, so "Loaded" and "Loaded\n" look the same.
    if (text.empty() || text.back() != '\n') text += '\n';
    // An empty tag means that no colour was opened, so there is nothing to close.
    if (!tag.empty()) text += "</color>";
    text += "<color=#999999>";
    text += LogUtils::GetTopMethod(record.StackTrace);
    text += "</color>";
    _text = std::move(text);
    const InternalResourcesAsset& resources = InternalResources::Instance();
    if (IsError(record.LogType)) {
        _icon = resources.ErrorIcon;
        _iconColor = resources.ErrorIconColor;
    } else if (record.LogType == LogType::Warning) {
        _icon = resources.WarningIcon;
        _iconColor = resources.WarningIconColor;
    } else {
        _icon = resources.InfoIcon;
        _iconColor = resources.InfoIconColor;
    }
}

void LogRecordView::OnPointerClick(PointerEventData& eventData) {
    eventData.Use();
    Click.Invoke(*this);
}

// ---- the details panel ----

void LogRecordDetailsView::Show(const LogRecord& record) {
    _record = record;
    const std::string_view tag = LogUtils::GetRichTextColorTag(record.LogType);
    const std::string name = LogUtils::GetRecordTypeName(record.LogType);
    _type = tag.empty() ? name : std::string(tag) + name + "</color>";
    _time = LongTime(record.Time);
    // Only the shown texts are shortened; Copy takes the full ones from the kept record.
    _message = LogUtils::TruncateMessageIfRequired(record.Message);
    _stackTrace = LogUtils::TruncateMessageIfRequired(record.StackTrace);
    // Activated last, when all the texts belong to the new record.
    GetGameObject().SetActive(true);
}

void LogRecordDetailsView::OnPointerClick(PointerEventData& eventData) {
    eventData.Use();
    Hide();
}

void LogRecordDetailsView::Hide() {
    GetGameObject().SetActive(false);
}

void LogRecordDetailsView::Copy() const {
    std::string text = "Type: " + LogUtils::GetRecordTypeName(_record.LogType) + "\n";
    text += "Time: " + LongTime(_record.Time) + "\n";
    text += "\n";
    text += "Message:\n" + _record.Message + "\n";
    text += "\n";
    text += "Stack Trace:\n" + _record.StackTrace + "\n";
    ConsoleUtils::SetClipboard(std::move(text));
}

// ---- the overlay counters ----

void OverlayCounter::Init() {
    // Reads the expanded place from the layout. This has to come before Clear, which moves the
    // content to its collapsed place and uses _expanded to find it.
    _expanded = _contentRect ? _contentRect->AnchoredPosition() : Vector2{};
    Clear();
}

Vector2 OverlayCounter::ContentPosition() const {
    return _contentRect ? _contentRect->AnchoredPosition() : _position;
}

Vector2 OverlayCounter::CollapsedPosition() const {
    const float width = _contentRect ? _contentRect->Size().x : 0;
    // Moves the content left by its own width and keeps its height: a width of 120 and an expanded
    // place of (0, 20) give (-120, 20).
    return {-width, _expanded.y};
}

void OverlayCounter::PlaceContent(Vector2 position) {
    // Also remembered here, so ContentPosition has an answer when there is no content rectangle.
    _position = position;
    if (_contentRect) _contentRect->SetAnchoredPosition(position);
}

void OverlayCounter::Clear() {
    // Stopped first, as a slide still under way would go on moving the content after the reset.
    StopRoutine(_routine);
    _routine = {};
    _text.clear();
    PlaceContent(CollapsedPosition());
    _indicator = false;
    _content = false;
}

void OverlayCounter::Show(int value) {
    // A new value cancels the running hold or slide and starts again from the expanded place, so
    // during a burst of records the counter stays open until one second after the last.
    StopRoutine(_routine);
    _routine = {};
    // An inactive counter starts no routine and keeps its earlier text and place. Counts made
    // meanwhile aren't lost, since the page passes the running total each time.
    if (!GetGameObject().ActiveInHierarchy()) return;
    _indicator = value > 0;
    _content = true;
    _text = std::to_string(value);
    PlaceContent(_expanded);
    _routine = StartRoutine(ShowRoutine(Ref<OverlayCounter>(this)));
}

Routine OverlayCounter::ShowRoutine(Ref<OverlayCounter> self) {
    co_await WaitForSecondsRealtime{1};
    // The counter may have been destroyed during the wait, so the reference is checked here and
    // again before each frame of the slide.
    if (!self) co_return;
    const Vector2 expanded = self->_expanded;
    const Vector2 collapsed = self->CollapsedPosition();
    float elapsed = 0;
    while (self) {
        elapsed += Time::UnscaledDeltaTime();
        // Fast at first, then slow: halfway through ShowDuration k is 1 - 2^-5, about 0.97, and at
        // the end it is 1 - 2^-10, about 0.999.
        const float k = std::clamp(1 - std::pow(2.0f, -10 * elapsed / ShowDuration), 0.0f, 1.0f);
        // The exponential ease never quite arrives: it ends once the slide's time is up.
        if (k >= 1 || elapsed >= ShowDuration) {
            self->PlaceContent(collapsed);
            // Only the content goes away; the indicator stays as it is until the next Show or
            // Clear.
            self->_content = false;
            co_return;
        }
        self->PlaceContent(expanded + (collapsed - expanded) * k);
        co_await NextFrame{};
    }
}

void LogOverlay::EnsureCounters() {
    auto make = [this](Ref<OverlayCounter>& counter, const char* name) {
        // A counter that is already set is kept, and only a missing one is made. Init uses both
        // counters without a check, so it calls this first.
        if (counter) return;
        GameObject* object = GameObject::Create(name, &GetTransform());
        object->AddComponent<wf::RectTransform>();
        counter.Reset(object->AddComponent<OverlayCounter>());
    };
    make(_errorsCounter, "ErrorsCounter");
    make(_warningsCounter, "WarningsCounter");
}

// ---- the page ----

LogConsolePage::~LogConsolePage() = default;

ToolbarToggleButton& LogConsolePage::EnsureButton(Ref<ToolbarToggleButton>& button, const char* name,
                                                  const char* text) {
    if (!button) {
        GameObject* object = GameObject::Create(name, &GetTransform());
        object->AddComponent<wf::RectTransform>();
        button.Reset(object->AddComponent<ToolbarToggleButton>());
    }
    // A text that is already set wins over the default one.
    if (button->TopText().empty()) button->SetTopText(text);
    return *button;
}

wf::Transform& LogConsolePage::ContentRoot() {
    if (!_content) {
        GameObject* object = GameObject::Create("Content", &GetTransform());
        _content.Reset(object->AddComponent<wf::RectTransform>());
    }
    return _content->GetTransform();
}

void LogConsolePage::Awake() {
    // Makes sure that the content object exists before any row or widget is put under it.
    ContentRoot();
    if (!_details) {
        GameObject* object = GameObject::Create("Details", &GetTransform());
        object->AddComponent<wf::RectTransform>();
        _details.Reset(object->AddComponent<LogRecordDetailsView>());
    }
    _details->Hide();
    // The buttons get their starting values before the handlers below are connected, so setting
    // them here can't change the filter or clear the log.
    EnsureButton(_errorsButton, "ErrorsButton", "Errors").SetValue(ShowErrors());
    EnsureButton(_warningsButton, "WarningsButton", "Warnings").SetValue(ShowWarnings());
    EnsureButton(_infoButton, "InfoButton", "Info").SetValue(ShowInfo());
    EnsureButton(_clearButton, "ClearButton", "Clear").SetValue(false);
    EnsureButton(_autoscrollButton, "AutoscrollButton", "Autoscroll")
        .SetValue(_autoscroll == AutoscrollMode::Enabled);
    for (ToolbarToggleButton* button : {_errorsButton.Get(), _warningsButton.Get(), _infoButton.Get()})
        button->SetBottomText("0");

    Ref<LogConsolePage> self(this);
    // Makes one handler for each mask. The handlers hold a checked reference, so a button that
    // outlives the page does nothing.
    auto filter = [self](int mask) {
        return [self, mask](ToolbarToggleButton& button) {
            if (self) self->ChangeFilter(mask, button.Value());
        };
    };
    _connections.push_back(_errorsButton->ValueChanged.Connect(filter(ErrorRecordMask)));
    _connections.push_back(_warningsButton->ValueChanged.Connect(filter(WarningRecordMask)));
    _connections.push_back(_infoButton->ValueChanged.Connect(filter(InfoRecordMask)));
    _connections.push_back(_clearButton->ValueChanged.Connect([self](ToolbarToggleButton& button) {
        // The clear button is a toggle used as a push button: it goes back to off at each change,
        // and the log is then emptied.
        button.SetValue(false);
        if (self) self->Clear();
    }));
    _connections.push_back(_autoscrollButton->ValueChanged.Connect([self](ToolbarToggleButton& button) {
        if (!self) return;
        // Switching off here gives DisabledByButton, which scrolling to the end doesn't undo,
        // unlike DisabledByScroll.
        self->_autoscroll = button.Value() ? AutoscrollMode::Enabled : AutoscrollMode::DisabledByButton;
        if (self->_autoscroll == AutoscrollMode::Enabled) self->ScrollToEnd();
    }));
    if (_contentDimensions) {
        // ScrollToEnd works from the size the content has when it is called, so it has to run
        // again when that size changes.
        _connections.push_back(_contentDimensions->Changed.Connect([self] {
            if (self && self->_autoscroll == AutoscrollMode::Enabled) self->ScrollToEnd();
        }));
    }
    if (_scroll) {
        _connections.push_back(_scroll->InitializePotentialDrag.Connect([self](PointerEventData&) {
            if (self) self->OnPotentialDrag();
        }));
    }
}

void LogConsolePage::OnDestroy() {
    _connections.clear();
    _recordClicks.clear();
    // Gives back the reference taken in Init. The pointer is empty if Init never ran or found no
    // cache.
    if (_cache) _cache->DecReference();
    _cache.reset();
}

void LogConsolePage::AddWidget(IConsoleWidget* widget) {
    if (!widget) return;
    _widgets.push_back(widget);
    // A widget without a rectangle is still listed but isn't placed under the content.
    if (wf::RectTransform* rect = widget->RectTransform())
        rect->GetGameObject().SetParent(&ContentRoot().GetGameObject(), false);
}

LogConsolePage& LogConsolePage::SetShowErrors(bool show) {
    ChangeFilter(ErrorRecordMask, show);
    return *this;
}

LogConsolePage& LogConsolePage::SetShowWarnings(bool show) {
    ChangeFilter(WarningRecordMask, show);
    return *this;
}

LogConsolePage& LogConsolePage::SetShowInfo(bool show) {
    ChangeFilter(InfoRecordMask, show);
    return *this;
}

LogConsolePage& LogConsolePage::SetOverlayVisibleByDefault(bool visible) {
    _overlayVisible = visible;
    return *this;
}

void LogConsolePage::ChangeFilter(int mask, bool show) {
    // Sets or clears just the mask's bits: hiding 0100 in a filter of 0101 leaves 0001.
    const int filter = show ? (_filter | mask) : (_filter & ~mask);
    // Also ends the circle between button and filter: if setting the button's value below raises
    // its change event, the call comes back here, finds nothing to change and stops. For this the
    // filter has to be stored before the button is set.
    if (filter == _filter) return;
    _filter = filter;
    ToolbarToggleButton* button = mask == ErrorRecordMask     ? _errorsButton.Get()
                                  : mask == WarningRecordMask ? _warningsButton.Get()
                                                              : _infoButton.Get();
    if (button) button->SetValue(show);
    if (_initialized) ApplyFilter();
}

void LogConsolePage::ApplyFilter() {
    // Rows are hidden, not removed, so switching a filter back on brings its earlier records back.
    // Each log type has its own bit: the type's number is the shift.
    for (LogRecordView* view : RecordViews())
        view->GetGameObject().SetActive(IsRecordFilterEnabled(1 << static_cast<int>(view->Record().LogType)));
}

void LogConsolePage::SetOverlayVisible(bool visible, bool keep) {
    _overlayVisible = visible;
    if (keep) ConsoleStateData::SetBool(kOverlayVisibleKey, visible);
    // Before Init there is no overlay or toggle to update; the stored value serves as the default
    // that Init falls back to.
    if (!_initialized) return;
    if (_overlay) _overlay->SetVisible(visible);
    if (_toolbarToggle) _toolbarToggle->SetValue(visible);
}

void LogConsolePage::SetAutoscroll(AutoscrollMode mode) {
    _autoscroll = mode;
    if (_autoscrollButton) _autoscrollButton->SetValue(mode == AutoscrollMode::Enabled);
}

void LogConsolePage::OnPotentialDrag() {
    // Switched off with its button, autoscroll stays off until the button switches it on.
    if (_autoscroll != AutoscrollMode::DisabledByButton) SetAutoscroll(AutoscrollMode::DisabledByScroll);
}

void LogConsolePage::OnScrollPositionChanged(Vector2 normalized) {
    if (_scroll && _scroll->IsDragging()) return;
    // Turns autoscroll back on once the user has scrolled back to the bottom, at most a tenth of
    // the way from the left edge. Only a stop caused by scrolling is undone.
    if (_autoscroll == AutoscrollMode::DisabledByScroll && normalized.y <= 0 && normalized.x <= 0.1f) {
        SetAutoscroll(AutoscrollMode::Enabled);
        ScrollToEnd();
    }
}

void LogConsolePage::ScrollToEnd() {
    if (!_scroll || !_content) return;
    // Ends any movement left from a drag, which would otherwise carry the content away from the
    // place set below.
    _scroll->StopMovement();
    const float contentHeight = _content->Size().y;
    wf::RectTransform* viewport = _scroll->Viewport();
    const float viewportHeight = viewport ? viewport->Size().y : 0;
    // With content 1000 high and a viewport of 300 the content moves to 700. Content that fits the
    // viewport stays where it is.
    if (contentHeight > viewportHeight) _content->SetAnchoredPosition({0, contentHeight - viewportHeight});
}

void LogConsolePage::Clear() {
    // The shared cache is cleared along with the rows, and the counts start again from 0.
    if (std::shared_ptr<LogRecordsCache> current = LogRecordsCache::Current()) current->Clear();
    _errors = _warnings = _info = 0;
    _recordClicks.clear();
    // RecordViews returns a separate list, so taking rows out of the content doesn't upset the
    // loop. Widgets that aren't record rows stay.
    for (LogRecordView* view : RecordViews()) {
        // Taken out at once, whenever the destruction itself happens, because AddRecord counts the
        // content's children against Capacity.
        view->GetGameObject().SetParent(nullptr, false);
        Object::Destroy(&view->GetGameObject());
    }
    for (ToolbarToggleButton* button : {_errorsButton.Get(), _warningsButton.Get(), _infoButton.Get()})
        if (button) button->SetBottomText("0");
    if (_overlay) {
        if (OverlayCounter* counter = _overlay->ErrorsCounter()) counter->Clear();
        if (OverlayCounter* counter = _overlay->WarningsCounter()) counter->Clear();
    }
}

// Joins the page to the console. It runs as an initialize action, after the page has been added to
// the designer.
void LogConsolePage::Init(IDevConsoleDesigner& designer) {
    // The overlay with its two counters.
    _overlay.Reset(InternalResources::CreateFromResource<LogOverlay>(kOverlayTemplate, "LogOverlay"));
    _overlay->EnsureCounters();
    _overlay->ErrorsCounter()->Init();
    _overlay->WarningsCounter()->Init();
    if (IConsoleOverlayDesigner* overlay = designer.Overlay()) overlay->AddWidget(_overlay.Get());

    // The toolbar's "Log" toggle shows and hides the overlay, and remembers it.
    _toolbarToggle.Reset(&ConsoleUtils::CreateToolbarToggleButton("Log", _toolbarIcon));
    Ref<LogConsolePage> self(this);
    _connections.push_back(_toolbarToggle->ValueChanged.Connect([self](ToolbarToggleButton& toggle) {
        if (self) self->SetOverlayVisible(toggle.Value(), true);
    }));
    if (IConsoleDashboardDesigner* dashboard = designer.Dashboard())
        dashboard->AddToolbarWidget(_toolbarToggle.Get());

    // Set before the next call, which otherwise only stores the value. That call doesn't save, so
    // a default isn't written as the user's choice.
    _initialized = true;
    SetOverlayVisible(ConsoleStateData::GetBool(kOverlayVisibleKey, _overlayVisible), false);

    // The page's own reference keeps capture running once the host lets go of its own.
    if (!_cache) {
        _cache = LogRecordsCache::Current();
        // Taken once even if Init runs again, because OnDestroy gives back a single reference.
        if (_cache) _cache->IncReference();
    }

    // The pump runs on the view, so records arrive while the console is closed; sideways drags of the
    // records go on to the dashboard, which pages.
    if (auto* own = dynamic_cast<DevConsoleDesigner*>(&designer)) {
        // Only the console's own designer gives access to the dashboard. Without this link the
        // records' scroll view looks for a scroll view among its parents.
        if (ConsoleView* view = own->Console().View()) {
            if (_scroll && view->Dashboard() && view->Dashboard()->Scroll())
                _scroll->SetLinkedComponents({view->Dashboard()->Scroll()});
        }
    }
    // A page made outside a console (no executor) pumps on itself.
    if (designer.RoutinesExecutor()) {
        ConsoleUtils::StartRoutine(designer, Pump(self));
    } else {
        StartRoutine(Pump(self));
    }
}

Routine LogConsolePage::Pump(Ref<LogConsolePage> self) {
    while (self) {
        // Records come first, so the scroll check sees the content after this frame's rows were
        // added. The loop ends by itself once the page is gone.
        self->PumpRecords();
        self->WatchScrollPosition();
        co_await NextFrame{};
    }
}

void LogConsolePage::WatchScrollPosition() {
    if (!_scroll || !_content) return;
    // The normalised position of the records: (0, 0) is the bottom-left corner of the content.
    const Vector2 position = _content->AnchoredPosition();
    const Vector2 content = _content->Size();
    wf::RectTransform* viewport = _scroll->Viewport();
    const Vector2 view = viewport ? viewport->Size() : Vector2{};
    // Vertically, content 1000 high in a view of 300 gives 1 at position 0 (the top) and 1 - 700 /
    // 700 = 0 at position 700 (the end). Content that fits gives 0 and so counts as being at the
    // end.
    const Vector2 normalized{content.x > view.x ? -position.x / (content.x - view.x) : 0,
                             content.y > view.y ? 1 - position.y / (content.y - view.y) : 0};
    // Changes of up to about 0.00001 count as standing still. The flag lets the first position
    // through whatever it is.
    if (_scrollPositionKnown && (normalized - _scrollPosition).SqrMagnitude() <= 1e-10f) return;
    _scrollPositionKnown = true;
    _scrollPosition = normalized;
    OnScrollPositionChanged(normalized);
}

void LogConsolePage::PumpRecords() {
    if (!_cache) return;
    LogRecord record;
    // Takes at most Capacity records in a frame and leaves the rest for the next. The limit is
    // tested before the dequeue, so no record is taken out and then dropped.
    for (int i = 0; i < Capacity && _cache->TryDequeue(record); ++i) AddRecord(record);
}

void LogConsolePage::AddRecord(const LogRecord& record) {
    Transform& content = ContentRoot();
    LogRecordView* view = nullptr;
    if (content.ChildCount() < static_cast<std::size_t>(Capacity)) {
        if (!_recordTemplateLoaded) {
            // Set before the result is known, so a template that can't be loaded is asked for once
            // and not again for each record.
            _recordTemplateLoaded = true;
            _recordTemplate = InternalResources::Load(kRecordTemplate);
        }
        GameObject* object = _recordTemplate ? Instantiate(*_recordTemplate, &content) : nullptr;
        view = object ? object->GetComponent<LogRecordView>() : nullptr;
        if (!view) {
            // Without the row component the copy is of no use, and left in place it would take up
            // one of the Capacity places.
            if (object) Object::DestroyImmediate(object);
            object = GameObject::Create("LogRecordView", &content);
            object->AddComponent<wf::RectTransform>();
            view = object->AddComponent<LogRecordView>();
        }
        Ref<LogConsolePage> self(this);
        // Connected once, when the row is made. A reused row keeps this connection, and because
        // the record is read at the click, the details show what the row holds at that time.
        _recordClicks.push_back(view->Click.Connect([self](LogRecordView& clicked) {
            if (self && self->_details) self->_details->Show(clicked.Record());
        }));
    } else {
        // The oldest line takes the new record and goes to the end.
        Transform* oldest = content.GetChild(0);
        view = oldest->GetGameObject().GetComponent<LogRecordView>();
        // Keeps the rows in order of arrival, so the first child is again the oldest when the next
        // record comes.
        oldest->SetAsLastSibling();
    }
    view->SetRecord(record);
    // Set both ways, since a reused row may have been hidden or shown for a record of another
    // type.
    view->GetGameObject().SetActive(IsRecordFilterEnabled(1 << static_cast<int>(record.LogType)));
    Count(record.LogType);
    // Comes last, when the row is in place and filled.
    if (_autoscroll == AutoscrollMode::Enabled) ScrollToEnd();
}

// Counts records since the last Clear, including those hidden by a filter or whose row has been
// reused, so a button may show more than Capacity. Plain log records have no overlay counter.
void LogConsolePage::Count(LogType type) {
    if (type == LogType::Warning) {
        ++_warnings;
        if (_warningsButton) _warningsButton->SetBottomText(std::to_string(_warnings));
        if (_overlay && _overlay->WarningsCounter()) _overlay->WarningsCounter()->Show(_warnings);
    } else if (type == LogType::Log) {
        ++_info;
        if (_infoButton) _infoButton->SetBottomText(std::to_string(_info));
    } else if (IsError(type)) {
        ++_errors;
        if (_errorsButton) _errorsButton->SetBottomText(std::to_string(_errors));
        if (_overlay && _overlay->ErrorsCounter()) _overlay->ErrorsCounter()->Show(_errors);
    }
}

std::vector<LogRecordView*> LogConsolePage::RecordViews() const {
    std::vector<LogRecordView*> views;
    if (!_content) return views;
    Transform& content = _content->GetTransform();
    // Goes from oldest to newest, takes hidden rows too and skips children that aren't record
    // rows.
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        if (auto* view = content.GetChild(i)->GetGameObject().GetComponent<LogRecordView>())
            views.push_back(view);
    return views;
}

std::vector<std::string> LogConsolePage::ShownLines() const {
    std::vector<std::string> lines;
    for (LogRecordView* view : RecordViews())
        if (view->GetGameObject().ActiveSelf()) lines.push_back(view->Text());
    return lines;
}

namespace LogConsolePageExtensions {

LogConsolePage& AddLogPage(IDevConsoleDesigner& designer) {
    LogConsolePage* page =
        InternalResources::CreateFromResource<LogConsolePage>(LogConsolePage::kTemplate, "LogConsolePage");
    designer.AddPage(page);
    Ref<LogConsolePage> ref(page);
    // Init waits for the console's initialize actions, so filters and defaults set on the returned
    // page before then are stored and take effect from the start. The reference covers a page
    // destroyed in between.
    designer.AddInitializeAction([ref](IDevConsoleDesigner& d) {
        if (ref) ref->Init(d);
    });
    return *page;
}

}  // namespace LogConsolePageExtensions

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::LogRecordView, "LogRecordView");
WF_COMPONENT(wf::devconsole::LogRecordDetailsView, "LogRecordDetailsView");
WF_COMPONENT(wf::devconsole::OverlayCounter, "OverlayCounter");
WF_COMPONENT(wf::devconsole::LogOverlay, "LogOverlay");
WF_COMPONENT(wf::devconsole::LogConsolePage, "LogConsolePage");
