#pragma once
// The fixture of the preferences tests: a fresh persistent data folder per test, with the application,
// the preferences and the device clock reset around each test. Shared by Preferences_test.cpp and the
// other Preferences*_test.cpp sources, so it is compiled once (PreferencesTestSupport.cc).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/TestSupport.h"

namespace wf::testing {

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest();
    ~PreferencesTest() override;
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path File() const;
    // The names of the files moved aside as corrupt, sorted.
    std::vector<std::string> CorruptFiles() const;
    // What a new run of the game would read.
    static void Restart();

    TempDir _dir;
};

}  // namespace wf::testing
