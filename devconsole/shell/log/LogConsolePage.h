#pragma once
// The log page: the engine's log as coloured lines with their time and the first useful line of their
// stack trace, filtered by errors, warnings and information, with a details panel and a copy function.
// Records arrive through the current LogRecordsCache (capture starts with the host), pumped onto the page
// every frame by a routine on the console's view, so they arrive while the console is closed. Two overlay
// counters flash the number of errors and warnings as they come.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devconsole/shell/ConsoleParts.h"
#include "devconsole/shell/ConsoleWidgets.h"
#include "devconsole/shell/IDevConsole.h"
#include "devconsole/shell/log/LogRecord.h"
#include "devconsole/shell/log/LogRecordsCache.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Describe.h"

namespace wf::devconsole {

class NestedScrollRect;

// One line of the page.
class LogRecordView : public Component, public IPointerClickHandler {
public:
    // Builds the line: colour tag, "[time] ", the truncated message, a line feed, the grey top method.
    void SetRecord(const LogRecord& record);
    const LogRecord& Record() const { return _record; }
    const std::string& Text() const { return _text; }
    // The picture the line shows and its colour: InternalResources' error icon for errors, asserts and
    // exceptions, its warning icon for warnings, its info icon otherwise.
    const std::string& Icon() const { return _icon; }
    Color IconColor() const { return _iconColor; }

    void OnPointerClick(PointerEventData& eventData) override;
    Event<LogRecordView&> Click;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    LogRecord _record;
    std::string _text;
    std::string _icon;
    Color _iconColor;
};

// The panel that shows one record whole; Copy puts all of it (untruncated) on the copy buffer.
class LogRecordDetailsView : public Component, public IPointerClickHandler {
public:
    // A click anywhere on the panel hides it.
    void OnPointerClick(PointerEventData& eventData) override;
    void Show(const LogRecord& record);
    void Hide();
    void Copy() const;
    bool Shown() const { return GetGameObject().ActiveSelf(); }
    const std::string& TypeText() const { return _type; }
    const std::string& MessageText() const { return _message; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    LogRecord _record;
    std::string _type;
    std::string _time;
    std::string _message;
    std::string _stackTrace;
};

// One count on the overlay: shown expanded for 1 s of real time, then slid out to the left over
// ShowDuration; the indicator stays until the page is cleared.
class OverlayCounter : public Component {
public:
    static constexpr float ShowDuration = 0.5f;

    void Init();
    void Clear();
    void Show(int value);
    const std::string& CounterText() const { return _text; }
    bool IndicatorShown() const { return _indicator; }
    bool ContentShown() const { return _content; }
    // Where the content is: the expanded place while it shows, slid left by its own width when not.
    Vector2 ContentPosition() const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    static Routine ShowRoutine(Ref<OverlayCounter> self);
    Vector2 CollapsedPosition() const;
    void PlaceContent(Vector2 position);

    Ref<wf::RectTransform> _contentRect;
    std::string _text;
    bool _indicator = false;
    bool _content = false;
    Vector2 _expanded;
    Vector2 _position;
    RoutineHandle _routine;

    WF_SERIALIZABLE(OverlayCounter, WF_FIELD(_contentRect))
};

class LogOverlay : public Component, public IConsoleOverlayWidget {
public:
    wf::RectTransform* RectTransform() const override { return GetComponent<wf::RectTransform>(); }
    bool Visible() const override { return GetGameObject().ActiveSelf(); }
    void SetVisible(bool visible) override { GetGameObject().SetActive(visible); }
    OverlayCounter* ErrorsCounter() const { return _errorsCounter.Get(); }
    OverlayCounter* WarningsCounter() const { return _warningsCounter.Get(); }
    // Makes the two counters when the template gives none.
    void EnsureCounters();

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<OverlayCounter> _errorsCounter;
    Ref<OverlayCounter> _warningsCounter;

    WF_SERIALIZABLE(LogOverlay, WF_FIELD(_errorsCounter), WF_FIELD(_warningsCounter))
};

class LogConsolePage : public Component, public IConsolePage {
public:
    static constexpr const char* kTemplate = "Pages/LogPage";
    static constexpr const char* kOverlayTemplate = "Log/LogOverlay";
    static constexpr const char* kRecordTemplate = "Log/LogRecordView";
    static constexpr const char* kOverlayVisibleKey = "LogOverlay.Visible";
    static constexpr int ErrorRecordMask = 19;  // Error, Assert and Exception
    static constexpr int WarningRecordMask = 4;
    static constexpr int InfoRecordMask = 8;
    static constexpr int Capacity = 256;  // record views on the page, records pumped per frame

    enum class AutoscrollMode { Enabled = 0, DisabledByButton = 1, DisabledByScroll = 2 };

    ~LogConsolePage() override;

    // IConsolePage
    std::string Title() const override { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }
    const std::vector<IConsoleWidget*>& Widgets() const override { return _widgets; }
    void AddWidget(IConsoleWidget* widget) override;
    wf::RectTransform* RectTransform() const override { return GetComponent<wf::RectTransform>(); }
    bool Visible() const override { return GetGameObject().ActiveSelf(); }
    void SetVisible(bool visible) override { GetGameObject().SetActive(visible); }
    bool Interactable() const override { return _interactable; }
    void SetInteractable(bool interactable) override { _interactable = interactable; }

    // Filters: a record shows when its type's bit is in the filter.
    int RecordsFilter() const { return _filter; }
    bool IsRecordFilterEnabled(int mask) const { return (_filter & mask) != 0; }
    bool ShowErrors() const { return IsRecordFilterEnabled(ErrorRecordMask); }
    bool ShowWarnings() const { return IsRecordFilterEnabled(WarningRecordMask); }
    bool ShowInfo() const { return IsRecordFilterEnabled(InfoRecordMask); }
    LogConsolePage& SetShowErrors(bool show);
    LogConsolePage& SetShowWarnings(bool show);
    LogConsolePage& SetShowInfo(bool show);
    LogConsolePage& SetOverlayVisibleByDefault(bool visible);
    bool OverlayVisible() const { return _overlayVisible; }
    void SetOverlayVisible(bool visible, bool keep);

    AutoscrollMode Autoscroll() const { return _autoscroll; }
    void SetAutoscroll(AutoscrollMode mode);
    // Empties the cache, the counts and the lines; the bottom texts read "0" and the counters are cleared.
    void Clear();

    // Set-up once every page exists (an initialize action of the console).
    void Init(IDevConsoleDesigner& designer);
    // Takes up to Capacity records from the current cache onto the page.
    void PumpRecords();
    void AddRecord(const LogRecord& record);

    int ErrorsCount() const { return _errors; }
    int WarningsCount() const { return _warnings; }
    int InfoCount() const { return _info; }
    // The record views, oldest first, and the texts of those that show.
    std::vector<LogRecordView*> RecordViews() const;
    std::vector<std::string> ShownLines() const;

    ToolbarToggleButton* ErrorsButton() const { return _errorsButton.Get(); }
    ToolbarToggleButton* WarningsButton() const { return _warningsButton.Get(); }
    ToolbarToggleButton* InfoButton() const { return _infoButton.Get(); }
    ToolbarToggleButton* ClearButton() const { return _clearButton.Get(); }
    ToolbarToggleButton* AutoscrollButton() const { return _autoscrollButton.Get(); }
    ToolbarToggleButton* ToolbarToggle() const { return _toolbarToggle.Get(); }
    LogRecordDetailsView* Details() const { return _details.Get(); }
    LogOverlay* Overlay() const { return _overlay.Get(); }
    NestedScrollRect* Scroll() const { return _scroll.Get(); }
    wf::RectTransform* Content() const { return _content.Get(); }

    // The scroll's notifications: a press on the records, a move of its normalised position.
    void OnPotentialDrag();
    void OnScrollPositionChanged(Vector2 normalizedPosition);
    void ScrollToEnd();
    // Tells OnScrollPositionChanged when the records' normalised position moved (the pump asks every frame).
    void WatchScrollPosition();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static Routine Pump(Ref<LogConsolePage> self);
    ToolbarToggleButton& EnsureButton(Ref<ToolbarToggleButton>& button, const char* name, const char* text);
    void ChangeFilter(int mask, bool show);
    void ApplyFilter();
    void Count(LogType type);
    wf::Transform& ContentRoot();

    std::string _title = "Log";
    bool _interactable = true;
    std::vector<IConsoleWidget*> _widgets;
    Ref<wf::RectTransform> _content;
    Ref<NestedScrollRect> _scroll;
    Ref<DimensionsChangeHandler> _contentDimensions;
    Ref<LogRecordDetailsView> _details;
    Ref<ToolbarToggleButton> _errorsButton;
    Ref<ToolbarToggleButton> _warningsButton;
    Ref<ToolbarToggleButton> _infoButton;
    Ref<ToolbarToggleButton> _clearButton;
    Ref<ToolbarToggleButton> _autoscrollButton;
    Ref<ToolbarToggleButton> _toolbarToggle;
    // The picture of its toolbar toggle (set in the template).
    std::shared_ptr<Sprite> _toolbarIcon;
    Ref<LogOverlay> _overlay;
    bool _initialized = false;
    bool _overlayVisible = true;
    int _filter = ErrorRecordMask;
    int _errors = 0;
    int _warnings = 0;
    int _info = 0;
    AutoscrollMode _autoscroll = AutoscrollMode::Enabled;
    std::shared_ptr<LogRecordsCache> _cache;
    // The record view's template, read at the first record.
    std::optional<Template> _recordTemplate;
    bool _recordTemplateLoaded = false;
    Vector2 _scrollPosition;
    bool _scrollPositionKnown = false;
    std::vector<EventConnection> _connections;
    // One per record view; a clear lets go of them with the views.
    std::vector<EventConnection> _recordClicks;

    WF_SERIALIZABLE(LogConsolePage, WF_FIELD(_toolbarIcon), WF_FIELD(_title), WF_FIELD(_content),
                    WF_FIELD(_scroll), WF_FIELD(_contentDimensions), WF_FIELD(_details),
                    WF_FIELD(_errorsButton), WF_FIELD(_warningsButton), WF_FIELD(_infoButton),
                    WF_FIELD(_clearButton), WF_FIELD(_autoscrollButton))
};

namespace LogConsolePageExtensions {
// Makes the log page, adds it and schedules its Init as an initialize action.
LogConsolePage& AddLogPage(IDevConsoleDesigner& designer);
}  // namespace LogConsolePageExtensions

}  // namespace wf::devconsole
