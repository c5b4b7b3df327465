#include "session/manager/SessionStoragePlaySession.h"

#include "session/hud/GameHudManager.h"
#include "session/manager/GameSession.h"

namespace wf::session {

void SessionStoragePlaySession::SetHudCurrency(storage::Currency currency, int value, float duration) {
    if (GameHudManager* hud = GameHudManager::Instance()) hud->SetCurrency(currency, value, duration);
}

bool SessionStoragePlaySession::HasGameSession() const {
    return GameSession::IsReady();
}

void SessionStoragePlaySession::ShowStoreTicketsScreen(const std::string&, float) {
    // The tickets store offer (ShowStoreTicketsScreenAction on the session's scheduler) joins with the
    // session offers and the store screens.
}

}  // namespace wf::session
