#pragma once
// A registered save over the sample world's designer settings and palette, read from the source tree's
// data/builtin, for the tests of the equipment and the screens that show it.

#include <filesystem>

#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "ui/palette/Palette.h"

namespace wf::equipment::testing {

class SampleSettingsSaveTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        _previousRoot = Resources::Root();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::DestroyInstance();
        ui::Palette::ResetForTests();
    }
    void TearDown() override {
        ui::Palette::ResetForTests();
        settings::GameSettings::DestroyInstance();
        Resources::SetRoot(_previousRoot);
        RegisteredSaveTest::TearDown();
    }

private:
    std::filesystem::path _previousRoot;
};

}  // namespace wf::equipment::testing
