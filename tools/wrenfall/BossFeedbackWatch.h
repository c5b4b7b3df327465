#pragma once
// What a player hears and feels of a boss's attack: the sound its feedback plays as the wind-up starts and
// at the blow, and the phone's vibration that comes with a stone golem's blow. It only reads them.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class BossFeedbackWatch {
public:
    // Called once a frame while the level's hero exists with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchSounds();
    void WatchVibrations();

    struct Followed {
        Ref<Object> feedback;
        std::string boss;
    };
    std::vector<Followed> _followed;
    std::size_t _soundsSeen = 0;
    std::size_t _vibrationsSeen = 0;
    // A stone golem's blow vibrates the phone in the half second after its sound.
    double _vibratesUntil = -1;
    std::string _vibrating;
};

}  // namespace wf::tools
