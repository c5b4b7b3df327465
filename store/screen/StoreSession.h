#pragma once
// What the play session opens of the store: the store screen, the tickets screen, the no-ads pack and the
// no-ads button's state, and the gems offer's window. The composition root installs it for the process
// (SessionOffers::SetStore).

#include <memory>
#include <string>

#include "session/offers/ISessionStore.h"
#include "store/screen/StoreScreen.h"

namespace wf::store {

// The snap a session's target names: a bank container ("coins", "gems", "tickets", "scrolls") in the
// bank, any other id in the special section; none for an empty id.
std::optional<StoreSnapData> SnapForContainer(const std::string& containerId);

std::shared_ptr<session::ISessionStore> MakeSessionStore();

}  // namespace wf::store
