#pragma once
// A renderer that leaves a fading ribbon behind its moving object (a swung weapon's streak). Headless,
// nothing is drawn: the trail keeps its points, its width and whether it emits. While it emits, each
// frame's position of its object joins the points (a point that has not moved adds none); a point lives
// for the trail's time, then leaves. Switching emission off keeps the points that are there; Clear
// removes them.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"
#include "engine/serialization/MathSerializers.h"

namespace wf {

class TrailRenderer : public Renderer {
public:
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool value) { _emitting = value; }
    // The ribbon's width in world units.
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float width) { _widthMultiplier = width; }
    // Seconds a point lives.
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }

    int PositionCount() const { return int(_points.size()); }
    std::vector<Vector3> Positions() const;
    // Adds a point at once (emitting or not).
    void AddPosition(const Vector3& position);
    void Clear() { _points.clear(); }

protected:
    bool WantsFrameCallbacks() const override { return true; }
    void Update() override;

private:
    struct Point {
        Vector3 position;
        double bornAt = 0;
    };
    void DropExpired(double now);

    bool _emitting = true;
    float _widthMultiplier = 1;
    float _time = 0.2f;
    std::vector<Point> _points;

public:
    WF_SERIALIZABLE_DERIVED(TrailRenderer, Renderer, WF_MEMBER("m_Emitting", _emitting),
                            WF_MEMBER("m_WidthMultiplier", _widthMultiplier), WF_MEMBER("m_Time", _time))
};

}  // namespace wf
