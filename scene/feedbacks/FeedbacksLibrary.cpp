/*
 * Turns a game action into a sound and a vibration: a chooser maps an enum value to a record or to
 * null, and the record plays itself. Sounds pass one gate that checks the sound manager and its
 * mute, while haptics take their own path and ignore the mute. Records reach the library through a
 * back pointer set by BindFeedbacks, which Instance runs; until then they still play, but without
 * the negate window and the forced delay. The time of the last collection feedback is the state
 * that records share through that pointer.
 */
#include "scene/feedbacks/FeedbacksLibrary.h"

#include <type_traits>

#include "app/lark/ArrayExtensions.h"
#include "app/lark/EngineClassesExtensions.h"
#include "engine/core/Time.h"
#include "scene/feedbacks/AudioPoint.h"
#include "services/audio/AudioLibrary.h"
#include "ui/buttons/ButtonServices.h"

namespace wf::scene {

using settings::AbilityAttackType;
using settings::BulletType;
using settings::CharacterAction;
using settings::ResourceType;

namespace {

// May come back empty, so callers test the result before using it.
std::shared_ptr<services::IHapticService> Haptics() {
    return ui::detail::ServiceOrNull<services::HapticService, services::IHapticService>();
}

// Folds "no manager" and "muted" into one null, so each sound operation needs a single test.
services::SoundManager* SoundManagerIfAudible() {
    services::SoundManager* manager = services::SoundManager::Instance();
    return manager && !manager->MuteSfx() ? manager : nullptr;
}

}  // namespace

// ---- the record ----

void FeedbacksLibrary::Feedback::SetSfxPath(std::string path) {
    // The path is moved first, so the lookup below has to read _sfxPath and not the emptied
    // parameter.
    _sfxPath = std::move(path);
    // The clip is resolved here once, not at play time, so the clip registry must be filled before
    // records are read. An empty path clears the clip.
    _sfx = _sfxPath.empty() ? nullptr : AudioClips::Find(_sfxPath);
}

// Sound and haptic are independent: a record without a clip still vibrates, and muting sound
// effects does not stop the vibration.
void FeedbacksLibrary::Feedback::Play(AudioSource* source, bool playHaptics) const {
    if (_sfx) {
        // On a given source the record's duck type is not used; it only reaches the sound manager
        // in the other branch.
        if (source)
            PlayOneShotSfx(source, _sfx);
        else
            PlaySfx(_sfx, _duckType);
    }
    if (!playHaptics) return;
    // A record with no library skips the negate window and goes straight to its haptic.
    if (FeedbacksLibrary* library = _library) {
        const double now = Time::RealtimeSinceStartup();
        // The stamp is written before PlayHaptic looks at the haptic kind, so a collection record
        // of kind None opens the window too. Being tested first, this flag also exempts a record
        // from being muted itself.
        if (_delayCollectionFeedback) {
            library->_lastEmissionTime = now;
        } else if (this == &library->_baseResourceFeedback && library->_lastEmissionTime &&
                   now < *library->_lastEmissionTime + library->_collectionNegateTime) {
            // Only the haptic is dropped; the sound has already started. With a negate time of 1
            // and a stamp at 10.0, a base-resource feedback at 10.6 is muted and one at 11.0
            // vibrates. The base record is recognised by its address, so a copy of it would not be
            // muted, and it leaves the stamp alone, so a run of base items cannot prolong the
            // window.
            return;
        }
    }
    PlayHaptic();
}

void FeedbacksLibrary::Feedback::PlayHaptic() const {
    if (_hapticFallback == services::HapticFeedbackType::None) return;
    // Copied so that the lambda holds a plain value and a delayed call does not depend on this
    // record.
    const services::HapticFeedbackType kind = _hapticFallback;
    auto vibrate = [kind] {
        // The service is looked up when the vibration fires, not when it is scheduled.
        if (auto haptics = Haptics()) haptics->DoFeedback(kind);
    };
    // Forcing sends even a record without a delay of its own through the wait below.
    const bool forced = _library && _library->ForceGlobalDelay;
    if (_baseDelay <= 0 && !forced) {
        vibrate();
        return;
    }
    // The sound manager hosts the wait; without one the delayed haptic is dropped.
    services::SoundManager* host = services::SoundManager::Instance();
    // Takes the manager directly and not through SoundManagerIfAudible, since muted sound must not
    // cost the delayed haptic.
    if (!host) return;
    // The global delay replaces the base delay and is not added to it: with a base of 0.2 and a
    // forced global delay of 0.5 the wait is 0.5.
    lark::EngineClassesExtensions::Delayed(*host, vibrate, forced ? _library->GlobalDelay : _baseDelay);
}

// ---- the library ----

FeedbacksLibrary* FeedbacksLibrary::Instance() {
    // The records name their clips by path: the clip table registers them first.
    services::AudioLibrary::Instance();
    FeedbacksLibrary* library = AssetSingleton<FeedbacksLibrary>::Instance();
    // Runs on each call, but after the first binding it returns at once.
    if (library) library->BindFeedbacks();
    return library;
}

void FeedbacksLibrary::BindFeedbacks() {
    // Binding happens once per library object. A record added to a list afterwards keeps a null
    // _library.
    if (_bound) return;
    _bound = true;
    // Accepts a single record or a list of them; the branch is chosen at compile time, because a
    // Feedback cannot be iterated and a vector has no _library.
    auto Bind = [this](auto& named) {
        if constexpr (std::is_same_v<std::decay_t<decltype(named)>, Feedback>)
            named._library = this;
        else
            for (Feedback& each : named) each._library = this;
    };
    // A new record field needs a line here as well as in WF_SERIALIZABLE. Without it the record
    // loads and plays, but ignores the forced delay and the negate window.
    Bind(_giftProgressComplete);
    Bind(_equipItem);
    Bind(_purchaseItem);
    Bind(_purchaseItemDiamond);
    Bind(_woodHit);
    Bind(_stoneHit);
    Bind(_ironHit);
    Bind(_grainFarm);
    Bind(_vegetablesFarm);
    Bind(_fruitsShake);
    Bind(_fishHook);
    Bind(_coinCollect);
    Bind(_shellCollect);
    Bind(_diamondCollect);
    Bind(_baseResourceFeedback);
    Bind(_cantCollect);
    Bind(_shovelUse);
    Bind(_fishingRodUse);
    Bind(_hitAttack);
    Bind(_criticalHitAttack);
    Bind(_wooshAttacks);
    Bind(_shurikenThrows);
    Bind(_bowRelease);
    Bind(_arrowHit);
    Bind(_fireballAttack);
    Bind(_acidAttack);
    Bind(_natureSpell17);
    Bind(_natureSpell23);
    Bind(_natureSpell27);
    Bind(_natureSpell28);
    Bind(_natureSpell29);
    Bind(_negativeEffect15);
    Bind(_iceSpelll21);
    Bind(_iceSpelll22);
    Bind(_iceSpelll24);
    Bind(_iceSpelll25);
    Bind(_iceSpelll28);
    Bind(_fireSpelll30);
    Bind(_fireSpelll37);
    Bind(_fireSpelll39);
    Bind(_lightningSpelll17);
    Bind(_lightningSpelll18);
    Bind(_lightningSpelll19);
    Bind(_arrowRain);
    Bind(_bipedalDeath);
    Bind(_otherDeath);
    Bind(_tankDeath);
    Bind(_playerDeath);
    Bind(_buildBuilding);
    Bind(_inBoat);
    Bind(_inOutCave);
    Bind(_chestSpawn);
    Bind(_chestOpened);
    Bind(_octopusTentacleRise);
    Bind(_octopusTentacleHit);
    Bind(_lightEnemyAttack);
    Bind(_tankEnemyDeath);
    Bind(_trapHit);
    Bind(_doorButton);
    Bind(_doorOpen);
    Bind(_deathLoop);
    Bind(_raidDoorOpen);
    Bind(_raidDoorClose);
    Bind(_crystalPortalLoop);
    Bind(_healPlayerCharacter);
    Bind(_getAnimal);
    Bind(_putAnimal);
    Bind(_itemUpgrade);
    Bind(_itemDowngrade);
    Bind(_eventOpenChestInfo);
    Bind(_eventPreviewItem);
    Bind(_minePickaxeHit);
    Bind(_minePickaxeHitFail);
    Bind(_mineDrillUse);
    Bind(_mineExplosion);
    Bind(_mineCollectResource);
}

void FeedbacksLibrary::PlaySfx(const AudioClipPtr& clip, services::DuckType duckType) {
    if (services::SoundManager* manager = SoundManagerIfAudible()) manager->PlaySfx(clip, duckType);
}

// The manager serves only as the gate here; the source plays the clip itself, on top of whatever
// it is already playing.
void FeedbacksLibrary::PlayOneShotSfx(AudioSource* source, const AudioClipPtr& clip) {
    if (!SoundManagerIfAudible() || !source) return;
    source->PlayOneShot(clip);
}

// Starts the clip the source already carries, so the caller has to assign it beforehand.
void FeedbacksLibrary::PlaySfx(AudioSource* source) {
    if (!SoundManagerIfAudible() || !source) return;
    source->Play();
}

// The result points into the list itself, so it stays valid only while that list is not changed.
const FeedbacksLibrary::Feedback* FeedbacksLibrary::Random(const std::vector<Feedback>& list) {
    if (list.empty()) return nullptr;
    return &lark::GetRandom(list);
}

// Accepting null lets a chooser's result be passed on untested.
void FeedbacksLibrary::Play(const Feedback* feedback, AudioSource* source, bool playHaptics) {
    if (feedback) feedback->Play(source, playHaptics);
}

// Uses no record, so neither the forced global delay nor the negate window touches this click.
void FeedbacksLibrary::SimulateButtonClick() {
    PlaySfx(services::AudioLibrary::Instance().DefaultButtonClick(), services::DuckType::None);
    if (auto haptics = Haptics()) haptics->DoFeedback(services::HapticFeedbackType::LightImpact);
}

// UseKatana draws from a list, so repeated calls may return different records; the other listed
// actions map to a fixed one.
const FeedbacksLibrary::Feedback* FeedbacksLibrary::ToolUseFeedback(CharacterAction action) const {
    switch (action) {
        case CharacterAction::UseShovel:
            return &_shovelUse;
        case CharacterAction::StartFishing:
            return &_fishingRodUse;
        case CharacterAction::EndFishing:
            return &_fishHook;
        case CharacterAction::UseKatana:
            return Random(_wooshAttacks);
        default:
            return nullptr;
    }
}

const FeedbacksLibrary::Feedback* FeedbacksLibrary::SpendResourceFeedback(ResourceType resource) const {
    switch (resource) {
        // Needs its own case, because the default would give it the ordinary purchase feedback.
        case ResourceType::None:
            return nullptr;
        // These five share one record; another resource, such as Wood, falls to _purchaseItem.
        case ResourceType::Diamond:
        case ResourceType::Sapphire:
        case ResourceType::Emerald:
        case ResourceType::Ruby:
        case ResourceType::Crystal:
            return &_purchaseItemDiamond;
        default:
            return &_purchaseItem;
    }
}

const FeedbacksLibrary::Feedback* FeedbacksLibrary::CollectResourceFeedback(ResourceType resource) const {
    switch (resource) {
        case ResourceType::None:
            return nullptr;
        case ResourceType::Money:
            return &_coinCollect;
        case ResourceType::Diamond:
            return &_diamondCollect;
        case ResourceType::Shell:
        case ResourceType::ShellConch:
        case ResourceType::ShellCoral:
        case ResourceType::ShellStar:
            return &_shellCollect;
        // Resources without a record of their own share this one, which is the record whose
        // vibration the negate window can mute.
        default:
            return &_baseResourceFeedback;
    }
}

const FeedbacksLibrary::Feedback* FeedbacksLibrary::ResourceFarmFeedback(ResourceType resource) const {
    switch (resource) {
        case ResourceType::Wood:
        case ResourceType::Cactus:
        case ResourceType::Deadtree:
        case ResourceType::Sakura:
        case ResourceType::WinterTree:
        case ResourceType::Bamboo:
            // Wood, stone and ore hits vary by random draw, and an empty list gives null; the
            // crops and fruits below have one fixed record each group.
            return Random(_woodHit);
        case ResourceType::Stone:
            return Random(_stoneHit);
        case ResourceType::IronOre:
        case ResourceType::Gold:
        case ResourceType::IronOreBlue:
        case ResourceType::IronOrePink:
        case ResourceType::IronOreWhite:
        case ResourceType::IronOreYellow:
            return Random(_ironHit);
        case ResourceType::Vegetable:
        case ResourceType::Tomato:
        case ResourceType::Turnip:
        case ResourceType::Watermelon:
        case ResourceType::Cabbage:
            return &_vegetablesFarm;
        case ResourceType::Fruit:
        case ResourceType::Banana:
        case ResourceType::Cherry:
        case ResourceType::Orange:
            return &_fruitsShake;
        case ResourceType::Grain:
            return &_grainFarm;
        case ResourceType::None:
            return nullptr;
        // An unlisted resource still gives feedback when harvested, so a new enum value is heard
        // without a change here. As it is the base record, its vibration falls under the negate
        // window too.
        default:
            return &_baseResourceFeedback;
    }
}

const FeedbacksLibrary::Feedback* FeedbacksLibrary::ProjectileFeedback(BulletType type) const {
    switch (type) {
        // Default is a real enum value that sounds like a bow, unlike the switch's own default
        // label, which is silent.
        case BulletType::Default:
        case BulletType::Arrow:
        case BulletType::Bolt:
        case BulletType::Bone:
        case BulletType::Arrow_OrcsTower:
        case BulletType::LightArrow:
        case BulletType::JungleArrow:
        case BulletType::BloodArrow:
            return &_bowRelease;
        case BulletType::Magic:
        case BulletType::Fire:
        case BulletType::FireRain:
        // Grouped with the fire types and not with the other arrows, so it gets the fireball
        // sound.
        case BulletType::DarkLightArrow:
            return &_fireballAttack;
        case BulletType::Shuriken:
        case BulletType::Disk01:
        case BulletType::Disk02:
        case BulletType::Shuriken01:
        case BulletType::Shuriken02:
        case BulletType::Shuriken03:
            return Random(_shurikenThrows);
        case BulletType::Acid:
        case BulletType::PoisonSplash:
            return &_acidAttack;
        case BulletType::Armageddon:
            return &_fireSpelll37;
        case BulletType::Blood:
        case BulletType::PoisonStrike:
            return &_natureSpell27;
        case BulletType::Iceberg:
            return &_iceSpelll28;
        case BulletType::FrozenStorm:
            return &_iceSpelll21;
        case BulletType::Tremors:
            return &_natureSpell17;
        case BulletType::Judgment:
            return &_lightningSpelll18;
        case BulletType::DeathTurn:
            return &_natureSpell28;
        case BulletType::FrozenRain:
            return &_iceSpelll24;
        case BulletType::FrostTrinity:
            return &_iceSpelll22;
        case BulletType::ArrowRain:
            return Random(_arrowRain);
        // A type not listed above has no feedback, so a new projectile stays silent until it gets
        // a case.
        default:
            return nullptr;
    }
}

// Some records are shared with ProjectileFeedback: _iceSpelll22 also serves FrostTrinity,
// _lightningSpelll18 Judgment, and _natureSpell27 Blood and PoisonStrike. Retuning one of them
// changes both sides.
const FeedbacksLibrary::Feedback* FeedbacksLibrary::AbilityAttackFeedback(AbilityAttackType type) const {
    switch (type) {
        case AbilityAttackType::AcidRing:
            return &_natureSpell23;
        case AbilityAttackType::Frozen:
            return &_iceSpelll22;
        case AbilityAttackType::Spikes:
            return &_iceSpelll25;
        case AbilityAttackType::FireRing:
            return &_fireSpelll39;
        case AbilityAttackType::LavaLake:
            return &_fireSpelll30;
        case AbilityAttackType::LightingStrike:
        case AbilityAttackType::LightRing:
            return &_lightningSpelll18;
        case AbilityAttackType::BloodySplash:
            return &_natureSpell27;
        case AbilityAttackType::BloodRing:
            return &_natureSpell29;
        default:
            return nullptr;
    }
}

const FeedbacksLibrary::Feedback* FeedbacksLibrary::DeathFeedback(DeathSound deathSound) const {
    switch (deathSound) {
        case DeathSound::Bipedal:
            return Random(_bipedalDeath);
        case DeathSound::Tank:
            return &_tankDeath;
        case DeathSound::Other:
            return Random(_otherDeath);
        case DeathSound::Player:
            return &_playerDeath;
        // DeathSound::None ends here and plays nothing.
        default:
            return nullptr;
    }
}

// Like the three choosers after it, leaves source and haptics at their defaults: the sound goes
// through the sound manager with the record's duck type, and the haptic follows.
void FeedbacksLibrary::PlayToolUse(CharacterAction action) {
    Play(ToolUseFeedback(action));
}
void FeedbacksLibrary::PlaySpendResource(ResourceType resource) {
    Play(SpendResourceFeedback(resource));
}
void FeedbacksLibrary::PlayCollectResource(ResourceType resource) {
    Play(CollectResourceFeedback(resource));
}
void FeedbacksLibrary::PlayDeathSound(DeathSound deathSound) {
    Play(DeathFeedback(deathSound));
}
void FeedbacksLibrary::ToggleRaidDoors(bool open) {
    Play(open ? &_raidDoorOpen : &_raidDoorClose);
}

void FeedbacksLibrary::PlayResourceFarm(ResourceType resource, const Ref<Component>& collector,
                                        bool collectorIsPlayer, AudioSource* collectorSource) {
    if (!collector) return;
    // For the player collectorSource is ignored, and the sound goes through the sound manager.
    if (collectorIsPlayer)
        Play(ResourceFarmFeedback(resource));
    else
        Play(ResourceFarmFeedback(resource), collectorSource, false);
}

void FeedbacksLibrary::PlayCreateProjectile(BulletType type, const Vector3& position) {
    // The point is taken whatever the type: without a sound it goes back silently after its time alive.
    AudioPoint* point = AudioPoint::Create(position);
    const Feedback* feedback = ProjectileFeedback(type);
    // A null source, whether from a missing point or from a point without an audio source, makes
    // Play use the sound manager, so the sound loses its position but gains the record's duck
    // type. Haptics stay on, whoever fired.
    if (feedback) feedback->Play(point ? point->GetAudioSource() : nullptr);
}

void FeedbacksLibrary::PlayAbilityAttack(AbilityAttackType type, const Vector3& position) {
    // Taken before the type is looked up, as for projectiles, so a type without feedback also
    // occupies a point until its time runs out.
    AudioPoint* point = AudioPoint::Create(position);
    const Feedback* feedback = AbilityAttackFeedback(type);
    if (feedback) feedback->Play(point ? point->GetAudioSource() : nullptr);
}

}  // namespace wf::scene
