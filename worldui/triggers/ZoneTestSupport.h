#pragma once
// The fixture of a world zone's tests: the screens' fixture with a save on a temporary folder, the bundled
// screens served (a zone opens its screen from them) and a resource collector standing in for the hero's.

#include "economy/harvest/ResourceCollector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::worldui::testing {

class ZoneScreenFixture : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        ServeBundledScreens();
        collector = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    // The zones of a template document laid out and started.
    GameObject* MakeZones(const char* document, const char* name) {
        GameObject* zones = Instantiate(Template::Parse(document, name));
        Frames(2);
        return zones;
    }

    economy::ResourceCollector* collector = nullptr;

private:
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
};

}  // namespace wf::worldui::testing
