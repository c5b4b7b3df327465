#pragma once
// The framework's base of the game's save (GameSaveData): the values the framework itself needs (first
// launch, music and sound mutes, haptics, the currency list) and the save's data provider, registered
// with the storage service under "nt-gamesave" with autosave. Every currency change raises
// CurrencyChanged(index, value, delta, placement), where placement names where the change came from
// ("migration", "result_x3", "dev_console", ...).
//
// The game's type lists the base first in its member description:
//   WF_SERIALIZABLE_DERIVED(GameSaveData, wf::app::NimboGameSaveData, ...)
// so the stored document holds "MuteMusic", "MuteSfx", "IsHapticEnabled" and "_currencies" beside the
// game's members; IsFirstLaunch is never stored. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "storage/service/IDataProvider.h"
#include "storage/service/StorageEvents.h"

namespace wf::app {

class NimboGameSaveData : public storage::IAfterLoadedHandler, public storage::IBeforeSaveHandler {
public:
    using Provider = storage::IDataProvider<NimboGameSaveData>;
    static constexpr const char* DataProviderKey = "nt-gamesave";

    ~NimboGameSaveData() override = default;
    NimboGameSaveData(const NimboGameSaveData&) = delete;
    NimboGameSaveData& operator=(const NimboGameSaveData&) = delete;

    // ---- the registered save ----

    // The registered provider, or null.
    static const std::shared_ptr<Provider>& DataProvider();
    // The registered provider's data, or null when no provider is registered (or it holds none).
    static std::shared_ptr<NimboGameSaveData> Instance();
    // Replaces the registered provider: unregisters the previous one from the storage service, loads or
    // creates the new one's data when it has none, and registers it with autosave. Null only unregisters.
    // A failure of the provider's LoadOrCreate propagates.
    static void SetDataProvider(std::shared_ptr<Provider> provider);
    // Writes the save through the registered provider; nothing without one. Failures propagate.
    static void Save();
    // Removes every storage registration of the provider, deletes the stored save and quits the
    // application. DataProvider() keeps its value. Without a provider nothing happens.
    static void DeleteAndCloseApplication();

    // ---- values ----

    // True while the application run that created this save goes on; cleared when a save is read.
    bool IsFirstLaunch() const { return _isFirstLaunch; }
    bool MuteMusic() const { return _muteMusic; }
    void SetMuteMusic(bool value) { _muteMusic = value; }
    bool MuteSfx() const { return _muteSfx; }
    void SetMuteSfx(bool value) { _muteSfx = value; }
    bool IsHapticEnabled() const { return _isHapticEnabled; }
    void SetIsHapticEnabled(bool value) { _isHapticEnabled = value; }

    // The stored amount; 0 for a negative index or one past the list (the list is not grown).
    std::int32_t GetCurrency(int index) const;
    // Stores the amount (the list grows with zeros up to the index) and raises CurrencyChanged, also when
    // the amount is unchanged (delta 0). False, with nothing changed and no event, for a negative index.
    bool SetCurrency(int index, std::int32_t value, const std::string& placement);
    // Adds diff with 32-bit saturation and stores the result through SetCurrency; returns it. For a
    // negative index nothing is stored and the result is diff.
    std::int32_t ChangeCurrency(int index, std::int32_t diff, const std::string& placement);
    const std::vector<std::int32_t>& Currencies() const { return _currencies; }

    // (index, value, delta, placement). Raised on the main thread, where handlers are also added and
    // removed; the event needs no lock of its own.
    Event<int, std::int32_t, std::int32_t, const std::string&> CurrencyChanged;

    // ---- hooks ----

    // Called by providers after they read stored data (never for a new save): clears IsFirstLaunch.
    void OnAfterLoad() override;
    void OnBeforeSave() override {}

    // The full name of the object's type as the legacy preferences store spells it ("GameSaveData").
    virtual std::string FullTypeName() const;

    // Tests only: forgets the registered provider without touching the storage service.
    static void ResetForTests();

protected:
    NimboGameSaveData() = default;

private:
    bool _isFirstLaunch = true;
    bool _muteMusic = false;
    bool _muteSfx = false;
    bool _isHapticEnabled = true;
    std::vector<std::int32_t> _currencies;

    WF_SERIALIZABLE(NimboGameSaveData, WF_PROPERTY("MuteMusic", MuteMusic, SetMuteMusic),
                    WF_PROPERTY("MuteSfx", MuteSfx, SetMuteSfx),
                    WF_PROPERTY("IsHapticEnabled", IsHapticEnabled, SetIsHapticEnabled),
                    WF_FIELD(_currencies))
};

}  // namespace wf::app
