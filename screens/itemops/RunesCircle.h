#pragma once
// The sphere reborn's animation: a ring of runes lights up one rune after another, faster and faster,
// circling once per colour of its palette; then the ring blinks a few times (random colours, the last one
// the caller's) and fades out in that colour. The caller is told after the last blink, while the ring still
// fades. Every few runes a rune is a marker that keeps its own colour and ticks a selection haptic while
// lit. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"

namespace wf::screens {

class RunesCircleController : public Component {
public:
    // Starts a run that ends on the shift's colour and then calls `finished` once; a run in progress is
    // dropped (its callback never comes).
    void Action(int selectedSphereShift, std::function<void()> finished);
    // Cuts the run short: after the wait it is in, one final blink in the shift's colour, then the callback.
    void Skip();

    // The palette index a shift ends on: count - 2 * shift - 2, kept inside a palette too short for it.
    static int FinalColorIndex(int colorCount, int shift);

    bool IsCycling() const { return _isCycling; }
    bool IsRunning() const { return _main.IsRunning(); }
    int PaletteIndex() const { return _colorIndex; }
    int HighlightedRune() const { return _runeIndex; }
    // The steps the highlight has taken in this run.
    int Steps() const { return _steps; }
    const std::vector<Ref<Image>>& Runes() const { return _runes; }
    const std::vector<Color>& Colors() const { return _colors; }
    bool IsPlacement(int rune) const;
    // For a circle built in code; designers set the runes and the palette on the component.
    void SetRunes(const std::vector<Image*>& runes);
    void SetColors(std::vector<Color> colors) { _colors = std::move(colors); }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine MainRoutine(int shift, std::function<void()> finished);
    Routine BlinkRoutine(int shift);
    Routine FadeRoutine();
    void PaintRune(int rune, float alpha);
    Color PaletteColor() const;

    int _placementsEvery = 4;
    float _switchTime = 0.1f;
    float _speedUpTime = 0.01f;
    float _fade = 50.0f;
    float _lastFade = 55.0f;
    int _blinkCount = 3;
    float _blinkTime = 0.3f;
    std::vector<Color> _colors;
    std::vector<Ref<Image>> _runes;

    RoutineHandle _main;
    RoutineHandle _fadeRoutine;
    bool _isCycling = false;
    float _switchWaitTime = 0;
    int _blinks = 0;
    float _blinkWaitTime = 0;
    float _fadeTime = 0;
    int _runeIndex = 0;
    int _colorIndex = 0;
    int _steps = 0;

public:
    WF_SERIALIZABLE(RunesCircleController, WF_FIELD(_placementsEvery), WF_FIELD(_switchTime),
                    WF_FIELD(_speedUpTime), WF_FIELD(_fade), WF_FIELD(_lastFade), WF_FIELD(_blinkCount),
                    WF_FIELD(_blinkTime), WF_FIELD(_colors), WF_FIELD(_runes))
};

}  // namespace wf::screens
