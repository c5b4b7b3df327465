#pragma once
// The order of the actions queued at level start (popups, camera moves, offers) and whether they wait
// for play to begin (section "_gameSessionSettings" of GameSettings).

#include <cstdint>
#include <vector>

#include "engine/core/SpecialMembers.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"

namespace wf::settings {

enum class GameSessionActionType : std::int32_t {
    ShowGameUpdateInfoScreen = 0,
    SpecialOfferTraderOffer = 1,
    ShowSeasonPassScreen = 2,
    ShowFarmPassScreen = 3,
    WardrobeShowBuilding = 4,
    ResourceExchangerCutscene = 5,
    FocusCameraMission = 6,
    ShowIapOfferAction = 7,
    ShowBundleOffer = 8,
    TryShowVipScreen = 9,
    ShowAvailableQuests = 10,
    ShowStoreTicketsScreen = 11,
    FocusCameraInfo = 12,
    FocusCameraSimple = 13,
    GameEventStart = 14,
    GameEventEnded = 15,
    ShowFreePaidOffer = 16,
    ShowRemoteOfferScreen = 17,
};
WF_ENUM_NAMES(GameSessionActionType, ShowGameUpdateInfoScreen, SpecialOfferTraderOffer, ShowSeasonPassScreen,
              ShowFarmPassScreen, WardrobeShowBuilding, ResourceExchangerCutscene, FocusCameraMission,
              ShowIapOfferAction, ShowBundleOffer, TryShowVipScreen, ShowAvailableQuests,
              ShowStoreTicketsScreen, FocusCameraInfo, FocusCameraSimple, GameEventStart, GameEventEnded,
              ShowFreePaidOffer, ShowRemoteOfferScreen)

class GameSessionActionData {
public:
    GameSessionActionData() = default;
    GameSessionActionData(GameSessionActionType type, int priority, bool beforeGameplayStarts)
        : _type(type), _priority(priority), _beforeGameplayStarts(beforeGameplayStarts) {}

    GameSessionActionType Type() const { return _type; }
    int Priority() const { return _priority; }
    bool BeforeGameplayStarts() const { return _beforeGameplayStarts; }

private:
    GameSessionActionType _type = GameSessionActionType::ShowGameUpdateInfoScreen;
    int _priority = 0;
    bool _beforeGameplayStarts = false;

    WF_SERIALIZABLE(GameSessionActionData, WF_FIELD(_type), WF_FIELD(_priority),
                    WF_FIELD(_beforeGameplayStarts))
};

class GameSessionSettings {
public:
    WF_DECLARE_SPECIAL_MEMBERS(GameSessionSettings);

    // When false, the level-start scheduler runs every action as soon as it is added.
    bool GameSessionSheluderEnabled() const { return _gameSessionSheluderEnabled; }
    const std::vector<GameSessionActionData>& GameSessionActionSettings() const {
        return _gameSessionActionSettings;
    }

    // The priority of the first entry of that type; 0 without one.
    int GetGameSessionActionPriority(GameSessionActionType type) const {
        const GameSessionActionData* entry = Find(type);
        return entry ? entry->Priority() : 0;
    }
    // Whether the first entry of that type may run before play begins; false without one.
    bool IsGameSessionActionBeforeGameplayStarts(GameSessionActionType type) const {
        const GameSessionActionData* entry = Find(type);
        return entry ? entry->BeforeGameplayStarts() : false;
    }

private:
    const GameSessionActionData* Find(GameSessionActionType type) const {
        for (const GameSessionActionData& entry : _gameSessionActionSettings)
            if (entry.Type() == type) return &entry;
        return nullptr;
    }

    bool _gameSessionSheluderEnabled = true;
    std::vector<GameSessionActionData> _gameSessionActionSettings;

    WF_SERIALIZABLE_OUT_OF_LINE(GameSessionSettings)
};

}  // namespace wf::settings
