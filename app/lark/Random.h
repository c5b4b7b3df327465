#pragma once
// Draws built on the engine's shared random source (wf::Random: floats with both ends included, integers
// with the upper end excluded): coin, dice, weighted and independent picks, random vectors and colours.
// Main thread only. Inside wf::lark the engine's source must be named wf::Random.

#include <span>

#include "engine/core/MathTypes.h"

namespace wf::lark::Random {

// A float in [0, 1].
float Range01();
// True when a [0, 1] draw is below 0.5.
bool FlipCoin();
// 0 to d - 1, and d only when the [0, 1] draw is exactly 1.
int ThrowDice(int d = 6);

// A weighted index: r drawn in [0, total]; the first index whose running sum reaches r (ties go to the
// lower index), the last index taking the rest; -1 for no weights.
int SelectFrom(std::span<const float> odds);
// The first index whose own [0, 1] draw falls below its probability, trials in order; -1 when none does.
int TrySelectFrom(std::span<const float> odds);

// Components drawn in [min, max], x first; with sameForAllAxes every component is the first draw.
wf::Vector2 Vector2(float min, float max, bool sameForAllAxes = false);
wf::Vector3 Vector3(float min, float max, bool sameForAllAxes = false);
// Each component drawn between the same components of from and to, x first.
wf::Vector2 Vector2(wf::Vector2 from, wf::Vector2 to);
wf::Vector3 Vector3(wf::Vector3 from, wf::Vector3 to);

// Red, green and blue from three [0, 1] draws in that order; alpha 1.
wf::Color Color();
// Red, green and blue each an integer draw in [0, 256) in that order; alpha 255.
wf::Color32 Color32();

}  // namespace wf::lark::Random
