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

class GameSettingsData final : public GameSettings {
public:
    GameSettingsData();
    ~GameSettingsData() override;

    // The JSON members, then the designer-only members of every section that has them.
    void ReadJsonMembers(const ser::Reader& reader) override;

private:
    friend class GameSettings;

    std::vector<std::string> _debugLevels;
    bool _gameAnalyticsLog = false;
    bool _useLocalTime = false;
    int _startingMoney = 100;
    int _showRateAppAfterLevel = 1;
    int _showInterstitialsAfterLevel = 1;
    int _showStoreAfterLevel = 1;
    app::Platforms _isBannerEnabled = app::Platforms::Android;
    bool _isSupportServiceEnabled = true;
    app::OperatingMode _isGameVersionServiceEnabled = app::OperatingMode::Player;
    app::TargetFrameRateMode _targetFrameRateMode = app::TargetFrameRateMode::LimitedTo90Hz;
    bool _fogOfWar = true;
    float _fogOfWarPlayerRadius = 6.0f;
    float _fogOfWarArenaPlayerRadius = 6.0f;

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
    FarmSettings _farmSettings;
    SettlementSettings _settlementSettings;
    MailSettings _mail;
    SocialSettings _socialSettings;
    AfkPatrolSettings _afkPatrolSettings;
    MineMiniGameSettings _mineMiniGameSettings;
    ResourceExchangerSettings _resourceExchangerSettings;
    GameSessionSettings _gameSessionSettings;
    ContentDownloadSettings _contentDownloadSettings;

    WF_SERIALIZABLE(
        GameSettingsData, WF_MEMBER("_debugLevels", _debugLevels),
        WF_MEMBER("_gameAnalyticsLog", _gameAnalyticsLog), WF_MEMBER("_useLocalTime", _useLocalTime),
        WF_MEMBER("_startingMoney", _startingMoney),
        WF_MEMBER("_showRateAppAfterLevel", _showRateAppAfterLevel),
        WF_MEMBER("_showInterstitialsAfterLevel", _showInterstitialsAfterLevel),
        WF_MEMBER("_showStoreAfterLevel", _showStoreAfterLevel),
        WF_MEMBER("_isBannerEnabled", _isBannerEnabled),
        WF_MEMBER("_isSupportServiceEnabled", _isSupportServiceEnabled),
        WF_MEMBER("_isGameVersionServiceEnabled", _isGameVersionServiceEnabled),
        WF_MEMBER("_targetFrameRateMode", _targetFrameRateMode), WF_MEMBER("_fogOfWar", _fogOfWar),
        WF_MEMBER("_fogOfWarPlayerRadius", _fogOfWarPlayerRadius),
        WF_MEMBER("_fogOfWarArenaPlayerRadius", _fogOfWarArenaPlayerRadius),
        WF_MEMBER("_nakamaSettings", _nakamaSettings), WF_MEMBER("_cloudSaveSettings", _cloudSaveSettings),
        WF_MEMBER("_remoteOffersSettings", _remoteOffersSettings),
        WF_MEMBER("_noAdsScreenSettings", _noAdsScreenSettings), WF_MEMBER("_vipSettings", _vipSettings),
        WF_MEMBER("_levelSettings", _levelSettings), WF_MEMBER("_missionSettings", _missionSettings),
        WF_MEMBER("_questSettings", _questSettings), WF_MEMBER("_gameEventsSettings", _gameEventsSettings),
        WF_MEMBER("_tradePortSettings", _tradePortSettings),
        WF_MEMBER("_resourceHintSettings", _resourceHintSettings),
        WF_MEMBER("_resourceSettings", _resourceSettings),
        WF_MEMBER("_resourceViewSettings", _resourceViewSettings),
        WF_MEMBER("_resourceOfferSettings", _resourceOfferSettings),
        WF_MEMBER("_upgradeSettings", _upgradeSettings), WF_MEMBER("_productsSettings", _productsSettings),
        WF_MEMBER("_monumentSettings", _monumentSettings), WF_MEMBER("_xpSettings", _xpSettings),
        WF_MEMBER("_inventorySettings", _inventorySettings),
        WF_MEMBER("_backpackSettings", _backpackSettings), WF_MEMBER("_wardrobeSettings", _wardrobeSettings),
        WF_MEMBER("_buildingsViewSettings", _buildingsViewSettings),
        WF_MEMBER("_offerSettings", _offerSettings),
        WF_MEMBER("_freePaidOfferSettings", _freePaidOfferSettings), WF_MEMBER("_petSettings", _petSettings),
        WF_MEMBER("_resourceFactoryAndMineSettings", _resourceFactoryAndMineSettings),
        WF_MEMBER("_resourceCollectorSettings", _resourceCollectorSettings),
        WF_MEMBER("_resourceEmitterParameters", _resourceEmitterParameters),
        WF_MEMBER("_zoneSetting", _zoneSetting), WF_MEMBER("_arenaSettings", _arenaSettings),
        WF_MEMBER("_healingSettings", _healingSettings), WF_MEMBER("_animalSettings", _animalSettings),
        WF_MEMBER("_enemySettings", _enemySettings),
        WF_MEMBER("_playerCharacterSettings", _playerCharacterSettings),
        WF_MEMBER("_vezoderuSettings", _vezoderuSettings), WF_MEMBER("_shopSettings", _shopSettings),
        WF_MEMBER("_wildIslandSettings", _wildIslandSettings), WF_MEMBER("_homeSettings", _homeSettings),
        WF_MEMBER("_iapSettings", _iapSettings), WF_MEMBER("_levelDailyMissionSet", _levelDailyMissionSet),
        WF_MEMBER("_battlePassSettings", _battlePassSettings),
        WF_MEMBER("_farmPassSettings", _farmPassSettings),
        WF_MEMBER("_rewardChestsSettings", _rewardChestsSettings), WF_MEMBER("_farmSettings", _farmSettings),
        WF_MEMBER("_settlementSettings", _settlementSettings), WF_MEMBER("_mail", _mail),
        WF_MEMBER("_socialSettings", _socialSettings), WF_MEMBER("_afkPatrolSettings", _afkPatrolSettings),
        WF_MEMBER("_mineMiniGameSettings", _mineMiniGameSettings),
        WF_MEMBER("_resourceExchangerSettings", _resourceExchangerSettings),
        WF_MEMBER("_gameSessionSettings", _gameSessionSettings),
        WF_MEMBER("_contentDownloadSettings", _contentDownloadSettings))
};

}  // namespace wf::settings

// The settings' JSON readers are built once, in GameSettingsDataJson.cpp, not in every file that reads the
// whole settings object.
extern template class wf::app::NimboGameSettings<wf::settings::GameSettingsData>;
