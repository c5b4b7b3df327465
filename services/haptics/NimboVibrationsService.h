#pragma once
// The vibrations module's platform module for haptics: turns each feedback kind into a device vibration
// and plays it while enabled. The platform variants say which vibrations exist and how one is played.

#include "app/core/ServiceSingleton.h"
#include "services/haptics/IHapticServiceModule.h"
#include "services/haptics/VibrationType.h"

namespace wf::services {

class NimboVibrationsService : public app::ServiceSingleton<NimboVibrationsService>,
                               public IHapticServiceModule {
public:
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool enabled) override { _isEnabled = enabled; }
    // Plays the vibration of the kind (see VibrationFor) when enabled.
    void DoFeedback(HapticFeedbackType feedbackType) override;
    virtual bool IsAnyVibrationAvailable() const = 0;
    virtual bool IsVibrationAvailable(VibrationType vibrationType) const = 0;
    // Started by the vibrations module's run action; nothing to do by default.
    virtual void Run() {}

    // Plays a vibration type directly when it is not None and the module is enabled.
    void PlayVibration(VibrationType vibrationType);

    // The vibration that renders a feedback kind; kinds without one of their own play as ImpactLight.
    static VibrationType VibrationFor(HapticFeedbackType feedbackType);

protected:
    virtual void PlayVibrationImpl(VibrationType vibrationType) = 0;

private:
    bool _isEnabled = true;
};

}  // namespace wf::services
