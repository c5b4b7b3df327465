#pragma once
// Vibrations on Android: each vibration type has a preset, played through the plug-in class
// "com.custom.tools.VibrationManager" (playVibration(duration ms, amplitude, low amplitude)).

#include <map>
#include <optional>

#include "services/haptics/AndroidVibrationPreset.h"
#include "services/haptics/NimboVibrationsService.h"

namespace wf::services {

class NimboVibrationsService_Android : public NimboVibrationsService {
public:
    // "{0}" is the vibration type's name.
    static constexpr const char* NotImplementedError =
        "Internal error. Vibration type '{0}' is not implemented.";

    NimboVibrationsService_Android();

    bool IsAnyVibrationAvailable() const override { return true; }
    bool IsVibrationAvailable(VibrationType) const override { return true; }

    // The preset of a type, nullopt for a type without one.
    std::optional<AndroidVibrationPreset> PresetFor(VibrationType vibrationType) const;

protected:
    void PlayVibrationImpl(VibrationType vibrationType) override;

private:
    std::map<VibrationType, AndroidVibrationPreset> _presets;
};

}  // namespace wf::services
