#pragma once
// A designer's curve: keyframes (time, value, in and out slopes) joined by cubic Hermite segments.
// Outside its keys the curve holds the first or last value (clamped).

#include <vector>

#include "engine/serialization/Describe.h"

namespace wf {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key

    Keyframe() = default;
    Keyframe(float time_, float value_) : time(time_), value(value_) {}
    Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;

    WF_SERIALIZABLE(Keyframe, WF_FIELD(time), WF_FIELD(value), WF_MEMBER("inSlope", inTangent),
                    WF_MEMBER("outSlope", outTangent))
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A smooth step from (timeStart, valueStart) to (timeEnd, valueEnd): flat at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A flat line at value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at time: 0 without keys, the key's value with one, the first or last value outside.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    std::size_t Length() const { return _keys.size(); }
    // Adds a key and returns its index, or -1 when a key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    void RemoveKey(std::size_t index);
    void SetKeys(std::vector<Keyframe> keys);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    void Sort();

    std::vector<Keyframe> _keys;

    WF_SERIALIZABLE(AnimationCurve, WF_MEMBER("m_Curve", _keys))
};

}  // namespace wf
