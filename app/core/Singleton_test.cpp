#include "app/core/Singleton.h"

#include <gtest/gtest.h>

#include "app/core/AssetSingleton.h"
#include "app/core/PolymorphicComponentSingleton.h"
#include "app/core/PolymorphicScriptableSingleton.h"
#include "app/core/PolymorphicSingleton.h"
#include "app/core/ServiceSingleton.h"
#include "engine/async/Task.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"

// Named namespace: the failure texts show these display names.
namespace singletontest {

struct Manager : wf::app::Singleton<Manager> {};

struct IPanel {
    virtual ~IPanel() = default;
    virtual int Id() const = 0;
};
struct PanelA : wf::Component, IPanel {
    int Id() const override { return 1; }
};
struct PanelB : wf::Component, IPanel {
    int Id() const override { return 2; }
};

struct IRules {
    virtual ~IRules() = default;
};
struct EasyRules : IRules {};
struct HardRules : IRules {};

struct ITuning {
    virtual ~ITuning() = default;
};
struct Tuning : ITuning {
    int speed = 1;
    std::string label;
    WF_SERIALIZABLE(Tuning, WF_FIELD(speed), WF_FIELD(label))
};

struct BuildInfo : wf::app::AssetSingleton<BuildInfo> {
    std::string version;
    WF_SERIALIZABLE(BuildInfo, WF_FIELD(version))
};

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
struct FixedClock : IClock {
    int Now() const override { return 42; }
};

// The least host that lets the facades reach a container.
class TestHost : public wf::app::IAppHost {
public:
    wf::app::IServiceContainer& ServiceContainer() override { return _container; }
    wf::app::IAppHostObject* HostObject() override { return nullptr; }
    wf::Task<void> RunAsync(wf::CancellationToken) override { return wf::CompletedTask(); }

private:
    wf::app::ServiceContainer _container;
};

}  // namespace singletontest

namespace wf::app {
namespace {

using namespace singletontest;

template <class F>
std::string NullReferenceText(F&& action) {
    try {
        action();
    } catch (const NullReferenceException& e) {
        return e.what();
    }
    return "(no exception)";
}

class SingletonTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(_dir.Path());
        PolymorphicComponentSingleton<IPanel>::ResetForTests();
        PolymorphicSingleton<IRules>::ResetForTests();
        PolymorphicScriptableSingleton<ITuning>::ResetForTests();
        AssetSingleton<BuildInfo>::ResetForTests();
        ServiceSingleton<IClock>::ResetForTests();
        ServiceNullableSingleton<IClock>::ResetForTests();
    }
    void TearDown() override {
        AppHost::ResetForTests();
        Resources::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<TestHost> AttachHost() {
        auto host = std::make_shared<TestHost>();
        AppHost::AttachAppHost(host);
        return host;
    }
    static std::size_t ObjectCount() {
        std::size_t count = 0;
        for (Scene* scene : SceneManager::LoadedScenes()) count += scene->RootCount();
        return count;
    }

    wf::testing::TempDir _dir;
};

TEST_F(SingletonTest, SceneSingletonIsFoundNeverCreatedAndSearchedAgain) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::IsReady());
    EXPECT_EQ(ObjectCount(), 0u) << "never creates one";

    GameObject* inactive = GameObject::Create("Inactive");
    inactive->AddComponent<Manager>();
    inactive->SetActive(false);
    EXPECT_EQ(Manager::Instance(), nullptr) << "inactive objects are not found";

    Manager* first = GameObject::Create("First")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first) << "null was not cached: the next use searches again";
    Manager* second = GameObject::Create("Second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first) << "the cached one stays while alive";

    Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(Manager::Instance(), second) << "after destruction the slot reads empty and is filled again";
    EXPECT_TRUE(Manager::IsReady());
}

// A search that found none is not repeated until something could be found: an object shown, or a
// component added to an active one; each of those is found at the next use.
TEST_F(SingletonTest, SceneSingletonIsFoundOnceAnObjectIsShownOrGetsTheComponent) {
    GameObject* hidden = GameObject::Create("Hidden");
    Manager* inside = hidden->AddComponent<Manager>();
    hidden->SetActive(false);
    GameObject* plain = GameObject::Create("Plain");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Manager::Instance(), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(Manager::Instance(), inside);

    Object::Destroy(hidden);
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager* added = plain->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), added);
}

TEST_F(SingletonTest, ComponentFamilyCreatesOncePersistentlyAndAnswersOtherImplementationsWithNull) {
    PanelB* onScene = GameObject::Create("Scene B")->AddComponent<PanelB>();
    PanelA* created = PolymorphicComponentSingleton<IPanel>::GetInstance<PanelA>();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->Name(), "PanelA");
    EXPECT_EQ(created->gameObject()->GetScene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(PolymorphicComponentSingleton<IPanel>::GetInstance<PanelA>(), created);
    EXPECT_EQ(PolymorphicComponentSingleton<IPanel>::GetInstanceOnScene<PanelB>(), nullptr)
        << "holds PanelA, so PanelB is null even though one is on the scene";
    EXPECT_TRUE(PolymorphicComponentSingleton<IPanel>::HasInstance());

    Object::Destroy(created->gameObject());
    Frames(1);
    EXPECT_FALSE(PolymorphicComponentSingleton<IPanel>::HasInstance());
    EXPECT_EQ(PolymorphicComponentSingleton<IPanel>::GetInstanceOnScene<PanelB>(), onScene);
}

TEST_F(SingletonTest, MissingInstancesFailWithTheTypeNameUnlessNullIsAllowed) {
    EXPECT_EQ(NullReferenceText([] { PolymorphicComponentSingleton<IPanel>::GetInstanceOnScene<PanelA>(); }),
              "Failed to create singleton instance of singletontest::PanelA.");
    EXPECT_EQ(NullReferenceText([] { PolymorphicComponentSingleton<IPanel>::GetInstance<PanelA>(false); }),
              "Failed to create singleton instance of singletontest::PanelA.");
    EXPECT_EQ(PolymorphicComponentSingleton<IPanel>::GetInstanceOnScene<PanelA>(true), nullptr);
    PanelA* later = GameObject::Create("A")->AddComponent<PanelA>();
    EXPECT_EQ(PolymorphicComponentSingleton<IPanel>::GetInstanceOnScene<PanelA>(), later)
        << "a missing instance is not kept";

    EXPECT_EQ(
        NullReferenceText([] {
            PolymorphicSingleton<IRules>::GetInstance<EasyRules>([] { return std::shared_ptr<EasyRules>(); });
        }),
        "Failed to create singleton instance of singletontest::EasyRules.");
    EXPECT_EQ(NullReferenceText([] { PolymorphicScriptableSingleton<ITuning>::GetInstance<Tuning>(false); }),
              "Failed to create singleton instance of singletontest::Tuning.");

    AttachHost();
    EXPECT_EQ(
        NullReferenceText([] { PolymorphicSingleton<IRules>::GetInstanceFromServiceContainer<HardRules>(); }),
        "Failed to create singleton instance of singletontest::HardRules.");
    EXPECT_EQ(PolymorphicSingleton<IRules>::GetInstanceFromServiceContainer<HardRules>(true), nullptr);
}

TEST_F(SingletonTest, PlainFamilyKeepsTheFirstImplementation) {
    auto easy = PolymorphicSingleton<IRules>::GetInstance<EasyRules>();
    ASSERT_TRUE(easy);
    EXPECT_EQ(PolymorphicSingleton<IRules>::GetInstance<EasyRules>(), easy);
    EXPECT_EQ(PolymorphicSingleton<IRules>::GetInstance<HardRules>(), nullptr);
    int calls = 0;
    PolymorphicSingleton<IRules>::GetInstance<EasyRules>([&] {
        ++calls;
        return std::make_shared<EasyRules>();
    });
    EXPECT_EQ(calls, 0) << "nothing is made while the slot is filled";
}

TEST_F(SingletonTest, ServiceContainerGettersReadTheHostContainer) {
    auto host = AttachHost();
    auto rules = std::make_shared<HardRules>();
    CreateService<HardRules>(host->ServiceContainer(), rules).BindTo<HardRules>().AsSingleton();
    EXPECT_EQ(PolymorphicSingleton<IRules>::GetInstanceFromServiceContainer<HardRules>(), rules);
}

TEST_F(SingletonTest, ResourceBackedFamilies) {
    wf::testing::WriteFile(_dir / "Tuning.json", R"({"speed": 7, "label": "fast"})");
    wf::testing::WriteFile(_dir / "Other/Tuning.json", R"({"speed": 3})");
    wf::testing::WriteFile(_dir / "BuildInfo.json", R"({"version": "1.2.3"})");

    auto tuning = PolymorphicScriptableSingleton<ITuning>::GetInstance<Tuning>();
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->speed, 7);
    EXPECT_EQ(tuning->label, "fast");
    PolymorphicScriptableSingleton<ITuning>::ResetForTests();
    EXPECT_EQ(
        PolymorphicScriptableSingleton<ITuning>::GetInstanceFromResources<Tuning>("Other/Tuning")->speed, 3);

    ASSERT_NE(BuildInfo::Instance(), nullptr);
    EXPECT_EQ(BuildInfo::Instance()->version, "1.2.3");
    EXPECT_EQ(BuildInfo::Instance(), BuildInfo::Instance());
}

TEST_F(SingletonTest, AbsentOrBadAssetsGiveNullOrADefaultAndLogTheFault) {
    LogCapture log;
    EXPECT_EQ(BuildInfo::Instance(), nullptr);
    wf::testing::WriteFile(_dir / "BuildInfo.json", R"({"version": 5})");
    EXPECT_EQ(BuildInfo::Instance(), nullptr) << "asked again, and the unreadable resource gives null";
    EXPECT_TRUE(log.Contains("The resource 'BuildInfo' cannot be read as singletontest::BuildInfo"));

    auto created = PolymorphicScriptableSingleton<ITuning>::GetInstance<Tuning>();
    ASSERT_TRUE(created) << "allowCreate: a default asset in memory";
    EXPECT_EQ(created->speed, 1);
}

TEST_F(SingletonTest, ComponentFromResourcesIsACopyOfTheTemplate) {
    wf::testing::WriteFile(_dir / "Panels/Panel.json",
                           R"({"name": "Panel", "root": {"name": "Panel",
                               "components": [{"type": "SingletonTestPanelB"}]}})");
    wf::testing::WriteFile(_dir / "Panels/Broken.json", R"({"name": )");

    LogCapture log;
    EXPECT_EQ(PolymorphicComponentSingleton<IPanel>::GetInstanceFromResources<PanelB>("Panels/Broken", true),
              nullptr);
    EXPECT_FALSE(log.Messages(LogType::Error).empty()) << "a malformed template is logged";

    PanelB* panel = PolymorphicComponentSingleton<IPanel>::GetInstanceFromResources<PanelB>("Panels/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->GetScene(), SceneManager::GetActiveScene());
    EXPECT_EQ(PolymorphicComponentSingleton<IPanel>::GetInstanceFromResources<PanelB>("Panels/Panel"), panel);
    EXPECT_EQ(ObjectCount(), 1u);
}

TEST_F(SingletonTest, ServiceFacadesCacheAndRetry) {
    auto host = AttachHost();
    EXPECT_EQ(ServiceNullableSingleton<IClock>::Instance(), nullptr);
    EXPECT_THROW(ServiceSingleton<IClock>::Instance(), InvalidOperationException);

    CreateService<FixedClock>(host->ServiceContainer()).ExclusivelyBindTo<IClock>().AsSingleton();
    const auto& nullable = ServiceNullableSingleton<IClock>::Instance();
    ASSERT_TRUE(nullable) << "a null result was not cached";
    EXPECT_EQ(ServiceSingleton<IClock>::Instance(), nullable);
    EXPECT_EQ(ServiceSingleton<IClock>::Instance()->Now(), 42);
}

TEST_F(SingletonTest, ServiceFacadesFailWithoutAHost) {
    EXPECT_THROW(ServiceSingleton<IClock>::Instance(), InvalidOperationException);
    EXPECT_THROW(ServiceNullableSingleton<IClock>::Instance(), InvalidOperationException);
}

}  // namespace
}  // namespace wf::app

WF_COMPONENT(singletontest::PanelB, "SingletonTestPanelB");
