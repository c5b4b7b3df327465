#pragma once
// The storage service: the data providers of the player save and of the services that keep state
// between runs, registered under fixed keys. Providers registered with Autosave are saved together when
// the application goes to the background and when the host object is torn down (at most once a frame).
// Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "storage/service/IDataProvider.h"

namespace wf::app {
class IAppHostObject;
}

namespace wf::storage {

class StorageServiceEventsHandler;

enum class DataProviderOptions : std::int32_t { None = 0, Autosave = 1 };
constexpr DataProviderOptions operator|(DataProviderOptions a, DataProviderOptions b) {
    return DataProviderOptions(std::int32_t(a) | std::int32_t(b));
}
constexpr DataProviderOptions operator&(DataProviderOptions a, DataProviderOptions b) {
    return DataProviderOptions(std::int32_t(a) & std::int32_t(b));
}
constexpr bool HasFlag(DataProviderOptions value, DataProviderOptions flag) {
    return (value & flag) == flag;
}

// One registration.
struct DataProviderEntity {
    std::shared_ptr<IDataProvider<>> DataProvider;
    DataProviderOptions Options = DataProviderOptions::None;
    bool AutosaveEnabled() const { return HasFlag(Options, DataProviderOptions::Autosave); }
};

// What the start-up configure action of the storage module receives (nothing to set yet).
struct StorageServiceConfig {};

// Keys the game registers its providers under.
inline constexpr const char* kGameSaveProviderKey = "nt-gamesave";
inline constexpr const char* kOffersServiceProviderKey = "nt-offers-service";
inline constexpr const char* kMailServiceProviderKey = "nt-mail-service";
inline constexpr const char* kNakamaServiceProviderKey = "qv-nakama-service";

inline constexpr const char* kAutoSaveStartedErrorMessage =
    "An error occurred while processing event AutoSaveStarted";
inline constexpr const char* kAutoSaveCompletedErrorMessage =
    "An error occurred while processing event AutoSaveCompleted";

class StorageService {
public:
    // The one service of the process, made on first use (providers may register before Run).
    static StorageService& Instance();

    // Registers the provider under the key. A key registered already: ArgumentException ("An item with
    // the same key has already been added. Key: <id>"), and the first registration stays. A null
    // provider: ArgumentException. One provider may be registered under several keys.
    void AddDataProvider(const std::string& id, std::shared_ptr<IDataProvider<>> dataProvider,
                         DataProviderOptions options);
    // Removes the key's registration; true when there was one.
    bool RemoveDataProvider(const std::string& id);
    // Removes every registration of that very provider object; true when at least one was removed.
    bool RemoveDataProvider(const IDataProvider<>& dataProvider);

    // Saves every distinct autosave provider that holds data, between AutoSaveStarted and
    // AutoSaveCompleted. A provider that fails is logged and the others are still saved. Nothing before
    // Run.
    void SaveAll();

    // Makes the events handler under the host object and starts autosaving. The storage module calls
    // it once, from its run action.
    void Run(const StorageServiceConfig& config, app::IAppHostObject& hostObject);

    bool IsReady() const { return _ready; }
    // The registered keys, in registration order.
    std::vector<std::string> Keys() const;
    // The provider registered under the key, or null.
    std::shared_ptr<IDataProvider<>> GetDataProvider(const std::string& id) const;

    // Raised before and after each autosave; a throwing handler is logged and the autosave goes on.
    Event<> AutoSaveStarted;
    Event<> AutoSaveCompleted;

    // Tests only: forgets every registration, handler and the ready state. The game never resets it.
    static void ResetForTests();

private:
    StorageService() = default;
    static void SafeCall(const Event<>& event, const char* message);

    bool _ready = false;
    std::vector<std::pair<std::string, DataProviderEntity>> _providers;  // in registration order
    Ref<StorageServiceEventsHandler> _handler;
    SubscriptionId _handlerSubscription = 0;
};

}  // namespace wf::storage
