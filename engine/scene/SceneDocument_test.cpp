#include "engine/scene/SceneDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/ComponentNames.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadNow.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"

namespace wf {
namespace {

int g_awakeSawTarget = -1;

class Follower : public Component {
public:
    Ref<GameObject> target;
    Ref<Follower> buddy;
    Ref<Transform> anchor;
    float speed = 1;
    std::string label;
    WF_SERIALIZABLE(Follower, WF_FIELD(target), WF_FIELD(buddy), WF_FIELD(anchor), WF_FIELD(speed),
                    WF_FIELD(label))

protected:
    // References are resolved before any awake runs.
    void Awake() override { g_awakeSawTarget = target ? 1 : 0; }
};

class Plain : public Component {};
class TwiceFirst : public Component {};
class TwiceSecond : public Component {};

class SceneDocumentTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_awakeSawTarget = -1;
    }
};

constexpr const char* kEnemy = R"({
  "name": "Enemy",
  "root": {
    "id": "root", "name": "Enemy", "position": [1, 2, 3], "scale": [2, 2, 2], "tag": "Enemy", "layer": 8,
    "components": [ { "type": "Follower", "id": "f", "fields": { "target": {"$ref": "eye"}, "speed": 4.5 } } ],
    "children": [
      { "id": "eye", "name": "Eye", "active": false,
        "components": [ { "type": "Follower", "fields": { "buddy": {"$ref": "f"}, "label": "eye" } } ] }
    ]
  }
})";

TEST_F(SceneDocumentTest, TemplateInstancesAreIndependentAndReferencesPointInsideEachClone) {
    Template enemy = Template::Parse(kEnemy, "Templates/Enemy");
    GameObject* a = Instantiate(enemy);
    GameObject* b = Instantiate(enemy);
    ASSERT_NE(a, b);
    for (GameObject* go : {a, b}) {
        auto* f = go->GetComponent<Follower>();
        ASSERT_NE(f, nullptr);
        EXPECT_FLOAT_EQ(f->speed, 4.5f);
        GameObject* eye = go->FindChild("Eye");
        ASSERT_NE(eye, nullptr);
        EXPECT_EQ(f->target.Get(), eye);
        EXPECT_FALSE(eye->ActiveSelf());
        EXPECT_EQ(eye->GetComponent<Follower>()->buddy.Get(), f);
        EXPECT_EQ(go->Tag(), "Enemy");
        EXPECT_EQ(go->Layer(), 8);
        EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().y, 2);
    }
    EXPECT_EQ(g_awakeSawTarget, 1);
}

TEST_F(SceneDocumentTest, CloningALiveObjectRemapsInsideAndKeepsOutsideReferences) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Original");
    GameObject* child = GameObject::Create("Child", &original->GetTransform());
    auto* f = original->AddComponent<Follower>();
    f->target = child;
    f->speed = 7;
    f->anchor = &child->GetTransform();
    auto* g = child->AddComponent<Follower>();
    g->target = outside;
    g->anchor = &outside->GetTransform();
    original->GetTransform().SetPosition({5, 0, 0});

    Follower* cloneF = Instantiate(f);
    ASSERT_NE(cloneF, nullptr);
    ASSERT_NE(cloneF, f);
    GameObject* clone = cloneF->gameObject();
    EXPECT_EQ(cloneF->target.Get(), clone->FindChild("Child")) << "inside references point into the clone";
    EXPECT_EQ(clone->FindChild("Child")->GetComponent<Follower>()->target.Get(), outside);
    EXPECT_EQ(cloneF->anchor.Get(), &clone->FindChild("Child")->GetTransform()) << "a transform inside, too";
    EXPECT_EQ(clone->FindChild("Child")->GetComponent<Follower>()->anchor.Get(), &outside->GetTransform());
    EXPECT_FLOAT_EQ(cloneF->speed, 7);
    EXPECT_FLOAT_EQ(clone->GetTransform().Position().x, 5);
}

TEST_F(SceneDocumentTest, SceneLoadsOnALaterFrameAndSingleModeKeepsDontDestroyOnLoad) {
    GameObject* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    GameObject* doomed = GameObject::Create("Doomed");
    Ref<GameObject> doomedRef = doomed;

    std::vector<std::string> loaded;
    SceneManager::SceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "A", "components": [{"type": "Plain"}]}]})");
    auto op = SceneManager::LoadSceneAsync("Level", doc, LoadSceneMode::Single);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(loaded.empty());
    Frames(1);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(keeper->GetScene(), SceneManager::DontDestroyOnLoadScene());

    auto additive = SceneManager::LoadSceneAsync("Extra", nlohmann::json::parse(R"({"objects": []})"),
                                                 LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::SceneCount(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
    SceneManager::UnloadSceneAsync(additive->GetScene());
    Frames(1);
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
}

// A load asked for at once is built within the call; a load asked for before it keeps waiting for the
// next frame, and so does one that the new scene's own loading asks for.
TEST_F(SceneDocumentTest, ALoadAtOnceIsBuiltWithinTheCallAndLeavesEarlierLoadsToTheFrame) {
    SceneManager::SetSceneSource([](const std::string& name) -> std::optional<nlohmann::json> {
        if (name == "Missing") return std::nullopt;
        return nlohmann::json::parse(R"({"objects": [{"name": "Root"}]})");
    });
    std::vector<std::string> loaded;
    std::shared_ptr<AsyncOperation> askedDuring;
    EventConnection heard = SceneManager::SceneLoaded().Connect([&](Scene& s, LoadSceneMode) {
        loaded.push_back(s.Name());
        if (s.Name() == "Now") askedDuring = SceneManager::LoadSceneAsync("During", LoadSceneMode::Additive);
    });
    auto earlier = SceneManager::LoadSceneAsync("Earlier", LoadSceneMode::Additive);
    auto now = LoadSceneNow("Now", LoadSceneMode::Additive);
    ASSERT_TRUE(now->IsDone());
    ASSERT_NE(now->GetScene(), nullptr);
    EXPECT_EQ(now->GetScene()->RootCount(), 1u);
    EXPECT_EQ(loaded, std::vector<std::string>{"Now"});
    EXPECT_FALSE(earlier->IsDone());
    ASSERT_TRUE(askedDuring);
    EXPECT_FALSE(askedDuring->IsDone());
    Frames(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Now", "Earlier", "During"}));

    LogCapture log;
    auto missing = LoadSceneNow("Missing", LoadSceneMode::Additive);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    SceneManager::SetSceneSource({});
}

// A template whose root has `levels` objects, each the only child of the one before.
std::string Nested(int levels) {
    std::string text = R"({"root": )";
    for (int i = 1; i < levels; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text + "}";
}

TEST_F(SceneDocumentTest, MalformedDocumentsGiveClearErrorsNotCrashes) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"root": {"name": "X", "components": [{"type": "Nope"}]}})", "unknown component type 'Nope'"},
        {R"({"root": {"name": "X", "position": [1, 2]}})", "'position' must be an array of 3 numbers"},
        {R"({"root": {"name": "X", "components": [{"type": "Follower", "fields": {"speed": "fast"}}]}})",
         "component 'Follower'"},
        {R"({"root": {"name": "X", "layer": 40}})", "'layer' must be an integer from 0 to 31"},
        // Checked before it could wrap into the range.
        {R"({"root": {"name": "X", "layer": 4294967301}})", "'layer' must be an integer from 0 to 31"},
        {R"({"root": {"name": "X", "layer": 18446744073709551615}})",
         "'layer' must be an integer from 0 to 31"},
        {R"({"root": {"name": "X", "layer": -4294967291}})", "'layer' must be an integer from 0 to 31"},
        {R"({"root": {"name": "X", "layer": 1e400}})", "number overflow"},
        {R"({"root": )", "Templates/Broken"},
        {R"({"name": "no root"})", "needs a \"root\" object"},
        {Nested(5000), "nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 100));
        try {
            Template::Parse(c.text, "Templates/Broken");
            ADD_FAILURE() << "no error";
        } catch (const SceneFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Templates/Broken"), std::string::npos) << e.what();
        }
    }
}

// A reference to an object that neither is nor carries the field's type stays empty, and says so.
TEST_F(SceneDocumentTest, AReferenceOfAnotherTypeIsLoggedAndLeftEmpty) {
    LogCapture logs;
    Template tpl = Template::Parse(R"({"root": {"id": "root", "name": "Root",
        "components": [ { "type": "Follower", "fields": { "buddy": {"$ref": "plain"} } } ],
        "children": [ { "id": "plain", "name": "Lonely", "components": [ { "type": "Plain" } ] } ] }})",
                                   "Templates/Wrong");
    GameObject* go = Instantiate(tpl);
    auto* follower = go->GetComponent<Follower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_FALSE(follower->buddy);
    EXPECT_TRUE(logs.Contains("Reference to 'Lonely' is not a wf::(anonymous namespace)::Follower"))
        << (logs.Messages().empty() ? "" : logs.Messages().back());
}

TEST_F(SceneDocumentTest, ObjectsNestedDeeperThanTheLimitAreRefusedFromADocumentTreeToo) {
    // A tree handed over as a DOM rather than text: each level is one object.
    auto scene = [](std::size_t levels) {
        nlohmann::json root = {{"name", "Deep"}};
        for (std::size_t i = 1; i < levels; ++i) root = {{"name", "Deep"}, {"children", {std::move(root)}}};
        return nlohmann::json{{"objects", {std::move(root)}}};
    };
    SceneManager::SetSceneSource([scene](const std::string& name) -> std::optional<nlohmann::json> {
        return scene(name == "AtLimit" ? ser::kMaxNestingDepth : 1000);
    });
    LogCapture log;
    auto atLimit = SceneManager::LoadSceneAsync("AtLimit", LoadSceneMode::Additive);
    auto deep = SceneManager::LoadSceneAsync("Deep", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_FALSE(atLimit->Failed()) << atLimit->Error();
    ASSERT_TRUE(deep->Failed());
    EXPECT_NE(deep->Error().find("objects are nested deeper than 256 levels"), std::string::npos)
        << deep->Error();
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
}

TEST_F(SceneDocumentTest, AFailedSceneLoadReportsTheProblemAndLeavesNoScene) {
    LogCapture log;
    SceneManager::SetSceneSource([](const std::string& name) -> std::optional<nlohmann::json> {
        if (name == "Broken") return SceneDocument::Parse("{ nope", "Scenes/Broken");
        return std::nullopt;
    });
    auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
    auto missing = SceneManager::LoadSceneAsync("Missing", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(broken->Failed());
    EXPECT_NE(broken->Error().find("Scenes/Broken"), std::string::npos);
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(SceneManager::SceneCount(), 0u);
    EXPECT_TRUE(log.Contains("Scenes/Broken"));
}

// A name (or a type) registered twice keeps its first registration whatever the link order, and the
// start-up's check names both. The refusals stay in the process's registry: names of this test only.
TEST_F(SceneDocumentTest, ASecondRegistrationOfANameOrATypeIsRefusedAndNamedByTheCheck) {
    if (!ComponentRegistry::Find("RegistryTestTwice"))
        ComponentRegistry::Register<TwiceFirst>("RegistryTestTwice");
    const std::size_t before = ComponentRegistrationConflicts().size();
    ComponentRegistry::Register<TwiceSecond>("RegistryTestTwice");
    ComponentRegistry::Register<TwiceFirst>("RegistryTestTwiceAgain");
    const std::vector<std::string> conflicts = ComponentRegistrationConflicts();
    ASSERT_EQ(conflicts.size(), before + 2);
    EXPECT_EQ(conflicts[before],
              "the component name 'RegistryTestTwice' is registered twice: by wf::(anonymous "
              "namespace)::TwiceFirst "
              "and by wf::(anonymous namespace)::TwiceSecond");
    EXPECT_EQ(conflicts[before + 1],
              "the component type wf::(anonymous namespace)::TwiceFirst is registered twice: as "
              "'RegistryTestTwice' and as 'RegistryTestTwiceAgain'");

    const auto* entry = ComponentRegistry::Find("RegistryTestTwice");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(dynamic_cast<TwiceFirst*>(entry->create().get()), nullptr) << "the first registration stays";
    EXPECT_EQ(ComponentRegistry::Find("RegistryTestTwiceAgain"), nullptr);
    EXPECT_EQ(ComponentRegistry::NameOf<TwiceFirst>(), "RegistryTestTwice");
    EXPECT_EQ(ComponentRegistry::NameOf(typeid(TwiceSecond)), nullptr);
    const auto names = RegisteredComponentNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryTestTwice"), 1);
    try {
        CheckComponentRegistrations();
        ADD_FAILURE() << "the check lets a name registered twice pass";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find(conflicts[before]), std::string::npos) << e.what();
    }
}

TEST_F(SceneDocumentTest, InstantiatingNothingIsAnArgumentError) {
    EXPECT_THROW(Instantiate(Template{}), std::invalid_argument);
    EXPECT_THROW(Instantiate(static_cast<const GameObject*>(nullptr)), std::invalid_argument);
}

}  // namespace
}  // namespace wf

WF_COMPONENT(wf::Follower, "Follower");
WF_COMPONENT(wf::Plain, "Plain");
