/*
 * Keeps the rendering quality options in variables of this file, one set for the whole process,
 * and a getter returns the value last set, just as it was given.
 */
#include "engine/render/QualitySettings.h"

namespace wf {
namespace {
// These start values are repeated in Reset, so a new default has to be entered in both places.
ShadowResolution g_shadowResolution = ShadowResolution::High;
ShadowQuality g_shadowQuality = ShadowQuality::All;
int g_antiAliasing = 0;
int g_vSyncCount = 1;
}  // namespace

ShadowResolution QualitySettings::GetShadowResolution() {
    return g_shadowResolution;
}

void QualitySettings::SetShadowResolution(ShadowResolution resolution) {
    g_shadowResolution = resolution;
}

ShadowQuality QualitySettings::GetShadowQuality() {
    return g_shadowQuality;
}

void QualitySettings::SetShadowQuality(ShadowQuality quality) {
    g_shadowQuality = quality;
}

int QualitySettings::AntiAliasing() {
    return g_antiAliasing;
}

void QualitySettings::SetAntiAliasing(int samples) {
    g_antiAliasing = samples;
}

int QualitySettings::VSyncCount() {
    return g_vSyncCount;
}

void QualitySettings::SetVSyncCount(int count) {
    g_vSyncCount = count;
}

// The values outlive a single test, so one that changes them has to call this to leave the
// defaults behind.
void QualitySettings::Reset() {
    g_shadowResolution = ShadowResolution::High;
    g_shadowQuality = ShadowQuality::All;
    g_antiAliasing = 0;
    g_vSyncCount = 1;
}

}  // namespace wf
