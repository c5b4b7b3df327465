#pragma once
// The designer's sounds and vibrations of game actions, one asset per game (the built-in resource
// "FeedbacksLibrary", loaded on first use): named feedbacks, each a clip with a ducking mode and a haptic
// kind, and choosers that pick the feedback for a resource, a projectile, an ability, a death or a tool.
// A collection feedback mutes the base-resource vibration for the negate time after it, so collecting a
// stack does not buzz once per item.
//
//   {"_coinCollect": {"_sfx": "Audio/Sfx/Coin", "_duckType": 1, "_hapticFallback": 2,
//                     "_delayCollectionFeedback": true},
//    "_woodHit": [{"_sfx": "Audio/Sfx/Chop1"}, {"_sfx": "Audio/Sfx/Chop2"}], ...}

#include <optional>
#include <string>
#include <vector>

#include "app/core/AssetSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "scene/animation/CharacterAction.h"
#include "scene/feedbacks/DeathSound.h"
#include "services/audio/SoundManager.h"
#include "services/haptics/IHapticService.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/SettingsEnums.h"

namespace wf::scene {

class FeedbacksLibrary : public app::AssetSingleton<FeedbacksLibrary> {
public:
    static constexpr const char* ResourceName = "FeedbacksLibrary";

    class Feedback {
    public:
        // The sound once on source (through the sound manager when none), then, with playHaptics, the
        // haptic: at once, after its base delay, or after the library's global delay when that is forced.
        void Play(AudioSource* source = nullptr, bool playHaptics = true) const;

        const AudioClipPtr& Sfx() const { return _sfx; }
        services::HapticFeedbackType HapticFallback() const { return _hapticFallback; }

        // Designer data for records built in code.
        void SetSfx(AudioClipPtr clip) { _sfx = std::move(clip); }
        void SetDuckType(services::DuckType type) { _duckType = type; }
        void SetHapticFallback(services::HapticFeedbackType type) { _hapticFallback = type; }
        void SetBaseDelay(float seconds) { _baseDelay = seconds; }
        void SetDelayCollectionFeedback(bool value) { _delayCollectionFeedback = value; }

    private:
        friend class FeedbacksLibrary;
        void PlayHaptic() const;
        // Documents name the clip by its path in the clip registry.
        std::string SfxPath() const { return _sfxPath; }
        void SetSfxPath(std::string path);

        AudioClipPtr _sfx;
        std::string _sfxPath;
        services::DuckType _duckType = services::DuckType::None;
        // A custom haptic description the play path does not read (not serialized either).
        services::HapticEmphasisOptions _customImpact;
        services::HapticFeedbackType _hapticFallback = services::HapticFeedbackType::None;
        float _baseDelay = 0;
        bool _delayCollectionFeedback = false;
        // The library holding this record, set when the library is reached; none for a loose record.
        FeedbacksLibrary* _library = nullptr;

    public:
        WF_SERIALIZABLE(Feedback, WF_PROPERTY("_sfx", SfxPath, SetSfxPath), WF_FIELD(_duckType),
                        WF_FIELD(_hapticFallback), WF_FIELD(_baseDelay), WF_FIELD(_delayCollectionFeedback))
    };

    // The loaded library with its records bound to it; null (logged by the loader) when the resource is
    // missing or unreadable.
    static FeedbacksLibrary* Instance();

    // Sound operations; each does nothing without a sound manager or while sound effects are muted.
    static void PlaySfx(const AudioClipPtr& clip, services::DuckType duckType);
    static void PlaySound(const AudioClipPtr& clip) { PlaySfx(clip, services::DuckType::MusicOnly); }
    static void PlayOneShotSfx(AudioSource* source, const AudioClipPtr& clip);
    static void PlaySfx(AudioSource* source);

    // Choosers: each plays at most one feedback.
    void SimulateButtonClick();
    void PlayToolUse(settings::CharacterAction action);
    // A site was paid and its building goes up.
    void PlayBuildBuilding() { Play(&_buildBuilding); }
    void PlaySpendResource(settings::ResourceType resource);
    void PlayCollectResource(settings::ResourceType resource);
    // One harvesting hit. A collector other than the player's sounds on its own audio source (through the
    // sound manager when it has none) and never vibrates; a collector that is gone plays nothing.
    void PlayResourceFarm(settings::ResourceType resource, const Ref<Component>& collector,
                          bool collectorIsPlayer, AudioSource* collectorSource);
    // A projectile's or an ability's sound, on an audio point taken at the position (also for a type without
    // sound; without an audio point factory the sound goes through the sound manager).
    void PlayCreateProjectile(settings::BulletType type, const Vector3& position);
    void PlayAbilityAttack(settings::AbilityAttackType type, const Vector3& position);
    void PlayDeathSound(DeathSound deathSound);
    void ToggleRaidDoors(bool open);

    // The feedback each chooser picks, or none (a random pick from an empty list is none too).
    const Feedback* ToolUseFeedback(settings::CharacterAction action) const;
    const Feedback* SpendResourceFeedback(settings::ResourceType resource) const;
    const Feedback* CollectResourceFeedback(settings::ResourceType resource) const;
    const Feedback* ResourceFarmFeedback(settings::ResourceType resource) const;
    const Feedback* ProjectileFeedback(settings::BulletType type) const;
    const Feedback* AbilityAttackFeedback(settings::AbilityAttackType type) const;
    const Feedback* DeathFeedback(DeathSound deathSound) const;

    // Named feedbacks; those drawn from a list pick at random.
    const Feedback* GiftProgressComplete() const { return &_giftProgressComplete; }
    const Feedback* EquipItem() const { return &_equipItem; }
    const Feedback* BaseResourceFeedback() const { return &_baseResourceFeedback; }
    const Feedback* CantCollect() const { return &_cantCollect; }
    const Feedback* HitAttack() const { return Random(_hitAttack); }
    const Feedback* CriticalHitAttack() const { return Random(_criticalHitAttack); }
    const Feedback* WooshAttack() const { return Random(_wooshAttacks); }
    const Feedback* ArrowHit() const { return &_arrowHit; }
    const Feedback* HealPlayerCharacter() const { return &_healPlayerCharacter; }
    const Feedback* GetAnimal() const { return &_getAnimal; }
    const Feedback* PutAnimal() const { return &_putAnimal; }
    const Feedback* BipedalDeath() const { return Random(_bipedalDeath); }
    const Feedback* OtherDeath() const { return Random(_otherDeath); }
    const Feedback* TankDeath() const { return &_tankDeath; }
    const Feedback* TankEnemyDeath() const { return &_tankEnemyDeath; }
    const Feedback* InOutCave() const { return &_inOutCave; }
    const Feedback* InBoat() const { return &_inBoat; }
    const Feedback* BuildBuilding() const { return &_buildBuilding; }
    const Feedback* ChestSpawn() const { return &_chestSpawn; }
    const Feedback* ChestOpened() const { return &_chestOpened; }
    const Feedback* OctopusTentacleRise() const { return &_octopusTentacleRise; }
    const Feedback* OctopusTentacleHit() const { return &_octopusTentacleHit; }
    const Feedback* TrapHit() const { return &_trapHit; }
    const Feedback* DoorButton() const { return &_doorButton; }
    const Feedback* DoorOpen() const { return &_doorOpen; }
    const Feedback* DeathLoop() const { return &_deathLoop; }
    const Feedback* CrystalPortalLoop() const { return &_crystalPortalLoop; }
    const Feedback* ItemUpgrade() const { return &_itemUpgrade; }
    const Feedback* ItemDowngrade() const { return &_itemDowngrade; }
    const Feedback* EventOpenChestInfo() const { return &_eventOpenChestInfo; }
    const Feedback* EventPreviewItem() const { return &_eventPreviewItem; }
    const Feedback* MinePickaxeHit() const { return &_minePickaxeHit; }
    const Feedback* MinePickaxeHitFail() const { return &_minePickaxeHitFail; }
    const Feedback* MineDrillUse() const { return &_mineDrillUse; }
    const Feedback* MineExplosion() const { return &_mineExplosion; }
    const Feedback* MineCollectResource() const { return &_mineCollectResource; }

    // Run-time tuning from the developer console's haptics window (not saved).
    bool ForceGlobalDelay = false;
    bool ForceLowQuality = false;
    float GlobalDelay = 0;

    // The real time a collection feedback last vibrated; none before the first.
    std::optional<double> LastEmissionTime() const { return _lastEmissionTime; }
    float CollectionNegateTime() const { return _collectionNegateTime; }

    // Points every record at this library; Instance() does it for the loaded asset.
    void BindFeedbacks();

private:
    friend class Feedback;
    static const Feedback* Random(const std::vector<Feedback>& list);
    static void Play(const Feedback* feedback, AudioSource* source = nullptr, bool playHaptics = true);

    Feedback _giftProgressComplete;
    Feedback _equipItem;
    Feedback _purchaseItem;
    Feedback _purchaseItemDiamond;
    float _collectionNegateTime = 1;
    std::vector<Feedback> _woodHit;
    std::vector<Feedback> _stoneHit;
    std::vector<Feedback> _ironHit;
    Feedback _grainFarm;
    Feedback _vegetablesFarm;
    Feedback _fruitsShake;
    Feedback _fishHook;
    Feedback _coinCollect;
    Feedback _shellCollect;
    Feedback _diamondCollect;
    Feedback _baseResourceFeedback;
    Feedback _cantCollect;
    Feedback _shovelUse;
    Feedback _fishingRodUse;
    std::vector<Feedback> _hitAttack;
    std::vector<Feedback> _criticalHitAttack;
    std::vector<Feedback> _wooshAttacks;
    std::vector<Feedback> _shurikenThrows;
    Feedback _bowRelease;
    Feedback _arrowHit;
    Feedback _fireballAttack;
    Feedback _acidAttack;
    Feedback _natureSpell17;
    Feedback _natureSpell23;
    Feedback _natureSpell27;
    Feedback _natureSpell28;
    Feedback _natureSpell29;
    Feedback _negativeEffect15;
    Feedback _iceSpelll21;
    Feedback _iceSpelll22;
    Feedback _iceSpelll24;
    Feedback _iceSpelll25;
    Feedback _iceSpelll28;
    Feedback _fireSpelll30;
    Feedback _fireSpelll37;
    Feedback _fireSpelll39;
    Feedback _lightningSpelll17;
    Feedback _lightningSpelll18;
    Feedback _lightningSpelll19;
    std::vector<Feedback> _arrowRain;
    std::vector<Feedback> _bipedalDeath;
    std::vector<Feedback> _otherDeath;
    Feedback _tankDeath;
    Feedback _playerDeath;
    Feedback _buildBuilding;
    Feedback _inBoat;
    Feedback _inOutCave;
    Feedback _chestSpawn;
    Feedback _chestOpened;
    Feedback _octopusTentacleRise;
    Feedback _octopusTentacleHit;
    Feedback _lightEnemyAttack;
    Feedback _tankEnemyDeath;
    Feedback _trapHit;
    Feedback _doorButton;
    Feedback _doorOpen;
    Feedback _deathLoop;
    Feedback _raidDoorOpen;
    Feedback _raidDoorClose;
    Feedback _crystalPortalLoop;
    Feedback _healPlayerCharacter;
    Feedback _getAnimal;
    Feedback _putAnimal;
    Feedback _itemUpgrade;
    Feedback _itemDowngrade;
    Feedback _eventOpenChestInfo;
    Feedback _eventPreviewItem;
    Feedback _minePickaxeHit;
    Feedback _minePickaxeHitFail;
    Feedback _mineDrillUse;
    Feedback _mineExplosion;
    Feedback _mineCollectResource;

    std::optional<double> _lastEmissionTime;
    bool _bound = false;

public:
    WF_SERIALIZABLE(FeedbacksLibrary, WF_FIELD(_giftProgressComplete), WF_FIELD(_equipItem),
                    WF_FIELD(_purchaseItem), WF_FIELD(_purchaseItemDiamond), WF_FIELD(_collectionNegateTime),
                    WF_FIELD(_woodHit), WF_FIELD(_stoneHit), WF_FIELD(_ironHit), WF_FIELD(_grainFarm),
                    WF_FIELD(_vegetablesFarm), WF_FIELD(_fruitsShake), WF_FIELD(_fishHook),
                    WF_FIELD(_coinCollect), WF_FIELD(_shellCollect), WF_FIELD(_diamondCollect),
                    WF_FIELD(_baseResourceFeedback), WF_FIELD(_cantCollect), WF_FIELD(_shovelUse),
                    WF_FIELD(_fishingRodUse), WF_FIELD(_hitAttack), WF_FIELD(_criticalHitAttack),
                    WF_FIELD(_wooshAttacks), WF_FIELD(_shurikenThrows), WF_FIELD(_bowRelease),
                    WF_FIELD(_arrowHit), WF_FIELD(_fireballAttack), WF_FIELD(_acidAttack),
                    WF_FIELD(_natureSpell17), WF_FIELD(_natureSpell23), WF_FIELD(_natureSpell27),
                    WF_FIELD(_natureSpell28), WF_FIELD(_natureSpell29), WF_FIELD(_negativeEffect15),
                    WF_FIELD(_iceSpelll21), WF_FIELD(_iceSpelll22), WF_FIELD(_iceSpelll24),
                    WF_FIELD(_iceSpelll25), WF_FIELD(_iceSpelll28), WF_FIELD(_fireSpelll30),
                    WF_FIELD(_fireSpelll37), WF_FIELD(_fireSpelll39), WF_FIELD(_lightningSpelll17),
                    WF_FIELD(_lightningSpelll18), WF_FIELD(_lightningSpelll19), WF_FIELD(_arrowRain),
                    WF_FIELD(_bipedalDeath), WF_FIELD(_otherDeath), WF_FIELD(_tankDeath),
                    WF_FIELD(_playerDeath), WF_FIELD(_buildBuilding), WF_FIELD(_inBoat), WF_FIELD(_inOutCave),
                    WF_FIELD(_chestSpawn), WF_FIELD(_chestOpened), WF_FIELD(_octopusTentacleRise),
                    WF_FIELD(_octopusTentacleHit), WF_FIELD(_lightEnemyAttack), WF_FIELD(_tankEnemyDeath),
                    WF_FIELD(_trapHit), WF_FIELD(_doorButton), WF_FIELD(_doorOpen), WF_FIELD(_deathLoop),
                    WF_FIELD(_raidDoorOpen), WF_FIELD(_raidDoorClose), WF_FIELD(_crystalPortalLoop),
                    WF_FIELD(_healPlayerCharacter), WF_FIELD(_getAnimal), WF_FIELD(_putAnimal),
                    WF_FIELD(_itemUpgrade), WF_FIELD(_itemDowngrade), WF_FIELD(_eventOpenChestInfo),
                    WF_FIELD(_eventPreviewItem), WF_FIELD(_minePickaxeHit), WF_FIELD(_minePickaxeHitFail),
                    WF_FIELD(_mineDrillUse), WF_FIELD(_mineExplosion), WF_FIELD(_mineCollectResource))
};

}  // namespace wf::scene
