#pragma once
// The body a killed enemy leaves: taken from the death factory at the enemy's pose, it plays the death
// animation, lies still, sinks into the ground and goes back to its factory.

#include <functional>
#include <string_view>

#include "creatures/core/AIBaseDeath.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "scene/effects/RandomObjectSelector.h"
#include "settings/MissionTypes.h"

namespace wf::creatures {

class AIEnemyDeath : public session::AIBaseDeath<settings::AIEnemyType> {
    using Base = session::AIBaseDeath<settings::AIEnemyType>;

public:
    // One body of the type made and given back at once, so that its template is loaded before the first
    // death. Nothing without a death factory.
    static void PreLoad(settings::AIEnemyType type);
    // A body of the type at the pose (fast plays the death at high speed); callback once it is there.
    static void Create(settings::AIEnemyType type, int index, const Transform& pose, bool fast,
                       std::function<void(AIEnemyDeath&)> callback);

    // The skin index the body shows (the dead enemy's).
    int SkinIndex() const { return _skinIndex; }
    // Placed at the pose, the body shows the dead enemy's skin and plays its death sound.
    void Initialize(int index, const Transform& pose, bool fast);

    // For templates set up in code; designers set the fields.
    void SetParts(scene::RandomObjectSelector* skinSelector, AudioSource* audioSource) {
        _skinSelector.Reset(skinSelector);
        _audioSource.Reset(audioSource);
    }

private:
    Ref<scene::RandomObjectSelector> _skinSelector;
    Ref<AudioSource> _audioSource;
    int _skinIndex = 0;

public:
    WF_SERIALIZABLE_DERIVED(AIEnemyDeath, Base, WF_FIELD(_skinSelector), WF_FIELD(_audioSource))
};

}  // namespace wf::creatures
