/*
 * Keeps an ordered list of keyed data providers and writes the autosaving ones out in one pass.
 * Adding and removing just edit that list, and this works before the service is started. Run ties
 * the handler component's SaveAll event to SaveAll here and then sets the ready flag, which
 * SaveAll checks first. A pass thus begins with a handler event or a direct call, picks its
 * providers, and saves them between the two public events.
 */
#include "storage/service/StorageService.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "app/host/AppHostObject.h"
#include "engine/system/Log.h"
#include "storage/service/StorageErrors.h"
#include "storage/service/StorageServiceEventsHandler.h"

namespace wf::storage {

StorageService& StorageService::Instance() {
    static StorageService service;
    return service;
}

void StorageService::AddDataProvider(const std::string& id, std::shared_ptr<IDataProvider<>> dataProvider,
                                     DataProviderOptions options) {
    if (!dataProvider) throw ArgumentException("Value cannot be null. (Parameter 'dataProvider')");
    // Keys stay unique in the vector, which lets removal by key and GetDataProvider stop at the
    // first match.
    for (const auto& [key, entity] : _providers) {
        if (key == id)
            throw ArgumentException("An item with the same key has already been added. Key: " + id);
    }
    _providers.emplace_back(id, DataProviderEntity{std::move(dataProvider), options});
}

bool StorageService::RemoveDataProvider(const std::string& id) {
    auto it = std::find_if(_providers.begin(), _providers.end(),
                           [&](const auto& entry) { return entry.first == id; });
    if (it == _providers.end()) return false;
    _providers.erase(it);
    return true;
}

bool StorageService::RemoveDataProvider(const IDataProvider<>& dataProvider) {
    // The keys are gathered first because erasing from the vector inside the loop over it would
    // invalidate the loop's iterators.
    std::vector<std::string> keys;
    for (const auto& [key, entity] : _providers) {
        if (entity.DataProvider.get() == &dataProvider) keys.push_back(key);
    }
    bool removed = false;
    // The call stands left of || so that it runs for each key; the other way round, the first
    // success would short-circuit the remaining removals.
    for (const auto& key : keys) removed = RemoveDataProvider(key) || removed;
    return removed;
}

void StorageService::SaveAll() {
    if (!_ready) return;

    // Distinct providers, in registration order: one registered under several keys is saved once.
    std::vector<std::shared_ptr<IDataProvider<>>> providers;
    std::unordered_set<const IDataProvider<>*> seen;
    for (const auto& [key, entity] : _providers) {
        // The option is tested before the insert, so a None registration does not mark its
        // provider as seen, and a later Autosave key for the same object still gets it saved. The
        // list holds its own shared_ptrs, so a handler or a Save that edits _providers does not
        // disturb the pass.
        if (entity.AutosaveEnabled() && seen.insert(entity.DataProvider.get()).second)
            providers.push_back(entity.DataProvider);
    }

    SafeCall(AutoSaveStarted, kAutoSaveStartedErrorMessage);
    for (const auto& provider : providers) {
        // Asked after AutoSaveStarted was raised, so data that a handler puts into a provider at
        // that point still counts.
        if (!provider->HasData()) continue;
        try {
            provider->Save();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    SafeCall(AutoSaveCompleted, kAutoSaveCompletedErrorMessage);
}

void StorageService::SafeCall(const Event<>& event, const char* message) {
    if (!event.HasHandlers()) return;
    try {
        event.Invoke();
    } catch (...) {
        Debug::LogError(std::string(message) + "\n" + Debug::DescribeException(std::current_exception()));
    }
}

void StorageService::Run(const StorageServiceConfig& /*config*/, app::IAppHostObject& hostObject) {
    // While _handler is set, another Run adds no second subscription, which would start two passes
    // for one event.
    if (!_handler) {
        auto* handler = app::AppHostObjectExtensions::CreateChild<StorageServiceEventsHandler>(
            hostObject, app::HostObjectOptions::None);
        _handlerSubscription = handler->SaveAll.Subscribe([this] { SaveAll(); });
        _handler = handler;
    }
    // Set last, so an exception while the handler is being made leaves SaveAll doing nothing.
    _ready = true;
}

std::vector<std::string> StorageService::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_providers.size());
    for (const auto& [key, entity] : _providers) keys.push_back(key);
    return keys;
}

std::shared_ptr<IDataProvider<>> StorageService::GetDataProvider(const std::string& id) const {
    for (const auto& [key, entity] : _providers) {
        if (key == id) return entity.DataProvider;
    }
    return nullptr;
}

void StorageService::ResetForTests() {
    auto& service = Instance();
    // The subscription is dropped while the handler can still be reached; a handler that outlives
    // the reset then no longer calls this service.
    if (auto* handler = service._handler.Get()) handler->SaveAll.Unsubscribe(service._handlerSubscription);
    service._handler.Reset();
    service._handlerSubscription = 0;
    service._providers.clear();
    service._ready = false;
    service.AutoSaveStarted.Clear();
    service.AutoSaveCompleted.Clear();
}

}  // namespace wf::storage
