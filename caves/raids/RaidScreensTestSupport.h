#pragma once
// Shared by the raid portals' tests: the sample content's screens on a test save, with the settings the
// test overlays onto the sample designer data. The glyph information screen and the glyphs hint belong to
// a higher layer, so their openers are taken out of the portal's scene and the tests stand in for them.

#include <functional>
#include <string>
#include <vector>

#include "caves/raids/ResourceHintResult.h"
#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/SettingsEnums.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::caves::testing {

class RaidScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Applies a settings text over the sample designer data.
    static void OverlaySettings(const std::string& text);
    static int Held(const std::string& storage, settings::ResourceType type);
    static void Put(const std::string& storage, settings::ResourceType type, int count);
    // Steps a few frames.
    static void Frames(int count);

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

class RecordingGlyphInfoScreen : public IGlyphInfoScreen {
public:
    std::vector<std::function<void()>> shown;
    void Show(std::function<void()> hintRequested) override { shown.push_back(std::move(hintRequested)); }
};

class RecordingGlyphsHint : public IGlyphsHint {
public:
    std::vector<std::function<void(ResourceHintResult)>> requests;
    void Show(std::function<void(ResourceHintResult)> answered) override {
        requests.push_back(std::move(answered));
    }
};

class FixedDungeonSelection : public IDungeonSelection {
public:
    bool available = false;
    int shown = 0;
    bool DungeonSelectionAvailable() override { return available; }
    void ShowDungeonSelection() override { ++shown; }
};

}  // namespace wf::caves::testing
