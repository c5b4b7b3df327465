/*
 * Runs a mission from its creation out of a template to its claimed reward. Mission::Create copies
 * the asset, UpdateLink ties the copy to its place on the island, and ShowAction starts the
 * condition, moves the camera and fills the task card. When the condition reports that it was
 * performed, the card is marked; the mission is completed later, when the session raises
 * MissionCompleted. MissionBase holds this flow, while Mission adds the save, analytics, card and
 * experience steps around it. The object's name serves as the mission id throughout.
 */
#include "missions/Mission.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "missions/DesignerSettings.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionCondition.h"
#include "missions/MissionsManager.h"
#include "missions/conditions/BuildingMissionConditions.h"
#include "missions/conditions/CollectResourceMissionCondition.h"
#include "missions/conditions/JourneyMissionConditions.h"
#include "missions/conditions/KillEnemiesMissionConditions.h"
#include "missions/conditions/PurchaseMissionCondition.h"
#include "missions/conditions/ResourceSetMissionConditions.h"
#include "missions/conditions/StoryMissionConditions.h"
#include "missions/conditions/UpgradeMissionConditions.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/quests/QuestMission.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/manager/TaskCardData.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/QuestSettings.h"
#include "settings/Sections.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::missions {

namespace {

// Cuts the id at each dash and keeps empty parts, so "a--b" gives "a", "" and "b"; a text without
// a dash comes back as a single part. As the dash is also the minus sign, a negative count in an
// id turns into an empty part, which ParseCount refuses.
std::vector<std::string> SplitDynamicId(const std::string& id) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = id.find('-', start);
        parts.push_back(id.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    return parts;
}

// An integer text as the runtime parses one: optional sign, digits, within int's range.
std::optional<int> ParseCount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
        value = value * 10 + (text[k] - '0');
        // Leaving early keeps the 64-bit value from overflowing on a long row of digits. The limit
        // is one above int's maximum because the sign is applied afterwards: 2147483648 passes
        // here and is refused below, while -2147483648 is valid.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (text[0] == '-') value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

// The copy is renamed at once, because Id() reads the object's name and the copy would otherwise
// not answer to the mission's id. A missing asset gives null, which Create passes on.
Mission* InstantiateMission(Mission* asset, Transform* parent, const std::string& id) {
    if (!asset) return nullptr;
    Mission* mission = Instantiate(asset, parent);
    if (mission) mission->SetId(id);
    return mission;
}

Mission* WrongMission(const std::string& id) {
    Debug::LogError("Wrong mission " + id);
    return nullptr;
}

}  // namespace

// ---- MissionBase ----

MissionBase::~MissionBase() {
    UnsubscribeHintArrows();
}

// The component is looked up once and the answer kept, even when there is none, so a condition
// added to the object after the first call is not noticed.
MissionCondition* MissionBase::Condition() {
    if (!_conditionLookedUp) {
        _condition.Reset(GetComponent<MissionCondition>());
        _conditionLookedUp = true;
    }
    return _condition.Get();
}

namespace {

// A quest's icon comes from its descriptor: the rescued character's task picture, the bought blueprint's
// product icon, or the icon of the type-wide upgrade.
const std::string* QuestIcon(settings::GameSettings& gameSettings, const QuestMission& quest,
                             MissionCondition& condition) {
    const settings::QuestMissionDescriptor& descriptor = quest.Descriptor();
    if (dynamic_cast<RescueNPCMissionCondition*>(&condition))
        return gameSettings.GetNPCTaskSprite(descriptor.NpcType());
    if (dynamic_cast<PurchaseMissionCondition*>(&condition))
        return descriptor.Blueprint().empty()
                   ? nullptr
                   : gameSettings.ProductsSettings().GetProductIcon(descriptor.Blueprint());
    if (dynamic_cast<UpgradeAnyDedicatedFactoryMissionCondition*>(&condition)) {
        const std::string& upgradeIcon =
            gameSettings.GetUpgradeDescriptor(descriptor.UpgradeType(), "").Icon();
        return upgradeIcon.empty() ? nullptr : &upgradeIcon;
    }
    return nullptr;
}

}  // namespace

// The first icon found is kept for good, so a condition has to get its resource type before the
// first call, as Create does. While no icon is found, each call tries again.
const std::shared_ptr<Sprite>& MissionBase::Icon() {
    if (_targetIcon) return _targetIcon;
    settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return _targetIcon;
    auto resourceIcon = [&](settings::ResourceType type) { return gameSettings->GetResourceIcon(type); };
    const std::string* icon = nullptr;
    MissionCondition* condition = Condition();
    // The first matching kind wins. Without a condition the casts simply fail one after another;
    // only the quest branch checks for it, because QuestIcon takes a reference.
    if (auto* collect = dynamic_cast<CollectResourceMissionCondition*>(condition))
        icon = resourceIcon(collect->ResourceType());
    else if (auto* find = dynamic_cast<FindPortalStoneMissionCondition*>(condition))
        icon = resourceIcon(find->PortalStoneType());
    else if (auto* stone = dynamic_cast<SetPortalStoneMissionCondition*>(condition))
        icon = resourceIcon(stone->ResourceType());
    else if (auto* bring = dynamic_cast<BringResourcesMissionCondition*>(condition))
        icon = resourceIcon(bring->ResourceType());
    else if (auto* factory = dynamic_cast<DedicatedFactoryUpgradeMissionCondition*>(condition))
        icon = gameSettings->GetDedicatedFactoryIcon(factory->Id());
    else if (auto* kill = dynamic_cast<KillEnemyTypeMissionCondition*>(condition))
        icon = gameSettings->GetEnemyIcon(kill->EnemyType());
    else if (auto* quest = dynamic_cast<QuestMission*>(this); quest && condition)
        icon = QuestIcon(*gameSettings, *quest, *condition);
    if (icon) _targetIcon = Sprite::Named(*icon);
    return _targetIcon;
}

const std::string& MissionBase::Id() const {
    return GetGameObject().Name();
}

// Changing the id also changes the key under which the link, the save entries and the designer
// overrides are looked up, so it belongs before the mission is shown.
void MissionBase::SetId(const std::string& id) {
    GetGameObject().SetName(id);
}

IslandMissionLink* MissionBase::Link() const {
    return _link.Get();
}

void MissionBase::StartMission(bool showTarget) {
    ShowAction(showTarget);
    // Set after the show, and only ever switched on here.
    if (_forcedChestMoneyXFactor)
        if (auto save = storage::SaveGroup<storage::SaveArenaMembers>())
            save->SetForcedChestMoneyXFactor(true);
}

// Has to run before ShowAction, which hands the link to the condition. The mission's own id is
// tried first and the fallback name second; if neither exists the mission runs without a link.
// Without an island set the condition is shut down as well.
void MissionBase::UpdateLink() {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) {
        Unlink();
        return;
    }
    IslandMissionLink* link = set->GetLink(Id());
    if (!link) link = set->GetLink(_fallbackLinkName);
    _link.Reset(link);
}

void MissionBase::Unlink() {
    _link.Reset();
    DeInitialize();
}

void MissionBase::DeInitialize() {
    if (MissionCondition* condition = Condition()) condition->DeInitialize();
}

// A result means that the player is in the home, the mission belongs elsewhere and there is a way
// out to point at. GetCameraFocus uses it as the target, and ShowAction takes it as the sign to
// leave the camera still.
Transform* MissionBase::HomeExitFocus() const {
    if (_missionInHome) return nullptr;
    session::Location* location = session::Location::Instance();
    return location && location->IsHome() ? location->HomeExitPose() : nullptr;
}

Transform* MissionBase::GetCameraFocus(Transform* defaultTarget) {
    // Inside the home, a mission not meant for it points at the way out.
    if (Transform* exit = HomeExitFocus()) return exit;
    MissionCondition* condition = Condition();
    return condition ? condition->GetCameraFocus(defaultTarget) : defaultTarget;
}

RectTransform* MissionBase::GetCameraFocusUI() {
    MissionCondition* condition = Condition();
    return condition ? condition->GetCameraFocusUI() : nullptr;
}

void MissionBase::ForceComplete() {
    if (MissionCondition* condition = Condition()) condition->ForceComplete();
}

void MissionBase::ShowAction(bool showTarget) {
    MissionCondition* condition = Condition();
    // Without a condition nothing will ever report the mission as performed; it is just revealed
    // and its card filled.
    if (!condition) {
        Reveal();
        FinishShowAction();
        InitializeTaskCard();
        return;
    }
    condition->Initialize(Id(), Link(), _useCachedState, _ignorePreviousReachedTarget);
    // A mission can be shown more than once. Without dropping the old subscription, one report
    // would run OnConditionPerformed twice.
    if (_performedSubscribed) condition->Performed.Unsubscribe(_performedSubscription);
    _performedSubscription = condition->Performed.Subscribe([this] { OnConditionPerformed(); });
    _performedSubscribed = true;
    // The goal may already be met once Initialize returns, and the subscription made after it
    // would not hear of that. This path marks the card before filling it and skips Reveal and
    // FinishShowAction.
    if (condition->WasPerformed()) {
        OnConditionPerformed();
        InitializeTaskCard();
        return;
    }
    if (FocusCameraMissionAction* show = CameraShowAction()) {
        IslandMissionLink* link = Link();
        show->SetTarget(
            link ? link->CameraFocus() : nullptr, [this](Transform* focus) { return GetCameraFocus(focus); },
            GetCameraFocusUI());
        SubscribeHintArrows(*condition, *show);
        // Inside the home only missions meant for it move the camera.
        if (showTarget && !HomeExitFocus()) {
            // The camera may still be under way when the mission is destroyed, so the callbacks
            // hold a Ref and do nothing once it is empty.
            Ref<MissionBase> self(this);
            show->Execute(
                [self] {
                    if (MissionBase* mission = self.Get()) mission->Reveal();
                },
                [self] {
                    if (MissionBase* mission = self.Get()) mission->FinishShowAction();
                },
                true);
            // The card is filled straight away, while Reveal and FinishShowAction wait for the
            // camera action's callbacks.
            InitializeTaskCard();
            return;
        }
    }
    Reveal();
    FinishShowAction();
    InitializeTaskCard();
}

// The progress numbers are read at this moment, so the condition should be initialised first.
// Without a condition they keep the defaults of TaskCardData.
session::TaskCardData MissionBase::BaseTaskCardData() {
    session::TaskCardData data;
    data.TargetIcon = Icon();
    data.DescriptionKey = _descriptionKey;
    data.TipAction.Reset(CameraShowAction());
    if (MissionCondition* condition = Condition()) {
        data.CurrentValue = condition->CurrentValue();
        data.TargetValue = condition->TargetValue();
        data.DescriptionTargetValue = condition->DescriptionTargetValue();
    }
    return data;
}

// Unlike Condition(), a miss is not remembered: while the reference is empty, the component is
// searched for again at each call.
FocusCameraMissionAction* MissionBase::CameraShowAction() {
    if (!_showAction) _showAction.Reset(GetGameObject().GetComponent<FocusCameraMissionAction>());
    return _showAction.Get();
}

// The old pair of subscriptions goes first, so repeated shows do not stack up. The condition is
// remembered because the two subscriptions can only be taken back from the object they were made
// on.
void MissionBase::SubscribeHintArrows(MissionCondition& condition, FocusCameraMissionAction& show) {
    UnsubscribeHintArrows();
    Ref<FocusCameraMissionAction> action(&show);
    _updateHintSubscription = condition.ShouldUpdateHintArrow.Subscribe([action] {
        if (FocusCameraMissionAction* a = action.Get()) {
            // The old arrows are removed before new ones are tried, so an update replaces them and
            // does not add to them.
            a->RemoveHints();
            a->TryShowHints();
        }
    });
    _hideHintSubscription = condition.ShouldHideHintArrow.Subscribe([action] {
        if (FocusCameraMissionAction* a = action.Get()) a->RemoveHints();
    });
    _hintCondition.Reset(&condition);
}

void MissionBase::UnsubscribeHintArrows() {
    if (MissionCondition* previous = _hintCondition.Get()) {
        previous->ShouldUpdateHintArrow.Unsubscribe(_updateHintSubscription);
        previous->ShouldHideHintArrow.Unsubscribe(_hideHintSubscription);
    }
    _hintCondition.Reset();
}

void MissionBase::Reveal() {
    for (const Ref<IslandAdditionalMissionAction>& action : _additionalShowActions)
        if (IslandAdditionalMissionAction* additional = action.Get()) additional->Execute();
    if (IslandMissionLink* link = Link()) link->Show();
}

// Performed means that the goal is reached, not that the reward is claimed: the card changes and
// the complete action runs, but nothing is saved as completed here.
void MissionBase::OnConditionPerformed() {
    IslandMissionLink* link = Link();
    if (link) link->SetPreviewObjectsVisibility(false);
    session::MessageHandler* handler = link ? link->GetMessageHandler() : nullptr;
    // A text of blanks alone counts as no message, and the card is then marked performed without
    // being hidden.
    if (handler && handler->Text().find_first_not_of(" \t\r\n") != std::string::npos) {
        // The card steps aside while the link speaks, and is marked performed once the bubble goes.
        HideCard();
        Ref<MissionBase> self(this);
        Ref<session::MessageHandler> speaker(handler);
        Sequence sequence = Tweening::CreateSequence();
        sequence.AppendInterval(0.2f);
        sequence.AppendCallback([self, speaker] {
            session::MessageHandler* bubble = speaker.Get();
            // If the speaker disappears during the 0.2 second wait, no bubble will ever close, so
            // the card is marked from here instead.
            if (!bubble) {
                if (MissionBase* mission = self.Get()) mission->MakeTaskCardPerformed(0.4f);
                return;
            }
            bubble->ShowMassage([self] {
                if (MissionBase* mission = self.Get()) mission->MakeTaskCardPerformed(0.4f);
            });
        });
        sequence.SetId(TweenId(this));
    } else {
        MakeTaskCardPerformed(0.4f);
    }
    if (FocusCameraMissionAction* show = _showAction.Get()) show->RemoveHints();
    if (IslandMissionAction* complete = _completeAction.Get()) complete->Execute([] {}, {}, true);
}

// Runs on the claim. The additional hide actions wait for the hide action's callback, or run at
// once when there is none, whereas Complete does not wait for either. The condition is shut down
// after Complete has returned.
void MissionBase::OnConditionCompleted() {
    if (IslandMissionAction* hide = _hideAction.Get()) {
        Ref<MissionBase> self(this);
        hide->Execute(
            [self] {
                if (MissionBase* mission = self.Get()) mission->RunAdditionalHideActions();
            },
            {}, true);
    } else {
        RunAdditionalHideActions();
    }
    Complete();
    if (MissionCondition* condition = Condition()) condition->DeInitialize();
}

void MissionBase::RunAdditionalHideActions() {
    for (const Ref<IslandAdditionalMissionAction>& action : _additionalHideActions)
        if (IslandAdditionalMissionAction* additional = action.Get()) additional->Execute();
}

void MissionBase::Complete() {
    if (IslandMissionLink* link = Link()) link->Complete();
    RaiseCompleted();
}

// Deactivating the object is enough to stop its condition; showing the mission again initialises
// it anew.
void MissionBase::OnDisable() {
    DeInitialize();
}

// ---- Mission ----

Mission::Mission() = default;
Mission::~Mission() = default;

// A plain id names its own template within the level. A dynamic id carries its data: the first two
// parts name the template and the rest fill it in, so a collect id ending in the parts Wood and 25
// gives a copy that asks for 25 wood. The level argument is not used for dynamic ids. Null is
// returned when the id or its template is no good.
Mission* Mission::Create(const std::string& level, const std::string& missionID, Transform* parent) {
    if (!missionID.starts_with(MissionsManager::Dynamic))
        return InstantiateMission(MissionsManager::GetMissionAsset<Mission>(level, missionID), parent,
                                  missionID);

    const std::vector<std::string> parts = SplitDynamicId(missionID);
    // An id that consists of the prefix alone returns null without an error in the log.
    if (parts.size() < 2) return nullptr;
    const settings::GameSettings& gameSettings = DesignerSettings();
    if (parts[1] == MissionsManager::CollectResource) {
        if (parts.size() < 4) return WrongMission(missionID);
        // Type and count are checked before the template is copied, so a malformed id leaves no
        // half-configured object in the scene.
        const auto type = ser::EnumNames<settings::ResourceType>().Parse(parts[2]);
        const auto count = ParseCount(parts[3]);
        if (!type || !count) return WrongMission(missionID);
        // The copy is named by the full dynamic id, not by the template, so collecting 25 and
        // collecting 50 of a resource are separate missions in the save.
        Mission* mission = InstantiateMission(MissionsManager::GetMissionAsset<Mission>(parts[0], parts[1]),
                                              parent, missionID);
        if (!mission) return nullptr;
        if (auto* condition = mission->GetComponent<CollectResourceMissionCondition>()) {
            condition->SetResourceType(*type);
            condition->SetTargetValue(*count);
        }
        mission->SetDescriptionKey(gameSettings.GetResourceMissionTaskKey(*type));
        return mission;
    }
    if (parts[1] == MissionsManager::PurchaseCell) {
        // The product has to have a price descriptor, so an id naming an unknown product is
        // refused before anything is created.
        if (parts.size() < 3 ||
            !gameSettings.ProductsSettings().ContainsProductPriceDescriptor(parts[2], true))
            return WrongMission(missionID);
        Mission* mission = InstantiateMission(MissionsManager::GetMissionAsset<Mission>(parts[0], parts[1]),
                                              parent, missionID);
        if (!mission) return nullptr;
        if (auto* condition = mission->GetComponent<AnyPurchaseMissionCondition>())
            condition->SetProductId(parts[2]);
        return mission;
    }
    return WrongMission(missionID);
}

// Takes a zero-based index and keeps a number counted from 1. An index of -1 gives 0, for which
// ShowAction leaves the level index alone and FromMainProgression is false.
void Mission::Initialize(int idx, const std::string& levelName) {
    _levelName = levelName;
    _levelNumber = idx + 1;
}

bool Mission::FromMainProgression() const {
    return _levelName == MissionsManager::MainLevel && _levelNumber > 0;
}

// The number is padded to three digits: index 6 on "Level" with the id "Level_1_mission_2" gives
// "Level_007_Level_1_mission_2". The buffer has room for any int with its sign.
std::string Mission::TrackingId() const {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", _levelNumber);
    return _levelName + "_" + number + "_" + Id();
}

bool Mission::WasCompleted() const {
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    return save && save->IsMissionCompleted(Id());
}

// The global switch comes first, then the first override whose key is this id, then the mission's
// own flag. An override can therefore also turn off what the flag turns on.
bool Mission::IsAutoGetReward() const {
    const settings::GameSettings& gameSettings = DesignerSettings();
    if (gameSettings.IsAllMissionsAutoCompliteEnabled()) return true;
    for (const settings::MissionProperty& property : gameSettings.MissionPropertyOverrides())
        if (property.MissionKey() == Id()) return property.AutoCompleteEnable();
    return _isAutoGetReward;
}

// The save learns the current mission before the base class starts the condition and fills the
// card. Analytics for the main progression go out at each show, but the mission's start state just
// once per id.
void Mission::ShowAction(bool showTarget) {
    auto save = storage::SaveGroup<storage::SaveMissionMembers>();
    const std::string trackingId = TrackingId();
    if (save) {
        // The save counts levels from 0, so level number 7 is stored as 6.
        if (_levelNumber > 0) storage::SaveGroup<storage::SaveCoreMembers>()->SetLevelIndex(_levelNumber - 1);
        save->SetCurrentMission(Id());
        save->SetCurrentMissionTrackId(trackingId);
    }
    if (FromMainProgression()) {
        services::AnalyticsHelper::TrackLevelStarted(_levelNumber, trackingId);
        services::AnalyticsHelper::TrackLevelStageStarted(trackingId, 1);
    }
    if (save && _levelNumber > 0 && !save->IsMissionTracked(Id())) {
        services::AnalyticsHelper::TrackMissionStartState(_levelNumber, trackingId, false);
        save->SetMissionTracked(Id());
    }
    const int targetOverride = DesignerSettings().GetNewMissionTarget(Id());
    // Zero or less means that the designers set no other target. The override is applied before
    // the base class initialises the condition and reads the target for the card.
    if (targetOverride > 0)
        if (MissionCondition* condition = Condition()) condition->SetTargetValue(targetOverride);
    SubscribeClaim();
    MissionBase::ShowAction(showTarget);
}

// Clears an earlier claim first, so that showing the mission again does not complete it twice on
// one event. The handler holds a plain pointer to this mission, which is why the claim has to be
// dropped before the mission goes away.
void Mission::SubscribeClaim() {
    UnsubscribeClaim();
    session::GameSession* session = session::GameSession::Instance();
    if (!session) return;
    _claimSubscription = session->MissionCompleted.Subscribe([this] { OnConditionCompleted(); });
    _claimSession.Reset(session);
}

void Mission::UnsubscribeClaim() {
    // The claim belongs to the session it was made on (a later level has a session of its own).
    if (_claimSubscription)
        if (session::GameSession* session = _claimSession.Get())
            session->MissionCompleted.Unsubscribe(*_claimSubscription);
    // Cleared even when the session no longer exists, so a second call finds nothing to do.
    _claimSubscription.reset();
    _claimSession.Reset();
}

// Comes after the camera show, or directly when the camera does not move. It does not run for a
// mission that was already performed when shown.
void Mission::FinishShowAction() {
    if (session::GameSession* session = session::GameSession::Instance()) {
        session->Offers().TryShowVipScreen(services::IAPOfferEventSource::MissionManager,
                                           storage::ActionInitiator::Game);
        session->OnTutorialStarted(Id());
    }
    if (session::GameManager* manager = session::GameManager::Instance())
        if (session::IMissionOffers* offers = manager->MissionOffers())
            if (const settings::GameSettings* game = settings::GameSettings::NullableInstance())
                offers->UpdateOffersForCurrentMission(game->RemoteOffers().OffersMissionsDelay());
}

// The base class supplies icon, text and progress, and the fields only a Mission knows are added
// here. The card has to exist before the session fills it, hence EnsureFor first.
void Mission::InitializeTaskCard() {
    session::GameSession* session = session::GameSession::Instance();
    if (!session) return;
    session::TaskCardData data = BaseTaskCardData();
    data.NPCTargetIcon = _npcTargetIcon;
    data.LevelNumber = _levelNumber;
    data.IsUpgradeMission = _upgradeMission;
    data.IsAutoGetReward = IsAutoGetReward();
    TaskCard::EnsureFor(*session);
    session->InitializeTaskCard(data);
}

void Mission::MakeTaskCardPerformed(float performDelay) {
    if (session::GameSession* session = session::GameSession::Instance()) {
        // A mission performed at its show marks its card before filling it.
        TaskCard::EnsureFor(*session);
        session->MakeTaskCardPerformed(performDelay);
    }
}

void Mission::HideCard() {
    if (session::GameSession* session = session::GameSession::Instance()) session->HideTaskCard();
}

// The base class stores the completion and tells the listeners before the claim is dropped and the
// experience is added, so those listeners still see the old XP.
void Mission::OnConditionCompleted() {
    MissionBase::OnConditionCompleted();
    UnsubscribeClaim();
    if (auto save = storage::SaveGroup<storage::SaveExperienceMembers>()) {
        // The larger value counts, not the sum: with 10 for a mission and 25 left from the
        // tutorial, 25 is added. The tutorial amount is then cleared, so the next mission gives
        // 10.
        const int reward = std::max(DesignerSettings().MissionXP(), save->TutorialXP());
        save->SetXP(save->XP() + reward);
        save->SetTutorialXP(0);
    }
}

// The completion is in the save before the base class raises its event, so a listener that asks
// WasCompleted gets true. Without a save the event is still raised.
void Mission::Complete() {
    if (FromMainProgression()) services::AnalyticsHelper::TrackLevelCompleted(_levelNumber, TrackingId());
    if (auto save = storage::SaveGroup<storage::SaveMissionMembers>()) {
        save->SetMissionCompleted(Id());
        storage::SaveGroup<storage::SaveStoreMembers>()->RecalculateStoreScreenRewardStep();
    }
    MissionBase::Complete();
}

// Takes back the claim of a mission destroyed before it was completed, since the session would
// otherwise call into a dead object.
void Mission::OnDestroy() {
    UnsubscribeClaim();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::Mission, "Mission");
