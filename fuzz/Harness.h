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

// The readers (SaveHarnesses.cpp, DocumentHarnesses.cpp, SceneHarness.cpp, PlayHarness.cpp).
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

}  // namespace wf::fuzz
