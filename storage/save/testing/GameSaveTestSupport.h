#pragma once
// For tests that need the game's own save registered but reach it only through its groups: the provider
// is made in GameSaveTestSupport.cc, so such a test includes neither the save's nor its provider's header.

#include <memory>
#include <string>

#include "storage/service/RuntimeMode.h"

namespace wf::app {
class NimboGameSaveData;
}

namespace wf::storage {

class GameSaveData;
template <class T, class View>
class JsonFileProvider;

namespace testing {

// A provider of the game's save in a file of the persistent data folder (what GameSaveData::FileProvider
// is), declared only.
using SaveFileProvider = JsonFileProvider<GameSaveData, app::NimboGameSaveData>;

// Registers a new provider of the game's save file (GameSaveData::CreateDataProvider()) with the save
// base, which loads or creates the save; returns the full path of the save's stable file.
std::string RegisterGameSaveProvider();

// The save as its file holds it now, read by a new provider of the game's save file (not registered), as
// the next start reads it.
std::shared_ptr<GameSaveData> LoadStoredGameSave();

// Registers a new provider of the save in the given file, JSON text or BSON and gzip-compressed or not as
// the modes say, with the save base (which loads or creates the save), and returns it.
std::shared_ptr<SaveFileProvider> RegisterSaveFileProvider(const std::string& fileName, RuntimeMode useGzip,
                                                           RuntimeMode useBson);

}  // namespace testing
}  // namespace wf::storage
