/*
 * Keeps the one registered save provider and implements the currency list of the save it holds.
 * SetDataProvider swaps the provider here and in the storage service together, and the other
 * static calls go through whatever is registered. Currency changes pass through SetCurrency, which
 * updates the list before it raises the event.
 */
#include "app/save/NimboGameSaveData.h"

#include <limits>
#include <typeinfo>

#include "app/save/LegacyPreferencesStore.h"
#include "engine/system/Application.h"
#include "storage/service/StorageService.h"

namespace wf::app {
namespace {

std::shared_ptr<NimboGameSaveData::Provider>& RegisteredProvider() {
    static std::shared_ptr<NimboGameSaveData::Provider> provider;
    return provider;
}

}  // namespace

const std::shared_ptr<NimboGameSaveData::Provider>& NimboGameSaveData::DataProvider() {
    return RegisteredProvider();
}

std::shared_ptr<NimboGameSaveData> NimboGameSaveData::Instance() {
    const auto& provider = RegisteredProvider();
    return provider ? provider->Data() : nullptr;
}

void NimboGameSaveData::SetDataProvider(std::shared_ptr<Provider> provider) {
    auto& registered = RegisteredProvider();
    auto& storage = storage::StorageService::Instance();
    // The old registration goes first because the new provider takes the same key.
    if (registered) storage.RemoveDataProvider(DataProviderKey);
    if (provider) {
        if (!provider->HasData()) provider->LoadOrCreate();
        storage.AddDataProvider(DataProviderKey, provider, storage::DataProviderOptions::Autosave);
    }
    registered = std::move(provider);
}

void NimboGameSaveData::Save() {
    if (const auto& provider = RegisteredProvider()) provider->Save();
}

void NimboGameSaveData::DeleteAndCloseApplication() {
    const auto& provider = RegisteredProvider();
    if (!provider) return;
    // Removal by provider, not by key, also catches registrations under other keys. It comes
    // before the deletion so that no autosave through them can write the file again while the
    // application quits.
    storage::StorageService::Instance().RemoveDataProvider(
        static_cast<const storage::IDataProvider<>&>(*provider));
    provider->Delete();
    Application::Quit();
}

std::int32_t NimboGameSaveData::GetCurrency(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _currencies.size()) return 0;
    return _currencies[static_cast<std::size_t>(index)];
}

bool NimboGameSaveData::SetCurrency(int index, std::int32_t value, const std::string& placement) {
    if (index < 0) return false;
    const auto position = static_cast<std::size_t>(index);
    std::int32_t delta = value;
    if (position < _currencies.size()) {
        // Wrapping like the stored 32-bit amounts themselves: the delta of two extreme amounts.
        delta = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) -
                                          static_cast<std::uint32_t>(_currencies[position]));
        _currencies[position] = value;
    } else {
        // For a list {7}, index 3 and value 50, resize gives {7, 0, 0} and push_back puts 50 at
        // index 3; delta stays 50, as a missing amount counts as 0.
        _currencies.resize(position, 0);
        _currencies.push_back(value);
    }
    // Raised after the list is updated, so a handler calling GetCurrency gets the new amount.
    CurrencyChanged.Invoke(index, value, delta, placement);
    return true;
}

std::int32_t NimboGameSaveData::ChangeCurrency(int index, std::int32_t diff, const std::string& placement) {
    // Summed in 64 bits so the clamp sees the true result: 2147483647 + 1 becomes 2147483647
    // again, and the event then reports delta 0.
    std::int64_t sum = static_cast<std::int64_t>(GetCurrency(index)) + diff;
    if (sum > std::numeric_limits<std::int32_t>::max()) sum = std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) sum = std::numeric_limits<std::int32_t>::min();
    const auto value = static_cast<std::int32_t>(sum);
    SetCurrency(index, value, placement);
    return value;
}

void NimboGameSaveData::OnAfterLoad() {
    _isFirstLaunch = false;
}

std::string NimboGameSaveData::FullTypeName() const {
    // The class is polymorphic, so typeid(*this) names the derived type and a derived save needs
    // no override.
    return GameDataManager::GetIdentifierFromType(typeid(*this));
}

void NimboGameSaveData::ResetForTests() {
    RegisteredProvider().reset();
}

}  // namespace wf::app
