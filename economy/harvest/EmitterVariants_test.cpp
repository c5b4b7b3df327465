// The emitter variants: grass drawn by its height, a farm tree's fixed total split over its parts, and a
// trash heap that one hit clears.
#include "economy/harvest/EmitterVariants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"

namespace wf::economy {
namespace {

using settings::CharacterAction;
using settings::UpgradeType;
using Part = BaseResourceEmitter::Part;

class EmitterVariantsTest : public testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        auto* factory = GameObject::Create("Pickups")->AddComponent<ResourceFactory>();
        // Wood and grain are the two resource types that Make is called with: grain for the grass,
        // the default wood for the other emitters.
        factory->SetTemplates({testing::MakePickupTemplate(settings::ResourceType::Wood),
                               testing::MakePickupTemplate(settings::ResourceType::Grain)});
    }

    // Builds a T with the given number of parts on an object that is still switched off, so that a
    // test can first set what belongs to T, such as the one-step height or the total amount, and
    // then call SetActive(true) itself. The models hang under a separate root object, the same one
    // passed to SetScaleRoot, so scaling that root carries the parts along.
    template <class T>
    T* Make(const std::string& name, int parts, settings::ResourceType type = settings::ResourceType::Wood) {
        GameObject* object = Inactive(name);
        std::vector<Part> list(static_cast<std::size_t>(parts));
        GameObject* scale = GameObject::Create(name + " root");
        scale->GetTransform().SetParent(&object->GetTransform());
        for (int i = 0; i < parts; ++i) {
            GameObject* model = GameObject::Create(name + " part " + std::to_string(i));
            model->GetTransform().SetParent(&scale->GetTransform());
            list[static_cast<std::size_t>(i)].SetObject(model);
        }
        auto* emitter = object->AddComponent<T>();
        emitter->SetParts(std::move(list));
        emitter->SetUpgradeType(UpgradeType::Axe);
        emitter->SetCharacterAction(CharacterAction::UseAxe);
        emitter->SetScaleRoot(&scale->GetTransform());
        // For a T that does not derive from ResourceEmitter this branch is discarded at compile
        // time, so such a type needs neither SetResourceType nor Dropped to be built here, and it
        // records nothing in drops.
        if constexpr (std::is_base_of_v<ResourceEmitter, T>) {
            emitter->SetResourceType(type);
            emitter->Dropped.Subscribe(
                [this](const ResourceEmitter::Drop& drop) { drops.push_back(drop.count); });
        }
        return emitter;
    }

    // An axe power of 1 or more makes a hit take 25 health whatever its level; a power of 0 counts
    // as having no axe and does no damage.
    ResourceCollector* MakeCollector(int axePower) {
        GameObject* object = Inactive("Hero");
        auto* collector = object->AddComponent<ResourceCollector>();
        collector->SetResourceStorage(MakeStorage("PlayerStorage"));
        collector->SetPower(UpgradeType::Axe, axePower);
        object->SetActive(true);
        return collector;
    }

    // One entry for each Dropped event, in order, holding the count of that drop. Emitters made by
    // the same test share the list, so a test that loops over cases clears it before each one.
    std::vector<int> drops;
};

TEST_F(EmitterVariantsTest, GrassFallsWithItsHealthOrStaysFullUntilCutDownAndDropsOncePerHit) {
    struct Case {
        bool oneStep;
        std::vector<float> heights;
    };
    // Each hit takes 25 of the 100 health. In one step the height stays at 2.1 until health
    // reaches 0; otherwise it follows the health, so after the first hit it is 2.1 * 75 / 100 =
    // 1.575.
    const Case cases[] = {{true, {2.1f, 2.1f, 2.1f, 0}}, {false, {1.575f, 1.05f, 0.525f, 0}}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oneStep);
        drops.clear();
        // The patch of the first case is left in the scene, cut to zero. The number from n gives
        // the next one a name of its own, and the name is part of an emitter's static id.
        auto* grass =
            Make<GrassResourceEmitter>("Grass" + std::to_string(n++), 1, settings::ResourceType::Grain);
        grass->SetOneStepHeight(c.oneStep);
        grass->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(grass->Health(), 100);
        EXPECT_FLOAT_EQ(grass->Height(), GrassResourceEmitter::DefaultGrassHeight);
        ResourceCollector* hero = MakeCollector(1);
        for (std::size_t hit = 0; hit < c.heights.size(); ++hit) {
            SCOPED_TRACE(hit);
            EXPECT_EQ(grass->Collect(*hero), CharacterAction::UseAxe);
            // The second hit comes in the same frame and is refused. It must neither damage nor
            // drop: the height and the drop count checked below allow for one hit per round. The
            // two frames that follow let the grass redraw and accept hits again.
            EXPECT_EQ(grass->Collect(*hero), CharacterAction::Empty) << "busy until redrawn";
            Frames(2);
            EXPECT_NEAR(grass->Height(), c.heights[hit], 1e-4f);
            EXPECT_EQ(drops.size(), hit + 1) << "one drop a hit, whatever the parts";
        }
        GameObject::DestroyImmediate(hero->gameObject());
    }
}

TEST_F(EmitterVariantsTest, TwoGrassPatchesSharingAMaterialShowTheirOwnHeightAndBend) {
    auto shared = std::make_shared<Material>();
    // The value 7 differs from the default height and from the cut one, so the checks below can
    // tell a patch that shows the material's value from one that shows its own, and would notice a
    // write to the material.
    shared->SetFloat("_GrassHeight", 7.0f);
    GrassResourceEmitter* patches[2];
    for (int i = 0; i < 2; ++i) {
        patches[i] =
            Make<GrassResourceEmitter>("Patch" + std::to_string(i), 1, settings::ResourceType::Grain);
        auto* renderer = patches[i]->gameObject()->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        patches[i]->SetMeshRenderer(renderer);
        patches[i]->gameObject()->SetActive(true);
    }
    ResourceCollector* hero = MakeCollector(1);
    hero->GetTransform().SetRotation(Quaternion::LookRotation(Vector3(1, 0, 0)));
    patches[0]->Collect(*hero);
    Frames(3);  // cut, and the push has begun

    const int heightId = Shader::PropertyToID("_GrassHeight");
    const int bendId = Shader::PropertyToID("_GrainAgentDirection");
    // Heights and bends are read from each renderer's own property block, not from the material.
    // That is what lets two renderers with one material look different: after one hit the first
    // patch shows 1.575, while the second keeps the default height and no bend.
    MaterialPropertyBlock cut, whole;
    patches[0]->gameObject()->GetComponent<MeshRenderer>()->GetPropertyBlock(cut);
    patches[1]->gameObject()->GetComponent<MeshRenderer>()->GetPropertyBlock(whole);
    EXPECT_NEAR(cut.GetFloat(heightId), 1.575f, 1e-4f);
    EXPECT_FLOAT_EQ(whole.GetFloat(heightId), GrassResourceEmitter::DefaultGrassHeight);
    EXPECT_GT(cut.GetVector(bendId).x, 0.0f) << "pushed the way the hero faces";
    EXPECT_FLOAT_EQ(whole.GetVector(bendId).x, 0.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_GrassHeight"), 7.0f) << "the shared material is never written";
    // The bend is animated over several frames, so it is read from the block a second time once it
    // has had time to return to zero.
    Frames(30);
    patches[0]->gameObject()->GetComponent<MeshRenderer>()->GetPropertyBlock(cut);
    EXPECT_FLOAT_EQ(cut.GetVector(bendId).x, 0.0f) << "the push ends straight again";
}

TEST_F(EmitterVariantsTest, AFarmTreeSplitsItsTotalOverItsPartsWhateverTheToolsPower) {
    struct Case {
        int parts;
        int total;
        int power;
        int perPart;
    };
    // The share of a part is a whole-number division and the remainder is not dropped: 10 over 4
    // parts gives 2 each, 8 in all, and 10 over 3 gives 3 each, 9 in all. The second case repeats
    // the first with power 5 to show that power does not change the count.
    for (const Case& c : {Case{4, 10, 1, 2}, Case{4, 10, 5, 2}, Case{3, 10, 1, 3}}) {
        SCOPED_TRACE(c.parts * 100 + c.power);
        drops.clear();
        auto* tree = Make<FarmTreeResourceEmitter>("Farm tree", c.parts);
        tree->SetTotalResourceAmount(c.total);
        tree->gameObject()->SetActive(true);
        ResourceCollector* hero = MakeCollector(c.power);
        // Unlike the grass, the tree takes these hits one after another without a frame between
        // them. One hit per part is enough to break them all.
        for (int hit = 0; hit < c.parts; ++hit) tree->Collect(*hero);
        EXPECT_EQ(drops, std::vector<int>(static_cast<std::size_t>(c.parts), c.perPart));
        GameObject::DestroyImmediate(tree->gameObject());
        GameObject::DestroyImmediate(hero->gameObject());
    }
}

TEST_F(EmitterVariantsTest, ATrashHeapGoesInOneHitDropsNothingAndSwitchesOff) {
    auto* trash = Make<TrashResourceEmitter>("Trash", 2);
    trash->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(trash->Health(), 49);
    ResourceCollector* hero = MakeCollector(1);
    int removed = 0;
    // Collected fires inside Collect, so the count is checked before any frame has run. Switching
    // the object off takes longer, which is why the test then advances 40 frames.
    trash->Collected.Subscribe([&](BaseResourceEmitter&, ResourceCollector&) { ++removed; });
    trash->Collect(*hero);
    EXPECT_FLOAT_EQ(trash->Health(), 0) << "49 - 25 = 24, below a part: 0";
    EXPECT_EQ(removed, 1);
    Frames(40);
    EXPECT_FALSE(trash->gameObject()->ActiveSelf());
}

TEST_F(EmitterVariantsTest, ATrashHeapWearsTheLightLookInAnOpenRoomAndTheDarkOneInALockedRoom) {
    GameObject* object = Inactive("Trash");
    GameObject* first = GameObject::Create("Heap");
    GameObject* second = GameObject::Create("Bottle");
    first->GetTransform().SetParent(&object->GetTransform());
    // The bottle hangs under the heap, not directly under the emitter, so the test also covers
    // renderers deeper in the hierarchy.
    second->GetTransform().SetParent(&first->GetTransform());
    auto* top = first->AddComponent<MeshRenderer>();
    auto* bottle = second->AddComponent<MeshRenderer>();
    auto* trash = object->AddComponent<TrashResourceEmitter>();
    ser::FromJsonText(R"({"_lightMaterial": "TrashHeapLight", "_darkMaterial": "TrashHeapDark"})", *trash);
    // The object is never switched on here: UpdateView has to work on an inactive emitter. False
    // selects the dark material, true the light one, and a later call replaces the look set by an
    // earlier one.
    trash->UpdateView(false);
    ASSERT_TRUE(top->SharedMaterial());
    EXPECT_EQ(top->SharedMaterial()->Name(), "TrashHeapDark");
    EXPECT_EQ(bottle->SharedMaterial(), top->SharedMaterial()) << "one shared material of that name";
    trash->UpdateView(true);
    EXPECT_EQ(top->SharedMaterial()->Name(), "TrashHeapLight");
    EXPECT_EQ(bottle->SharedMaterial()->Name(), "TrashHeapLight");
}

}  // namespace
}  // namespace wf::economy
