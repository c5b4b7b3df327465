#pragma once
// The sample world's scene building blocks at work: a boat with a kinematic body sails through a dock's
// trigger volume, a buoy factory hands out, takes back and hands out again its pooled buoys, and a storage
// and two workers get the ids their saved state is kept under. Each step is logged with "Scene:".

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "scene/triggers/ITriggerTarget.h"

namespace wf::tools {

class SampleBoat : public Component, public virtual scene::ITriggerTarget {
public:
    Event<scene::ITriggerTarget&>& Disabled() override { return _disabled; }

protected:
    void OnDisable() override { _disabled.Invoke(*this); }

private:
    Event<scene::ITriggerTarget&> _disabled;
};

class SampleDock : public scene::BehaviourTrigger<SampleBoat> {
protected:
    void OnBeginInteraction(SampleBoat& boat) override;
    void OnEndInteraction(SampleBoat& boat) override;
};

class SampleBuoy : public scene::FactoryProduct {
public:
};

class SampleBuoyFactory : public scene::Factory<SampleBuoyFactory, SampleBuoy> {
public:
    static constexpr std::string_view kTypeName = "SampleBuoyFactory";
};

class SampleHarbour : public Component {
protected:
    void Start() override;

private:
    Routine Sail(Transform* boat);
};

}  // namespace wf::tools
