/*
 * A harvestable object loses health with each hit, breaks into parts that drop resources, and
 * grows back when a UTC deadline held in the save has passed. Collect lowers the health at once
 * and starts UpdateViewRoutine, which after the swing time brings the parts in line with it, drops
 * the contents of newly broken parts and, at zero health, starts the regrowth. The busy flag
 * covers the time between a hit and its view, and later the growing animation. Saved health,
 * deadline and no-revive status share the key from StaticObjectId. Enabling rebuilds the state
 * from the save, so regrowth survives disabling and restarts. ResourceEmitter adds one resource
 * type's settings, drops, sounds and golden sets.
 */
#include "economy/harvest/ResourceEmitter.h"

#include <algorithm>
#include <cmath>

#include "economy/pickups/IWorldOfferItems.h"
#include "economy/resources/GameEventDrops.h"
#include "economy/resources/Resource.h"
#include "economy/tips/MessageInfoHandlers.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/Helpers.h"
#include "session/gameplay/GameplayData.h"
#include "session/location/Location.h"
#include "session/world/CharacterAudioEmitter.h"
#include "settings/GameSettings.h"
#include "storage/save/OfferResource.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::economy {

using settings::CharacterAction;

namespace {

const std::string kCollectDrop = "collect_drop";
const std::string kCollectDropOffer = "collect_drop_offer";

// The default record stands in for a type the designers gave none, so such an emitter still works.
const settings::ResourceEmitterSettings& Fallback() {
    static const settings::ResourceEmitterSettings fallback;
    return fallback;
}

}  // namespace

// ---- parts ----

Vector3 BaseResourceEmitter::Part::GetPosition(Vector3 root) const {
    // The offset wins over the object, and the emitter's own position serves when the part has
    // neither.
    if (_useOffset) return root + _offset;
    if (GameObject* object = _object.Get()) return object->GetTransform().Position();
    return root;
}

// Chooses where drops appear: at the broken part or at the emitter's root. The break effect uses
// GetPosition either way.
Vector3 BaseResourceEmitter::Part::GetSpawnPosition(Vector3 root) const {
    return _usePartSpawnPosition ? GetPosition(root) : root;
}

void BaseResourceEmitter::Part::Show() {
    GameObject* object = _object.Get();
    if (!object) return;
    object->SetActive(true);
    // The tween starts from the zero scale that Hide left behind, so a returning part grows into
    // view.
    if (_scaledObjectActivation) DOScale(object->GetTransform(), 1.0f, kPartShowTime).SetEase(Ease::OutExpo);
}

void BaseResourceEmitter::Part::Hide() {
    GameObject* object = _object.Get();
    if (!object) return;
    object->SetActive(false);
    if (_scaledObjectActivation) object->GetTransform().SetLocalScale(Vector3::zero);
}

// ---- identity and health ----

std::string BaseResourceEmitter::LevelName() const {
    if (const session::Location* location = session::Location::Instance()) return location->LevelName();
    // While the level is still being set up its controller may not be found yet; the level's id is the
    // name of the scene both belong to.
    const Scene* scene = gameObject()->GetScene();
    return scene ? scene->Name() : std::string();
}

const std::string& BaseResourceEmitter::StaticObjectId() {
    if (_staticObjectId.empty()) {
        // The key is built from level, place, name and sibling index. Position (3, 0, 4) has the
        // squared length 25 and gives 2500, as in "Level-2500-Tree-2". Saved records are found
        // again only while all four stay the same between sessions. The key is kept after the
        // first call, so later moves in the same session do not change it.
        const float squared = GetTransform().Position().SqrMagnitude() * 100.0f;
        _staticObjectId = LevelName() + "-" + std::to_string(static_cast<long long>(squared)) + "-" +
                          gameObject()->Name() + "-" + std::to_string(GetTransform().GetSiblingIndex());
    }
    return _staticObjectId;
}

void BaseResourceEmitter::SetHealth(float value) {
    // A rest too small for one part counts as fully harvested, and so does a hit that takes more
    // than was left.
    if (value < PartHealth) value = 0;
    _health = value;
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    // Only damaged emitters have a record. Revive reads a missing one as full health, so reaching
    // full health deletes it.
    if (value < InitialHealth())
        save->SetEmitterHealth(StaticObjectId(), value);
    else
        save->RemoveEmitterHealth(StaticObjectId());
}

bool BaseResourceEmitter::DontRevive() const {
    const session::Location* location = session::Location::Instance();
    return _dontRevive || (location && location->IsBattleZone());
}

bool BaseResourceEmitter::IsVisible() const {
    // A grow-plot emitter takes its visibility from the plot's object instead of its own.
    if (_resourceReceiver && _resourceReceiver->IsGrowEmitter())
        return _resourceReceiver->gameObject()->ActiveInHierarchy();
    return gameObject()->ActiveInHierarchy();
}

bool BaseResourceEmitter::GrowsOnPurchase() const {
    if (_forceGrowOnEnableForPurchase) return true;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings && settings->GrowOnEnableForPurchase();
}

// A negative value means no regrowth after a hit: Collect then skips its harvested branch.
float BaseResourceEmitter::ReviveTime() {
    const settings::ResourceEmitterSettings* settings = ResourceEmitterSettings();
    return settings ? settings->ReviveTime() : Fallback().ReviveTime();
}

float BaseResourceEmitter::AngleLimit() {
    // A positive angle set on the emitter overrides the one from the designer record.
    if (_customCollectorAngle > 0) return _customCollectorAngle;
    const settings::ResourceEmitterSettings* settings = ResourceEmitterSettings();
    return settings ? settings->MaxCollectorAngle() : Fallback().MaxCollectorAngle();
}

// ---- the hit ----

CharacterAction BaseResourceEmitter::Collect(ResourceCollector& collector) {
    // Refused before anything changes: the hit costs no health and drops nothing while the
    // previous one is still being shown.
    if (Busy()) return CharacterAction::Empty;
    if (_objectToHideIfCollected && _objectToHideIfCollected->ActiveSelf())
        _objectToHideIfCollected->SetActive(false);

    // Must be read before SetHealth. ResourceEmitter grants its bonus only at full health, which
    // the next lines take away.
    const int bonusCount = GetResourceCount(collector);
    const float damage = collector.GetDamage(_upgradeType);
    const float delay = collector.GetActionTime(_characterAction);
    // Health falls, and is saved, when the swing starts. The parts follow after the swing time, so
    // for that long the view lags behind the health.
    SetHealth(_health - damage);
    if (ResourceCollected.HasHandlers()) ResourceCollected.Invoke(*this);

    // The callbacks run after the delay, when the emitter or the collector may be gone, so they
    // hold Refs and test them before use.
    Ref<ResourceCollector> hitter(&collector);
    Ref<BaseResourceEmitter> self(this);
    // Runs once for each part that breaks. With four parts of 25 health, a hit of 50 with a count
    // of 2 breaks two parts and calls DropContents twice with 2.
    BrokenCallback broken = [self, hitter, bonusCount](Vector3 partPosition, Vector3 dropPosition) {
        if (!self) return;
        BaseResourceEmitter& emitter = *self;
        // A fake emitter, or one whose collector has vanished, still plays the break effect but
        // drops nothing.
        if (!emitter._fakeEmitter && hitter) {
            std::vector<Resource*> dropped = emitter.DropContents(dropPosition, bonusCount, kCollectDrop);
            std::vector<Resource*> events =
                emitter.DropEventContents(dropPosition, bonusCount, *hitter, kCollectDrop);
            dropped.insert(dropped.end(), events.begin(), events.end());
            for (Resource* drop : dropped)
                if (drop && hitter) hitter->ForceCollectResource(*drop, false);
            // Only a collector without a resource mask counts towards the distant island and may
            // be offered a tool.
            if (hitter->CanReceiveOffer()) {
                if (auto world = storage::SaveGroup<storage::SaveWorldMembers>())
                    world->DistantIslandUpdateCollectedResource();
                emitter.TryDropOfferResource(*hitter, dropPosition, kCollectDropOffer);
            }
        }
        emitter.PlayBreakEffect(partPosition);
    };
    // Runs once per hit, after the parts have been updated and their contents dropped.
    std::function<void()> updated = [self, hitter] {
        if (!self) return;
        BaseResourceEmitter& emitter = *self;
        if (emitter._objectToShowIfCollected) emitter._objectToShowIfCollected->SetActive(true);
        emitter.PlayBreakAnimation();
        // Harvested: listeners are told first, then the obstacle opens, and the parts' root
        // returns to zero for the next growth.
        if (emitter._health <= 0 && emitter.ReviveTime() >= 0) {
            if (emitter.Collected.HasHandlers() && hitter) emitter.Collected.Invoke(emitter, *hitter);
            if (emitter._obstacle) emitter._obstacle->SetEnabled(false);
            if (emitter._partsMotionRoot) emitter._partsMotionRoot->SetLocalPosition(Vector3::zero);
            if (!emitter._disableSelfRevive) emitter.HandleInGameRevive(hitter.Get());
        } else if (Transform* root = emitter._partsMotionRoot.Get()) {
            // Otherwise the remaining parts sink by one unit from where the root is now.
            DOLocalMoveY(*root, root->LocalPosition().y - 1.0f, kPartsLowerTime).SetEase(Ease::InQuint);
        }
    };
    StartRoutine(UpdateViewRoutine(hitter, delay, std::move(broken), std::move(updated)));
    return _characterAction;
}

void BaseResourceEmitter::PlayBreakEffect(Vector3 position) {
    if (_vfxType == scene::CustomVfxType::None) return;
    scene::CustomVfxType type = _vfxType;
    if (_rootMotionBottomFVX != scene::CustomVfxType::None && _partsMotionRoot) {
        // The part that just broke is already marked, so it is not counted. Of six parts, the
        // first to break leaves 5 and plays the bottom effect, the next leaves 4 and plays the
        // ordinary one, and the last leaves 0 and plays the bottom one again.
        int standing = 0;
        for (const Part& part : _parts)
            if (part.PartState == Part::State::Normal) ++standing;
        if (standing == 0 || standing >= 5) type = _rootMotionBottomFVX;
    }
    scene::CustomVfx::Create(type, position);
}

void BaseResourceEmitter::PlayBreakAnimation() {
    if (Animator* animator = _breakAnimator.Get()) {
        animator->SetTrigger(BreakTrigger);
    }
}

Routine BaseResourceEmitter::UpdateViewRoutine(Ref<ResourceCollector> collector, float delay,
                                               BrokenCallback broken, std::function<void()> updated) {
    // Turns further hits away until the view has caught up. OnDisable also clears the flag, in
    // case this routine does not reach its end.
    _busy = true;
    if (delay > 0) co_await WaitForSeconds{delay};
    const int count = static_cast<int>(_parts.size());
    // Part i stands while the health covers i + 1 units. With 100 health over four parts a unit is
    // 25: at 50 the parts 0 and 1 stand, while 2 and 3 would need 75 and 100 and break.
    const float unit = count > 0 ? InitialHealth() / static_cast<float>(count) : 0.0f;
    const Vector3 root = GetTransform().Position();
    int highest = -1;
    for (int i = 0; i < count; ++i) {
        Part& part = _parts[static_cast<std::size_t>(i)];
        if (_health >= unit * static_cast<float>(i + 1)) {
            // Only a change of state acts, so a part that is already down does not drop its
            // contents again on the next hit.
            if (part.PartState != Part::State::Normal) {
                part.PartState = Part::State::Normal;
                part.Show();
            }
            highest = i;
        } else if (part.PartState != Part::State::Broken) {
            // The state changes before the callback, because PlayBreakEffect counts the parts
            // still standing.
            part.PartState = Part::State::Broken;
            part.Hide();
            if (broken) broken(part.GetPosition(root), part.GetSpawnPosition(root));
        }
    }
    // In this mode the parts are stages of one object: only the highest standing one is shown,
    // overriding Show and Hide above. With none standing, all are hidden.
    if (_singleActivePart) {
        for (int i = 0; i < count; ++i)
            if (GameObject* object = _parts[static_cast<std::size_t>(i)].Object())
                object->SetActive(i == highest);
    }
    // The mesh id ends in the number of standing parts: "2" when parts 0 and 1 stand, "0" when
    // none does.
    if (_partsMeshCombiner) _partsMeshCombiner->Combine(_meshIdPrefix + std::to_string(highest + 1), true);
    if (updated) updated();
    _busy = false;
    PlayFeedbacks(collector.Get());
}

// Applies a health without a hit: no delay, no drops, and no collector for the feedbacks.
void BaseResourceEmitter::SetHeathAndUpdateView(float health) {
    SetHealth(health);
    Ref<BaseResourceEmitter> self(this);
    StartRoutine(UpdateViewRoutine({}, 0, nullptr, [self] {
        if (!self || !self->_partsMotionRoot) return;
        Transform& root = *self->_partsMotionRoot;
        root.SetLocalPosition(Vector3::zero);
        // The root is placed afresh, one unit down for each inactive part object. Two hidden parts
        // put it at y = -2, whatever its height was before.
        float lowered = 0;
        for (const Part& part : self->_parts)
            if (GameObject* object = part.Object(); object && !object->ActiveSelf()) lowered += 1.0f;
        root.SetLocalPosition(Vector3(0, -lowered, 0));
    }));
}

// ---- who may hit ----

bool BaseResourceEmitter::IsAvailable(ResourceCollector& collector) {
    return IsAvailable(collector, true);
}

bool BaseResourceEmitter::IsAvailable(ResourceCollector& collector, bool checkFacing) {
    // During regrowth nothing may hit, even though the emitter object itself stays active.
    if (_reviveRoutine.IsRunning()) return false;
    const settings::ResourceEmitterSettings* settings = ResourceEmitterSettings();
    if (settings && settings->CollectOnSite() && !collector.StandingOnPlace()) return false;
    // Zero damage means the collector's tool is too weak, so it does not swing in vain.
    if (!(collector.GetDamage(_upgradeType) > 0)) return false;

    Vector3 toEmitter = GetTransform().Position() - collector.GetTransform().Position();
    // Height is ignored, so a slope changes neither the distance nor the angle.
    toEmitter.y = 0;
    const float distance = toEmitter.Magnitude();
    const settings::ResourceEmitterSettings& reach = settings ? *settings : Fallback();
    // Closer than the minimum, the facing no longer matters. Between the two distances the
    // collector must also look towards the emitter, unless the caller waives that check.
    if (distance < reach.MinCollectorDistance()) return true;
    if (!(distance < reach.MaxCollectorDistance())) return false;
    if (!checkFacing) return true;
    const Vector3 forward = collector.GetTransform().Forward();
    // Without a direction to compare, the angle counts as 0, which is straight ahead.
    const float angle = (forward.SqrMagnitude() <= 0 || toEmitter.SqrMagnitude() <= 0)
                            ? 0.0f
                            : Vector3::Angle(forward, toEmitter);
    return angle < AngleLimit();
}

int BaseResourceEmitter::GetResourceCount(ResourceCollector& collector) {
    // The collector's power with this tool is the number of resources each broken part gives.
    return collector.GetPower(_upgradeType);
}

void BaseResourceEmitter::OnBeginInteraction(ResourceCollector& collector) {
    // Only a collector with the tool is registered for hitting. Any other is shown which upgrade
    // it lacks.
    if (HasTool(collector)) {
        collector.BeginCollect(*this);
    } else {
        collector.SetMissingTool(*this, true);
        if (MessageInfoHandlerResource* tip = collector.MessageTip()) tip->ShowMessage(_upgradeType, 0);
    }
}

void BaseResourceEmitter::OnEndInteraction(ResourceCollector& collector) {
    // Also when the tool came meanwhile: the collector no longer stands here.
    collector.SetMissingTool(*this, false);
    if (HasTool(collector)) {
        collector.EndCollect(*this);
    } else if (MessageInfoHandlerResource* tip = collector.MessageTip()) {
        tip->HideMessage();
    }
}

void BaseResourceEmitter::TryDropOfferResource(ResourceCollector& collector, Vector3 position,
                                               const std::string& placement) {
    if (_isOfferLootSkipped) return;
    const session::Location* location = session::Location::Instance();
    if (location && location->IsIntroScene()) return;
    IWorldOfferItems* offers = IWorldOfferItems::Find();
    if (!offers) return;
    if (!offers->CanCreateOffer(collector, settings::OfferResourceType::Tool,
                                storage::OfferResource::ForceCreateTool))
        return;
    // Cleared only once an offer was allowed. A refusal above leaves the forced request pending
    // for a later break.
    storage::OfferResource::ForceCreateTool = false;
    switch (_upgradeType) {
        case settings::UpgradeType::Axe:
        case settings::UpgradeType::Pickaxe:
        case settings::UpgradeType::NewAxe:
        case settings::UpgradeType::NewPickaxe:
            offers->CreateOffer(settings::OfferResourceType::Tool, _upgradeType, position, placement);
            break;
        default:
            break;
    }
}

// ---- enable, regrowth ----

void BaseResourceEmitter::OnEnable() {
    if (const settings::GameSettings* settings = settings::GameSettings::Instance())
        _rewindTimeFix = settings->RewindTimeFix();
    // A grow-plot emitter whose plot is not bought yet stays inert until the purchase enables it again.
    if (_resourceReceiver && GrowsOnPurchase() && !_resourceReceiver->IsFull()) return;
    ResourceCollectorTrigger::OnEnable();
    // Initialize switches every part object on, so it has to come before the revive step, which
    // hides the broken ones.
    Initialize();
    HandleOnEnableRevive();
    if (_randomOrientation)
        GetTransform().SetRotation(Quaternion::LookRotation(scene::Helpers::GetRandomDirectionXZ()));
    // The collider comes on one frame later, after the saved state has been applied. OnDisable
    // switched it off.
    if (_collider) StartRoutine(ColliderEnableRoutine());
}

Routine BaseResourceEmitter::ColliderEnableRoutine() {
    co_await NextFrame{};
    // Tested again, since the collider may have gone during the frame in between.
    if (_collider) _collider->SetEnabled(true);
}

void BaseResourceEmitter::OnDisable() {
    ResourceCollectorTrigger::OnDisable();
    // Ends scale tweens that Show may have left running on the parts.
    for (Part& part : _parts)
        if (GameObject* object = part.Object()) Tweening::Kill(&object->GetTransform());
    if (_collider) _collider->SetEnabled(false);
    // The saved revive time stays: regrowth resumes from the save when enabled again.
    if (_reviveRoutine.IsRunning()) StopRoutine(_reviveRoutine);
    _reviveRoutine = {};
    // A hit or growth interrupted by disabling would otherwise leave the emitter refusing every
    // later hit.
    _busy = false;
    if (ui::ResourceReviveTimer* timer = _reviveTimer.Get()) timer->HideTimer();
}

void BaseResourceEmitter::OnDestroy() {
    // ScaleRoot gives its tweens this pointer as their id, so this ends them together with the
    // emitter.
    Tweening::Kill(static_cast<const void*>(this));
}

void BaseResourceEmitter::Initialize() {
    for (Part& part : _parts)
        if (GameObject* object = part.Object()) object->SetActive(true);
}

void BaseResourceEmitter::HandleOnEnableRevive() {
    // An emitter that does not grow back has no deadline. It stays broken if its status was
    // recorded, and otherwise returns with its saved health.
    if (DontRevive()) {
        auto world = storage::SaveGroup<storage::SaveWorldMembers>();
        if (world && world->TryGetDontReviveStatus(LevelName(), StaticObjectId()))
            BreakResource();
        else if (Revive())
            Ready();
        return;
    }
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (save && _resourceReceiver && _resourceReceiver->JustPurchased && GrowsOnPurchase()) {
        // A plot just bought plants its emitter: the first growth is short, a full growth takes the whole
        // revive time.
        float growTime = 0;
        if (!_fullGrowOnPurchase) {
            const settings::GameSettings* settings = settings::GameSettings::Instance();
            growTime = settings ? settings->FirstGrowTime() : 0.0f;
        }
        // A first growth time of zero, or missing settings, falls back to the whole revive time.
        if (!(growTime > 0)) growTime = ReviveTime();
        // Writing the deadline here makes the query below find time left, which sends the new plot
        // into the regrowth branch.
        save->SetEmitterReviveTime(StaticObjectId(),
                                   DeviceClock::UtcNow().AddSeconds(static_cast<double>(growTime)));
    }
    float timeLeft = 0;
    if (save &&
        save->TryGetTimeLeftOfResourceEmitter(StaticObjectId(), ReviveTime(), _rewindTimeFix, timeLeft)) {
        // Breaking comes first because StartRevive refuses an emitter at full health.
        BreakResource();
        // No collector is known after a reload, so a growth resumed this way does not come back
        // golden.
        StartRevive(nullptr);
    } else if (Revive()) {
        Ready();
    }
}

// Puts the emitter straight into its harvested state. The parts are marked directly, not through
// the view routine, so nothing drops and no effect plays.
void BaseResourceEmitter::BreakResource() {
    if (_reviveRoutine.IsRunning()) StopRoutine(_reviveRoutine);
    _reviveRoutine = {};
    SetHealth(0);
    if (_obstacle) _obstacle->SetEnabled(false);
    for (Part& part : _parts) {
        part.PartState = Part::State::Broken;
        part.Hide();
    }
}

// Restores the emitter from the save, both after regrowth and on enabling, and tells whether it
// now stands. If PartHealth is 25, a stored 50 is taken over, while a stored 0 means full health
// unless this is a grow plot.
bool BaseResourceEmitter::Revive() {
    if (ui::ResourceReviveTimer* timer = _reviveTimer.Get()) timer->HideTimer();
    if (_objectToShowIfCollected) _objectToShowIfCollected->SetActive(false);
    float health = InitialHealth();
    float stored = 0;
    // A harvested grow plot keeps its health 0 until the plot is bought again.
    const bool growPlot = _resourceReceiver && _resourceReceiver->IsGrowEmitter();
    if (auto save = storage::SaveGroup<storage::SaveStorageMembers>();
        save && save->GetEmitterHealth(StaticObjectId(), stored) && (stored >= PartHealth || growPlot))
        health = stored;
    SetHeathAndUpdateView(health);
    const bool stands = _health >= PartHealth;
    // A harvested plot that stays down must not block the way.
    if (_obstacle) _obstacle->SetEnabled(stands);
    return stands;
}

// Final step of each return: clears the busy flag, sets full scale without a tween and deletes the
// timing record, so that the next enabling does not start another regrowth.
void BaseResourceEmitter::Ready() {
    if (_reviveRoutine.IsRunning()) StopRoutine(_reviveRoutine);
    _reviveRoutine = {};
    _busy = false;
    ScaleRoot(1.0f, 0.0f, Ease::Linear, nullptr);
    if (auto save = storage::SaveGroup<storage::SaveStorageMembers>())
        save->RemoveEmitterTimingTrack(StaticObjectId());
}

void BaseResourceEmitter::HandleInGameRevive(ResourceCollector* collector) {
    if (DontRevive()) {
        auto world = storage::SaveGroup<storage::SaveWorldMembers>();
        // Recorded once for this level, so that the next enabling finds the emitter already
        // harvested.
        if (world && !world->TryGetDontReviveStatus(LevelName(), StaticObjectId()))
            world->SetZoneDontReviveResourceStatus(LevelName(), StaticObjectId());
        return;
    }
    // The deadline must exist before the routine starts, because the routine polls this record and
    // has no timer of its own. Being a UTC time, it keeps running down while the game is closed.
    if (auto save = storage::SaveGroup<storage::SaveStorageMembers>())
        save->SetEmitterReviveTime(StaticObjectId(),
                                   DeviceClock::UtcNow().AddSeconds(static_cast<double>(ReviveTime())));
    StartRevive(collector);
}

void BaseResourceEmitter::StartRevive(ResourceCollector* collector) {
    // A second regrowth is not started over a running one, nor over an undamaged emitter.
    if (_reviveRoutine.IsRunning() || !(_health < InitialHealth())) return;
    if (auto save = storage::SaveGroup<storage::SaveStorageMembers>())
        save->RemoveEmitterHealth(StaticObjectId());
    _reviveRoutine = StartRoutine(ReviveRoutine(Ref<ResourceCollector>(collector)));
}

Routine BaseResourceEmitter::ReviveRoutine(Ref<ResourceCollector> collector) {
    // The pause leaves time for the last break to be seen before the root shrinks.
    co_await WaitForSeconds{kReviveStartDelay};
    ScaleRoot(0.0f, kShrinkTime, Ease::InExpo, nullptr);
    // The values are copied so that the wait condition needs only the save and the timer, not the
    // emitter.
    const std::string id = StaticObjectId();
    const float reviveTime = ReviveTime();
    const bool rewindTimeFix = _rewindTimeFix;
    Ref<ui::ResourceReviveTimer> timer = _reviveTimer;
    if (timer) timer->ShowTimer();
    {
        // Each frame the timer fills by the part of the revive time already gone.
        WaitWhile growing{[id, reviveTime, rewindTimeFix, timer] {
            float left = 0;
            auto save = storage::SaveGroup<storage::SaveStorageMembers>();
            const bool waiting =
                save && save->TryGetTimeLeftOfResourceEmitter(id, reviveTime, rewindTimeFix, left);
            if (timer) {
                // With 15 of 60 seconds left the ratio is 0.25 and the timer shows 0.75. A
                // shortened first growth of 15 seconds therefore starts at 0.75. Without a
                // positive revive time the timer shows full.
                const float ratio = reviveTime > 0 ? left / reviveTime : -1.0f;
                if (!waiting)
                    timer->HideTimer();
                else
                    timer->SetProgress(ratio < 0 ? 1.0f : 1.0f - std::clamp(ratio, 0.0f, 1.0f));
            }
            // Without a save there is no deadline to wait for, so the growth follows at once.
            return waiting;
        }};
        co_await std::move(growing);
    }
    Revive();
    Revived(collector.Get());
    // Set after Revive, whose view routine clears the flag at its end. It makes Collect refuse
    // hits while the root grows, until Ready clears it.
    _busy = true;
    Ref<BaseResourceEmitter> self(this);
    ScaleRoot(1.0f, kGrowTime, Ease::OutExpo, [self] {
        if (self) self->Ready();
    });
    if (!_scaleRoot) Ready();
}

// Runs the callback in either case: at the end of the tween, or before returning when there is no
// root or no time.
void BaseResourceEmitter::ScaleRoot(float value, float time, Ease ease, std::function<void()> callback) {
    Transform* root = _scaleRoot.Get();
    if (root && time > 0) {
        DOScale(*root, value, time)
            .SetEase(ease)
            .SetId(static_cast<const void*>(this))
            .OnComplete([callback] {
                if (callback) callback();
            });
    } else {
        if (root) root->SetLocalScale(Vector3(value, value, value));
        if (callback) callback();
    }
}

// ---- the emitter of one type ----

const settings::ResourceEmitterSettings* ResourceEmitter::ResourceEmitterSettings() {
    // The lookup counts as done only once the game settings exist, so an early call is tried again
    // later. A missing record is remembered too, and logged only once.
    if (!_settingsLookedUp) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        if (!settings) return nullptr;
        _settingsLookedUp = true;
        _resourceEmitterSettings = settings->GetResourceEmitterSettings(_type);
        if (!_resourceEmitterSettings)
            Debug::LogError(gameObject()->Name() +
                            ": the designer settings have no emitter record for its resource type; the "
                            "defaults apply.");
    }
    return _resourceEmitterSettings;
}

void ResourceEmitter::Initialize() {
    _resourceMaterialSet.Initialize(*gameObject());
    BaseResourceEmitter::Initialize();
}

int ResourceEmitter::GetResourceCount(ResourceCollector& collector) {
    int count = BaseResourceEmitter::GetResourceCount(collector);
    // The bonus belongs to the player's first hit on an untouched emitter. With power 2 and bonus
    // 3, each part broken by that hit gives 5, and by the following hit 2.
    if (collector.IsPlayer() && Health() == InitialHealth()) {
        if (session::GameplayData* gameplay = session::GameplayData::Instance())
            count += gameplay->GetEmitterResourceCollectBonus(_type);
    }
    return count;
}

std::vector<Resource*> ResourceEmitter::DropContents(Vector3 position, int count,
                                                     const std::string& placement) {
    scene::ResourceBehaviourType flags = _behaviourType;
    // The golden flag is added to a copy, so the emitter's own behaviour type stays unchanged for
    // later sets.
    if (GoldenSet())
        flags = static_cast<scene::ResourceBehaviourType>(
            static_cast<std::int32_t>(flags) |
            static_cast<std::int32_t>(scene::ResourceBehaviourType::Golden));
    // Listeners are told before the resources are created.
    if (Dropped.HasHandlers()) Dropped.Invoke(Drop{_type, position, count, flags, placement});
    return Resource::CreateSet(_type, position, count, flags, placement);
}

std::vector<Resource*> ResourceEmitter::DropEventContents(Vector3 position, int /*count*/,
                                                          ResourceCollector& collector,
                                                          const std::string& placement) {
    // Workers get no event drops. The hit's count is not used here either.
    if (!collector.IsPlayer()) return {};
    GameEventDropRequest request;
    request.source = settings::GameEventResourceSource::ResourceEmitter;
    request.linkedResourceType = _type;
    return DropGameEventResources(request, position, _behaviourType, placement);
}

void ResourceEmitter::PlayFeedbacks(ResourceCollector* collector) {
    scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance();
    // A view refresh without a hit passes no collector and stays silent.
    if (!library || !collector) return;
    // A worker's hit sounds on its own character's source, so that it comes from where the worker stands.
    const session::CharacterAudioEmitter* emitter =
        collector->GetGameObject().GetComponentInChildren<session::CharacterAudioEmitter>();
    library->PlayResourceFarm(_type, Ref<Component>(collector), collector->IsPlayer(),
                              emitter ? emitter->Source() : nullptr);
}

void ResourceEmitter::Revived(ResourceCollector* collector) {
    // Each regrowth decides anew. Only a collector without a resource mask has a chance of gold:
    // at 0.1, about one regrowth in ten.
    if (collector && collector->CanReceiveOffer()) {
        const settings::ResourceEmitterSettings* settings = ResourceEmitterSettings();
        const float chance = settings ? settings->GoldenResourceChance() : Fallback().GoldenResourceChance();
        SetGoldenSet(Random::Value() <= chance);
    } else {
        SetGoldenSet(false);
    }
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ResourceEmitter, "ResourceEmitter");
