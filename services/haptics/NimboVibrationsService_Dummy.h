#pragma once
// Vibrations where the device has none: nothing is available and nothing plays.

#include "services/haptics/NimboVibrationsService.h"

namespace wf::services {

class NimboVibrationsService_Dummy : public NimboVibrationsService {
public:
    bool IsAnyVibrationAvailable() const override { return false; }
    bool IsVibrationAvailable(VibrationType) const override { return false; }

protected:
    void PlayVibrationImpl(VibrationType) override {}
};

}  // namespace wf::services
