/*
 * Runs a chest's opening as one coroutine: Collect and FakeCollect both lead into Open, which
 * waits in turn on the countdown, the offer screen, the lid and the shrinking. OnEnable reads the
 * world save to choose between the opened and the closed look, and Open writes that record. Both
 * go through StoreState, CaveName and StaticObjectId, so a change to any of these affects reading
 * and writing alike. The screen's answer comes back through _isCollectBlocked and the offer
 * action's factor flag.
 */
#include "caves/ChestResourceCollectAction.h"

#include <algorithm>

#include "caves/BossChestResource.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "settings/OfferSettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"
#include "ui/hud/ResourceReviveTimer.h"

namespace wf::caves {

namespace {

// One screen shared by all chests, created empty on first use and kept alive by this pointer until
// another, or null, replaces it.
std::shared_ptr<IChestOfferScreen>& OfferScreen() {
    static std::shared_ptr<IChestOfferScreen> screen;
    return screen;
}

// The chest resource set of the save's current step; the settings' default without a save.
settings::ChestResourceSet CurrentChestSet() {
    if (auto arena = storage::SaveGroup<storage::SaveArenaMembers>()) return arena->GetChestResourceSet();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->GetChestResourceSet(0) : settings::ChestResourceSet();
}

}  // namespace

void ChestResourceCollectAction::SetChestOfferScreen(std::shared_ptr<IChestOfferScreen> screen) {
    OfferScreen() = std::move(screen);
}

bool ChestResourceCollectAction::ShowsChestOffer(int step, int xFactor, int period, bool forced) {
    if (xFactor <= 1) return false;
    // Raising the period to 1 also keeps the modulo from dividing by zero. With a period of 3,
    // step 6 leaves 0 and shows the screen, while step 7 leaves 1 and does not.
    return forced || step % std::max(period, 1) == 0;
}

float ChestResourceCollectAction::ShrinkWait(int xFactor, int count, bool useFactor) {
    const float factor = static_cast<float>(std::max(xFactor, 1));
    // The floor is reached from a factor of 3 on: factor 5 gives 0.006, raised to 0.01, so 10
    // items wait 0.1 s, or 0.5 s with the factor used.
    const float wait = std::clamp(0.03f / factor, 0.01f, 0.03f) * static_cast<float>(count);
    return useFactor ? wait * factor : wait;
}

std::string ChestResourceCollectAction::MakeStaticObjectId(const std::string& scene,
                                                           const GameObject& object) {
    const Transform& transform = object.GetTransform();
    // Objects at (3, 0, 4) and (4, 0, 3) both give 25, so name and sibling index have to tell them
    // apart. Moving, renaming or reordering a chest in its scene changes the id, and an earlier
    // save record no longer matches it.
    return Format("{0}-{1}-{2}-{3}", scene, transform.Position().SqrMagnitude(), object.Name(),
                  transform.GetSiblingIndex());
}

std::string ChestResourceCollectAction::CaveName() {
    const session::Location* location = session::Location::Instance();
    return location ? location->LevelName() : std::string();
}

const std::string& ChestResourceCollectAction::StaticObjectId() {
    // Built once and then kept, so a chest that moves after the first call is still recorded under
    // the id it was looked up by.
    if (_staticObjectId.empty()) _staticObjectId = MakeStaticObjectId(CaveName(), GetGameObject());
    return _staticObjectId;
}

bool ChestResourceCollectAction::StoreState() const {
    const session::Location* location = session::Location::Instance();
    if (location && location->IsArena()) return false;
    // This flag decides before the boss action is looked at. Without settings, a cave resource
    // chest counts as stored.
    if (_caveResourceChest) {
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        return !(gameSettings && gameSettings->ResourceChestsAlwaysActive());
    }
    return static_cast<bool>(_bossChestResourceAction);
}

IChestOfferAction* ChestResourceCollectAction::ChestOfferAction() const {
    // The reference holds a Component, which the interface is not, hence the casts in both
    // directions. While nothing is found, each call searches again.
    if (!_chestOfferResourceAction)
        _chestOfferResourceAction.Reset(
            dynamic_cast<Component*>(GetGameObject().GetComponent<IChestOfferAction>()));
    return dynamic_cast<IChestOfferAction*>(_chestOfferResourceAction.Get());
}

void ChestResourceCollectAction::ResetChestState() {
    if (_mesh) _mesh->GetTransform().SetLocalScale(Vector3::one);
    if (_cover) _cover->GetTransform().SetLocalRotation(Quaternion::identity);
    _shownOpen = false;
}

// Jumps to the pose that the lid's tween in Open ends on, with no animation and no reward.
void ChestResourceCollectAction::ShowOpened() {
    if (_cover) _cover->GetTransform().SetLocalEulerAngles({LidAngle, 0, 0});
    if (_vfx) _vfx->GetGameObject().SetActive(false);
    if (_collider) _collider->SetEnabled(false);
    _shownOpen = true;
}

void ChestResourceCollectAction::OnEnable() {
    _chestOfferResourceAction.Reset(nullptr);
    if (StoreState()) {
        auto world = storage::SaveGroup<storage::SaveWorldMembers>();
        session::Location* location = session::Location::Instance();
        // Only a chest with a boss action can be closed again by a living boss; a recorded cave
        // resource chest stays open.
        const bool bossAlive = _bossChestResourceAction && location && location->IsBossAlive();
        if (world && world->WasCaveObjectCollected(CaveName(), StaticObjectId()) && !bossAlive) {
            ShowOpened();
            if (_bossChestResourceAction) _bossChestResourceAction->InvokeOpenEvent();
            return;
        }
    }
    // Clears what an earlier opening may have left behind: a block from an unanswered offer, the
    // shrunken mesh and an earned factor.
    _isCollectBlocked = false;
    ResetChestState();
    if (IChestOfferAction* offer = ChestOfferAction()) offer->SetUseFactor(false);
}

Routine ChestResourceCollectAction::Collect(Transform& target, float /*time*/,
                                            std::function<void(Transform&)> oncollected,
                                            std::function<void()> destroy) {
    // The target is held by reference object because it may be destroyed during the waits; Open
    // tests it again before handing out the reward.
    return Open(Ref<Transform>(&target), std::move(oncollected), std::move(destroy));
}

void ChestResourceCollectAction::FakeCollect() {
    StartRoutine(Open(std::nullopt, {}, {}));
}

Routine ChestResourceCollectAction::Open(std::optional<Ref<Transform>> target,
                                         std::function<void(Transform&)> onCollected,
                                         std::function<void()> destroy) {
    if (ui::ResourceReviveTimer* timer = _timer.Get()) {
        timer->SetProgress(0);
        timer->ShowTimer();
        float progress = 0;
        while (progress < TimerSeconds) {
            co_await NextFrame{};
            progress += Time::DeltaTime();
            // Tested again on every pass, since the timer may be gone after a frame's wait; the
            // cap keeps the last, overlong frame from going beyond 1.
            if (_timer) _timer->SetProgress(std::min(progress / TimerSeconds, 1.0f));
        }
        if (_timer) _timer->HideTimer();
    }
    // Stopped before the reset, as a scale tween still running would overwrite the restored size.
    if (_mesh) Tweening::Kill(&_mesh->GetTransform());
    ResetChestState();
    if (_vfx) _vfx->Stop();

    IChestOfferAction* offer = ChestOfferAction();
    settings::ChestResourceSet set = CurrentChestSet();
    if (offer && offer->IsCoinsOffer()) {
        auto arena = storage::SaveGroup<storage::SaveArenaMembers>();
        if (arena) {
            // The step advances before the choice is made, so a stored step of 2 becomes 3 and
            // meets a period of 3. The set is then read again because it depends on the step.
            arena->SetChestCollectStep(arena->ChestCollectStep() + 1);
            set = arena->GetChestResourceSet();
            const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
            const int period = gameSettings ? gameSettings->ChestMoneyXPeriod() : 3;
            if (ShowsChestOffer(arena->ChestCollectStep(), set.XFactor(), period,
                                arena->ForcedChestMoneyXFactor())) {
                if (const std::shared_ptr<IChestOfferScreen> screen = OfferScreen()) {
                    // Set before Show, because a screen that answers at once would otherwise have
                    // its unblocking overwritten and the wait would never end.
                    _isCollectBlocked = true;
                    // The forced flag is used up only when a screen is really there to show.
                    arena->SetForcedChestMoneyXFactor(false);
                    Ref<ChestResourceCollectAction> self(this);
                    screen->Show(set, [self](bool earned) {
                        if (!self) return;
                        // The factor is stored before the block is lifted, so the resumed opening
                        // already sees the answer.
                        if (IChestOfferAction* action = self->ChestOfferAction())
                            action->SetUseFactor(earned);
                        self->_isCollectBlocked = false;
                    });
                    WaitUntil unblocked{[self] { return !self || !self->_isCollectBlocked; }};
                    co_await std::move(unblocked);
                }
                // Without a screen installed the chest opens unmultiplied.
            }
        }
    }

    if (_cover) {
        Tween lid = DOLocalRotate(_cover->GetTransform(), {LidAngle, 0, 0}, LidTime).SetEase(Ease::OutCubic);
        co_await lid.WaitForCompletion();
    }
    // A collector gone meanwhile (the hero left the level) takes no reward.
    const bool rewardSkipped = onCollected && target && !*target;
    // FakeCollect passes neither callback nor target: nothing is handed out, but that does not
    // count as skipped, so the chest can still be recorded.
    if (onCollected && target && *target) onCollected(**target);
    // Recorded only now that the rewards were handed out: a chest marked open before its drop would lose
    // the reward to a level left or an app killed after an autosave during the lid's turn, and one whose
    // reward was skipped would lose it for good.
    if (StoreState() && !rewardSkipped)
        if (auto world = storage::SaveGroup<storage::SaveWorldMembers>())
            world->CollectCaveObject(CaveName(), StaticObjectId());
    _shownOpen = true;
    // A chest that stays ends here, and its destroy callback is not called.
    if (!_destroy) co_return;

    // The factor is read only now, after the screen's answer. A set with factor 3 and count 10
    // waits 0.1 s, or 0.3 s when the factor was earned.
    co_await WaitForSeconds{ShrinkWait(set.XFactor(), set.Count(), offer && offer->UseFactor())};
    if (_mesh) {
        Tween shrink = DOScale(_mesh->GetTransform(), ShrinkScale, ShrinkTime).SetEase(Ease::InCubic);
        co_await shrink.WaitForCompletion();
    }
    // Called last, once the shrinking has finished. After FakeCollect it is empty, so the chest
    // remains at its reduced scale until ResetChestState runs.
    if (destroy) destroy();
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::ChestResourceCollectAction, "ChestResourceCollectAction");
