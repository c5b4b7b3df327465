#pragma once
// Shared by the tests of the pick-up spawn points: a pick-up factory with a shell template and a
// collector that takes anything. The pick-up's components are compiled once (SpawnPileTestSupport.cc).

#include "economy/resources/Resource.h"
#include "economy/spawn/RespawnTestSupport.h"
#include "scene/resources/IBaseResource.h"
#include "scene/resources/ResourceCollector.h"
#include "settings/SettingsEnums.h"

namespace wf::economy::testing {

class TestCollector : public scene::ResourceCollector {
public:
    TestCollector();
    ~TestCollector() override;
    bool IsValidTarget(scene::IBaseResource&) override;
    void OnBeginInteraction(scene::IBaseResource&) override;
    void OnEndInteraction(scene::IBaseResource&) override;
    WF_SERIALIZABLE(TestCollector)
};

class SpawnPileTest : public RespawnTest {
protected:
    void SetUp() override;
    Ref<Resource> MakeTemplate(settings::ResourceType type);

    ResourceFactory* factory = nullptr;
    TestCollector* collector = nullptr;
};

}  // namespace wf::economy::testing
