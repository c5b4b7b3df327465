#pragma once
// Cloud save: whether it is used, how saves are packed, when uploads start and when the login is offered
// (section "_cloudSaveSettings" of GameSettings).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/serialization/Errors.h"
#include "engine/serialization/Serializer.h"

namespace wf::settings {

// The events that start a cloud-save upload; a set of flags.
enum class CloudSaveTriggers : std::int32_t {
    None = 0,
    PurchaseIap = 1,
    IncreaseIslandLevel = 4,
    IncreaseUserLevel = 8,
    Timer = 16,
};
WF_ENUM_NAMES(CloudSaveTriggers, None, PurchaseIap, IncreaseIslandLevel, IncreaseUserLevel, Timer)

constexpr CloudSaveTriggers operator|(CloudSaveTriggers a, CloudSaveTriggers b) {
    return CloudSaveTriggers(std::int32_t(a) | std::int32_t(b));
}
constexpr CloudSaveTriggers operator&(CloudSaveTriggers a, CloudSaveTriggers b) {
    return CloudSaveTriggers(std::int32_t(a) & std::int32_t(b));
}

// Reads a flag set by number or by names joined with commas ("PurchaseIap, Timer"), as flag sets are
// written by the designers' tools; writes the number.
struct CloudSaveTriggersConverter {
    static void Write(ser::Writer& writer, CloudSaveTriggers value) { ser::Write(writer, value); }
    static void Read(const ser::Reader& reader, CloudSaveTriggers& value) {
        if (reader.Kind() != ser::ValueKind::String) return ser::Read(reader, value);
        std::string_view text = reader.GetString();
        CloudSaveTriggers flags = CloudSaveTriggers::None;
        while (true) {
            std::size_t comma = text.find(',');
            std::string_view name = text.substr(0, comma);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
            auto flag = ser::EnumNames<CloudSaveTriggers>().Parse(name);
            if (!flag) throw ser::TypeError("unknown CloudSaveTriggers value '" + std::string(name) + "'");
            flags = flags | *flag;
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
        value = flags;
    }
};

class CloudSaveSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(CloudSaveSettings);

    bool IsEnabled() const { return _isEnabled; }
    bool CompressionEnabled() const { return _compressionEnabled; }
    // Offer the login after the first real-money purchase, FirstIAPLoginPopupDelay seconds later.
    bool ShowLoginAfterFirstIAP() const { return _showLoginAfterFirstIAP; }
    float FirstIAPLoginPopupDelay() const { return _firstIAPLoginPopupDelay; }
    // Cloud-save state changes the game-server connection.
    bool AffectNakamaConnection() const { return _affectNakamaConnection; }
    CloudSaveTriggers Triggers() const { return _triggers; }
    // When above 0, a sync treats times this many seconds earlier as current.
    int SyncDeltaSeconds() const { return _syncDeltaSeconds; }
    int IslandLevelStep() const { return _islandLevelStep; }
    int UserLevelStep() const { return _userLevelStep; }
    // Period of the automatic upload, in minutes.
    int Timer() const { return _timer; }
    int PurchaseIapDelaySeconds() const { return _purchaseIapDelaySeconds; }
    // Automatic uploads start only after this many completed missions; a negative value lifts the limit.
    int AutoLoginAfterLevel() const { return _autoLoginAfterLevel; }

    // True when the trigger shares a flag with the designer's triggers.
    bool IsTriggerEnabled(CloudSaveTriggers trigger) const {
        return (_triggers & trigger) != CloudSaveTriggers::None;
    }

private:
    bool _isEnabled = false;
    bool _compressionEnabled = true;
    bool _showLoginAfterFirstIAP = false;
    float _firstIAPLoginPopupDelay = 7.0f;
    bool _affectNakamaConnection = false;
    CloudSaveTriggers _triggers = CloudSaveTriggers::None;
    int _syncDeltaSeconds = 0;
    int _islandLevelStep = 3;
    int _userLevelStep = 1;
    int _timer = 15;
    int _purchaseIapDelaySeconds = 10;
    int _autoLoginAfterLevel = 10;

    WF_SERIALIZABLE_OUT_OF_LINE(CloudSaveSettings)
};

}  // namespace wf::settings
