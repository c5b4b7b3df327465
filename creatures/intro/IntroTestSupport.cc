/*
 * Builds a small intro level from JSON text and runs it frame by frame, so that tests can look at
 * the objects, effects and gate restarts it produces. SetUp writes the settings and installs the
 * recording gate services, the scene source and the screen manager; TearDown takes these three
 * back out. In between, BuildLevel fills the active scene, RunSession starts play and RunFor moves
 * time on, while Restarts, Named and EffectsPlaying read the outcome.
 */
#include "creatures/intro/IntroTestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>
#include <optional>
#include "app/core/NimboGameSettings.h"
#include "economy/EconomyWiring.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "scene/effects/CustomVfx.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "session/player/PlayerCharacter.h"
#include "travel/BaseGate.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::creatures::testing {

// Answers the gates without touching real content: it counts as known and downloaded, callbacks
// for downloads and interstitials run inside the call, and a restart is only noted. A level change
// can thus be checked without loading a level.
struct RecordedRestarts final : session::travel::IGateServices {
    std::vector<std::string> restarts;
    bool IsContentKnown(const std::string&) override { return true; }
    bool IsContentDownloaded(const std::string&) override { return true; }
    void DownloadContent(const std::string&, std::function<void(bool)> done) override {
        if (done) done(true);
    }
    void RestartLevel(const session::GameSession::Parameters& parameters) override {
        // Each restart becomes one string of the two enum values as numbers and the download flag,
        // so style 1 with mode 0 and the flag set reads "1/0/go". Reordering either enum changes
        // these strings.
        restarts.push_back(std::to_string(static_cast<int>(parameters.TransitionStyle)) + "/" +
                           std::to_string(static_cast<int>(parameters.EnemyLevelMode)) + "/" +
                           (parameters.GoToLevelIfNotDownloaded ? "go" : "stay"));
    }
    void ShowInterstitial(const std::string&, std::function<void()> done) override {
        if (done) done();
    }
    // Opening the map or the teleport screen does nothing and leaves the callbacks uncalled, so
    // code that waits for a result here gets none.
    void OpenIslandsMap(std::function<void()>, std::function<void()>,
                        std::function<void(const session::travel::IslandsMapResult&)>) override {}
    void OpenTeleportScreen(const session::travel::TeleportScreenParameters&,
                            std::function<void(const session::travel::TeleportScreenResult&)>) override {}
    void CloseTeleportScreen() override {}
};

namespace {

// The logo screen's scene and an empty first level.
constexpr const char* kLogoScene = R"({"name": "StartLogoScreen", "objects": [
  {"name": "StartLogoScreenRoot",
   "components": [{"type": "Canvas"}, {"type": "CanvasGroup"},
                  {"type": "StartLogoScreen", "fields": {"_background": {"$ref": "background"}, "_logo": {"$ref": "logo"}}}],
   "children": [{"name": "Background", "components": [{"type": "Image", "id": "background"}]},
                {"name": "Logo", "components": [{"type": "Image", "id": "logo"}]}]}]})";
constexpr const char* kFirstLevel = R"({"name": "Level", "objects": [{"name": "FirstIsland"}]})";

// Three intro names make 0 to 2 the indexes inside the list and 3 the first one past its end, so a
// gate can be tried on both sides of that limit.
constexpr const char* kSettings = R"({
    "_productsSettings": {"_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
        {"_id": "site", "_price": [{"_type": "Wood", "_count": 25}], "_xp": 5}]}]},
    "_levelSettings": {"_introLevelSequence": ["Intro_1", "Intro_Ship", "Intro_5"]},
    "_enemySettings": {"_enemies": [{"_type": "Goblin", "_class": "Soldier", "_health": 30}]},
    "_xpSettings": {"_levelProgressDescriptor": [0, 1000]}
})";

// The level's common objects; the test's own follow them.
constexpr const char* kLevelHead = R"({"objects": [
  {"name": "Location",
   "components": [{"type": "Location", "fields": {"_playerCharacterSpawnPoint": {"$ref": "spawn"},
                                                  "_hideTutorial": true, "_introScene": INTRO}}],
   "children": [
     {"name": "PlayerSpawnPoint", "components": [{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}]},
     {"name": "PlayerCharacterFactory",
      "components": [{"type": "PlayerCharacterFactory", "fields": {"template": {"$ref": "hero"}}}],
      "children": [{"name": "Hero", "active": false,
        "components": [
          {"type": "Rigidbody", "id": "hero-body", "fields": {"m_IsKinematic": true, "m_UseGravity": false}},
          {"type": "CapsuleCollider", "id": "hero-collider", "fields": {"m_Radius": 0.4, "m_Height": 1.8}},
          {"type": "EntityId", "id": "bag-id", "fields": {"_id": "PlayerStorage"}},
          {"type": "ResourceStorage", "id": "bag", "fields": {"_enityId": {"$ref": "bag-id"}, "_placementId": "collect_drop"}},
          {"type": "ResourceCollector", "id": "collector", "fields": {"_resourceStorage": {"$ref": "bag"}, "_id": "Player"}},
          {"type": "CharacterHealth", "id": "health", "fields": {"_id": "Player"}},
          {"type": "PlayerCharacter", "id": "hero",
           "fields": {"_rigidbody": {"$ref": "hero-body"}, "_characterCollider": {"$ref": "hero-collider"},
                      "_resourceCollector": {"$ref": "collector"}, "_characterHealth": {"$ref": "health"}}}]}]}]},
  {"name": "GameplayCamera",
   "components": [{"type": "GameplayCamera", "fields": {"_camera": {"$ref": "lens"}, "_shakeAnchor": {"$ref": "shake"},
     "_shakes": [{"_type": "Default", "_amplitude": 0.2, "_time": 0.3, "_count": 3},
                 {"_type": "FatmanAway", "_amplitude": 0.5, "_time": 0.3, "_count": 3}]}}],
   "children": [{"name": "Lens", "components": [{"type": "Camera", "id": "lens"}]},
                {"name": "ShakeAnchor", "id": "shake"}]},
  {"name": "Effects",
   "components": [{"type": "CustomVfxFactory",
                   "fields": {"_templates": [{"$ref": "puff"}, {"$ref": "poof"}, {"$ref": "splash"}]}}],
   "children": [
     {"name": "Puff", "active": false, "components": [{"type": "CustomVfx", "id": "puff", "fields": {"_type": "FxCellUnlockPuff"}}]},
     {"name": "Poof", "active": false, "components": [{"type": "CustomVfx", "id": "poof", "fields": {"_type": "FxFirePoof"}}]},
     {"name": "Splash", "active": false, "components": [{"type": "CustomVfx", "id": "splash", "fields": {"_type": "FxWaterSplash"}}]}]},
  {"name": "Pickups",
   "components": [{"type": "ResourceFactory", "fields": {"_templates": [{"$ref": "stone"}]}}],
   "children": [{"name": "GreenStone", "active": false,
     "components": [{"type": "SphereCollider", "id": "stone-collider", "fields": {"m_IsTrigger": true, "m_Radius": 0.3}},
                    {"type": "Resource", "id": "stone",
                     "fields": {"_type": "PortalStoneGreen", "_collider": {"$ref": "stone-collider"},
                                "_resourceBehaviour": {"$ref": "stone-fall"}, "_meshRoot": {"$ref": "stone-mesh"}}},
                    {"type": "DropDownResourceBehaviour", "id": "stone-fall", "fields": {"_mesh": {"$ref": "stone-mesh"}}}],
     "children": [{"name": "Mesh", "id": "stone-mesh"}]}]})";

// The search goes depth first and checks a parent before its children, so the first match in tree
// order wins among equal names. The active state is not looked at, so switched-off templates such
// as Puff can be found.
GameObject* FindIn(Transform& transform, const std::string& name) {
    if (transform.GetGameObject().Name() == name) return &transform.GetGameObject();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        if (GameObject* found = FindIn(*transform.GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

void IntroTest::SetUp() {
    ReceiverTest::SetUp();
    app::NimboGameSettings<>::ResetForTests();
    // The stream is a temporary that closes at the end of this statement, so the settings are
    // written out before anything below can read them.
    std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
    // The play session's HUD and the scene names' layers, as the game ships them.
    for (const char* file : {"LevelCanvas.json", "TagManager.json"})
        std::filesystem::copy_file(wf::testing::DataRoot() / "builtin" / file, _resources.Path() / file,
                                   std::filesystem::copy_options::overwrite_existing);
    economy::WireEconomyHooks();
    _restarts = std::make_shared<RecordedRestarts>();
    session::travel::BaseGate::SetServices(_restarts);
    // The texts are parsed anew on each request, so one load cannot change the document of the
    // next. A name outside these three yields no document.
    SceneManager::SetSceneSource([](const std::string& name) -> std::optional<nlohmann::json> {
        if (name == "StartLogoScreen") return nlohmann::json::parse(kLogoScene);
        if (name == "Level") return nlohmann::json::parse(kFirstLevel);
        if (name == "Elsewhere") return nlohmann::json::parse(R"({"name": "Elsewhere", "objects": []})");
        return std::nullopt;
    });
    ui::UIScreenLayout::SetScreenManager(std::make_shared<ui::BuiltInScreenManager>());
}

void IntroTest::TearDown() {
    // These settings are static and would outlast the fixture, so they are cleared before the base
    // class tears down its part.
    ui::UIScreenLayout::ResetForTests();
    ui::UIScreenLayout::SetScreenManager(nullptr);
    SceneManager::SetSceneSource(nullptr);
    session::travel::BaseGate::SetServices(nullptr);
    ReceiverTest::TearDown();
}

std::vector<std::string> IntroTest::Restarts() const {
    return _restarts->restarts;
}

session::PlayerCharacter* IntroTest::BuildLevel(const std::string& objects, bool introScene) {
    // The head stops inside its objects array, so the closing brackets are added only after the
    // test's own objects.
    std::string document = kLevelHead;
    // The placeholder is the only upper-case INTRO in the head and must be replaced before
    // parsing, since the bare word is not JSON; 5 is its length.
    document.replace(document.find("INTRO"), 5, introScene ? "true" : "false");
    // The objects come as comma-separated JSON objects without outer brackets. An empty string
    // adds nothing, because a trailing comma would make the document invalid.
    if (!objects.empty()) document += ",\n" + objects;
    document += "]}";
    // An active scene is reused, so a second call adds its level to the objects of the first.
    if (!SceneManager::GetActiveScene()) SceneManager::SetActiveScene(SceneManager::CreateScene("Intro"));
    SceneDocument::BuildScene(SceneDocument::Parse(document, "intro level"), *SceneManager::GetActiveScene(),
                              "intro level");
    // The hero may need some frames to appear after the build. The loop stops as soon as the spawn
    // is reported and gives up after five frames, so a level that fails to spawn cannot hang the
    // test.
    for (int frame = 0; frame < 5 && !session::Location::WasPlayerSpawned(); ++frame)
        Engine::Tick(Engine::kDefaultFrameTime);
    session::Location* location = session::Location::Instance();
    return location ? location->GetPlayerCharacter() : nullptr;
}

session::GameSession* IntroTest::RunSession() {
    session::GameSession* session = session::GameSession::Create();
    if (session) session->RunLevel();
    return session;
}

void IntroTest::RunFor(float seconds) {
    // Part of a frame counts as a whole one, while the small subtraction keeps rounding noise from
    // adding another. If a frame lasted 0.02 seconds, 0.11 would give 5.5 and run 6 frames, while
    // 0.1 would run 5 even if the division came out at 5.0001.
    Frames(static_cast<int>(std::ceil(seconds / Engine::kDefaultFrameTime - 1e-3)));
}

GameObject* IntroTest::Named(const std::string& name) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->Roots())
            if (GameObject* found = FindIn(root->GetTransform(), name)) return found;
    return nullptr;
}

int IntroTest::EffectsPlaying(scene::CustomVfxType type) {
    int count = 0;
    // Without a factory the count is 0. Effects whose object has been switched off are left out
    // even if the factory still lists them.
    if (scene::CustomVfxFactory* factory = scene::CustomVfxFactory::Instance())
        for (const auto& effect : factory->ActiveProducts())
            if (effect && effect->gameObject()->ActiveSelf() && effect->Type() == type) ++count;
    return count;
}

}  // namespace wf::creatures::testing
