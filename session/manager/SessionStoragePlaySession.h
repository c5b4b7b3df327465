#pragma once
// What the save's storages ask of the play session, answered by the session of the loaded level: the
// in-game HUD's currency counters, the kind of the current location and the tickets store offer. The
// session installs one when its level has loaded and removes it when it goes.

#include <string>

#include "storage/save/ResourceStoragePlaySession.h"

namespace wf::session {

class GameSession;

class SessionStoragePlaySession final : public storage::ResourceStoragePlaySession {
public:
    explicit SessionStoragePlaySession(const GameSession* owner) : _owner(owner) {}

    // Moves the game HUD's counter; nothing while the HUD is not the in-game one.
    void SetHudCurrency(storage::Currency currency, int value, float duration) override;
    // The loaded level's controller.
    bool HasLocation() const override;
    bool IsBattleZone() const override;
    bool HasGameSession() const override;
    void ShowStoreTicketsScreen(const std::string& source, float delay) override;

    const GameSession* Owner() const { return _owner; }

private:
    const GameSession* _owner;
};

}  // namespace wf::session
