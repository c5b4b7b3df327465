// What an enemy's hits and death count, charge, start and announce.
#include "creatures/enemies/AIEnemy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "creatures/enemies/AIEnemyDeath.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/enemies/EnemyWiring.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Culture.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/text/Text.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/effects/RandomObjectSelector.h"
#include "services/audio/SoundManager.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "session/hud/GameHudManager.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::creatures {
namespace {

using session::CharacterHealth;
using testing::AIEnemyTest;
using testing::EnemyRecord;
using testing::RecordingDrop;

// Animals see an enemy within its sight radius; the volume goes with its death.
TEST_F(AIEnemyTest, AnEnemysAnimalThreatVolumeHasItsSightRadiusAndGoesOnDeath) {
    // Filled in by the setup callback below, which hangs the volume under the enemy as a child,
    // and read after MakeEnemy has returned.
    SphereCollider* sphere = nullptr;
    AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(), false, [&](AIEnemy& e) {
        GameObject* volume = GameObject::Create("AnimalThreat");
        volume->GetTransform().SetParent(&e.GetTransform());
        sphere = volume->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        auto* trigger = volume->AddComponent<AIAnimalThreatTrigger>();
        trigger->Setup(sphere, nullptr, false, "");
        e.SetThreatTrigger(trigger);
    });
    enemy->Health()->SetActiveInDeath(true);  // the body stays, so its parts are hidden one by one
    Frames(2);
    EXPECT_FLOAT_EQ(sphere->Radius(), 8.0f) << "the record's trigger radius";
    EXPECT_TRUE(sphere->gameObject()->ActiveSelf());
    // The enemy's object stays active in death here, so an inactive volume shows that the death
    // switched off this part itself and not merely its parent.
    enemy->Health()->TakeDamage(MakeFighter({0, 0, -20}), CharacterHealth::KillValue);
    EXPECT_FALSE(sphere->gameObject()->ActiveSelf());
}

// Follows one boss from its first hit to its death. Automatic charging is turned off first, so
// that a rise in the charge comes from the hits. The small hits come before the fatal one because
// the threat point is checked on a living enemy.
TEST_F(AIEnemyTest, ABossKillCountsTheBossAndTheKillAndTheHerosHitsChargeTheAbility) {
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_playerCharacterSettings": {"_autoChargeAbitity": false}})");
    nlohmann::json record = EnemyRecord();
    record["_class"] = "Boss";
    AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
    int killed = 0;
    auto connection = enemy->Killed.Connect([&](AIEnemy&) { ++killed; });
    CharacterHealth* hero = MakeFighter({0, 0, -20});
    Frames(2);
    EXPECT_TRUE(enemy->IsBoss());
    EXPECT_TRUE(enemy->IsAlive());
    // Read just before the hit and compared after it: the test asks for a rise and does not fix
    // how much a hit of 10 is worth.
    const float charge = SaveOf<storage::SaveInventoryMembers>().AbilityCharge();
    enemy->Health()->TakeDamage(hero, 10);
    EXPECT_GT(SaveOf<storage::SaveInventoryMembers>().AbilityCharge(), charge)
        << "a hit by the hero charges the ability";
    // The hero's side decides, not its analytics name: a hero whose attacker id was never set charges too.
    hero->SetAttackerId("");
    const float charged = SaveOf<storage::SaveInventoryMembers>().AbilityCharge();
    enemy->Health()->TakeDamage(hero, 1);
    EXPECT_GT(SaveOf<storage::SaveInventoryMembers>().AbilityCharge(), charged)
        << "a hero without an attacker id still charges the ability";
    // Asserted, not just expected, because the next line dereferences the threat point, which is
    // empty when there is no threat. The hit must have left the hero's position there, the place
    // the enemy would go to inspect.
    ASSERT_TRUE(enemy->HasThreats());
    EXPECT_EQ(*enemy->ThreatPoint(), hero->GetTransform().Position());

    // Both counters are read before the kill and must grow by one, so whatever the save already
    // holds does not matter. A boss goes into both: its own count and the count of its type.
    const int bosses = SaveOf<storage::SaveMissionMembers>().KilledBossCount();
    const settings::AIEnemyType types[] = {settings::AIEnemyType::Orc};
    const int kills = SaveOf<storage::SaveMissionMembers>().GetEnemyKilledCount(types);
    enemy->Health()->TakeDamage(hero, 1000);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().KilledBossCount(), bosses + 1);
    EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().GetEnemyKilledCount(types), kills + 1);
}

// The boss events the kit recorded, with their context parsed.
std::vector<nlohmann::json> BossCompletedContexts() {
    std::vector<nlohmann::json> contexts;
    const auto path = platform::CorvKit::AnalyticsFilePath();
    // No file means no event was recorded, which is a valid answer here: the caller then sees an
    // empty list.
    if (!std::filesystem::exists(path)) return contexts;
    std::istringstream in(wf::testing::ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json call = nlohmann::json::parse(line);
        if (call["call"] == "trackEvent" && call["name"] == "boss_completed")
            contexts.push_back(nlohmann::json::parse(call["params"]["eventParam"].get<std::string>()));
    }
    return contexts;
}

TEST_F(AIEnemyTest, ABossKilledInAnArenaReportsItsRaidContextUnderItsOwnName) {
    // The cave must come first. The events are read from the whole file and nothing in the loop
    // empties it, so the expected counts are 0 and then 1; after an arena pass the cave would
    // still find the arena's event.
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena ? "arena" : "cave");
        GameObject* level = GameObject::Create("Level");
        // Kept inactive until the location has its arena flag, so that the location never becomes
        // active with the wrong kind.
        level->SetActive(false);
        auto* location = level->AddComponent<session::Location>();
        location->SetIsArena(arena);
        level->SetActive(true);
        nlohmann::json record = EnemyRecord();
        record["_class"] = "Boss";
        AIEnemy* boss = MakeEnemy({0, 0, 0}, record);
        boss->Health()->SetAttackerId("Dragon_Boss");
        Frames(2);
        // Killed without an attacker: the report must not depend on who struck the blow.
        boss->Health()->TakeDamage(nullptr, 1000);
        const std::vector<nlohmann::json> contexts = BossCompletedContexts();
        // Asserted so that contexts[0] is read only when there is an entry.
        ASSERT_EQ(contexts.size(), arena ? 1u : 0u);
        if (arena) {
            EXPECT_EQ(contexts[0].value("boss_name", ""), "Dragon_Boss") << contexts[0].dump();
        }
        GameObject::Destroy(level);
        Frames(1);
    }
}

// Each case breaks one of the two conditions for a charge: the pet hits with automatic charging
// off, so only the hitter is wrong, and the player hits with it on, so only the setting is wrong.
TEST_F(AIEnemyTest, AHitByAnyoneButTheHeroOrWithAutomaticChargeGivesNoAbilityCharge) {
    struct Case {
        const char* hitter;
        bool autoCharge;
    };
    for (const Case c : {Case{"Pet", false}, Case{"Player", true}}) {
        SCOPED_TRACE(c.hitter);
        // Starts each case from fresh settings, so that the value applied for the case before does
        // not carry over.
        settings::GameSettings::DestroyInstance();
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            std::string(R"({"_playerCharacterSettings": {"_autoChargeAbitity": )") +
                (c.autoCharge ? "true" : "false") + "}}");
        AIEnemy* enemy = MakeEnemy({0, 0, 0});
        CharacterHealth* other = MakeFighter({0, 0, -20});
        other->SetId(c.hitter);
        other->SetAttackerId(c.hitter);
        Frames(2);
        const float charge = SaveOf<storage::SaveInventoryMembers>().AbilityCharge();
        enemy->Health()->TakeDamage(other, 1);
        EXPECT_FLOAT_EQ(SaveOf<storage::SaveInventoryMembers>().AbilityCharge(), charge);
    }
}

TEST_F(AIEnemyTest, AKilledNonBossRespawnsOnlyInABattleZoneWithARespawnTimeAndIntroScenesGiveNoLoot) {
    struct Case {
        const char* name;
        bool boss, battleZone, intro;
        float respawnTime;
        bool respawns, drops;
    };
    // The first row meets every condition for a respawn and each later row changes just one: the
    // time, the zone, the class or the intro flag. A failing row therefore points at its own
    // condition. Loot is missing in the intro row alone.
    const Case cases[] = {
        {"soldier in a battle zone", false, true, false, 5, true, true},
        {"no respawn time", false, true, false, 0, false, true},
        {"outside a battle zone", false, false, false, 5, false, true},
        {"a boss", true, true, false, 5, false, true},
        {"an intro scene", false, true, true, 5, false, false},
    };
    struct Respawn {
        AIEnemyType type;
        float seconds;
    };
    std::vector<Respawn> respawns;
    // Records the requests in place of starting respawns. The hook is static and the lambda refers
    // to a local vector, so it is taken out again at the end of the test.
    AIEnemy::SetRespawnStarter([&](AIEnemyType type, float seconds, Vector3, Quaternion) {
        respawns.push_back({type, seconds});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so that the count checked below belongs to this row's kill.
        respawns.clear();
        settings::GameSettings::DestroyInstance();
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            "{\"_enemySettings\": {\"_respawnEnemyTime\": " + std::to_string(c.respawnTime) + "}}");
        GameObject* level = GameObject::Create("Level");
        level->SetActive(false);
        auto* location = level->AddComponent<session::Location>();
        // The zone flag is set through its serialized field, the intro flag through a setter; both
        // are in place before the level becomes active.
        ser::FromJsonText(std::string("{\"_battleZone\": ") + (c.battleZone ? "true" : "false") + "}",
                          *location);
        location->SetIntroScene(c.intro);
        level->SetActive(true);

        nlohmann::json record = EnemyRecord();
        if (c.boss) record["_class"] = "Boss";
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
        // Stands in for the enemy's loot and notes each drop, so the test can count drops without
        // spawning items.
        auto* drop = enemy->gameObject()->AddComponent<RecordingDrop>();
        enemy->SetDrop(drop);
        Frames(2);
        const settings::AIEnemyType types[] = {settings::AIEnemyType::Orc};
        const int kills = SaveOf<storage::SaveMissionMembers>().GetEnemyKilledCount(types);
        enemy->Health()->TakeDamage(nullptr, 1000);
        EXPECT_EQ(SaveOf<storage::SaveMissionMembers>().GetEnemyKilledCount(types), kills + 1)
            << "every kill counts";
        ASSERT_EQ(respawns.size(), c.respawns ? 1u : 0u);
        if (c.respawns) {
            EXPECT_FLOAT_EQ(respawns[0].seconds, c.respawnTime);
        }
        EXPECT_EQ(drop->drops.size(), c.drops ? 1u : 0u);
        // Level and enemy both go before the next row, which makes its own and must not meet this
        // row's location.
        Object::Destroy(level);
        Object::Destroy(enemy->gameObject());
        Frames(1);
    }
    AIEnemy::SetRespawnStarter(nullptr);
}

TEST_F(AIEnemyTest, ABossDeathAnnouncesTheDefeatInCapitalsForASecondAndAnOrdinaryDeathDoesNot) {
    services::LocalizationService::ResetForTests();
    auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
    // Mixed case on purpose: the capitals expected below must then come from the announcement and
    // not from the translation.
    provider->SetLocalizedStrings("en-US", {{AIEnemy::kDefeatedKey, "Enemy defeated!"}});
    auto config = std::make_shared<services::LocalizationServiceConfig>();
    config->LanguageSettings().Add(std::make_shared<services::LanguageSettings>("en-US"));
    config->SetLocalizationProvider(provider);
    config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
    services::LocalizationService::Instance().SetConfig(config, nullptr);
    services::LocalizationService::Instance().Run();
    // The game HUD's announcer, whose text shows what it announces.
    GameObject& hudObject = *GameObject::Create("Hud");
    auto* hud = hudObject.AddComponent<session::GameHudManager>();
    GameObject& announcerObject = *GameObject::Create("Announcer");
    // Starts switched off, so an active object later means that something was announced.
    announcerObject.SetActive(false);
    auto* text = announcerObject.AddComponent<Text>();
    auto* announcer = announcerObject.AddComponent<ui::Announcer>();
    announcer->Setup(text, nullptr, {}, {});
    hud->SetAnnouncer(announcer);
    std::vector<std::string> shown;
    // The soldier dies first, while the announcer is still off. After the boss its text stays up
    // for a while and would be taken for the soldier's.
    for (const char* enemyClass : {"Soldier", "Boss"}) {
        nlohmann::json record = EnemyRecord();
        record["_class"] = enemyClass;
        AIEnemy* enemy = MakeEnemy({0, 0, 0}, record);
        Frames(2);
        enemy->Health()->TakeDamage(nullptr, 1000);
        shown.push_back(announcerObject.ActiveSelf() ? text->GetText() : "");
    }
    // The texts were copied into shown, so the service can be reset before they are compared.
    services::LocalizationService::ResetForTests();
    EXPECT_EQ(shown, (std::vector<std::string>{"", "ENEMY DEFEATED!"}));
    // Shown for its second plus the 0.4 s entrance, then it shrinks out and switches off.
    Frames(78);
    EXPECT_TRUE(announcerObject.ActiveSelf());
    // Makes 102 frames since the boss died, enough for the shrinking to end as well.
    Frames(24);
    EXPECT_FALSE(announcerObject.ActiveSelf());
}

// Alternatives the selector chooses among, under the owner.
std::vector<Ref<GameObject>> Skins(GameObject& owner, std::vector<GameObject*>& made) {
    std::vector<Ref<GameObject>> skins;
    for (const char* name : {"SkinA", "SkinB", "SkinC"}) {
        // Both lists are filled in the same order, so a skin index picked by the selector is also
        // the index into made.
        made.push_back(GameObject::Create(name, &owner.GetTransform()));
        skins.emplace_back(made.back());
    }
    return skins;
}

// An enemy picks its look once, when its object is first made: being spawned again keeps it. Only a spawn
// sounds the spawn sound, on the enemy's own source.
TEST_F(AIEnemyTest, AnEnemyKeepsTheLookItFirstPickedAndOnlyASpawnSoundsItsSpawnSound) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    AudioClips::Register("Audio/Sfx/OrcSpawn", 0.5f);
    AudioSource* source = nullptr;
    std::vector<GameObject*> skins;
    // The source and the selector are added in the callback, since the look is picked when the
    // enemy is first made and the selector has to be there by then.
    AIEnemy* enemy = MakeEnemy({0, 0, 0}, EnemyRecord(), false, [&](AIEnemy& made) {
        GameObject& object = *made.gameObject();
        source = object.AddComponent<AudioSource>();
        made.SetSounds(source, "Audio/Sfx/OrcSpawn");
        auto* selector = object.AddComponent<scene::RandomObjectSelector>();
        selector->SetObjects(Skins(object, skins));
        made.SetSkinSelector(selector);
    });
    Frames(1);
    // The pick is not known beforehand, so the test takes whatever came out, checks that it is one
    // of the three and holds later spawns to it.
    const int skin = enemy->SkinIndex();
    ASSERT_GE(skin, 0);
    ASSERT_LT(skin, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(skins[std::size_t(i)]->ActiveSelf(), i == skin) << i;

    // The last argument tells a spawn (true) from an initialisation in place (false). The empty
    // list below also shows that making the enemy was silent.
    enemy->Initialize({1, 0, 1}, Quaternion::identity, false);
    EXPECT_TRUE(source->OneShots().empty()) << "an initialisation in place is silent";
    // Repeated because a fresh pick could repeat the old skin by luck: with even odds among three
    // skins, three such picks in a row would all match once in 27 times.
    for (int spawn = 1; spawn <= 3; ++spawn) {
        enemy->Initialize({1, 0, 1}, Quaternion::identity, true);
        ASSERT_EQ(source->OneShots().size(), std::size_t(spawn));
        EXPECT_EQ(source->OneShots().back().clip->Name(), "OrcSpawn");
        EXPECT_EQ(enemy->SkinIndex(), skin);
    }
    sound->SetMuteSfx(true);
    // A spawn like the three before it but with effects muted, so the count has to stay at 3.
    enemy->Initialize({1, 0, 1}, Quaternion::identity, true);
    EXPECT_EQ(source->OneShots().size(), 3u) << "muted sound effects play nothing";
}

// The body shows the skin it is given (the dead enemy's) and plays its death sound.
TEST_F(AIEnemyTest, TheBodyShowsTheDeadEnemysSkinAndPlaysItsDeathSound) {
    GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    GameObject* object = GameObject::Create("OrcDeath");
    // Inactive while its parts are added, so that the body becomes active with its skins and sound
    // already set.
    object->SetActive(false);
    std::vector<GameObject*> skins;
    auto* selector = object->AddComponent<scene::RandomObjectSelector>();
    selector->SetObjects(Skins(*object, skins));
    auto* source = object->AddComponent<AudioSource>();
    // The death sound is the source's own clip, hence the play count checked below, where the
    // enemy's spawn sound is looked for among the one-shots.
    source->SetClip(AudioClips::Register("Audio/Sfx/OrcDeath", 1));
    auto* death = object->AddComponent<AIEnemyDeath>();
    death->SetParts(selector, source);
    object->SetActive(true);
    GameObject* pose = GameObject::Create("Pose");
    pose->GetTransform().SetPosition({3, 0, 4});

    // Index 2 differs from the default of 0, so the checks below cannot pass on a body that
    // ignored it. The last skin must be shown and the other two hidden.
    death->Initialize(2, pose->GetTransform(), false);
    EXPECT_EQ(death->SkinIndex(), 2);
    EXPECT_EQ(std::vector<bool>({skins[0]->ActiveSelf(), skins[1]->ActiveSelf(), skins[2]->ActiveSelf()}),
              std::vector<bool>({false, false, true}));
    EXPECT_EQ(source->PlayCount(), 1);
    // The pose is handed on to the base class, which has to place the body; Initialize in
    // AIEnemyDeath does not move it itself.
    EXPECT_EQ(death->GetTransform().Position(), Vector3(3, 0, 4));
}

TEST_F(AIEnemyTest, AnEnemysHealthWithoutAnAttackerIdIsNamedAfterItsType) {
    // Installs the hooks under test; neither the enemy nor the test gives the enemy's health an
    // attacker id, so the name has to be derived.
    WireEnemyHooks();
    AIEnemy* enemy = MakeEnemy({0, 0, 0});
    EXPECT_EQ(enemy->Health()->AttackerId(), "Orc");
    // The counterpart: a fighter that is no enemy has no type to be named after, so an empty id
    // falls back to the unknown killer.
    CharacterHealth* stranger = MakeFighter({5, 0, 0});
    stranger->SetAttackerId("");
    EXPECT_EQ(stranger->AttackerId(), session::DamageSource::UnknownKiller);
    // The hooks are static and would outlive this test, so they are cleared for the tests after
    // it.
    session::DamageSource::SetAttackerNamer(nullptr);
    AIEnemy::SetRespawnStarter(nullptr);
}

}  // namespace
}  // namespace wf::creatures
