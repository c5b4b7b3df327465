#pragma once
// The fuzz harnesses: one per reader of text from outside the game. A harness hands its reader one input
// and checks what must hold whatever the input is: the reader ends in its documented error or in a sound
// value, and what it read can be written again. Crashes, leaks and undefined behaviour are the
// sanitizers' to report; a broken rule calls Broken, which aborts with its reason, so that the replay and
// the fuzzer both see a failing input.
//
// The harnesses "save" and "misc" read their first byte to pick one of several readers, so that one
// fuzzing session reaches them all (fuzz/README.md lists the bytes); the others take the input as it is.

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wf::fuzz {

using Input = std::span<const std::uint8_t>;

struct Harness {
    const char* name;
    const char* reads;  // what it feeds, for --list
    void (*run)(Input input);
};

// Every harness, in the order --list shows them.
const std::vector<Harness>& Harnesses();
const Harness* FindHarness(std::string_view name);

// The input as text (the bytes as they are).
std::string Text(Input input);

// Reports a broken rule and aborts.
[[noreturn]] void Broken(const std::string& what);

// Runs a reader whose only way to refuse an input is its Documented error.
template <class Documented, class Read>
void OnlyDocumentedErrors(const char* reader, Read&& read) {
    try {
        read();
    } catch (const Documented&) {
    } catch (const std::exception& e) {
        Broken(std::string(reader) + " let an error other than its own escape: " + e.what());
    }
}

// Runs a loader that logs what it cannot read and goes on: nothing may escape it.
template <class Load>
void NothingEscapes(const char* loader, Load&& load) {
    try {
        load();
    } catch (const std::exception& e) {
        Broken(std::string(loader) + " let an error escape: " + e.what());
    }
}

// The readers (SaveHarnesses.cpp, DocumentHarnesses.cpp, SceneHarness.cpp, PlayHarness.cpp).
// The game server's, the publisher's and the store's answers and files (OnlineHarnesses.cpp).
void ServerAnswers(Input input);
void PurchaseLedger(Input input);
void StoreCatalogue(Input input);
void MineChunk(Input input);
void SaveJson(Input input);
void SaveBson(Input input);
void SaveFile(Input input);
void LegacyImport(Input input);
void LegacyPreferencesFile(Input input);
void Settings(Input input);
void NotificationStore(Input input);
void RemoteConfiguration(Input input);
void Localization(Input input);
void SupportAnswer(Input input);
void InputActionMap(Input input);
void PreferencesFile(Input input);
void LaunchRecord(Input input);
void ContentCatalogue(Input input);
void ContentRegistry(Input input);
void SceneBake(Input input);
void PlayFileText(Input input);
// DataFolderHarnesses.cpp: the files the game reads from its data folder at start-up.
void RunClock(Input input);
void FogMask(Input input);
void NavMeshCacheEntry(Input input);
void DeviceIdFile(Input input);
// ComponentHarnesses.cpp: every registered component's fields, and templates.
void ComponentFields(Input input);
void TemplateDocument(Input input);
// BuiltinHarnesses.cpp: the built-in JSON resources read through Resources::LoadJson.
void BuildSettingsResource(Input input);
void AudioMixerResource(Input input);
void TagManagerResource(Input input);
void MaterialResource(Input input);
void AudioLibraryResource(Input input);
void LocalizationConfigResource(Input input);
void KitSecretsResource(Input input);
void SupportSettingsResource(Input input);
void ToolsAssetsResource(Input input);
void BuildInfoResource(Input input);
void FeedbacksLibraryAsset(Input input);
void ResourcesLibraryAsset(Input input);
void DynamicKeysAsset(Input input);
void PaletteAsset(Input input);

}  // namespace wf::fuzz
