#pragma once
// A pooled view that hops from one resource holder to another along an arc in half a second and goes
// back to its factory: it leaves 2 units above the sender's pose, peaks 2 units above the straight line
// at the middle and lands 1 unit above the receiver's pose. Both poses (the ones for Money, whatever
// the view shows) are read every frame, so moving holders are followed. T is the factory key.

#include <cmath>
#include <vector>

#include "economy/resources/IResourceHolder.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/helpers/Helpers.h"
#include "scene/resources/ResourceEnvironment.h"

namespace wf::economy {

template <class T>
class BaseResourceView : public scene::TypedFactoryProduct<T> {
public:
    static constexpr float kHopSpeed = 2.0f;  // the hop lasts 1 / kHopSpeed seconds

    void Initialize(IResourceHolder& sender, IResourceHolder& receiver) {
        if (scene::ResourceEnvironment::RemoveObjectStrokes()) {
            std::vector<Renderer*> renderers =
                this->gameObject()->template GetComponentsInChildren<Renderer>();
            scene::Helpers::RemoveRendererStrokes(renderers);
        }
        this->StartRoutine(MoveRoutine(HolderRef(sender), HolderRef(receiver)));
    }

protected:
    BaseResourceView() = default;

    virtual Routine MoveRoutine(HolderRef sender, HolderRef receiver) {
        Vector3 start = this->GetTransform().Position() + Vector3::up;
        Vector3 end = start;
        float t = 0.0f;
        while (true) {
            if (t >= 1.0f) {
                this->Destroy();
                co_return;
            }
            t += kHopSpeed * Time::DeltaTime();
            if (Transform* from = sender.Pose(settings::ResourceType::Money))
                start = from->Position() + Vector3::up;
            if (Transform* to = receiver.Pose(settings::ResourceType::Money)) end = to->Position();
            const float h = std::sin(Mathf::PI * t) + 1.0f;
            this->GetTransform().SetPosition(start + (end - start) * Mathf::Clamp01(t) + Vector3::up * h);
            co_await NextFrame{};
        }
    }

public:
    using Product = scene::TypedFactoryProduct<T>;
    WF_SERIALIZABLE_BASES(BaseResourceView, Product)
};

}  // namespace wf::economy
