#pragma once
// A button that offers one worker type for one worker house: a press, while the type has a vacancy and
// the house does not already employ it, has the house switch to a worker of that type. This is the
// worker choice's own step, for a level that places the offer in its HUD.

#include "creatures/settlement/Settlement.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"

namespace wf::creatures {

class SettlementWorkerButton : public Component {
public:
    using CollectorType = settings::AIResourceCollectorType;

    // True when the house switched workers.
    bool Choose();

    // For scenes set up in code; designers set the fields.
    void SetParts(SettlementWorkersHandler* house, CollectorType type, Button* button) {
        _house.Reset(house);
        _collectorType = type;
        _button.Reset(button);
    }

protected:
    void OnEnable() override;
    void OnDisable() override { _click = {}; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<SettlementWorkersHandler> _house;
    CollectorType _collectorType = CollectorType::WoodCollector;
    Ref<Button> _button;
    EventConnection _click;

public:
    WF_SERIALIZABLE(SettlementWorkerButton, WF_FIELD(_house), WF_FIELD(_collectorType, ser::EnumAsName()),
                    WF_FIELD(_button))
};

}  // namespace wf::creatures
