/*
 * Follows one fog component at a time and logs its progress as whole steps of cleared percent.
 * Watch first settles which fog it holds, then waits for that fog to start, tells its opening
 * state once and sets the baseline that later frames are compared with. Clear drops the fog and
 * the baseline together, so the next fog begins afresh.
 */
#include "tools/wrenfall/FogWatch.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "session/fog/FogOfWar.h"

namespace wf::tools {

namespace {

// The share in whole percent, and in the steps of five the play tells.
int Percent(float share) {
    return int(std::floor(share * 100.0f));
}
// Integer division drops the remainder: 47 / 5 * 5 gives 45, and 4 gives 0.
int Step(int percent) {
    return percent / 5 * 5;
}

}  // namespace

void FogWatch::Clear() {
    _fog.Reset(nullptr);
    _told = false;
    _lastPercent = 0;
}

void FogWatch::Watch(const FrameObjects& appeared) {
    _fogs.See(appeared);
    session::FogOfWar* fog = _fog.Get();
    if (!fog) {
        if (_told) Clear();
        fog = _fogs.Now();
        if (!fog) return;
        _fog.Reset(fog);
    }
    if (!_told) {
        if (!fog->WasStarted()) return;
        _told = true;
        const int percent = Percent(fog->ClearedShare());
        // The baseline is the rounded step, not the exact share: a fog opening at 47% logs 47 but
        // stores 45, so its next line comes at 50.
        _lastPercent = Step(percent);
        const Scene* scene = fog->GetGameObject().GetScene();
        const std::string where = scene ? scene->Name() : std::string("the level");
        const std::string size = std::to_string(fog->Mask().Width());
        if (fog->LoadedFromFile())
            Debug::Log("Fog: covers '" + where + "' (" + size + " px mask) with " + std::to_string(percent) +
                       "% already cleared by earlier walks");
        else
            Debug::Log("Fog: covers '" + where + "' (" + size + " px mask), nothing cleared yet");
        return;
    }
    if (!fog->GetGameObject().ActiveInHierarchy() || !fog->HasMask()) {
        Debug::Log("Fog: gone");
        Clear();
        _fog.Reset(nullptr);
        return;
    }
    const int step = Step(Percent(fog->ClearedShare()));
    if (step > _lastPercent) {
        _lastPercent = step;
        Debug::Log("Fog: " + std::to_string(step) + "% cleared around the hero's path");
    }
}

}  // namespace wf::tools
