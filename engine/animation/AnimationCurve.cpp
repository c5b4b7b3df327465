/*
 * Builds, edits and evaluates keyframe curves. The constructor, SetKeys and AddKey keep the keys
 * in time order, which the binary search in Evaluate depends on. Outside the keys Evaluate returns
 * an end value; between them it passes the two neighbouring keys to the Hermite segment.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace wf {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Cubic Hermite between two keys; an infinite slope makes the segment a step that holds the first value.
float Segment(const Keyframe& a, const Keyframe& b, float time) {
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Slopes are per unit of time but s runs from 0 to 1, hence the scaling by span. For
    // EaseInOut(0, 0, 2, 10) at 0.5, s is 0.25, both slopes are 0 and the end value weighs
    // 0.15625, giving 1.5625.
    float m0 = a.outTangent * span, m1 = b.inTangent * span;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope; a single key holding the start value remains.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, 0), Keyframe(timeEnd, valueEnd, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // Keys read from a document may come unsorted.
    if (!std::is_sorted(_keys.begin(), _keys.end(), ByTime)) return AnimationCurve(_keys).Evaluate(time);
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Finds the first key later than time, so a time exactly on a key uses the segment starting
    // there. The two checks above guarantee a key on either side.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return Segment(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(Keyframe key) {
    for (const auto& k : _keys)
        if (k.time == key.time) return -1;
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key, ByTime);
    auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(std::size_t index) {
    // An index past the end is ignored.
    if (index < _keys.size()) _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(index));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    Sort();
}

void AnimationCurve::Sort() {
    // Stable, so keys sharing a time keep the order they were given in.
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

}  // namespace wf
