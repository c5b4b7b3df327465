/*
 * Shows the home's XP as a level number, a fill bar and a text counter, and animates gains. Waking
 * draws the saved XP at once; while the component is enabled, the save's XP event feeds UpdateXP
 * with animation. UpdateXP hands a plan of callbacks to the level fill, which sends particles to
 * the bar, counts the text up, switches the level and finally drops a chest. _xp holds the value
 * being shown, while _previousXP stays at the earlier value until an update ends, so that the
 * first gain can be recognised.
 */
#include "progression/hud/HomeProgressBar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "home/rooms/HomeRooms.h"
#include "offers/world/OfferResource.h"
#include "progression/hud/LevelFill.h"
#include "progression/upgrade/UpgradeHomeScreen.h"
#include "scene/layers/NavMeshLayer.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::progression {

namespace {

// Without settings the level is 1 and each level's end is 0, so the bar can be drawn without them.
int HomeLevel(int xp) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? gameSettings->GetLevelForHomeXP(xp) : 1;
}

int HomeLevelEnd(int level) {
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return gameSettings ? gameSettings->GetHomeXPForLevel(level) : 0;
}

session::PlayerCharacter* Hero() {
    session::Location* location = session::Location::Instance();
    return location ? location->GetPlayerCharacter() : nullptr;
}

home::HomeRoom* CurrentRoom() {
    home::HomeRoomSet* rooms = home::HomeRoomSet::Instance();
    return rooms ? rooms->CurrentRoom() : nullptr;
}

}  // namespace

void HomeProgressBar::SetParts(const Parts& parts) {
    _levelCounter.Reset(parts.levelCounter);
    _xpProgress.Reset(parts.xpProgress);
    _xpProgressTemp.Reset(parts.xpProgressTemp);
    _overlay.Reset(parts.overlay);
    _canvasGroup.Reset(parts.canvasGroup);
    _xpVfx.Reset(parts.xpVfx);
    _xpCounter.Reset(parts.xpCounter);
    _chest.Reset(parts.chest);
    _homeLevelInfoButton.Reset(parts.homeLevelInfoButton);
}

void HomeProgressBar::SetProgress(float value) {
    if (_xpProgress) _xpProgress->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void HomeProgressBar::SetTextProgress(int value) {
    _currentXPText = value;
    // The text pairs the value with _nextXP, so _nextXP has to be set before the text is
    // refreshed.
    if (_xpCounter) _xpCounter->SetText(LevelCounterText(value, _nextXP));
}

float HomeProgressBar::ChestScale() const {
    return _chest ? _chest->GetTransform().LocalScale().x : 0.0f;
}

void HomeProgressBar::Awake() {
    auto save = storage::SaveGroup<storage::SaveHomeMembers>();
    // Set before the first draw: a player who already has XP must not have the chest scaled to
    // zero by UpdateXP.
    _previousXP = save ? save->HomeXp() : 0;
    UpdateXP(_previousXP, false);
    if (_homeLevelInfoButton)
        _infoClick = _homeLevelInfoButton->onClick.Connect([this] { ShowHomeUpgradeScreen(); });
}

void HomeProgressBar::OnEnable() {
    if (auto save = storage::SaveGroup<storage::SaveHomeMembers>())
        _xpUpdated = save->HomeXPUpdated.Connect([this](int value) { UpdateXP(value, true); });
}

void HomeProgressBar::OnDisable() {
    _xpUpdated = {};
}

void HomeProgressBar::Start() {
    TryShowUpgradeHomeTutorial([this] { ShowHomeUpgradeScreen(); });
}

// Tweens are stopped by handle, by target and by this object as id, since the fill, the temporary
// bar and the chest are animated separately.
void HomeProgressBar::OnDestroy() {
    _xpUpdated = {};
    _infoClick = {};
    _progressTween.Kill();
    _textProgressTween.Kill();
    if (_xpProgressTemp) Tweening::Kill(_xpProgressTemp.Get());
    if (_chest) Tweening::Kill(&_chest->GetTransform());
    Tweening::Kill(this);
}

bool HomeProgressBar::TryShowUpgradeHomeTutorial(const std::function<void()>& show) {
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!missions || !gameSettings) return false;
    // The tutorial needs a current mission whose name contains the upgrade mission's text and
    // which is not the one it was last shown for. Recording the mission afterwards keeps a later
    // Start from showing it again for that same mission.
    const std::string mission = missions->CurrentMission();
    if (mission.find(kUpgradeHomeMission) == std::string::npos) return false;
    if (mission == missions->PreviousUpgradeHomeTutorial()) return false;
    if (missions->UpgradeHomeTutorialCount() > gameSettings->UpgradeHomeTutorialCount()) return false;
    if (show) show();
    missions->SetPreviousUpgradeHomeTutorial(mission);
    missions->SetUpgradeHomeTutorialCount(missions->UpgradeHomeTutorialCount() + 1);
    return true;
}

void HomeProgressBar::ShowHomeUpgradeScreen() {
    UpgradeHomeScreen::Show();
}

float HomeProgressBar::FillAmountByXP(int xp) {
    const int level = HomeLevel(xp);
    // The fraction runs from the end of the previous level to the end of this one, so the bar
    // starts afresh with each level.
    return LevelFraction(xp, HomeLevelEnd(level - 1), HomeLevelEnd(level));
}

void HomeProgressBar::UpdateTextProgress(bool animated) {
    UpdateAnimatedTextProgress(_xp, animated, LevelFillTimings::kCounter);
}

void HomeProgressBar::UpdateAnimatedTextProgress(int value, bool isAnimated, float duration) {
    TweenBarText(*this, value, _textProgressTween, isAnimated, duration);
}

void HomeProgressBar::UpdateAnimatedProgress(float value, bool isAnimated, float duration) {
    TweenBarFill(*this, value, _progressTween, isAnimated, duration);
}

void HomeProgressBar::UpdateXP(int value, bool animated) {
    // A new value can arrive while the previous fill is still running on the temporary bar.
    if (_xpProgressTemp) Tweening::Kill(_xpProgressTemp.Get());
    // With no earlier XP the chest is hidden, ready to pop in at the end of the first animated
    // gain.
    if (_previousXP == 0 && _chest) _chest->GetTransform().SetLocalScale(Vector3::zero);
    if (_canvasGroup) _canvasGroup->SetAlpha(value < 1 ? 0.0f : 1.0f);
    // The immediate path returns before _previousXP is updated; its callers, Awake and the fall
    // branch below, set that themselves.
    if (!animated) {
        _xp = value;
        const int level = HomeLevel(value);
        if (_levelCounter) _levelCounter->SetText(std::to_string(level));
        _nextXP = HomeLevelEnd(level);
        // The counter counts up even on a redraw.
        UpdateTextProgress(true);
        SetProgress(FillAmountByXP(value));
        return;
    }
    if (value == _xp) return;
    const int from = HomeLevel(_xp);
    const int to = HomeLevel(value);
    // The animation starts from the old level's number and end. A gain from level 2 to 3 shows 2
    // until switchLevel runs.
    _nextXP = HomeLevelEnd(from);
    if (_levelCounter) _levelCounter->SetText(std::to_string(from));
    // Set before the plan is played, because its callbacks read _xp when they run and not when
    // they are created.
    _xp = value;
    Sequence sequence;
    if (to < from) {
        // A fall to a lower level has no animation: the bar shows the new state at once.
        UpdateXP(value, false);
    } else {
        // The callbacks run later, when the bar may be gone, so each one checks this reference
        // before touching it.
        Ref<HomeProgressBar> self(this);
        LevelFillPlan plan;
        BindBarFills(plan, *this, _xpProgressTemp.Get());
        plan.overlay = _overlay.Get();
        plan.pulse = &GetTransform();
        plan.levelUp = from < to;
        // This is the fill within the new level; levelUp tells the fill that a level boundary is
        // crossed on the way.
        plan.target = FillAmountByXP(value);
        if (_xpVfx) {
            plan.particles = [self](Vector3 aim) {
                return self ? self->ShowProgressVfx(aim) : Tweening::CreateSequence();
            };
            // The particles aim at the point of the bar that the fill will reach, or at the bar's
            // own position if it has no rect transform.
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
        plan.switchLevel = [self, to, value] {
            if (!self) return;
            if (self->_xpProgressTemp) self->_xpProgressTemp->SetFillAmount(0);
            self->SetProgress(FillAmountByXP(value));
            if (self->_levelCounter) self->_levelCounter->SetText(std::to_string(to));
            // The new level's end goes in before the text is redrawn, or the counter would still
            // show the old one.
            self->_nextXP = HomeLevelEnd(to);
            self->UpdateAnimatedTextProgress(self->_xp, false, 0);
        };
        plan.finished = [self] {
            if (self) self->SpawnChest();
        };
        sequence = PlayLevelFill(plan);
    }
    if (_previousXP == 0 && _chest) {
        // The first home XP: the chest pops in once the fill has finished.
        Transform& chest = _chest->GetTransform();
        // If no fill sequence exists, the chest gets its own, with this object as id so that
        // OnDestroy can stop it.
        if (!sequence) {
            sequence = Tweening::CreateSequence();
            sequence.SetId(this);
        }
        // After a 0.25 pause the chest grows past its size to 1.2 and settles at 1, which takes
        // 0.65 in all.
        sequence.AppendInterval(0.25f);
        sequence.Append(DOScale(chest, 1.2f, 0.2f));
        sequence.Append(DOScale(chest, 1.0f, 0.2f));
    }
    // Kept last: the checks above for a first gain rely on the old value.
    _previousXP = value;
}

Sequence HomeProgressBar::ShowProgressVfx(Vector3 targetPosition) {
    LevelProgressVFX* vfx = _xpVfx.Get();
    // An empty sequence stands in when there are no particles, so the caller still has one to work
    // with.
    if (!vfx) return Tweening::CreateSequence();
    Vector3 source;
    session::PlayerCharacter* hero = Hero();
    home::HomeRoom* room = CurrentRoom();
    // The particles rise from the hero, but from the middle of the room at height 0 when the hero
    // is missing or inactive.
    if (room && (!hero || !hero->GetGameObject().ActiveInHierarchy())) {
        source = room->RoomBounds().center;
        source.y = 0;
    } else if (hero) {
        source = hero->GetTransform().Position();
    }
    source += Vector3::up * kVfxRise;
    return vfx->Spawn(LevelProgressBar::kParticles, source, targetPosition, &vfx->GetTransform(), this);
}

Vector3 HomeProgressBar::ChestPosition(Vector3 hero, float x, float z, const std::optional<Bounds>& room) {
    Vector3 direction(x, 0.0f, z);
    const float length = std::sqrt(x * x + z * z);
    // Scales the offset to length one, so only its direction counts: x 0.3 and z -0.4 have length
    // 0.5 and become 0.6 and -0.8. A near-zero offset would divide by almost nothing, so it leaves
    // the chest at the hero's position.
    direction = length > 0.00001f ? direction * (1.0f / length) : Vector3::zero;
    Vector3 position = hero + direction * kChestDistance;
    // The point is first pulled inside the room, then moved to walkable ground if some lies within
    // reach; otherwise the room's point stands.
    if (room) position = room->ClosestPoint(position);
    NavMeshHit hit;
    if (NavMesh::SamplePosition(position, hit, kNavMeshReach, scene::NavMeshLayerMask::Walkable()))
        position = hit.position;
    return position;
}

void HomeProgressBar::SpawnChest() {
    auto save = storage::SaveGroup<storage::SaveHomeMembers>();
    // No chest drops when the save names no further home product for it.
    if (!save || save->GetNextHomeProductForDropInShopAndHouse().empty()) return;
    const float x = Random::Range(-0.5f, 0.5f);
    // z stays at -0.5 or below, so the direction is never zero and the chest lands on the negative
    // z side of the hero before the room and the walkable ground adjust it.
    const float z = Random::Range(-1.0f, -0.5f);
    session::PlayerCharacter* hero = Hero();
    std::optional<Bounds> room;
    if (home::HomeRoom* current = CurrentRoom()) room = current->RoomBounds();
    const Vector3 position =
        ChestPosition(hero ? hero->GetTransform().Position() : Vector3::zero, x, z, room);
    _droppedChests.push_back(position);
    offers::OfferResource::Create(settings::OfferResourceType::HomeProductChest, settings::UpgradeType::None,
                                  position, kChestPlacement);
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::HomeProgressBar, "HomeProgressBar");
