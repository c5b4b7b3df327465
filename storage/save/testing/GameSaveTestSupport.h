#pragma once
// For tests that need the game's own save registered but reach it only through its groups: the provider
// is made in GameSaveTestSupport.cc, so such a test includes neither the save's nor its provider's header.

#include <string>

namespace wf::storage::testing {

// Registers a new provider of the game's save file (GameSaveData::CreateDataProvider()) with the save
// base, which loads or creates the save; returns the full path of the save's stable file.
std::string RegisterGameSaveProvider();

}  // namespace wf::storage::testing
