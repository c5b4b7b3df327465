/*
 * Checks two stage actions by calling StageCompleted directly, without paying for a stage. The
 * effect action is judged by the position of the newest active product of the factory, the event
 * action by what a connected listener records. Both run in one test, on objects the test makes
 * itself and on the fixture's building.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/receivers/MultyStageActionTestSupport.h"
#include "engine/core/Event.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scene/effects/CustomVfx.h"

namespace wf::economy {
namespace {

using testing::StageActionTest;

TEST_F(StageActionTest, TheEffectPlaysAtTheRendererOfTheStageAndTheEventNamesTheBuilding) {
    auto* factory = GameObject::Create("Effects")->AddComponent<scene::CustomVfxFactory>();
    GameObject* effect = GameObject::Create("Poof", &factory->GetTransform());
    effect->SetActive(false);
    auto* poof = effect->AddComponent<scene::CustomVfx>();
    poof->SetType(scene::CustomVfxType::FxFirePoof);
    factory->SetTemplates({Ref<scene::CustomVfx>(poof)});

    std::vector<Ref<Renderer>> renderers;
    for (int i = 0; i < 4; ++i) {
        GameObject* object = GameObject::Create("Floor " + std::to_string(i));
        object->GetTransform().SetPosition({0, float(i) * 10, 0});
        renderers.emplace_back(object->AddComponent<MeshRenderer>());
    }
    // The last floor's mesh sits 2 units off its origin.
    auto mesh = std::make_shared<Mesh>();
    // The bounds run from (1, 0, 0) to (3, 2, 0), so their centre is (2, 1, 0). With floor 3 at
    // height 30, the effect is expected at (2, 31, 0).
    mesh->SetVertices({{1, 0, 0}, {3, 2, 0}});
    mesh->RecalculateBounds();
    renderers[3]->GetGameObject().AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* vfx = MakeAction<MultyStageVfxAction>();
    vfx->Setup(renderers, scene::CustomVfxType::FxFirePoof);
    // Stages 1 and 2 pick floors 0 and 1. Stage 9 is past the four floors and falls back to floor
    // 3, and stage 0 is raised to floor 0.
    for (auto [stage, position] : {std::pair{1, Vector3{0, 0, 0}}, std::pair{2, Vector3{0, 10, 0}},
                                   std::pair{9, Vector3{2, 31, 0}}, std::pair{0, Vector3{0, 0, 0}}}) {
        vfx->StageCompleted(stage);
        // Must stop the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(factory->ActiveProducts().empty());
        EXPECT_EQ(factory->ActiveProducts().back()->GetTransform().Position(), position) << stage;
    }

    Build(0);
    auto* event = MakeAction<MultyStageUpgradeEventAction>();
    event->SetBuilding(building);
    std::vector<std::pair<MultyStageUnlockableByResource*, int>> raised;
    EventConnection connection = MultyStageUpgradeEventAction::OnMultistageBuildingUpgrade.Connect(
        [&](MultyStageUnlockableByResource* b, int stage) { raised.emplace_back(b, stage); });
    event->StageCompleted(4);
    EXPECT_EQ(raised, (std::vector<std::pair<MultyStageUnlockableByResource*, int>>{{building, 4}}));
}

}  // namespace
}  // namespace wf::economy
