#pragma once
// A processing factory's add-on that shows its objects (a working animal, moving parts) only while a
// cycle runs: hidden when enabled, shown at the start of each cycle, hidden again at its end.

#include <vector>

#include "economy/production/ProcessingFactories.h"
#include "engine/core/Event.h"

namespace wf::economy {

class AnimationObjectsFactoryToggle : public Component {
public:
    const std::vector<Ref<GameObject>>& ObjectsToShow() const { return _objectsToShow; }
    BaseProcessingFactory* Factory() const { return _factory.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Show(bool active);

    std::vector<Ref<GameObject>> _objectsToShow;
    Ref<BaseProcessingFactory> _factory;
    EventConnection _started;
    EventConnection _finished;

public:
    WF_SERIALIZABLE(AnimationObjectsFactoryToggle, WF_FIELD(_objectsToShow))
};

}  // namespace wf::economy
