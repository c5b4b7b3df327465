/*
 * Gives each test a clean start by clearing the shared application and preferences state before
 * pointing the data path at the test's own folder. The path is set last, so neither reset can
 * disturb it.
 */
#include "engine/system/PreferencesTestSupport.h"

#include <algorithm>

#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Preferences.h"

namespace wf::testing {

PreferencesTest::PreferencesTest() = default;
PreferencesTest::~PreferencesTest() = default;

void PreferencesTest::SetUp() {
    Application::Reset();
    Preferences::Reset();
    Application::SetPersistentDataPath(_dir.Path());
}

void PreferencesTest::TearDown() {
    Preferences::Reset();
    Application::Reset();
    DeviceClock::Reset();
}

std::filesystem::path PreferencesTest::File() const {
    return _dir / "preferences.json";
}

std::vector<std::string> PreferencesTest::CorruptFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
        auto name = entry.path().filename().string();
        if (name.starts_with("preferences.corrupt-")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void PreferencesTest::Restart() {
    // Drops the in-memory values but keeps the data path, so the next access reads the file again
    // and unsaved values are gone.
    Preferences::Reset();
}

}  // namespace wf::testing
