#include "engine/render/QualitySettings.h"

namespace wf {
namespace {
ShadowResolution g_shadowResolution = ShadowResolution::High;
}  // namespace

ShadowResolution QualitySettings::GetShadowResolution() {
    return g_shadowResolution;
}

void QualitySettings::SetShadowResolution(ShadowResolution resolution) {
    g_shadowResolution = resolution;
}

void QualitySettings::Reset() {
    g_shadowResolution = ShadowResolution::High;
}

}  // namespace wf
