/*
 * Reduces the running application to one platform bit and tests sets against it.
 */
#include "app/core/Platforms.h"

#include "engine/system/Application.h"

namespace wf::app::PlatformsExtensions {

Platforms CurrentPlatform() {
    if (Application::IsEditor()) return Platforms::Editor;
    if (Application::Platform() == RuntimePlatform::IPhonePlayer) return Platforms::Ios;
    // Every other player lands here, LinuxPlayer included.
    return Platforms::Android;
}

bool IsEnabled(Platforms platforms) {
    return (platforms & CurrentPlatform()) != Platforms::None;
}

}  // namespace wf::app::PlatformsExtensions
