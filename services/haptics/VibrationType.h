#pragma once
// The device vibrations the vibrations module can play.

#include <string>

namespace wf::services {

enum class VibrationType {
    None = 0,
    Standard = 1,
    Alert = 2,
    Peek = 10,
    Pop = 11,
    Cancel = 12,
    TryAgain = 13,
    Failed = 14,
    NotificationSuccess = 100,
    NotificationWarning = 101,
    NotificationError = 102,
    ImpactLight = 103,
    ImpactMedium = 104,
    ImpactHeavy = 105,
    Selection = 106,
    ImpactSoft = 107,
};

// The type's name ("ImpactLight"); the number for values outside the enumeration.
std::string ToString(VibrationType type);

}  // namespace wf::services
