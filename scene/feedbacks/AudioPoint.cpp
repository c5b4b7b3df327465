/*
 * Takes an audio point from the factory, places it, and retires it once the summed frame time
 * reaches its limit.
 */
#include "scene/feedbacks/AudioPoint.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::scene {

AudioPoint* AudioPoint::Create(const Vector3& position) {
    AudioPointFactory* factory = AudioPointFactory::Instance();
    if (!factory) {
        Debug::LogError("No AudioPointFactory in the scene");
        return nullptr;
    }
    AudioPoint* point = factory->Create(nullptr);
    point->GetTransform().SetPosition(position);
    return point;
}

void AudioPoint::Update() {
    _timer += Time::DeltaTime();
    // OnEnable zeroes _timer, so a reused point again gets its full time: 3 seconds by default.
    if (_timer >= _timeAlive) Destroy();
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::AudioPoint, "AudioPoint");

WF_COMPONENT(wf::scene::AudioPointFactory, "AudioPointFactory");
