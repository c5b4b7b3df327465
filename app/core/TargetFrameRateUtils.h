#pragma once
// The frame-rate policy: the target frame rate of a mode from the display's refresh rate, and the host
// run action that applies it at start-up.

#include <cstdint>
#include <functional>

#include "app/host/IAppHost.h"
#include "engine/serialization/Enum.h"

namespace wf::app {

enum class TargetFrameRateMode : std::int32_t { LimitedTo60Hz = 0, LimitedTo90Hz = 1, LimitedByScreen = 2 };
WF_ENUM_NAMES(TargetFrameRateMode, LimitedTo60Hz, LimitedTo90Hz, LimitedByScreen)

namespace TargetFrameRateUtils {

// The highest refresh rate the display supports (rounded to whole hertz), but at least 60.
int GetMaxSupportedFrameRate();
// LimitedTo60Hz: 60; LimitedTo90Hz: the smaller of 90 and the maximum supported rate; LimitedByScreen: the
// maximum supported rate; any other value: NotImplementedException("mode").
int GetTargetFrameRate(TargetFrameRateMode mode);
void SetTargetFrameRate(int frameRate);
void SetTargetFrameRate(TargetFrameRateMode mode);

}  // namespace TargetFrameRateUtils

// Each adds a run action on the CommonServices layer that sets the engine's target frame rate when the
// host runs; the function forms call their function then. A null function fails at once with
// ArgumentNullException("action").
namespace TargetFrameRateExtensions {

inline constexpr const char* kActionDisplayName = "TargetFrameRateExtensions.SetTargetFrameRate";

IAppHostBuilder& SetTargetFrameRate(IAppHostBuilder& builder, int frameRate);
IAppHostBuilder& SetTargetFrameRate(IAppHostBuilder& builder, TargetFrameRateMode mode);
IAppHostBuilder& SetTargetFrameRate(IAppHostBuilder& builder, std::function<int()> action);
IAppHostBuilder& SetTargetFrameRate(IAppHostBuilder& builder, std::function<TargetFrameRateMode()> action);

}  // namespace TargetFrameRateExtensions

}  // namespace wf::app
