#pragma once
// The stage of the combat tests: a stepped engine with the project's layers and designer data, fighters
// on the characters' layer that record when they were hit, and plain attackers.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creatures/core/CharacterHealth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/layers/ObjectLayer.h"
#include "services/audio/SoundManager.h"
#include "settings/GameSettings.h"

namespace wf::creatures::testing {

class CombatTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousRoot = Resources::Root();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::DestroyInstance();
        scene::FeedbacksLibrary::ResetForTests();
        // Templates are copied component by component, so their types must be known.
        session::CharacterHealth::PlayerGodMode = session::CharacterHealth::EnemyGodMode = false;
        hits.clear();
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        scene::FeedbacksLibrary::ResetForTests();
        Resources::SetRoot(_previousRoot);
        EngineTest::TearDown();
    }

    // The built-in resources become the designer settings beside a feedback library of the given text,
    // with its clips registered; the returned sound manager plays what the library is asked for.
    services::SoundManager* UseFeedbacksLibrary(std::string_view library,
                                                std::initializer_list<std::string_view> clips) {
        _feedbacksData.emplace();
        std::filesystem::copy_file(Resources::Root() / "GameSettings.json",
                                   *_feedbacksData / "GameSettings.json");
        wf::testing::WriteFile(*_feedbacksData / "FeedbacksLibrary.json", std::string(library));
        Resources::SetRoot(_feedbacksData->Path());
        settings::GameSettings::DestroyInstance();
        scene::FeedbacksLibrary::ResetForTests();
        for (std::string_view clip : clips) AudioClips::Register(clip, 0.1f);
        return GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    }

    // A fighter of a side: a sphere of radius 0.5 on a kinematic body, on the characters' layer; each hit
    // it takes is noted with the time.
    session::CharacterHealth* MakeFighter(const std::string& name, const std::string& side, Vector3 at,
                                          float health = 1000) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(scene::ObjectLayer::Player());
        go->GetTransform().SetPosition(at);
        go->AddComponent<SphereCollider>();
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* fighter = go->AddComponent<session::CharacterHealth>();
        fighter->SetId(side);
        fighter->SetShowDamageCounter(false);
        go->SetActive(true);
        fighter->SetParameters(health);
        fighter->Attacked.Subscribe([this, name](session::DamageSource*) {
            hits.push_back({name, float(Time::TimeSinceStart())});
        });
        return fighter;
    }
    // A source of damage without health, facing +z.
    static session::DamageSource* MakeAttacker(const std::string& side, Vector3 at = Vector3::zero) {
        GameObject* go = GameObject::Create("Attacker");
        go->GetTransform().SetPosition(at);
        auto* source = go->AddComponent<session::DamageSource>();
        source->SetId(side);
        return source;
    }
    static void RunFor(float seconds) {
        double end = Time::TimeSinceStart() + seconds;
        while (Time::TimeSinceStart() < end - 1e-6) Frames(1);
    }
    std::vector<std::string> HitNames() const {
        std::vector<std::string> names;
        for (const Hit& hit : hits) names.push_back(hit.name);
        return names;
    }

    struct Hit {
        std::string name;
        float time;
    };
    std::vector<Hit> hits;

private:
    std::filesystem::path _previousRoot;
    std::optional<wf::testing::TempDir> _feedbacksData;
};

}  // namespace wf::creatures::testing
