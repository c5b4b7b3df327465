#pragma once
// The frame-rate meter: a small movable box on the console's overlay showing the rate over the last
// measurement and a smoothed mean (a quarter of the way to each new measurement), shown over the game
// while the console is closed. Its "FPS" toolbar toggle shows or hides it; visibility and position are
// saved. Pressing it highlights its background.

#include <memory>
#include <string>

#include "devconsole/shell/ConsoleParts.h"
#include "devconsole/shell/ConsoleWidgets.h"
#include "devconsole/shell/IDevConsole.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"

namespace wf::devconsole {

class FpsMeterOverlay : public Component,
                        public IConsoleOverlayWidget,
                        public IPointerDownHandler,
                        public IPointerUpHandler {
public:
    static constexpr const char* kTemplate = "FpsMeter/FpsMeterOverlay";
    static constexpr const char* kVisibleKey = "FpsMeter.OverlayVisible";
    static constexpr const char* kPositionKey = "FpsMeter.Position";
    static constexpr float kHighlightAlpha = 0.7f;
    static constexpr float kMeanDelay = 2;  // seconds of real time before the mean shows

    wf::RectTransform* RectTransform() const override { return GetComponent<wf::RectTransform>(); }
    bool Visible() const override { return _visible; }
    void SetVisible(bool visible) override { SetVisible(visible, false); }
    void SetVisible(bool visible, bool keep);

    FpsMeterOverlay& SetOverlayVisibleByDefault(bool visible);
    FpsMeterOverlay& SetDefaultPosition(Vector2 position, Vector2 anchor);
    FpsMeterOverlay& SetDefaultPosition(Vector2 position) {
        return SetDefaultPosition(position, {0.5f, 0.5f});
    }
    void SetPosition(Vector2 position, Vector2 anchor, bool keep);
    void SetPosition(Vector2 position, bool keep) { SetPosition(position, {0.5f, 0.5f}, keep); }
    Vector2 Position() const;
    Vector2 DefaultPosition() const { return _position; }
    Vector2 DefaultAnchor() const { return _anchor; }

    void HighlightBackground(float duration) { _fadeTime = duration; }
    void ResetMesurement();

    // Set-up once every page exists (an initialize action of the console).
    void Init(IDevConsoleDesigner& designer);

    float PeakFps() const { return _peakFps; }
    float MeanFps() const { return _meanFps; }
    bool MeanAvailable() const { return _meanAvailable; }
    // The two numbers as they show: one decimal, the mean "-" until it is available.
    const std::string& PeakText() const { return _peakText; }
    const std::string& MeanText() const { return _meanText; }
    float BackgroundAlpha() const { return _alpha; }
    // Frames counted in the measurement under way (0 right after one ended).
    int MeasuredFrames() const { return _frames; }
    UiMovableObject* Movable() const { return _movable.Get(); }
    ToolbarToggleButton* ToolbarToggle() const { return _toolbarToggle.Get(); }
    Text* PeakFpsView() const { return _peakFpsView.Get(); }
    Text* MeanFpsView() const { return _meanFpsView.Get(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    static Routine WaitForMean(Ref<FpsMeterOverlay> self);
    void Refresh();
    UiMovableObject& EnsureMovable();

    Ref<UiMovableObject> _movable;
    float _measurementInterval = 0.5f;
    Ref<ToolbarToggleButton> _toolbarToggle;
    // The picture of its toolbar toggle (set in the template).
    std::shared_ptr<Sprite> _toolbarIcon;
    // The texts that show the two numbers (set in the template).
    Ref<Text> _peakFpsView;
    Ref<Text> _meanFpsView;
    bool _initialized = false;
    bool _visible = true;
    Vector2 _position{150, 100};
    Vector2 _anchor{0, 0};
    float _normalAlpha = 0.4f;
    float _alpha = 0.4f;
    float _fadeTime = 0;
    int _frames = 0;
    float _time = 0;
    double _lastTimestamp = 0;
    float _peakFps = 0;
    float _meanFps = 0;
    bool _meanAvailable = false;
    std::string _peakText;
    std::string _meanText;
    RoutineHandle _meanRoutine;
    EventConnection _toggleChanged;
    EventConnection _dragEnded;

    WF_SERIALIZABLE(FpsMeterOverlay, WF_FIELD(_toolbarIcon), WF_FIELD(_peakFpsView), WF_FIELD(_meanFpsView),
                    WF_FIELD(_movable), WF_FIELD(_measurementInterval), WF_FIELD(_normalAlpha))
};

namespace FpsMeterOverlayExtensions {
// Makes the meter, puts it on the overlay and schedules its Init as an initialize action.
FpsMeterOverlay& AddFpsMeterOverlay(IDevConsoleDesigner& designer);
}  // namespace FpsMeterOverlayExtensions

}  // namespace wf::devconsole
