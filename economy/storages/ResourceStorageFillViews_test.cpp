/*
 * Exercises two storage views: one turns the fill ratio into animator floats, the other switches a
 * row of child objects on and off. The cases set up a storage object while it is inactive, attach
 * a view and its targets, and then activate it, so that the view's enable step finds everything
 * assigned. Changes then go in through the storage component or straight into the save under the
 * same id. Results are read from recording doubles or from the engine's real components, with
 * Frames stepping time for work that is deferred or animated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "economy/storages/ResourceStorageDiscreteFillView.h"
#include "economy/storages/ResourceStorageFillView.h"
#include "economy/storages/StorageTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/batching/MeshBatching.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/SoundManager.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {
namespace {

using enum settings::ResourceType;

// An id that is not usable until one is given, as ids assigned at run time are.
class PendingEntityId final : public scene::EntityId {
public:
    // Validity follows the id text alone, so a test can enable a view while its storage has no
    // usable id and supply one later with SetId.
    bool IsValid() const override { return !_id.empty(); }
};

// The three pointers refer to the doubles of the latest MakeView call. A test that builds a second
// view through it can no longer reach the first view's doubles this way.
class FillViewTest : public testing::StorageTest {
protected:
    // Call this while the storage's object is inactive. The setters only store references, so the
    // targets must be in place before activation causes the first update. Filling and pose get
    // separate animators, so that setCalls counts the writes of each on its own.
    ResourceStorageFillView* MakeView(ResourceStorage* storage) {
        GameObject& object = storage->GetGameObject();
        auto* view = object.AddComponent<ResourceStorageFillView>();
        view->SetResourceStorage(storage);
        _filling = object.AddComponent<testing::RecordingAnimator>();
        _character = object.AddComponent<testing::RecordingAnimator>();
        _batch = object.AddComponent<testing::RecordingBatch>();
        view->SetFillingAnimator(_filling);
        view->SetCharacterAnimator(_character);
        view->SetStaticBatch(_batch);
        return view;
    }
    // at() throws when the view has never written the parameter, so a missing write fails the test
    // instead of reading as 0.
    float Filling() const { return _filling->floats.at(ResourceStorageFillView::FillingValue); }
    float FullPose() const { return _character->floats.at(ResourceStorageFillView::FullBackpackId); }

    testing::RecordingAnimator* _filling = nullptr;
    testing::RecordingAnimator* _character = nullptr;
    testing::RecordingBatch* _batch = nullptr;
};

TEST_F(FillViewTest, FullStorageStaysBelowOneAndTakesTheFullBackpackPose) {
    ResourceStorage* bag = MakeStorage("Bag-1");
    bag->SetResourceLimit(20);
    // Stored before the view exists, so the first values must come from what the view reads on
    // enable and not from an update.
    bag->AddResource(Wood, 20);
    MakeView(bag);
    bag->GetGameObject().SetActive(true);

    // 20 / 20 would be 1; MaxFilling holds it at 0.999.
    EXPECT_FLOAT_EQ(Filling(), 0.999f);
    EXPECT_EQ(_filling->updates, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(FullPose(), 1.0f);

    bag->RemoveResource(Wood, 1);
    // 19 / 20 is 0.95, and one unit below the capacity is enough to end the pose.
    EXPECT_FLOAT_EQ(Filling(), 0.95f);
    EXPECT_FLOAT_EQ(FullPose(), 0.0f);

    // The pose is set only when the state changes.
    const int poseCalls = _character->setCalls;
    // Goes from 19 to 18 of 20, which is not full before or after, so the filling moves but the
    // pose must not be written again.
    bag->RemoveResource(Wood, 1);
    EXPECT_EQ(_character->setCalls, poseCalls);

    // A forced credit past the capacity is full as well.
    bag->AddResource(Wood, 5, std::nullopt, true);
    // 18 + 5 is 23 of 20, a ratio of 1.15, which is capped to the same value as an exactly full
    // storage.
    EXPECT_FLOAT_EQ(Filling(), 0.999f);
    EXPECT_FLOAT_EQ(FullPose(), 1.0f);
}

// A level's views drive the engine's own animators, not only a test double.
TEST_F(FillViewTest, TheEnginesAnimatorsTakeTheFillingAndTheFullPose) {
    ResourceStorage* pile = MakeStorage("Pile-1");
    pile->SetResourceLimit(10);
    pile->AddResource(Wood, 5);
    GameObject& object = pile->GetGameObject();
    // Wired by hand because MakeView would attach the recording doubles.
    auto* view = object.AddComponent<ResourceStorageFillView>();
    view->SetResourceStorage(pile);
    auto* filling = object.AddComponent<Animator>();
    auto* character = object.AddComponent<Animator>();
    view->SetFillingAnimator(filling);
    view->SetCharacterAnimator(character);
    object.SetActive(true);

    EXPECT_FLOAT_EQ(filling->GetFloat(ResourceStorageFillView::FillingValue), 0.5f);
    EXPECT_FLOAT_EQ(character->GetFloat(ResourceStorageFillView::FullBackpackId), 0.0f);
    // 5 + 5 reaches the capacity of 10, so the capped filling, the pose and the view's own flag
    // must all agree that the storage is full.
    pile->AddResource(Wood, 5);
    EXPECT_FLOAT_EQ(filling->GetFloat(ResourceStorageFillView::FillingValue), 0.999f);
    EXPECT_FLOAT_EQ(character->GetFloat(ResourceStorageFillView::FullBackpackId), 1.0f);
    EXPECT_TRUE(view->FullBackpack());
}

// The scene's own batcher is what the views rebuild in a level, not only a test double.
TEST_F(FillViewTest, RebuildsTheScenesStaticBatch) {
    ResourceStorage* bag = MakeStorage("Bag-3");
    bag->SetResourceLimit(10);
    ResourceStorageFillView* view = MakeView(bag);
    GameObject* pile = GameObject::Create("Pile", &bag->GetTransform());
    // A single triangle with one material gives the batcher some geometry to combine under the
    // pile.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)});
    mesh->SetTriangles({0, 1, 2}, 0);
    GameObject* log = GameObject::Create("Log", &pile->GetTransform());
    log->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    log->AddComponent<MeshRenderer>()->SetSharedMaterials({std::make_shared<Material>()});
    auto* batch = bag->GetGameObject().AddComponent<scene::StaticBatch>();
    batch->SetSourcesRoot(pile);
    // Replaces the recording batch that MakeView assigned. This has to happen before activation,
    // which is what schedules the rebuild.
    view->SetStaticBatch(batch);
    bag->GetGameObject().SetActive(true);
    // The rebuild waits for the next frame, so the output mesh is looked at only after one has
    // passed.
    Frames(1);
    // An ASSERT, because the next line dereferences the mesh.
    ASSERT_NE(batch->OutputMesh(), nullptr);
    EXPECT_EQ(batch->OutputMesh()->Name(), "StaticBatch");
}

// Enabling and a later change of the amount each lead to one rebuild. The count of 0 before the
// first frame shows that the rebuild is not done inside the activating call.
TEST_F(FillViewTest, RebuildsTheBatchOneFrameLater) {
    ResourceStorage* bag = MakeStorage("Bag-2");
    bag->SetResourceLimit(10);
    MakeView(bag);
    bag->GetGameObject().SetActive(true);
    EXPECT_EQ(_batch->batches, 0);
    Frames(1);
    EXPECT_EQ(_batch->batches, 1);
    bag->AddResource(Stone, 2);
    Frames(1);
    EXPECT_EQ(_batch->batches, 2);
}

TEST_F(FillViewTest, NoCapacityOrNoStorageLeavesTheViewUntouched) {
    ResourceStorage* unlimited = MakeStorage("Bag-3");
    unlimited->SetResourceLimit(0);
    // A capacity of 0 leaves no free place, so the 4 units must be forced in. The view then has a
    // total but no capacity to divide it by, and must write nothing, not even a batch rebuild.
    unlimited->AddResource(Wood, 4, std::nullopt, true);
    MakeView(unlimited);
    unlimited->GetGameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(_filling->setCalls, 0);
    EXPECT_EQ(_character->setCalls, 0);
    EXPECT_EQ(_batch->batches, 0);

    GameObject* object = Inactive("Loose");
    auto* view = object->AddComponent<ResourceStorageFillView>();
    auto* animator = object->AddComponent<testing::RecordingAnimator>();
    view->SetFillingAnimator(animator);
    object->SetActive(true);
    // Called directly, since without a storage no update would ever lead here.
    view->UpdateFilling();
    EXPECT_EQ(animator->setCalls, 0);
}

TEST_F(FillViewTest, WaitsForAValidIdAndMovesWithIt) {
    GameObject* object = Inactive("Worker bag");
    auto* entityId = object->AddComponent<PendingEntityId>();
    auto* storage = object->AddComponent<ResourceStorage>();
    storage->SetEntityId(entityId);
    // The amounts are saved under ids that the entity does not have yet, so each SetId below
    // switches the view to a storage that already has its own capacity.
    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("Worker_0", 10);
    SaveOf<storage::SaveStorageMembers>().AddResource("Worker_0", Wood, 5, "t");
    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("Worker_1", 4);
    MakeView(storage);
    object->SetActive(true);
    // The id is still empty, so activation must not touch the animator.
    EXPECT_EQ(_filling->setCalls, 0);

    entityId->SetId("Worker_0");
    // 5 of 10, read as soon as the id becomes valid.
    EXPECT_FLOAT_EQ(Filling(), 0.5f);
    // Written to the save and not through the component, which shows that the view listens to the
    // updates of the id: 8 of 10 is 0.8.
    SaveOf<storage::SaveStorageMembers>().AddResource("Worker_0", Wood, 3, "t");
    EXPECT_FLOAT_EQ(Filling(), 0.8f);

    entityId->SetId("Worker_1");
    // Worker_1 holds nothing of its 4, so the view must show the new storage at once instead of
    // keeping 0.8.
    EXPECT_FLOAT_EQ(Filling(), 0.0f);
    const int calls = _filling->setCalls;
    SaveOf<storage::SaveStorageMembers>().AddResource("Worker_0", Wood, 1,
                                                      "t");  // the old storage is no longer followed
    EXPECT_EQ(_filling->setCalls, calls);
    SaveOf<storage::SaveStorageMembers>().AddResource("Worker_1", Wood, 1, "t");
    EXPECT_FLOAT_EQ(Filling(), 0.25f);

    object->SetActive(false);
    SaveOf<storage::SaveStorageMembers>().AddResource("Worker_1", Wood, 1, "t");
    // The storage now holds 2 of 4, which would be 0.5. The old 0.25 shows that a disabled view no
    // longer follows updates.
    EXPECT_FLOAT_EQ(Filling(), 0.25f);
}

class DiscreteFillViewTest : public testing::StorageTest {
protected:
    // Creates the row as children of the storage's object and sets the type to Sheep, so the tests
    // store Sheep to light the views.
    ResourceStorageDiscreteFillView* MakeView(ResourceStorage* storage, int views) {
        GameObject& object = storage->GetGameObject();
        auto* view = object.AddComponent<ResourceStorageDiscreteFillView>();
        view->SetResourceStorage(storage);
        view->SetResourceType(Sheep);
        std::vector<Ref<GameObject>> row;
        for (int i = 0; i < views; ++i) row.emplace_back(GameObject::Create("Sheep", &object.GetTransform()));
        view->SetViews(row);
        return view;
    }
    // Reads each object's own switch in row order, so the result does not depend on whether the
    // parent is active.
    static std::vector<bool> Shown(const ResourceStorageDiscreteFillView& view) {
        std::vector<bool> shown;
        for (const Ref<GameObject>& object : view.Views()) shown.push_back(object->ActiveSelf());
        return shown;
    }
};

TEST_F(DiscreteFillViewTest, ShowsOneViewPerStoredUnitOrAllForAFullReceiver) {
    ResourceStorage* pen = MakeStorage("Pen-1");
    pen->AddResource(Sheep, 4);
    auto* view = MakeView(pen, 6);
    pen->GetGameObject().SetActive(true);
    // 4 units light indices 0 to 3 of the 6 views; the row fills from the front.
    EXPECT_EQ(Shown(*view), (std::vector<bool>{true, true, true, true, false, false}));

    pen->AddResource(Sheep, 1);
    EXPECT_EQ(Shown(*view), (std::vector<bool>{true, true, true, true, true, false}));
    pen->RemoveResource(Sheep, 5);
    EXPECT_EQ(Shown(*view), std::vector<bool>(6, false));
    // An update of any type refreshes the row.
    SaveOf<storage::SaveStorageMembers>().GetStorage("Pen-1").ChangeResource(Sheep, 2, "direct");
    EXPECT_EQ(Shown(*view), (std::vector<bool>{true, true, false, false, false, false}));

    ResourceStorage* site = MakeStorage("Site-1");
    site->AddResource(Sheep, 1);
    auto* full = MakeView(site, 6);
    auto* receiver = site->GetGameObject().AddComponent<testing::FakeReceiver>();
    // The single stored unit would light one view, but a full receiver overrides the count and
    // lights all 6.
    receiver->full = true;
    full->SetReceiver(receiver);
    site->GetGameObject().SetActive(true);
    EXPECT_EQ(Shown(*full), std::vector<bool>(6, true));
}

TEST_F(DiscreteFillViewTest, OnlyTheLastShownViewBouncesAndTheBatchIsRebuiltAtOnce) {
    ResourceStorage* pen = MakeStorage("Pen-2");
    auto* view = MakeView(pen, 4);
    view->SetSwapWithBounce(true);
    auto* batch = pen->GetGameObject().AddComponent<testing::RecordingBatch>();
    view->SetStaticBatch(batch);
    pen->GetGameObject().SetActive(true);
    // Enabling rebuilds once with no frame in between, unlike the filling view, which waits for
    // one.
    EXPECT_EQ(batch->batches, 1);

    // Indices 0 to 2 appear together, yet only index 2, the last one shown, may change its scale.
    pen->AddResource(Sheep, 3);
    EXPECT_EQ(batch->batches, 2);
    Frames(9);  // 0.15 s: the top of the bounce
    const auto scale = [&](int i) { return view->Views()[i]->GetTransform().LocalScale().x; };
    EXPECT_NEAR(scale(2), 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_FLOAT_EQ(scale(1), 1.0f);
    // 9 + 12 frames make 0.35 s, by which time the bounce has ended and the scale is back at 1.
    Frames(12);
    EXPECT_NEAR(scale(2), 1.0f, 1e-4f);

    // Disabling ends a running bounce.
    pen->AddResource(Sheep, 1);
    // 5 frames fall short of the 9 that lead to the top, so index 3 is caught while still growing.
    Frames(5);
    const float midway = scale(3);
    EXPECT_GT(midway, 1.0f);
    pen->GetGameObject().SetActive(false);
    Frames(10);
    // The scale stays where the bounce stopped; disabling does not set it back to 1.
    EXPECT_FLOAT_EQ(scale(3), midway);
}

// A row that swaps with a poof plays the fire poof at every view it shows; with the sound, a stored unit
// (not an enable that only redraws the row) plays the library's put-animal feedback once.
TEST_F(DiscreteFillViewTest, ShownViewsPoofAndAStoredUnitSoundsThePutAnimalFeedback) {
    auto* effects = GameObject::Create("Effects")->AddComponent<scene::CustomVfxFactory>();
    GameObject* poofObject = GameObject::Create("FxFirePoof");
    poofObject->SetActive(false);
    auto* poof = poofObject->AddComponent<scene::CustomVfx>();
    poof->SetType(scene::CustomVfxType::FxFirePoof);
    effects->SetTemplates({poof});
    // Collects the x positions of the fire poofs that are active now. The views are placed at x =
    // 0 to 3 below, so a position tells which view poofed, and sorting makes the result
    // independent of the factory's order.
    const auto poofs = [] {
        std::vector<float> at;
        for (const auto& effect : scene::CustomVfxFactory::Instance()->ActiveProducts())
            if (effect && effect->gameObject()->ActiveSelf() &&
                effect->Type() == scene::CustomVfxType::FxFirePoof)
                at.push_back(effect->GetTransform().Position().x);
        std::sort(at.begin(), at.end());
        return at;
    };
    wf::testing::TempDir resources;
    // The resource root is shared by the whole process, so the old one is kept for the end of the
    // test.
    const std::filesystem::path previousRoot = Resources::Root();
    // Maps the put-animal feedback to the clip name that is registered below; both names must
    // match for the sound to be heard.
    std::ofstream(resources.Path() / "FeedbacksLibrary.json") << R"({"_putAnimal": {"_sfx": "T/putAnimal"}})";
    Resources::SetRoot(resources.Path());
    // Keeps a library loaded earlier from standing in for the file just written.
    scene::FeedbacksLibrary::ResetForTests();
    AudioClips::Register("T/putAnimal", 0.1f);
    auto* sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    // A running count that is not reset between steps, so a silent step shows as an unchanged
    // number.
    const auto heard = [&] { return sound->SfxSource()->OneShots().size(); };

    ResourceStorage* pen = MakeStorage("Pen-3");
    auto* view = MakeView(pen, 4);
    for (int i = 0; i < 4; ++i) view->Views()[i]->GetTransform().SetPosition(Vector3(float(i), 0, 0));
    view->SetSwapWithPoof(true);
    view->SetSwapWithSound(true);
    pen->GetGameObject().SetActive(true);
    EXPECT_TRUE(poofs().empty()) << "an empty row shows nothing";
    EXPECT_EQ(heard(), 0u);

    pen->AddResource(Sheep, 2);
    EXPECT_EQ(poofs(), (std::vector<float>{0, 1}));
    // One call that stores two units makes one sound, not two.
    EXPECT_EQ(heard(), 1u);
    pen->GetGameObject().SetActive(false);
    pen->GetGameObject().SetActive(true);
    // No frame has passed, so the first two poofs are still active and the redraw adds a second
    // pair at the same places.
    EXPECT_EQ(poofs(), (std::vector<float>{0, 0, 1, 1})) << "redrawn on enable";
    EXPECT_EQ(heard(), 1u) << "an enable is silent";

    view->SetSwapWithSound(false);
    pen->AddResource(Sheep, 1);
    EXPECT_EQ(heard(), 1u) << "without the sound setting";

    // Puts the shared state back for later tests. The checks above are EXPECTs, which carry on
    // after a failure, so a failed one does not skip this.
    scene::FeedbacksLibrary::ResetForTests();
    services::AudioLibrary::ResetForTests();
    AudioClips::Clear();
    Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace wf::economy
