#pragma once
// The store's place in the game: its part of the game manager's start-up (the subscription handler, the
// store manager, the daily VIP gift) and what the save's store records ask of the store (the sections'
// new marks, the subscription, the VIP screen). The composition root installs both.

#include <memory>

#include "session/manager/GameManager.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::store {

// Over the scene's SubscriptionHandler and StoreManager (the game manager's object holds both).
std::shared_ptr<session::IGameStore> MakeGameStore();
std::shared_ptr<storage::IStoreServices> MakeStoreServices();

}  // namespace wf::store
