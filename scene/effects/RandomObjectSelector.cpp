/*
 * Shows one object of a list and hides the others, with the choice given by the caller or drawn at
 * random. Null entries are skipped but keep their position, so the indices of the others do not
 * shift.
 */
#include "scene/effects/RandomObjectSelector.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::scene {

void RandomObjectSelector::SetIndex(int index) {
    _index = index;
    for (std::size_t i = 0; i < _objects.size(); ++i)
        if (GameObject* object = _objects[i].Get()) object->SetActive(static_cast<int>(i) == index);
}

void RandomObjectSelector::Initialize() {
    // Without this, a draw from an empty list would still overwrite the stored index.
    if (_objects.empty()) return;
    SetIndex(Random::Range(0, static_cast<int>(_objects.size())));
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::RandomObjectSelector, "RandomObjectSelector");
