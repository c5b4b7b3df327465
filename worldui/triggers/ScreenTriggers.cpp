/*
 * Opens a screen when the hero enters a zone and closes it when the hero leaves, and stages the
 * trader's arrival at the resource exchanger. The plain zones differ only in the parameters they
 * pass and in whether the multi converter must be on. The exchanger also listens for the session's
 * start and for completed missions; when the exchange is available but not yet opened in the save,
 * it queues an action whose turn runs the cut scene. That scene ends by recording the opening, so
 * later sessions just show the stand.
 */
#include "worldui/triggers/ScreenTriggers.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "progression/exchange/ExchangeScreens.h"
#include "progression/exchange/ResourceExchangerScreen.h"
#include "progression/shop/ShopScreen.h"
#include "progression/tradeport/TradePortUpgradeScreen.h"
#include "progression/upgrade/UpgradeScreen.h"
#include "screens/itemops/ItemsUpgradeScreen.h"
#include "session/camera/GameplayCamera.h"
#include "session/hud/GameHudManager.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/ResourceExchangerSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {

namespace {

// Without a save the converter counts as off.
bool MultiConverterOn() {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages && storages->IsMultiConverterEnabled();
}

}  // namespace

void UpgradeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    progression::UpgradeScreenParameters parameters;
    // Without settings the screen still opens, with the parameters' default upgrades.
    if (gameSettings)
        parameters.Upgrades = gameSettings->GetUpgradeTypes(location ? location->LastIslandLocation() : "");
    _screen.Open<progression::UpgradeScreen>(std::move(parameters));
}

void UpgradeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::UpgradeScreen>();
}

void ShopScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    // The black market is exempt from the converter check. Any other shop needs either its own
    // force flag or the save's converter.
    if (!IsBlackMarket() && !_forceMultyConverter && !MultiConverterOn()) return;
    _screen.Open<progression::ShopScreen>(progression::ShopScreenParameters{IsBlackMarket()});
}

void ShopScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::ShopScreen>();
}

void ExchangeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    _screen.Open<progression::ExchangeScreen>(
        progression::ExchangeScreenParameters{_resourceTypes, _resourceTypeToConvert});
}

void ExchangeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::ExchangeScreen>();
}

void ChangeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    // The same converter check as the shop's, but with no exemption.
    if (!_forceMultyConverter && !MultiConverterOn()) return;
    progression::ExchangeShellScreenParameters parameters;
    parameters.ResourceTypes = _resourceTypes;
    parameters.ResourceTypeToConvert = _resourceTypeToConvert;
    parameters.CaptionText = _captionText;
    _screen.Open<progression::ExchangeShellScreen>(std::move(parameters));
}

void ChangeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::ExchangeShellScreen>();
}

template <class TScreen>
void DefaultScreenZoneTrigger<TScreen>::OnBeginInteraction(session::PlayerCharacter&) {
    _screen.Open<TScreen>({});
}

template <class TScreen>
void DefaultScreenZoneTrigger<TScreen>::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<TScreen>();
}

// The template's bodies are in this file, so other files can link only against the instantiations
// listed here. A zone for a further screen type needs its own line.
template class DefaultScreenZoneTrigger<progression::TradePortUpgradeScreen>;
template class DefaultScreenZoneTrigger<screens::ItemsUpgradeScreen>;

// The settings hold the rule and ask back about each mission it names. An empty name counts as
// done; without a save no named mission does. Without settings there is no exchange at all.
bool ResourceExchangerTrigger::IsResourceExchangeAvailable() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!gameSettings) return false;
    return gameSettings->ResourceExchanger().IsResourceExchangeAvailable(
        [&missions](const std::string& mission) {
            return mission.empty() || (missions && missions->IsMissionCompleted(mission));
        });
}

// Null when no button has been made, when it has been destroyed, or when the reference holds
// another type.
progression::ResourceExchangerButton* ResourceExchangerTrigger::Button() const {
    return dynamic_cast<progression::ResourceExchangerButton*>(_resourceExchangerButton.Get());
}

void ResourceExchangerTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    if (!IsResourceExchangeAvailable()) return;
    _screen.Open<progression::ResourceExchangerScreen>({});
    // Entering again while the button is still there keeps it, so there are never two. Without an
    // anchor the button is placed at the zone's own transform.
    if (!Button())
        _resourceExchangerButton.Reset(
            progression::ResourceExchangerButton::Create(_anchor ? _anchor.Get() : &GetTransform()));
}

// Availability is not checked here, so whatever entering created is removed even if the exchange
// has become unavailable since.
void ResourceExchangerTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<progression::ResourceExchangerScreen>();
    if (progression::ResourceExchangerButton* button = Button()) button->HideAndDestroy();
    // Dropped at once, though the button may still be hiding, so that the next entry makes a new
    // one.
    _resourceExchangerButton.Reset(nullptr);
}

// ---- the trader's arrival ----

bool ResourceExchangerTrigger::IsOpened() {
    auto patrol = storage::SaveGroup<storage::SavePatrolMembers>();
    return patrol && patrol->ResourceExchanger().IsResourceExchangerOpened();
}

// Each connection is made only if its source exists at this moment. OnDisable drops both, which
// keeps the handlers from running on a disabled trigger.
void ResourceExchangerTrigger::OnEnable() {
    BehaviourTrigger::OnEnable();
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        _missionCompleted =
            missions->TutorialCompleted.Connect([this](const std::string& id) { OnMissionCompleted(id); });
    if (session::GameSession* session = session::GameSession::Instance())
        _running = session->OnRunning.Connect([this] { OnRunning(); });
}

// Stops a running cut scene at whatever step it has reached. The trader's walk and scaling carry
// this trigger as their id; the stand's tween carries the view's, so it has to be killed
// separately.
void ResourceExchangerTrigger::OnDisable() {
    Tweening::Kill(this);
    if (_viewBase) Tweening::Kill(_viewBase.Get());
    StopRoutine(_cutSceneRoutine);
    if (progression::ResourceExchangerButton* button = Button()) Tweening::Kill(button);
    _missionCompleted.Disconnect();
    _running.Disconnect();
    GiveCameraBack();
    BehaviourTrigger::OnDisable();
}

// Sets the target directly, with no camera movement to wait for. When no target was saved, because
// no scene is running or the last one finished, the camera is left alone.
void ResourceExchangerTrigger::GiveCameraBack() {
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    auto* target = dynamic_cast<session::ICameraTarget*>(_originCameraTarget.Get());
    if (camera && target) camera->SetTarget(target);
    _originCameraTarget.Reset(nullptr);
}

// Three outcomes: not available hides the stand, available and opened before shows it with no
// scene, and available for the first time queues the arrival.
void ResourceExchangerTrigger::OnRunning() {
    if (!IsResourceExchangeAvailable())
        SetExchangerIsActive(false);
    else if (IsOpened())
        SetExchangerIsActive(true);
    else
        ExecuteCutsceneAction();
}

// Any completed mission may be the last one needed, so the id is ignored and availability is
// worked out anew. Once opened, further missions queue nothing.
void ResourceExchangerTrigger::OnMissionCompleted(const std::string&) {
    if (IsResourceExchangeAvailable() && !IsOpened()) ExecuteCutsceneAction();
}

void ResourceExchangerTrigger::ExecuteCutsceneAction() {
    session::GameSession* session = session::GameSession::Instance();
    if (!session) {
        Debug::LogWarning("ResourceExchangerTrigger: no play session to queue the trader's arrival on.");
        return;
    }
    // The action may wait its turn for a while, and the trigger can be destroyed before it comes;
    // Execute handles that.
    session->AddAction(std::make_shared<ResourceExchangerCutsceneAction>(*this));
}

void ResourceExchangerTrigger::SetExchangerIsActive(bool isActive) {
    // Changes at once, while the view takes another 0.2 s to scale. IsStandShown thus tells the
    // intended state, not the visible size.
    _standShown = isActive;
    if (Transform* view = _viewBase.Get()) {
        // Kills a tween still running from an opposite call, so that two do not pull the scale
        // both ways. The view is the id, which is how this call and OnDisable find it.
        Tweening::Kill(view);
        DOScale(*view, isActive ? 1.0f : 0.0f, 0.2f)
            .SetEase(isActive ? Ease::OutCubic : Ease::InCubic)
            .SetId(view);
    }
    if (Collider* collider = _collider.Get()) collider->SetEnabled(isActive);
    if (GameObject* obstacle = _navMeshObstacle.Get()) obstacle->SetActive(isActive);
}

// A value of 0 also takes the joystick away, and anything above 0 gives it back, so each ShowUI(0)
// needs a later ShowUI(1).
void ResourceExchangerTrigger::ShowUI(float value) {
    if (session::GameHudManager* hud = session::GameHudManager::Instance()) hud->ShowGameGroup(value, 0.1f);
    if (session::GameSession* session = session::GameSession::Instance())
        session->SetCanvasGroupsAlpha(value, 0.1f);
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->EnableJoystick(value > 0);
}

void ResourceExchangerTrigger::AddKtulhuCoinStartCount() {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    // Without settings or a save nothing is given.
    if (!gameSettings || !storage) return;
    const settings::ResourceExchangerSettings& exchanger = gameSettings->ResourceExchanger();
    storage->AddResource("PlayerStorage", exchanger.UniversalResource(),
                         exchanger.UniversalResourceStartCount(), kGiftPlacement, true);
}

// Stops an earlier scene and its tweens first, so that two never move the trader at the same time.
// The callback moves into the routine, which must own it because the scene outlasts this call.
void ResourceExchangerTrigger::ShowCutScene(std::function<void()> callback) {
    Tweening::Kill(this);
    StopRoutine(_cutSceneRoutine);
    _cutSceneRoutine = StartRoutine(CutScene(std::move(callback)));
}

Routine ResourceExchangerTrigger::CutScene(std::function<void()> callback) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // With the scheduler on, or with no settings, the scene starts without this delay.
    if (gameSettings && !gameSettings->GameSessionSheluderEnabled()) {
        WaitForSeconds late{kSchedulerOffDelay};
        co_await late;
    }
    ShowUI(0);
    SetExchangerIsActive(true);
    // Must follow SetExchangerIsActive(true), which has just enabled the collider. It stays off
    // until the scene ends, so the hero cannot open the exchange screen in the middle of it.
    if (Collider* collider = _collider.Get()) collider->SetEnabled(false);
    if (Transform* ring = _triggerRing.Get()) ring->GetGameObject().SetActive(false);

    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    // The walk needs the character and both points. If one is missing, the scene goes straight on
    // to the chat.
    if (Transform* character = _character.Get(); character && _startWalkPoint && _endWalkPoint) {
        const Vector3 start = _startWalkPoint->LocalPosition();
        const Vector3 end = _endWalkPoint->LocalPosition();
        Vector3 direction = end - start;
        direction.y = 0;
        // When start and end are at the same spot, or one above the other, there is no horizontal
        // direction. It then stays zero and the character keeps its rotation.
        direction = direction.Magnitude() > 0.00001f ? direction.Normalized() : Vector3::zero;
        character->SetLocalPosition(start);
        if (direction != Vector3::zero)
            character->SetRotation(Quaternion::LookRotation(-direction, Vector3::up));
        if (Animator* animator = _characterAnimator.Get()) animator->SetTrigger("WaterWalk");
        // Saved before the camera moves, both for the way back at the end and for OnDisable if the
        // scene is cut short.
        if (camera) _originCameraTarget.Reset(dynamic_cast<Component*>(camera->Target()));
        // Distance divided by speed with linear easing gives the same pace for any path: twice the
        // distance takes twice the time.
        Tween walk = DOLocalMove(*character, end, (end - start).Magnitude() / kWalkSpeed)
                         .SetEase(Ease::Linear)
                         .SetId(this);
        if (auto* target = dynamic_cast<session::ICameraTarget*>(_walkCameraTarget.Get()); camera && target) {
            // The camera moves while the trader is already walking. Waiting for the one and then
            // the other lasts as long as the slower of the two, not their sum.
            const RoutineHandle move = camera->StartRoutine(camera->ChangeTargetRoutine(target));
            WaitWhile moving{[move] { return move.IsRunning(); }};
            co_await std::move(moving);
        }
        WaitWhile walking = walk.WaitForCompletion();
        co_await std::move(walking);
        if (Animator* animator = _characterAnimator.Get()) animator->SetTrigger("Idle");
    }

    missions::StartWrenScreen::Parameters chat;
    chat.Delay = 0.4f;
    for (const char* key : {"ktulhu_message_1_key", "ktulhu_message_2_key", "ktulhu_message_3_key"})
        chat.Messages.emplace_back(key, settings::AINPCType::Ktulhu, ui::ChatMessage::Orientation::Right);
    // Shared with the chat's callback, because the routine can be stopped while the chat is open.
    // The callback may then still fire, and a reference to a local would be dangling.
    auto closed = std::make_shared<bool>(false);
    try {
        missions::StartWrenScreen::Show(chat, [closed](auto&&...) { *closed = true; });
    } catch (const std::exception& e) {
        Debug::LogError(std::string("ResourceExchangerTrigger: the trader's chat cannot open: ") + e.what());
        *closed = true;
    }
    // Also passes when the chat failed to open, as the handler above sets the flag. Otherwise the
    // scene would wait for ever with the UI hidden.
    WaitUntil chatClosed{[closed] { return *closed; }};
    co_await std::move(chatClosed);

    WaitForSeconds pause{0.2f};
    co_await pause;
    if (Transform* character = _character.Get()) {
        Tween shrink = DOScale(*character, 0.0f, 0.25f).SetId(this);
        // Not waited for: the camera heads for the stand while the trader shrinks.
        if (auto* target = dynamic_cast<session::ICameraTarget*>(_finalCameraTarget.Get()); camera && target)
            camera->StartRoutine(camera->ChangeTargetRoutine(target));
        WaitWhile shrinking = shrink.WaitForCompletion();
        co_await std::move(shrinking);
        // The move to the parent's origin happens at zero scale, so the jump is not seen. The
        // character then grows to full size in its new place.
        character->SetLocalPosition(Vector3::zero);
        character->SetLocalRotation(Quaternion::identity);
        character->SetLocalScale(Vector3::zero);
        DOScale(*character, 1.0f, 0.25f).SetEase(Ease::OutBack).SetId(this);
        // The growth takes 0.25 s of this second, leaving 0.75 s to look at the trader.
        WaitForSeconds settle{1.0f};
        co_await settle;
    }
    // Waited for, so the hero gets the controls back only when the camera has returned. Skipped if
    // the walk was skipped and no target was saved.
    if (auto* origin = dynamic_cast<session::ICameraTarget*>(_originCameraTarget.Get()); camera && origin) {
        const RoutineHandle back = camera->StartRoutine(camera->ChangeTargetRoutine(origin));
        WaitWhile returning{[back] { return back.IsRunning(); }};
        co_await std::move(returning);
    }
    // Cleared so that disabling the trigger later does not pull the camera back to an old target.
    _originCameraTarget.Reset(nullptr);

    if (Collider* collider = _collider.Get()) collider->SetEnabled(true);
    if (Transform* ring = _triggerRing.Get()) ring->GetGameObject().SetActive(true);
    // The gift and the mark belong together: once the save says opened, playing the scene again
    // gives no second gift.
    if (!IsOpened()) {
        AddKtulhuCoinStartCount();
        if (auto patrol = storage::SaveGroup<storage::SavePatrolMembers>())
            patrol->ResourceExchanger().ResourceExchangerWasOpened();
    }
    ShowUI(1);
    // Comes last, so a waiting action completes only when the UI, collider and ring are back.
    if (callback) callback();
}

ResourceExchangerCutsceneAction::ResourceExchangerCutsceneAction(ResourceExchangerTrigger& trigger)
    : GameSessionAction(session::GameSessionActionType::ResourceExchangerCutscene), _trigger(&trigger) {}

void ResourceExchangerCutsceneAction::Execute() {
    ResourceExchangerTrigger* trigger = _trigger.Get();
    if (!trigger) {
        // With the trigger gone no scene will report back, so the action completes itself.
        SetCompleted();
        return;
    }
    // The scene may outlast this action, and its callback holds a bare pointer to it. The weak
    // pointer expires with the action and is checked before the pointer is used.
    std::weak_ptr<bool> alive = _alive;
    trigger->ShowCutScene([this, alive] {
        if (!alive.expired()) SetCompleted();
    });
}

}  // namespace wf::worldui

// Scene data finds the components by these strings, so they must match it letter for letter,
// whatever the class is called.
WF_COMPONENT(wf::worldui::UpgradeScreenTrigger, "UpgradeScreenTrigger");
WF_COMPONENT(wf::worldui::ShopScreenTrigger, "ShopScreenTrigger");
WF_COMPONENT(wf::worldui::BlackMarketScreenTrigger, "BlackMarketScreenTrigger");
WF_COMPONENT(wf::worldui::ExchangeScreenTrigger, "ExchangeScreenTrigger");
WF_COMPONENT(wf::worldui::ChangeScreenTrigger, "ChangeScreenTrigger");
WF_COMPONENT(wf::worldui::ResourceExchangerTrigger, "ResourceExchangerTrigger");
WF_COMPONENT(wf::worldui::TradePortUpgradeScreenTrigger, "TradePortUpgradeScreenTrigger");
WF_COMPONENT(wf::worldui::UpgradeEquipmentScreenTrigger, "UpgradeEquipmentScreenTrigger");
WF_COMPONENT(wf::worldui::UpgradeHomeScteenTrigger, "UpgradeHomeScteenTrigger");
