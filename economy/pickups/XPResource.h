#pragma once
// The experience pick-up: a glowing XP pick-up that pays the hero its value in experience when its
// flight to the collector ends.

#include <cstdint>

#include "engine/core/MathTypes.h"
#include "scene/resources/FakeResource.h"

namespace wf::economy {

class XPResource : public scene::FakeResource {
public:
    static constexpr scene::ResourceBehaviourType kFlags =
        scene::ResourceBehaviourType::DontDestroy | scene::ResourceBehaviourType::DontWaste;

    // An XP pick-up from the FakeResourceFactory at the position (DontDestroy and DontWaste, no placement)
    // carrying the value; none, with an error logged, without a factory, an XP template, or when the XP
    // template is not an experience pick-up.
    static XPResource* Create(std::int32_t value, Vector3 position);

    void Initialize(std::int32_t value) { _value = value; }
    std::int32_t Value() const { return _value; }

protected:
    void OnCollected(Transform* target) override;

private:
    std::int32_t _value = 0;

public:
    WF_SERIALIZABLE_DERIVED(XPResource, scene::FakeResource, WF_FIELD(_value))
};

}  // namespace wf::economy
