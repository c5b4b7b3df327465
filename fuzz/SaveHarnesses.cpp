// The save's readers: its JSON and BSON documents with the migrations the after-load hook runs, the save
// file through the start-up's file provider, and an older save in the preferences through the start-up's
// import. Whatever they read must be writable again in both formats, and the start-up never loses the
// older save's text.

#include <exception>
#include <memory>
#include <string>

#include "app/save/NimboGameSaveData.h"
#include "engine/system/Files.h"
#include "engine/system/Preferences.h"
#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/GameSaveDataSetup.h"
#include "storage/service/IDataSerializer.h"
#include "storage/service/Stream.h"

namespace wf::fuzz {
namespace {

using storage::GameSaveData;

// The designer settings the migrations read: the sample's.
void LoadSampleSettings() {
    if (!settings::GameSettings::Instance()) Broken("the sample's designer settings do not load");
}

// What was read once is written in both formats and read back: a save the game holds can always be stored.
void MustWriteAgain(const GameSaveData& save) {
    storage::JsonDataSerializer json;
    storage::BsonDataSerializer bson;
    for (storage::IDataSerializer* serializer :
         {static_cast<storage::IDataSerializer*>(&json), static_cast<storage::IDataSerializer*>(&bson)}) {
        const char* format = serializer == &json ? "JSON" : "BSON";
        std::string bytes;
        try {
            storage::MemoryWriteStream out;
            serializer->Serialize(out, save);
            bytes = out.Bytes();
        } catch (const std::exception& e) {
            Broken(std::string("a save read once cannot be written as ") + format + ": " + e.what());
        }
        try {
            storage::MemoryReadStream in(bytes);
            serializer->Deserialize<GameSaveData>(in);
        } catch (const std::exception& e) {
            Broken(std::string("a save written as ") + format + " does not read back: " + e.what());
        }
    }
}

// Reads the document as a provider does (members, then the after-load hook with its migrations). A
// document the reader refuses is the provider's to move aside; one it takes must be writable.
void ReadThenWrite(storage::IDataSerializer& serializer, Input input) {
    Sandbox world(Sandbox::Keep::DesignerSettings);
    LoadSampleSettings();
    std::shared_ptr<GameSaveData> save;
    try {
        storage::MemoryReadStream stream(Text(input));
        save = serializer.Deserialize<GameSaveData>(stream);
        if (save) save->OnAfterLoad();
    } catch (const std::exception&) {
        return;
    }
    if (save) MustWriteAgain(*save);
}

// The start-up's set-up must end with a save that can be written, whatever the data folder held.
void StartUpThenSave() {
    try {
        storage::GameSaveDataSetup::Setup();
    } catch (const std::exception& e) {
        Broken(std::string("the save's start-up failed: ") + e.what());
    }
    auto save = GameSaveData::Instance();
    if (!save) Broken("the save's start-up left no save");
    MustWriteAgain(*save);
    try {
        app::NimboGameSaveData::DataProvider()->Save();
    } catch (const std::exception& e) {
        Broken(std::string("the save cannot be stored after its start-up: ") + e.what());
    }
}

}  // namespace

void SaveJson(Input input) {
    storage::JsonDataSerializer serializer;
    ReadThenWrite(serializer, input);
}

void SaveBson(Input input) {
    storage::BsonDataSerializer serializer;
    ReadThenWrite(serializer, input);
}

void SaveFile(Input input) {
    Sandbox world(Sandbox::Keep::DesignerSettings);
    LoadSampleSettings();
    WriteWhole(world.Data() / GameSaveData::FileName, Text(input));
    StartUpThenSave();
}

// An older save's text: once the start-up has run, it is either in the save file or kept beside it.
void ImportLegacy(const Sandbox& world, const std::string& key, bool hadKey) {
    StartUpThenSave();
    if (!hadKey || Preferences::HasKey(key)) return;
    const bool moved = Files::Exists(world.Data() / GameSaveData::FileName);
    const bool kept = Files::Exists(world.Data() / storage::GameSaveDataSetup::UnreadableLegacyFileName);
    if (!moved && !kept)
        Broken("the older save's text is gone: neither the save file nor the kept text holds it");
}

void LegacyImport(Input input) {
    Sandbox world(Sandbox::Keep::DesignerSettings);
    LoadSampleSettings();
    const std::string key = storage::GameSaveDataSetup::LegacyPreferencesKey();
    Preferences::SetString(key, Text(input));
    ImportLegacy(world, key, true);
}

void LegacyPreferencesFile(Input input) {
    Sandbox world(Sandbox::Keep::DesignerSettings);
    LoadSampleSettings();
    WriteWhole(world.Data() / Preferences::FileName, Text(input));
    const std::string key = storage::GameSaveDataSetup::LegacyPreferencesKey();
    ImportLegacy(world, key, Preferences::HasKey(key));
}

}  // namespace wf::fuzz
