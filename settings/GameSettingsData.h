/*
 * Holds the complete settings object: 14 plain values and 52 sections, stored directly in one
 * class with their defaults. JSON reaches them through the member list at the end of the class,
 * which serves both the full read in ReadJsonMembers() and the partial overlay of a remote
 * configuration. Callers then read the values through lookups inherited from the base class. A new
 * setting therefore needs both a member and an entry in that list.
 */
#pragma once
// The values of the designer settings (GameSettings.h): the scalar settings, every section held by value
// and the JSON member list that the designer load and the remote configuration read. Include it only to
// build, read or inspect a whole settings object; readers of a setting include GameSettings.h.

#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "app/core/OperatingMode.h"
#include "app/core/Platforms.h"
#include "app/core/TargetFrameRateUtils.h"
#include "engine/serialization/Describe.h"
#include "settings/AfkPatrolSettings.h"
#include "settings/CloudSaveSettings.h"
#include "settings/ContentDownloadSettings.h"
#include "settings/GameSessionSettings.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/NakamaSettings.h"
#include "settings/QuestSettings.h"
#include "settings/ResourceSet.h"
#include "settings/RewardChestsSettings.h"
#include "settings/Sections.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopSettings.h"
#include "settings/SocialSettings.h"

namespace wf::settings {

// An object is usable as soon as it is constructed, because the members start from their
// initializers or their section's own defaults. An overlay changes just the keys it names: after
// one that sets _fogOfWarArenaPlayerRadius to 9, _fogOfWarPlayerRadius is still 6.
class GameSettingsData final : public GameSettings {
public:
    // Constructor and destructor are defined in GameSettingsData.cpp, so the code that builds and
    // destroys all the sections is compiled there and not in each source that includes this
    // header.
    GameSettingsData();
    ~GameSettingsData() override;

    // The JSON members, then the designer-only members of every section that has them.
    void ReadJsonMembers(const ser::Reader& reader) override;

private:
    // The lookups are inherited and this class declares none of its own, so the base needs access
    // to the private members below.
    friend class GameSettings;

    std::vector<std::string> _debugLevels;
    bool _gameAnalyticsLog = false;
    bool _useLocalTime = false;
    int _startingMoney = 100;
    int _showRateAppAfterLevel = 1;
    int _showInterstitialsAfterLevel = 1;
    int _showStoreAfterLevel = 1;
    // Holds a platform value and not a bool, whatever the name suggests. In the lookups test
    // IsBannerEnabled() is true for Android and Player, and false for Editor and 0.
    app::Platforms _isBannerEnabled = app::Platforms::Android;
    bool _isSupportServiceEnabled = true;
    // Also an enum behind a flag-like name: Player turns the lookup on in the test, while Editor
    // and Disabled turn it off.
    app::OperatingMode _isGameVersionServiceEnabled = app::OperatingMode::Player;
    app::TargetFrameRateMode _targetFrameRateMode = app::TargetFrameRateMode::LimitedTo90Hz;
    bool _fogOfWar = true;
    // GetFogOfWarPlayerRadius(false) returns this radius; passing true selects the arena one
    // below. The two are independent, so changing one leaves the other alone.
    float _fogOfWarPlayerRadius = 6.0f;
    float _fogOfWarArenaPlayerRadius = 6.0f;

    // The settings:: qualifier on some types makes the name lookup skip class scope, where an
    // inherited member function of the same name would hide the type.
    settings::NakamaSettings _nakamaSettings;
    settings::CloudSaveSettings _cloudSaveSettings;
    RemoteOffersSettings _remoteOffersSettings;
    settings::NoAdsScreenSettings _noAdsScreenSettings;
    VipSettings _vipSettings;
    LevelSettings _levelSettings;
    settings::MissionSettings _missionSettings;
    QuestSettings _questSettings;
    settings::GameEventsSettings _gameEventsSettings;
    TradePortSettings _tradePortSettings;
    ResourceHintSettings _resourceHintSettings;
    ResourceSettings _resourceSettings;
    ResourceViewSettings _resourceViewSettings;
    ResourceOfferSettings _resourceOfferSettings;
    UpgradeSettings _upgradeSettings;
    settings::ProductsSettings _productsSettings;
    MonumentSettings _monumentSettings;
    XPSettings _xpSettings;
    InventorySettings _inventorySettings;
    BackpackSettings _backpackSettings;
    settings::WardrobeSettings _wardrobeSettings;
    settings::BuildingsViewSettings _buildingsViewSettings;
    OfferSettings _offerSettings;
    FreePaidOfferSettingsData _freePaidOfferSettings;
    PetSettings _petSettings;
    ResourceFactoryAndMineSettings _resourceFactoryAndMineSettings;
    ResourceCollectorSettings _resourceCollectorSettings;
    ResourceEmitterParameters _resourceEmitterParameters;
    ZoneSetting _zoneSetting;
    ArenaSettings _arenaSettings;
    HealingSettings _healingSettings;
    AnimalSettings _animalSettings;
    EnemySettings _enemySettings;
    // Its revive lists are indexed by dungeon type, and an index outside a list gets a default, so
    // a short list is valid.
    PlayerCharacterSettings _playerCharacterSettings;
    VezoderuSettings _vezoderuSettings;
    ShopSettings _shopSettings;
    WildIslandSettings _wildIslandSettings;
    HomeSettings _homeSettings;
    IAPSettings _iapSettings;
    LevelDailySet _levelDailyMissionSet;
    BattlePassSettings _battlePassSettings;
    FarmPassSettings _farmPassSettings;
    RewardChestsSettings _rewardChestsSettings;
    // Its held-animal values reach beyond the farm: they also lower the player's speed from
    // _playerCharacterSettings and the pet's speed.
    FarmSettings _farmSettings;
    SettlementSettings _settlementSettings;
    // Its JSON key is _mail, without the suffix that most other sections carry.
    MailSettings _mail;
    SocialSettings _socialSettings;
    AfkPatrolSettings _afkPatrolSettings;
    MineMiniGameSettings _mineMiniGameSettings;
    ResourceExchangerSettings _resourceExchangerSettings;
    GameSessionSettings _gameSessionSettings;
    ContentDownloadSettings _contentDownloadSettings;

    // The member names double as JSON keys, so renaming a member also renames its key, and
    // existing JSON with the old key no longer reaches it. A member missing from the list still
    // compiles but keeps its default, since neither the JSON read nor the designer pass can find
    // it.
    WF_SERIALIZABLE(
        GameSettingsData, WF_FIELD(_debugLevels), WF_FIELD(_gameAnalyticsLog), WF_FIELD(_useLocalTime),
        WF_FIELD(_startingMoney), WF_FIELD(_showRateAppAfterLevel), WF_FIELD(_showInterstitialsAfterLevel),
        WF_FIELD(_showStoreAfterLevel), WF_FIELD(_isBannerEnabled), WF_FIELD(_isSupportServiceEnabled),
        WF_FIELD(_isGameVersionServiceEnabled), WF_FIELD(_targetFrameRateMode), WF_FIELD(_fogOfWar),
        WF_FIELD(_fogOfWarPlayerRadius), WF_FIELD(_fogOfWarArenaPlayerRadius), WF_FIELD(_nakamaSettings),
        WF_FIELD(_cloudSaveSettings), WF_FIELD(_remoteOffersSettings), WF_FIELD(_noAdsScreenSettings),
        WF_FIELD(_vipSettings), WF_FIELD(_levelSettings), WF_FIELD(_missionSettings),
        WF_FIELD(_questSettings), WF_FIELD(_gameEventsSettings), WF_FIELD(_tradePortSettings),
        WF_FIELD(_resourceHintSettings), WF_FIELD(_resourceSettings), WF_FIELD(_resourceViewSettings),
        WF_FIELD(_resourceOfferSettings), WF_FIELD(_upgradeSettings), WF_FIELD(_productsSettings),
        WF_FIELD(_monumentSettings), WF_FIELD(_xpSettings), WF_FIELD(_inventorySettings),
        WF_FIELD(_backpackSettings), WF_FIELD(_wardrobeSettings), WF_FIELD(_buildingsViewSettings),
        WF_FIELD(_offerSettings), WF_FIELD(_freePaidOfferSettings), WF_FIELD(_petSettings),
        WF_FIELD(_resourceFactoryAndMineSettings), WF_FIELD(_resourceCollectorSettings),
        WF_FIELD(_resourceEmitterParameters), WF_FIELD(_zoneSetting), WF_FIELD(_arenaSettings),
        WF_FIELD(_healingSettings), WF_FIELD(_animalSettings), WF_FIELD(_enemySettings),
        WF_FIELD(_playerCharacterSettings), WF_FIELD(_vezoderuSettings), WF_FIELD(_shopSettings),
        WF_FIELD(_wildIslandSettings), WF_FIELD(_homeSettings), WF_FIELD(_iapSettings),
        WF_FIELD(_levelDailyMissionSet), WF_FIELD(_battlePassSettings), WF_FIELD(_farmPassSettings),
        WF_FIELD(_rewardChestsSettings), WF_FIELD(_farmSettings), WF_FIELD(_settlementSettings),
        WF_FIELD(_mail), WF_FIELD(_socialSettings), WF_FIELD(_afkPatrolSettings),
        WF_FIELD(_mineMiniGameSettings), WF_FIELD(_resourceExchangerSettings), WF_FIELD(_gameSessionSettings),
        WF_FIELD(_contentDownloadSettings))
};

}  // namespace wf::settings

// The settings' JSON readers are built once, in GameSettingsDataJson.cpp, not in every file that reads the
// whole settings object.
extern template class wf::app::NimboGameSettings<wf::settings::GameSettingsData>;
