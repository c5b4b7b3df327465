/*
 * Turns a vibration type into a call to the platform's vibration manager by way of a preset table.
 * The constructor fills the table and nothing in this class changes it afterwards.
 * PlayVibrationImpl asks PresetFor for the entry and either passes its three values on or logs an
 * error.
 */
#include "services/haptics/NimboVibrationsService_Android.h"

#include "engine/core/Format.h"
#include "engine/system/Log.h"
#include "platform/vibration/VibrationManager.h"

namespace wf::services {

// The flag is true where the second number is 40 or less and false from 50 up, so a changed
// strength may need its flag changed too. VibrationType::None has no entry.
NimboVibrationsService_Android::NimboVibrationsService_Android()
    : _presets{
          {VibrationType::Pop, {15, 10, true}},
          {VibrationType::Peek, {15, 10, true}},
          {VibrationType::NotificationError, {15, 20, true}},
          {VibrationType::NotificationSuccess, {15, 20, true}},
          {VibrationType::NotificationWarning, {15, 20, true}},
          {VibrationType::ImpactSoft, {15, 40, true}},
          {VibrationType::ImpactLight, {10, 40, true}},
          {VibrationType::ImpactMedium, {15, 100, false}},
          {VibrationType::ImpactHeavy, {35, 200, false}},
          {VibrationType::Selection, {10, 20, true}},
          {VibrationType::Failed, {150, 70, false}},
          {VibrationType::Cancel, {50, 70, false}},
          {VibrationType::TryAgain, {150, 50, false}},
          {VibrationType::Standard, {150, 50, false}},
          {VibrationType::Alert, {150, 50, false}},
      } {}

std::optional<AndroidVibrationPreset> NimboVibrationsService_Android::PresetFor(
    VibrationType vibrationType) const {
    auto it = _presets.find(vibrationType);
    if (it == _presets.end()) return std::nullopt;
    return it->second;
}

void NimboVibrationsService_Android::PlayVibrationImpl(VibrationType vibrationType) {
    std::optional<AndroidVibrationPreset> preset = PresetFor(vibrationType);
    // IsVibrationAvailable answers true for every type, so a type without a preset can get this
    // far. It is logged by name and nothing plays.
    if (!preset) {
        Debug::LogError(Format(NotImplementedError, ToString(vibrationType)));
        return;
    }
    // The plug-in class's static method (a headless recorder here).
    platform::VibrationManager::playVibration(preset->Duration, preset->Amplitude, preset->IsLowAmplitude);
}

}  // namespace wf::services
