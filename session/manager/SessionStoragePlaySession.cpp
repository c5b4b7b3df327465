/*
 * Forwards the storages' requests to whichever HUD, location and session exist at the moment of
 * the call. Without the target, a request does nothing and a question about the location is
 * answered false.
 */
#include "session/manager/SessionStoragePlaySession.h"

#include "session/hud/GameHudManager.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/offers/SessionOffers.h"

namespace wf::session {

void SessionStoragePlaySession::SetHudCurrency(storage::Currency currency, int value, float duration) {
    if (GameHudManager* hud = GameHudManager::Instance()) hud->SetCurrency(currency, value, duration);
}

bool SessionStoragePlaySession::HasGameSession() const {
    return GameSession::IsReady();
}

bool SessionStoragePlaySession::HasLocation() const {
    return Location::Instance() != nullptr;
}

bool SessionStoragePlaySession::IsBattleZone() const {
    const Location* location = Location::Instance();
    return location && location->IsBattleZone();
}

// The initiator is fixed to Game: an offer opened through this path is reported as the game's
// doing, whatever the source.
void SessionStoragePlaySession::ShowStoreTicketsScreen(const std::string& source, float delay) {
    if (GameSession* session = GameSession::Instance())
        session->Offers().ShowStoreTicketsScreen(source, storage::ActionInitiator::Game, delay);
}

}  // namespace wf::session
