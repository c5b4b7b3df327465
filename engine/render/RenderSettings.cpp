/*
 * Keeps the fog switch in one flag for the whole process, off until it is set.
 */
#include "engine/render/RenderSettings.h"

namespace wf {
namespace {

bool g_fog = false;

}  // namespace

bool RenderSettings::Fog() {
    return g_fog;
}

void RenderSettings::SetFog(bool enabled) {
    g_fog = enabled;
}

void RenderSettings::Reset() {
    g_fog = false;
}

}  // namespace wf
