#pragma once
// What the save's storages and currency shortcuts ask of the play session: the in-game HUD's currency
// counters, the current location and the session's tickets store. The play session installs itself while
// a level is loaded and removes itself when the level goes; without one the save skips these calls.

#include <cstdint>
#include <memory>
#include <string>

namespace wf::storage {

enum class Currency : std::int32_t;

class ResourceStoragePlaySession {
public:
    virtual ~ResourceStoragePlaySession() = default;

    // The in-game HUD moves its counter of the currency to the value over the duration (0 = at once);
    // nothing while the current HUD is not the in-game one.
    virtual void SetHudCurrency(Currency currency, int value, float duration) = 0;
    // Whether a current location exists, and whether it is a battle zone.
    virtual bool HasLocation() const = 0;
    virtual bool IsBattleZone() const = 0;
    // Whether a play session of the loaded level exists.
    virtual bool HasGameSession() const = 0;
    // Queues the session action that shows the tickets store after the delay, on the game's initiative.
    virtual void ShowStoreTicketsScreen(const std::string& source, float delay) = 0;

    // The installed session, or null.
    static ResourceStoragePlaySession* Current() { return CurrentSlot().get(); }
    static void Install(std::shared_ptr<ResourceStoragePlaySession> session) {
        CurrentSlot() = std::move(session);
    }

private:
    static std::shared_ptr<ResourceStoragePlaySession>& CurrentSlot() {
        static std::shared_ptr<ResourceStoragePlaySession> current;
        return current;
    }
};

}  // namespace wf::storage
