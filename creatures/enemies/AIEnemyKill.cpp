// What an enemy's kill gives and leaves: the kill counts, the boss shake and announcement, the XP, the
// respawn and the drop, and the death body. A file of its own as it alone reads the location and the texts.
#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <utility>

#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemyDeath.h"
#include "creatures/enemies/AIEnemyDrop.h"
#include "economy/pickups/XPResource.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "session/hud/GameHudManager.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::creatures {

namespace {

// One starter shared by all enemies, built at the first call and empty until SetRespawnStarter
// fills it.
AIEnemy::RespawnStarter& RespawnStarterSource() {
    static AIEnemy::RespawnStarter starter;
    return starter;
}

// The localized text of the key in capitals; empty when there is none (or the service is not ready).
std::string UpperCasedText(const std::string& key) {
    std::string text;
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (!localization.HasLocalizedString(key)) return {};
        text = localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        return {};
    }
    // Only bytes below 0x80 are raised. In UTF-8 text the bytes of a multi-byte letter stay as
    // they are, so "Boss é" becomes "BOSS é". The unsigned parameter matters, as toupper and
    // isspace are undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
    });
    // all_of is true for an empty range, so empty text and text of spaces alike come back empty
    // and the caller announces nothing.
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? std::string() : text;
}

}  // namespace

// Replaces the starter for all enemies; with nullptr a killed enemy is no longer brought back.
void AIEnemy::SetRespawnStarter(RespawnStarter starter) {
    RespawnStarterSource() = std::move(starter);
}

// Runs the base class's kill first, then the counts and boss effects, the rewards, and last the
// body. The rewards need the pose and class, so these are read into locals before the enemy is
// switched off or destroyed.
void AIEnemy::OnKilled(session::DamageSource* attacker, bool respawnAtNearestPoint) {
    Character::OnKilled(attacker, respawnAtNearestPoint);
    const AIEnemyType type = Type();
    const AIEnemyClass enemyClass = Class();
    const bool boss = enemyClass == AIEnemyClass::Boss;
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    const session::Location* location = session::Location::Instance();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();

    if (boss) {
        // A boss enters two counts: this one and the count by type and class below.
        if (save) save->SetKilledBossCount(save->KilledBossCount() + 1);
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
            camera->DoShake(session::GameplayCamera::ShakeType::Default, 1);
        session::GameHudManager* hud = session::GameHudManager::Instance();
        if (ui::Announcer* announcer = hud ? hud->GetAnnouncer() : nullptr) {
            const std::string text = UpperCasedText(kDefeatedKey);
            if (!text.empty()) announcer->Show(text, kDefeatedAnnouncementTime);
        }
        if (location && location->IsArena()) {
            // The analytics name comes from the health component when there is one, otherwise from
            // the enemy type.
            session::CharacterHealth* health = Health();
            const std::string bossName = health ? health->AttackerId() : ser::NameOrNumber(type);
            services::AnalyticsHelper::BossCompleted(location->GetRaidDangeonContext(bossName));
        }
    }
    // Stands before the intro check, so kills in the intro scene count although they give no XP,
    // respawn or drop.
    if (save) save->AddEnemyKilled(type, enemyClass);

    // Without a location the kill is treated as outside the intro: XP and drop still come, while
    // the respawn below needs a location.
    if (!location || !location->IsIntroScene()) {
        const int xp = gameSettings ? gameSettings->GetEnemyKillXP(enemyClass) : 0;
        if (xp > 0) economy::XPResource::Create(xp, position);
        // A time of 0 or less turns respawning off. AIEnemySpawnPoint::UseStoreHealth tests the
        // same setting the other way round, so an ordinary enemy either respawns or has its health
        // stored; change both together.
        if (!boss && gameSettings && gameSettings->RespawnEnemyTime() > 0 && location &&
            location->IsBattleZone() && !location->IsDistantIsland())
            if (const RespawnStarter& starter = RespawnStarterSource())
                starter(type, gameSettings->RespawnEnemyTime(), position, rotation);
        // A component in _drop that is not an AIEnemyDropBase fails the cast and leaves nothing.
        if (!_disableDrop)
            if (auto* drop = dynamic_cast<AIEnemyDropBase*>(_drop.Get())) drop->Drop(enemyClass);
    }

    session::CharacterHealth* health = Health();
    // With ActiveInDeath the object stays in the scene as the body. Its routines stop before its
    // components are disabled, so no behaviour goes on acting for a dead enemy, and the Death
    // action plays on what remains.
    if (health && health->ActiveInDeath()) {
        StopInternalRoutines();
        StopBehaviourRoutine();
        SetEnabled(false);
        health->SetEnabled(false);
        if (_collider) _collider->SetEnabled(false);
        if (scene::CharacterAnimator* animator = Animator())
            animator->DoCharacterAction(scene::CharacterAction::Death);
        // The triggers' whole objects are switched off, so the remaining body no longer senses
        // anyone.
        if (_warningTrigger) _warningTrigger->gameObject()->SetActive(false);
        if (_threatTrigger) _threatTrigger->gameObject()->SetActive(false);
        if (_attackTrigger) _attackTrigger->gameObject()->SetActive(false);
    } else {
        Destroy();
    }

    // Made for both outcomes above, from the type, skin and pose, unless _skipSpawnDeath is set.
    if (!_skipSpawnDeath) AIEnemyDeath::Create(type, SkinIndex(), transform, false, {});
}

}  // namespace wf::creatures
