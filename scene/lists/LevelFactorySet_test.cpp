/*
 * Exercises the creation of the level-wide factory set with the real built-in template, with a
 * small template written to a temporary folder, and with templates that are absent or broken. The
 * middle test follows the set through a level's life: made in the boot scene, moved to the level
 * scene, used through a factory's Instance, then destroyed when the level is unloaded. A test
 * factory and product stand on the small template, so that path does not depend on the designer's
 * data.
 */
#include "scene/lists/LevelFactorySet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/effects/CustomVfx.h"
#include "scene/factories/BaseFactoryProduct.h"
#include "scene/factories/Factory.h"
#include "scene/feedbacks/AudioPoint.h"

namespace wf::scene {
namespace {

// A level-wide factory as the designer puts them on the template, with its product.
class LevelTestProduct : public BaseFactoryProduct<LevelTestProduct> {};
class LevelTestFactory : public Factory<LevelTestFactory, LevelTestProduct> {};

// Runs on the engine fixture, which supplies the scenes and frames, and lets each test choose its
// own resources root.
class LevelFactorySetTest : public testing::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    void TearDown() override {
        // Undone before the base teardown, so a root that a test has set does not carry over to
        // the next one.
        Resources::Reset();
        EngineTest::TearDown();
    }
    // True only for a top-level object of the scene; an object parented under another one does not
    // count.
    static bool IsRootOf(Scene* scene, GameObject* go) {
        auto roots = scene->GetRootGameObjects();
        return std::find(roots.begin(), roots.end(), go) != roots.end();
    }
};

TEST_F(LevelFactorySetTest, TheBuiltInTemplateMakesASetAtTheRootOfTheActiveScene) {
    Resources::SetRoot(testing::DataRoot() / "builtin");
    Scene* boot = SceneManager::CreateScene("Boot");
    // Create places its copy in the active scene, so the scene must be active before the calls
    // below.
    SceneManager::SetActiveScene(boot);

    LevelFactorySet* first = LevelFactorySet::Create();
    LevelFactorySet* second = LevelFactorySet::Create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->gameObject(), second->gameObject());  // a new copy on every level load
    EXPECT_TRUE(IsRootOf(boot, first->gameObject()));
    EXPECT_TRUE(first->gameObject()->ActiveInHierarchy());

    // The level's one-shot effects and audio points come from the set.
    CustomVfx* stars = CustomVfx::Create(CustomVfxType::FxStars, Vector3(1, 0, 1));
    // Creating the effect and the audio point works only if the set just made brought their
    // factories along.
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->Type(), CustomVfxType::FxStars);
    EXPECT_TRUE(stars->GetGameObject().GetComponent<ParticleSystem>()->IsPlaying());
    AudioPoint* point = AudioPoint::Create(Vector3::zero);
    ASSERT_NE(point, nullptr);
    EXPECT_NE(point->GetAudioSource(), nullptr);
}

TEST_F(LevelFactorySetTest, TheSetsFactoriesServeTheLevelSceneAndDieWithIt) {
    testing::TempDir dir;
    // The inactive child with id "product" is the factory's template, linked through "$ref"; the
    // factory sits on the same root object as the set.
    testing::WriteFile(dir / "LevelFactorySet.json", R"({
        "name": "LevelFactorySet",
        "root": { "name": "LevelFactorySet",
                  "components": [ { "type": "LevelFactorySet" },
                                  { "type": "LevelTestFactory", "fields": { "template": { "$ref": "product" } } } ],
                  "children": [ { "id": "product", "name": "Product", "active": false,
                                  "components": [ { "type": "LevelTestProduct" } ] } ] } })");
    Resources::SetRoot(dir.Path());
    Scene* boot = SceneManager::CreateScene("Boot");
    SceneManager::SetActiveScene(boot);

    // The game manager makes the set when the level load begins, and moves it in once the level is there.
    LevelFactorySet* set = LevelFactorySet::Create();
    ASSERT_NE(set, nullptr);
    Scene* level = SceneManager::CreateScene("Level2");
    // The whole object moves, factory and product template included, so what the factory makes
    // later belongs to the level scene.
    SceneManager::MoveGameObjectToScene(set->gameObject(), level);
    EXPECT_TRUE(IsRootOf(level, set->gameObject()));
    EXPECT_FALSE(IsRootOf(boot, set->gameObject()));

    // Held as Ref and not as a raw pointer, because the checks after the unload need a handle that
    // turns false once its object is destroyed.
    Ref<LevelTestFactory> factory(LevelTestFactory::Instance());
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->gameObject(), set->gameObject());
    Ref<LevelTestProduct> product(factory->Create());
    ASSERT_TRUE(product);
    // The boot scene is still the active one here, so this shows that the product follows its
    // factory's scene.
    EXPECT_EQ(product->gameObject()->GetScene(), level);

    SceneManager::UnloadSceneAsync(level);
    // The unload is asynchronous, so frames must run before the objects are gone.
    Frames(2);
    EXPECT_FALSE(factory);
    EXPECT_FALSE(product);
    // Instance must go back to null, or the next level would be handed a destroyed factory.
    EXPECT_EQ(LevelTestFactory::Instance(), nullptr);
}

// Goes through the three failures in turn: no file, text cut off in the middle of the JSON, and a
// valid object that lacks the set component.
TEST_F(LevelFactorySetTest, AMissingOrUnusableTemplateIsLoggedAndGivesNone) {
    testing::TempDir dir;
    Resources::SetRoot(dir.Path());
    Scene* boot = SceneManager::CreateScene("Boot");
    SceneManager::SetActiveScene(boot);
    LogCapture log;

    EXPECT_EQ(LevelFactorySet::Create(), nullptr);
    EXPECT_TRUE(log.Contains("\"LevelFactorySet\" is missing"));

    testing::WriteFile(dir / "LevelFactorySet.json", R"({ "name": "LevelFactorySet", "root": )");
    EXPECT_EQ(LevelFactorySet::Create(), nullptr);
    EXPECT_TRUE(log.Contains("\"LevelFactorySet\" cannot be used"));

    // This template is well formed and does get instantiated, so Create has a copy to clean up.
    testing::WriteFile(dir / "LevelFactorySet.json",
                       R"({ "name": "LevelFactorySet", "root": { "name": "Wrong",
                            "components": [ { "type": "LevelTestFactory" } ] } })");
    EXPECT_EQ(LevelFactorySet::Create(), nullptr);
    EXPECT_TRUE(log.Contains("has no LevelFactorySet component"));
    // The destroyed copy is only expected to be out of the scene after a frame has run.
    Frames(1);
    EXPECT_TRUE(boot->GetRootGameObjects().empty());  // the stray copy is gone
}

}  // namespace
}  // namespace wf::scene

// The second argument is the name that the "type" entries in the JSON above refer to.
WF_COMPONENT(wf::scene::LevelTestFactory, "LevelTestFactory");
WF_COMPONENT(wf::scene::LevelTestProduct, "LevelTestProduct");
