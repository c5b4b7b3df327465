/*
 * Binds to the factory on the same game object at enable time and lets its start and finish events
 * switch the listed objects; without a factory they simply stay hidden.
 */
#include "economy/farms/AnimationObjectsFactoryToggle.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::economy {

void AnimationObjectsFactoryToggle::OnEnable() {
    _factory.Reset(GetGameObject().GetComponent<BaseProcessingFactory>());
    Show(false);
    if (BaseProcessingFactory* factory = _factory.Get()) {
        _started = factory->OnStartProcess.Connect([this] { Show(true); });
        _finished = factory->OnFinishedProcess.Connect([this] { Show(false); });
    }
}

void AnimationObjectsFactoryToggle::OnDisable() {
    // Both connections are given up here and made anew by the next OnEnable.
    _started = {};
    _finished = {};
}

void AnimationObjectsFactoryToggle::Show(bool active) {
    // Empty references in the list are skipped.
    for (const Ref<GameObject>& object : _objectsToShow)
        if (object) object->SetActive(active);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::AnimationObjectsFactoryToggle, "AnimationObjectsFactoryToggle");
