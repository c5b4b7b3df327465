/*
 * Draws island XP on the HUD, flies particles on a gain and shows what is left to deliver while XP
 * is locked. The save's XPUpdated event drives both the bar and the lock: the bar compares the
 * levels before and after, fills in a plan of callbacks and hands it to PlayLevelFill, which gets
 * the particle burst as one of its steps. The plain display takes XP from its caller and runs its
 * own tweens. Delayed callbacks hold a Ref and test it, because the component may be destroyed
 * before they run.
 */
#include "progression/hud/LevelProgressBar.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "app/host/AppHost.h"
#include "economy/production/ResourceMines.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "progression/hud/LevelFill.h"
#include "scene/helpers/Helpers.h"
#include "services/haptics/IHapticService.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/vip/SubscriptionHandler.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::progression {

namespace {

std::shared_ptr<storage::SaveExperienceMembers> Experience() {
    return storage::SaveGroup<storage::SaveExperienceMembers>();
}

// Without settings the level is 1 and IslandLevelEnd gives 0, so a bar can still be drawn.
int IslandLevel(int xp) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? gameSettings->GetIslandLevelForXP(xp) : 1;
}

// A level begins where the one before it ends, so callers pass level - 1 to get its start. If
// level 3 ends at 500 and level 4 at 900, level 4 runs from IslandLevelEnd(3) = 500 to
// IslandLevelEnd(4) = 900.
int IslandLevelEnd(int level) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? gameSettings->GetXPForIslandLevel(level) : 0;
}

// Where XP without a source of its own comes from: the hero once spawned, else the world origin.
Vector3 HeroOrOrigin() {
    if (session::Location::WasPlayerSpawned())
        if (session::Location* location = session::Location::Instance())
            if (session::PlayerCharacter* player = location->GetPlayerCharacter())
                return player->GetTransform().Position();
    return Vector3::zero;
}

// Runs as each particle lands. An exception from the haptic service ends here as a warning, so it
// can't break out of the tween callback that called Arrived.
void SoftHaptic() {
    if (!app::AppHost::Instance()) return;
    try {
        if (const auto& haptics = services::HapticService::Instance())
            haptics->DoFeedback(services::HapticFeedbackType::SoftLightImpact);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("LevelProgressVFX: no haptics: ") + e.what());
    }
}

}  // namespace

// ---- particles ----

GameObject* LevelProgressVFX::GetParticle(Transform* parent) {
    GameObject* particle = nullptr;
    // A pooled Ref may point at an object destroyed since it was pushed, for example along with
    // its parent. Such entries are thrown away until a live particle turns up or the pool is
    // empty.
    while (!particle && !_particles.empty()) {
        particle = _particles.top().Get();
        _particles.pop();
    }
    if (particle) {
        particle->SetActive(true);
    } else if (GameObject* original = _vfxParticleTemplate.Get()) {
        particle = Instantiate(original, parent);
        particle->SetActive(true);
    } else {
        particle = GameObject::Create("LevelProgressParticle");
    }
    Transform& transform = particle->GetTransform();
    // Passing false keeps the local values instead of the world placement. Scale and rotation are
    // then reset, since a reused particle still has those of its last flight.
    if (parent) transform.SetParent(parent, false);
    transform.SetLocalScale(Vector3::one);
    transform.SetLocalRotation(Quaternion::identity);
    ++_active;
    return particle;
}

void LevelProgressVFX::Arrived(GameObject* particle) {
    if (!particle) return;
    // The spin loops forever and would go on turning the particle in the pool, and fight the new
    // spin once it is reused. The tweens set up in Spawn carry the particle as their id; the
    // second call covers tweens registered on its transform. Both come before the push, so a
    // pooled particle is at rest.
    Tweening::Kill(particle);
    Tweening::Kill(&particle->GetTransform());
    particle->SetActive(false);
    _particles.push(Ref<GameObject>(particle));
    _active = std::max(0, _active - 1);
    SoftHaptic();
}

// The returned sequence carries the owner's id, but the flights carry their particle's id. Killing
// the owner's tweens therefore stops the wait and leaves particles already in the air to land and
// return to the pool. A count of zero or less gives an empty sequence without even the short wait.
Sequence LevelProgressVFX::Spawn(int count, Vector3 spawnPosition, Vector3 targetPosition, Transform* parent,
                                 const void* tweenOwner) {
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(tweenOwner);
    if (count <= 0) return sequence;
    // The world position stays as the start if this object has no rectangle or the projection
    // fails.
    Vector3 start = spawnPosition;
    Vector2 local;
    if (auto* rect = FindRectTransform(GetGameObject()))
        if (scene::Helpers::WorldToScreenPoint(spawnPosition, *rect, local))
            start = Vector3(local.x, local.y, 0);
    Ref<LevelProgressVFX> self(this);
    for (int i = 0; i < count; ++i) {
        GameObject* particle = GetParticle(parent);
        Transform& transform = particle->GetTransform();
        transform.SetLocalPosition(start);
        transform.SetLocalRotation(Quaternion::Euler(0, _random.Range(0.0f, 360.0f), 0));
        if (Transform* visible = transform.ChildCount() > 0 ? transform.GetChild(0) : nullptr)
            visible->SetLocalRotation(Quaternion::Euler(0, 0, _random.Range(-10.0f, 10.0f)));
        // Each particle first bursts to a random point on a ring 200 to 300 units around the
        // start, at angle a.
        const float r = _random.Range(200.0f, 300.0f);
        const float a = _random.Range(0.0f, 2.0f * Mathf::PI);
        const Vector3 offset(r * std::sin(a), r * std::cos(a), 0);
        // The stagger is spent hovering on the ring, so the burst opens all at once and the
        // particles leave one by one. For ten particles the last waits 9 * 0.06 = 0.54 s and lands
        // after 0.2 + 0.54 + 0.7 = 1.44 s; the first lands after 0.9 s.
        const float stagger = static_cast<float>(i) * 0.06f;
        const float flexion = _random.Range(0.03f, 0.3f);
        Ref<GameObject> ref(particle);
        Sequence flight = Tweening::CreateSequence();
        flight.SetId(particle);
        flight.Append(DOLocalMove(transform, start + offset, 0.2f).SetEase(Ease::OutExpo));
        flight.AppendInterval(stagger);
        // The sign of the curve depends on the side of the start the particle burst to, so the
        // left and right halves bend in opposite directions.
        flight.Append(ui::TweenPresetExtensions::DOFlyTo(transform, targetPosition, 0.7f,
                                                         r * std::sin(a) > 0 ? -1.0f : 1.0f, flexion)
                          .SetEase(Ease::InOutQuad));
        flight.AppendCallback([self, ref] {
            if (self) self->Arrived(ref.Get());
        });
        // One full turn per second without end; Arrived is what stops it.
        DOLocalRotate(transform, Vector3(0, 360, 0), 1.0f, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .SetId(particle);
        const float scale = _random.Range(1.6f, 2.0f);
        transform.SetLocalScale(Vector3(scale, scale, scale));
        // The delay equals the burst plus the stagger, so the shrinking covers the same 0.7 s as
        // the flight to the target. Change these times together with those of the flight sequence.
        DOScale(transform, 0.5f, 0.7f).SetEase(Ease::InSine).SetDelay(stagger + 0.2f).SetId(particle);
    }
    sequence.AppendInterval(kBurstWait);
    return sequence;
}

void LevelProgressVFX::OnDestroy() {
    while (!_particles.empty()) _particles.pop();
}

// ---- the island bar ----

void LevelProgressBar::SetParts(const Parts& parts) {
    _levelCounter.Reset(parts.levelCounter);
    _xpProgressTransform.Reset(parts.xpProgressTransform);
    _xpProgress.Reset(parts.xpProgress);
    _xpProgressTemp.Reset(parts.xpProgressTemp);
    _overlay.Reset(parts.overlay);
    _xpVfx.Reset(parts.xpVfx);
    _crown.Reset(parts.crown);
    _xpCounter.Reset(parts.xpCounter);
}

// The clamp keeps a fraction outside 0 to 1 from reaching the image.
void LevelProgressBar::SetProgress(float value) {
    if (_xpProgress) _xpProgress->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

// The number is remembered even without a counter, so TextProgress still reports it. The text
// pairs it with _nextXP, so _nextXP has to be set before this is called.
void LevelProgressBar::SetTextProgress(int value) {
    _currentXPText = value;
    if (_xpCounter) _xpCounter->SetText(LevelCounterText(value, _nextXP));
}

// Reads the text component on the counter's object, so the result is the text as displayed and not
// the value handed to the localized module.
std::string LevelProgressBar::LevelText() const {
    if (!_levelCounter) return {};
    if (const Text* text = _levelCounter->GetGameObject().GetComponent<Text>()) return text->GetText();
    return {};
}

// Joins the HUD manager, if there is one, and draws the saved XP without animation, so opening the
// HUD does not play a gain.
void LevelProgressBar::DeferredCreate() {
    if ((_joined = session::GameHudManager::Instance())) _joined->SetProgressBar(this);
    if (auto save = Experience()) UpdateXP(save->XP(), false, std::nullopt);
}

void LevelProgressBar::Subscribe() {
    auto save = Experience();
    if (!save) return;
    _xpUpdated =
        save->XPUpdated.Connect([this](int xp, int previous, int current, std::optional<Vector3> source) {
            OnXPUpdated(xp, previous, current, source);
        });
}

void LevelProgressBar::Unsubscribe() {
    _xpUpdated = {};
}

void LevelProgressBar::DeferredEnable() {
    Subscribe();
    // The subscription state may become known or change after the bar is enabled, so both events
    // refresh the crown, and the direct call below covers the state as it is now.
    if (store::SubscriptionHandler* handler = store::SubscriptionHandler::Instance()) {
        _subscriptionInitialized = handler->SubscriptionHandlerInitialized.Connect([this] { UpdateCrown(); });
        _subscriptionChanged = handler->SubscriptionStateChanged.Connect(
            [this](store::SubscriptionHandler&, bool) { UpdateCrown(); });
    }
    UpdateCrown();
}

void LevelProgressBar::DeferredDisable() {
    Unsubscribe();
    _subscriptionInitialized = {};
    _subscriptionChanged = {};
}

void LevelProgressBar::DeferredDestroy() {
    Unsubscribe();
    // _joined is a plain pointer that doesn't keep the manager alive. It is used only while it is
    // still the current instance; otherwise it may point at a manager that is gone.
    if (_joined && session::GameHudManager::Instance() == _joined) _joined->RemoveProgressBar(this);
    _joined = nullptr;
    _textProgressTween.Kill();
    _progressTween.Kill();
    if (_xpProgressTemp) Tweening::Kill(_xpProgressTemp.Get());
    Tweening::Kill(this);
}

// The handler is connected to one particular save object. When that object is replaced, the
// connection has to move to the new one or later gains would not reach the bar. With no save the
// bar is left as it is.
void LevelProgressBar::ReinitGameSave() {
    auto save = Experience();
    if (!save) return;
    UpdateXP(save->XP(), false, std::nullopt);
    Unsubscribe();
    Subscribe();
}

void LevelProgressBar::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
}

void LevelProgressBar::UpdateCrown() {
    if (!_crown) return;
    store::SubscriptionHandler* handler = store::SubscriptionHandler::Instance();
    _crown->GetGameObject().SetActive(handler && handler->HasAnySubscription());
}

void LevelProgressBar::UpdateLevelValue(int level) {
    if (_levelCounter) _levelCounter->SetText(std::to_string(level));
}

float LevelProgressBar::FillAmountByXP(int xp) {
    const int level = IslandLevel(xp);
    return LevelFraction(xp, IslandLevelEnd(level - 1), IslandLevelEnd(level));
}

void LevelProgressBar::UpdateTextProgress(bool animated) {
    UpdateAnimatedTextProgress(_xp, animated, LevelFillTimings::kCounter);
}

void LevelProgressBar::UpdateAnimatedTextProgress(int value, bool isAnimated, float duration) {
    TweenBarText(*this, value, _textProgressTween, isAnimated, duration);
}

void LevelProgressBar::UpdateAnimatedProgress(float value, bool isAnimated, float duration) {
    TweenBarFill(*this, value, _progressTween, isAnimated, duration);
}

void LevelProgressBar::OnXPUpdated(int xp, int, int, std::optional<Vector3> sourcePosition) {
    UpdateXP(xp, true, sourcePosition);
}

void LevelProgressBar::UpdateXP(int value, bool animated, std::optional<Vector3> sourcePosition) {
    // The position is fixed now, so the particles start where the XP was gained even if the hero
    // moves before the burst is played.
    const Vector3 source = sourcePosition ? *sourcePosition : HeroOrOrigin();
    // Stops what an earlier gain still runs on the preview fill before new values are written to
    // it.
    if (_xpProgressTemp) Tweening::Kill(_xpProgressTemp.Get());
    // This path sets everything outright and has no test for equal XP, so it also redraws when the
    // same XP belongs to a new save. _nextXP is set before the counter because the counter text
    // includes it.
    if (!animated) {
        _xp = value;
        const int level = IslandLevel(value);
        UpdateLevelValue(level);
        _nextXP = IslandLevelEnd(level);
        UpdateAnimatedTextProgress(_xp, false, 0);
        SetProgress(FillAmountByXP(value));
        return;
    }
    if (value == _xp) return;
    const int from = IslandLevel(_xp);
    const int to = IslandLevel(value);
    // The bar keeps showing the old level and its end until switchLevel runs. Going from 450 to
    // 600 XP, with levels ending at 500 and 900, it stays on the old level with 500 as the end,
    // and then changes to the new level with 900.
    _nextXP = IslandLevelEnd(from);
    UpdateLevelValue(from);
    _xp = value;
    // A fall to a lower level has no animation: the bar shows the new state at once.
    if (to < from) {
        // _xp already holds the new value, so an animated call would return at the equality test;
        // the unanimated path redraws regardless.
        UpdateXP(value, false, std::nullopt);
        return;
    }
    Ref<LevelProgressBar> self(this);
    LevelFillPlan plan;
    BindBarFills(plan, *this, _xpProgressTemp.Get());
    plan.overlay = _overlay.Get();
    plan.pulse = _xpProgressTransform.Get();
    plan.levelUp = from < to;
    // For a level change this is the fill within the new level. In the example of 450 to 600 XP,
    // 600 is 100 of the 400 XP between 500 and 900, a quarter of the bar.
    plan.target = FillAmountByXP(value);
    if (LevelProgressVFX* vfx = _xpVfx.Get()) {
        Ref<LevelProgressVFX> particles(vfx);
        // An empty sequence is returned if either component is gone, because the caller needs a
        // sequence in any case.
        plan.particles = [self, particles, source](Vector3 aim) {
            if (!particles || !self) return Tweening::CreateSequence();
            return particles->Spawn(kParticles, source, aim, &particles->GetTransform(), self.Get());
        };
        // Worked out when it is called and not here, since it depends on the bar's fill at that
        // moment. Without a rectangle the particles aim at the fill image's own position.
        plan.aim = [self](float target) {
            if (!self || !self->_xpProgress) return Vector3::zero;
            auto* rect = FindRectTransform(self->_xpProgress->GetGameObject());
            return rect ? FillTargetPoint(*rect, self->Progress(), target)
                        : self->_xpProgress->GetTransform().Position();
        };
    }
    plan.countUp = [self] {
        if (self) self->UpdateTextProgress(true);
    };
    // The preview is emptied and the fill set for the new level before the number and the end
    // change. The counter comes last and is written at once, so it shows the new end.
    plan.switchLevel = [self, to, value] {
        if (!self) return;
        if (self->_xpProgressTemp) self->_xpProgressTemp->SetFillAmount(0);
        self->SetProgress(FillAmountByXP(value));
        self->UpdateLevelValue(to);
        self->_nextXP = IslandLevelEnd(to);
        self->UpdateAnimatedTextProgress(self->_xp, false, 0);
    };
    PlayLevelFill(plan);
}

// Changes the save and not the bar, which redraws when XPUpdated reaches OnXPUpdated.
void LevelProgressBar::AddXP(int amount) {
    if (auto save = Experience()) save->SetXP(save->XP() + amount);
}

void LevelProgressBar::SwitchXPLock() {
    if (auto save = Experience()) save->SetLockXPProduct(std::string("XPLock1"));
}

// ---- the XP lock ----

const settings::ResourceSet& LevelProgressLock::GetPrice() {
    auto save = Experience();
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (save && gameSettings && save->LockXPProduct())
        if (const auto* descriptor =
                gameSettings->ProductsSettings().GetProductPriceDescriptor(*save->LockXPProduct(), true))
            if (!descriptor->Price().empty()) _price = descriptor->Price()[0];
    return _price;
}

// The XP handler is held from creation to destruction and not from enable to disable. Updated
// switches this object off while XP is not locked, and the event must still reach it then to show
// it again.
void LevelProgressLock::DeferredCreate() {
    Updated();
    if (auto save = Experience())
        _xpUpdated = save->XPUpdated.Connect([this](int, int, int, std::optional<Vector3>) { Updated(); });
    if (_button) _click = _button->onClick.Connect([this] { OnButtonClick(); });
}

void LevelProgressLock::DeferredEnable() {
    auto save = Experience();
    if (save && save->LockXPProduct()) {
        // For the product "XPLock1" the storage is "XPLock1Purchase". The id is set before Updated
        // below, since UpdatePriceCounter does nothing while it is empty.
        _receiverStorageId = *save->LockXPProduct() + kReceiverSuffix;
        if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>()) {
            _subscribedStorage = _receiverStorageId;
            _resourceSubscription = storage->SubscribeResourceUpdatedEvent(
                _subscribedStorage, [this](settings::ResourceType type, int, int, const std::string&) {
                    OnResourceUpdated(type);
                });
        }
    }
    Updated();
}

void LevelProgressLock::DeferredDisable() {
    if (_subscribedStorage.empty()) return;
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>())
        storage->UnsubscribeResourceUpdatedEvent(_subscribedStorage, _resourceSubscription);
    // Unsubscribing needs the exact id used to subscribe, so it is kept apart from
    // _receiverStorageId. Clearing it makes a second disable a no-op.
    _subscribedStorage.clear();
    _resourceSubscription = 0;
}

void LevelProgressLock::DeferredDestroy() {
    _xpUpdated = {};
    _click = {};
}

void LevelProgressLock::Updated() {
    auto save = Experience();
    const bool locked = save && save->XPLocked();
    GetGameObject().SetActive(locked);
    if (!locked) return;
    const settings::ResourceSet& price = GetPrice();
    if (_icon)
        if (const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance())
            if (const std::string* icon = gameSettings->GetResourceIcon(price.Type()))
                _icon->SetSprite(Sprite::Named(*icon));
    UpdatePriceCounter();
}

void LevelProgressLock::OnResourceUpdated(settings::ResourceType type) {
    // Changes of other resources in the storage don't affect the remaining price.
    if (_price.IsValid() && type == _price.Type()) Updated();
}

void LevelProgressLock::UpdatePriceCounter() {
    if (_receiverStorageId.empty() || !_priceText) return;
    auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
    const int held = storage ? storage->GetResource(_receiverStorageId, _price.Type()) : 0;
    // With a price of 50 and 20 delivered the text is 30; with 60 delivered it is 0 and not -10.
    _priceText->SetText(std::to_string(std::max(0, _price.Count() - held)));
}

// The price must have been read already. Mines are looked up afresh on each call, so one built
// since the last press is found too.
economy::SpecialResourceMine* LevelProgressLock::TargetMine() {
    if (!_price.IsValid()) return nullptr;
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* player = location ? location->GetPlayerCharacter() : nullptr;
    if (!player) return nullptr;
    const settings::ResourceType type = _price.Type();
    auto mines = FindObjectsOfType<economy::SpecialResourceMine>();
    return scene::Helpers::GetNearestValid(
        player->GetTransform(), mines,
        [type](economy::SpecialResourceMine* mine) { return mine && mine->GetResourceType() == type; });
}

void LevelProgressLock::OnButtonClick() {
    economy::SpecialResourceMine* mine = TargetMine();
    if (!mine) return;
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->FocusTarget(&mine->GetTransform(), 0.0f, kFocusTime);
}

// ---- the plain display ----

void LevelProgress::SetTextProgress(int value) {
    _currentXPText = value;
    if (_xpCounter) _xpCounter->SetText(LevelCounterText(value, _nextXP));
}

void LevelProgress::UpdateXP(int value, bool animated) {
    const int from = IslandLevel(_xp);
    _xp = value;
    const int to = IslandLevel(value);
    // XP is measured against the old level first. With levels ending at 200 and 300, going from
    // 150 to 230 in a level that begins at 100 gives 130 / 100 = 1.3, which is clamped to a full
    // bar. The test for an empty range below avoids a division by zero.
    const int begin = IslandLevelEnd(from - 1);
    _newLevel = from != to;
    _nextXP = IslandLevelEnd(from);
    if (_levelCounter) _levelCounter->SetText(std::to_string(to));
    Ref<LevelProgress> self(this);
    UpdateProgressInt(
        _xp, [self] { return self ? self->_currentXPText : 0; },
        [self](int v) {
            if (self) self->SetTextProgress(v);
        },
        _textProgressTween, true, LevelFillTimings::kCounter);
    // Past the level's end on a level change, which the fill shows as full.
    UpdateProgress(_nextXP > begin ? static_cast<float>(_xp - begin) / static_cast<float>(_nextXP - begin)
                                   : (_xp >= begin ? 1.0f : 0.0f),
                   animated);
}

void LevelProgress::UpdateProgress(float fillProgress, bool animated) {
    _progress = fillProgress;
    Ref<LevelProgress> self(this);
    auto get = [self] { return self && self->_xpProgress ? self->_xpProgress->FillAmount() : 0.0f; };
    auto set = [self](float v) {
        if (self && self->_xpProgress) self->_xpProgress->SetFillAmount(std::clamp(v, 0.0f, 1.0f));
    };
    // The image gets the clamped value, while _progress keeps the raw fraction.
    UpdateProgressFloat(std::clamp(fillProgress, 0.0f, 1.0f), get, set, _progressTween, animated,
                        LevelFillTimings::kCounter);
    // The rest runs on a level change: the flash, a scale pulse that ends back at 1, and the
    // refill.
    if (!_newLevel) return;
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    sequence.AppendInterval(0.3f);
    sequence.AppendCallback([self] {
        if (self && self->_flashImage) self->_flashImage->GetGameObject().SetActive(true);
    });
    sequence.Append(DOScale(GetTransform(), 1.05f, 0.15f));
    sequence.AppendCallback([self, set] {
        if (!self) return;
        self->_progress = 0;
        set(0);
        // _nextXP still holds the old level's end here, so for levels ending at 200 and 300 the
        // counter briefly reads "200 / 300".
        const int previousNext = self->_nextXP;
        self->_nextXP = IslandLevelEnd(IslandLevel(self->_xp));
        if (self->_xpCounter)
            self->_xpCounter->SetText(std::to_string(previousNext) + " / " + std::to_string(self->_nextXP));
    });
    sequence.Append(DOScale(GetTransform(), 0.98f, 0.15f));
    sequence.Append(DOScale(GetTransform(), 1.0f, 0.05f));
    sequence.AppendCallback([self] {
        if (self && self->_flashImage) self->_flashImage->GetGameObject().SetActive(false);
    });
    sequence.AppendInterval(0.3f);
    sequence.AppendCallback([self] {
        if (!self) return;
        self->_newLevel = false;
        // The second pass takes the XP from the save. The old and new level now agree, so 230 XP
        // fills the bar to (230 - 200) / (300 - 200) = 0.3 without another flash.
        if (auto save = Experience()) self->UpdateXP(save->XP(), true);
    });
}

void LevelProgress::OnDestroy() {
    _progressTween.Kill();
    _textProgressTween.Kill();
    Tweening::Kill(this);
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::LevelProgressVFX, "LevelProgressVFX");
WF_COMPONENT(wf::progression::LevelProgressBar, "LevelProgressBar");
WF_COMPONENT(wf::progression::LevelProgressLock, "LevelProgressLock");
WF_COMPONENT(wf::progression::LevelProgress, "LevelProgress");
