#include "app/core/TargetFrameRateUtils.h"

#include <algorithm>
#include <cmath>

#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/AppHostLayer.h"
#include "app/host/ServiceErrors.h"
#include "engine/system/Application.h"

namespace wf::app {

namespace TargetFrameRateUtils {

int GetMaxSupportedFrameRate() {
    // The engine reports one refresh rate, the display's highest.
    const int highest = static_cast<int>(std::lround(Application::RefreshRate()));
    return std::max(60, highest);
}

int GetTargetFrameRate(TargetFrameRateMode mode) {
    switch (mode) {
        case TargetFrameRateMode::LimitedTo60Hz:
            return 60;
        case TargetFrameRateMode::LimitedTo90Hz:
            return std::min(90, GetMaxSupportedFrameRate());
        case TargetFrameRateMode::LimitedByScreen:
            return GetMaxSupportedFrameRate();
    }
    throw NotImplementedException("mode");
}

void SetTargetFrameRate(int frameRate) {
    Application::SetTargetFrameRate(frameRate);
}

void SetTargetFrameRate(TargetFrameRateMode mode) {
    SetTargetFrameRate(GetTargetFrameRate(mode));
}

}  // namespace TargetFrameRateUtils

namespace TargetFrameRateExtensions {

IAppHostBuilder& SetTargetFrameRate(IAppHostBuilder& builder, int frameRate) {
    return AddRunAction(
        builder, AppHostLayer::CommonServices,
        [frameRate](IAppHost&) { TargetFrameRateUtils::SetTargetFrameRate(frameRate); }, kActionDisplayName);
}

IAppHostBuilder& SetTargetFrameRate(IAppHostBuilder& builder, TargetFrameRateMode mode) {
    return AddRunAction(
        builder, AppHostLayer::CommonServices,
        [mode](IAppHost&) { TargetFrameRateUtils::SetTargetFrameRate(mode); }, kActionDisplayName);
}

IAppHostBuilder& SetTargetFrameRate(IAppHostBuilder& builder, std::function<int()> action) {
    if (!action) throw ArgumentNullException("action");
    return AddRunAction(
        builder, AppHostLayer::CommonServices,
        [action = std::move(action)](IAppHost&) { TargetFrameRateUtils::SetTargetFrameRate(action()); },
        kActionDisplayName);
}

IAppHostBuilder& SetTargetFrameRate(IAppHostBuilder& builder, std::function<TargetFrameRateMode()> action) {
    if (!action) throw ArgumentNullException("action");
    return AddRunAction(
        builder, AppHostLayer::CommonServices,
        [action = std::move(action)](IAppHost&) { TargetFrameRateUtils::SetTargetFrameRate(action()); },
        kActionDisplayName);
}

}  // namespace TargetFrameRateExtensions

}  // namespace wf::app
