/*
 * Shows a newly reached level and passes its rewards on once the player continues. OnLoaded reads
 * the level from the save, clones stat rows and reward cards from their templates, sets the start
 * poses and plays a staggered entrance, after which the touch blocker starts to take taps. Close
 * fades out and gives the rewards to the callback made in OpenLevelUpScreen, which runs onClose
 * and then drops them through the place. LevelUpScreenOpener chooses between opening at once,
 * freezing game time and waiting for doors, and GameLevelUpPlace answers its questions from the
 * running game.
 */
#include "screens/levelup/LevelUpScreen.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "caves/CaveGenerator.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "session/gameplay/GameplayData.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

// At most two decimals and no trailing zeros: 12.5 stays "12.5" and 12 gives "12". The invariant
// culture keeps the decimal point the same in every language.
std::string StatText(float value) {
    return Format(CultureInfo::Invariant(), LevelUpScreen::kStatFormat, value);
}

}  // namespace

// ---- a stat row ----

void StatView::Set(const std::string* icon, const std::string& oldValue, const std::string& newValue) {
    // A null icon keeps the sprite the row was cloned with; MakeStats passes null when the
    // settings have no descriptor for the stat.
    if (_icon && icon) _icon->SetSprite(Sprite::Named(*icon));
    if (_description) _description->SetText(oldValue);
    if (_upgradeValue) _upgradeValue->SetText(newValue);
}

void StatView::SetLine(const std::string* icon, const std::string& description) {
    if (_icon && icon) _icon->SetSprite(Sprite::Named(*icon));
    if (_description) _description->SetText(description);
}

// ---- the screen ----

std::vector<settings::ResourcePrice> LevelUpScreen::SumPerType(
    const std::vector<settings::ResourcePrice>& rewards) {
    // Rewards of 5 A, 2 B and 3 A become 8 A and 2 B: a repeated type adds to its first entry, so
    // the order of first appearance holds.
    std::vector<settings::ResourcePrice> summed;
    for (const settings::ResourcePrice& reward : rewards) {
        auto it = std::find_if(summed.begin(), summed.end(), [&](const settings::ResourcePrice& entry) {
            return entry.Type() == reward.Type();
        });
        if (it == summed.end())
            summed.push_back(reward);
        else
            *it = settings::ResourcePrice(it->Type(), it->Amount() + reward.Amount());
    }
    return summed;
}

LevelUpScreen::RewardLayout LevelUpScreen::LayOutRewards(
    const std::vector<settings::ResourcePrice>& rewards) {
    RewardLayout layout;
    const auto runes =
        std::count_if(rewards.begin(), rewards.end(), [](const settings::ResourcePrice& reward) {
            return economy::ResourceExtensions::IsRune(reward.Type());
        });
    for (const settings::ResourcePrice& reward : rewards) {
        // The test counts rune entries, not their amounts. Runes of 2, 1 and 4 with 100 coins give
        // one card and a counter of 7; with just two rune entries they get cards like the coins.
        // MakeRewards sums per type first, so there an entry stands for one distinct type.
        if (runes > 2 && economy::ResourceExtensions::IsRune(reward.Type()))
            layout.Runes += reward.Amount();
        else
            layout.Cards.push_back(reward);
    }
    return layout;
}

void LevelUpScreen::OnLoaded(Parameters parameters) {
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    // Without a core save the screen still opens, as level 1.
    _level = core ? core->PlayerXPLevel() : 1;
    if (_levelText) _levelText->SetText(std::to_string(_level));
    MakeStats(_level);
    MakeRewards(_level);
    if (_touchBlocker) {
        // A second load keeps the existing subscription, so one tap does not call the handler
        // twice.
        if (!_blockerClick)
            _blockerClick = _touchBlocker->onClick.Subscribe([this] {
                // A tap during the entrance is not taken.
                if (_touchBlocker && _touchBlocker->IsInteractable()) Close();
            });
        // Stays off until the last callback of PlayEntrance turns it on.
        _touchBlocker->SetInteractable(false);
    }
    UIScreen::OnLoaded(parameters);
    // The start poses must be set before the tweens are made, and PlayEntrance needs the text
    // alpha that is saved in this step.
    PrepareEntrance();
    PlayEntrance();
}

void LevelUpScreen::MakeStats(int level) {
    // Rows of an earlier load are destroyed first, so loading again replaces them instead of
    // adding to them.
    for (const Ref<StatView>& view : _stats)
        if (view) Object::Destroy(view->gameObject());
    _stats.clear();
    // Hidden before the early return, so the template's placeholder texts do not show even when no
    // rows can be made.
    if (_statTemplate) _statTemplate->gameObject()->SetActive(false);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    session::GameplayData* gameplay = session::GameplayData::Instance();
    if (!settings || !_statTemplate) return;
    const settings::LevelBoostSet& boosts = settings->PlayerLevelBoostSet();
    struct Row {
        settings::StatType stat;
        float value;
        float increment;
        float previousIncrement;
    };
    // The value is taken as already containing the new level's increment. Level 5 reads the
    // increments for 4 and 3; with a value of 120 and increments of 20 and 15 the row shows 115 as
    // old and 120 as new.
    const Row rows[] = {
        {settings::StatType::HealthBonus, gameplay ? gameplay->Health().InitialValue() : 0.f,
         boosts.GetHealthIncrement(level - 1), boosts.GetHealthIncrement(level - 2)},
        {settings::StatType::AttackPowerBonus, gameplay ? gameplay->AttackPower().InitialValue() : 0.f,
         boosts.GetDamageIncrement(level - 1), boosts.GetDamageIncrement(level - 2)},
    };
    Transform* parent = _statsList ? _statsList.Get() : _statTemplate->GetTransform().Parent();
    for (const Row& row : rows) {
        StatView* view = Instantiate(_statTemplate.Get(), parent);
        if (!view) continue;
        view->gameObject()->SetActive(true);
        const settings::BoostTypeDescriptor* descriptor = settings->GetBoostTypeDescriptor(row.stat);
        view->Set(descriptor ? &descriptor->_icon : nullptr,
                  StatText(OldStatValue(row.value, row.increment, row.previousIncrement)),
                  StatText(row.value));
        _stats.emplace_back(view);
    }
}

void LevelUpScreen::MakeRewards(int level) {
    for (const Ref<InventoryMaterialCard>& card : _cards)
        if (card) Object::Destroy(card->gameObject());
    _cards.clear();
    if (_cardTemplate) _cardTemplate->gameObject()->SetActive(false);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    // The summed list is kept whole for Close, apart from the layout below: runes that share one
    // counter on screen are still handed out by their own type and amount.
    _rewards =
        settings ? SumPerType(settings->GetLevelUpRewards(level)) : std::vector<settings::ResourcePrice>{};
    const RewardLayout layout = LayOutRewards(_rewards);
    if (_runesCounter) {
        // The counter is written in both cases, so no number from the scene or an earlier load
        // stays in it.
        if (layout.Runes > 0)
            _runesCounter->SetCounter(layout.Runes, kRunesPrefix);
        else
            _runesCounter->SetCounter(0);
    }
    // Checked after the counter is filled, so a missing card template costs the cards but not the
    // rune total.
    if (!_cardTemplate) return;
    Transform* parent = _rewardsList ? _rewardsList.Get() : _cardTemplate->GetTransform().Parent();
    for (const settings::ResourcePrice& reward : layout.Cards) {
        InventoryMaterialCard* card = Instantiate(_cardTemplate.Get(), parent);
        if (!card) continue;
        card->gameObject()->SetActive(true);
        // The format is in place before Init and UpdateState fill the card; an amount of 5 reads
        // "x5".
        card->SetCustomCounterFormat(kCountFormat);
        card->Init(reward.Type(), reward.Amount());
        card->UpdateState();
        _cards.emplace_back(card);
    }
    // The cards were added behind the counter, so it is moved to the end of the list. A counter
    // placed outside the list keeps its position.
    if (_runesCounter && _rewardsList && _runesCounter->GetTransform().Parent() == _rewardsList.Get())
        _runesCounter->GetTransform().SetAsLastSibling();
}

void LevelUpScreen::PrepareEntrance() {
    if (_shade) _shade->SetAlpha(0);
    // The branches start turned 35 degrees to opposite sides, and PlayEntrance rotates both back
    // to 0.
    if (_leftBranch) _leftBranch->GetTransform().SetLocalEulerAngles({0, 0, -35});
    if (_rightBranch) _rightBranch->GetTransform().SetLocalEulerAngles({0, 0, 35});
    if (_tapToContinueText) {
        // Read before the text is made transparent; the other way round 0 would be saved and the
        // text would never fade in.
        _tapToContinueAlpha = _tapToContinueText->GetColor().a;
        _tapToContinueText->SetAlpha(0);
    }
}

void LevelUpScreen::PlayEntrance() {
    namespace presets = ui::TweenPresetExtensions;
    const TweenId id(this);
    // The helper returns two tweens, and both need the id and real time: without the id Kill would
    // miss one, and without real time it would stand still while a battle zone is frozen.
    auto bounce = [&](auto* target, float delay) {
        if (!target) return;
        auto [fade, scale] = presets::DOShowBounce(*target, kBounceTime, kBounceScale, delay);
        fade.SetId(id).SetUpdate(true);
        scale.SetId(id).SetUpdate(true);
    };
    if (_shade) presets::DOFade(*_shade, kShadeAlpha, 0.4f).SetId(id).SetUpdate(true);
    bounce(_levelUpPanel.Get(), 0.4f);
    bounce(_leftBranch.Get(), 0.6f);
    bounce(_rightBranch.Get(), 0.6f);
    bounce(_levelUpText.Get(), 0.6f);
    // The turn begins 0.2 seconds after the branches start to bounce in, so they unfold while
    // already appearing.
    for (Image* branch : {_leftBranch.Get(), _rightBranch.Get()})
        if (branch)
            DOLocalRotate(branch->GetTransform(), {0, 0, 0}, 0.4f)
                .SetDelay(0.8f)
                .SetEase(Ease::OutExpo)
                .SetId(id)
                .SetUpdate(true);
    // A running start time for everything below. Two stats start at 0.7 and 0.8, the rewards title
    // at 1.0, three cards at 1.1, 1.2 and 1.3, and the continue text at 2.0. More rows or cards
    // push the later steps back by themselves.
    float delay = 0.6f;
    for (const Ref<StatView>& view : _stats) {
        delay += 0.1f;
        if (view)
            presets::DOBounce(view->GetTransform(), 0.1f, kBounceScale, kBounceTime, 0.5f, delay)
                .SetId(id)
                .SetUpdate(true);
    }
    delay += 0.2f;
    bounce(_rewardsText.Get(), delay);
    for (const Ref<InventoryMaterialCard>& card : _cards) {
        delay += 0.1f;
        if (card)
            presets::DOBounce(card->GetTransform(), 0.1f, kBounceScale, kBounceTime, 0.5f, delay)
                .SetId(id)
                .SetUpdate(true);
    }
    // The counter uses the delay as it stands, so it bounces together with the last card, or with
    // the title when there are no cards.
    if (_runesCounter && _runesCounter->gameObject()->ActiveSelf())
        presets::DOBounce(_runesCounter->GetTransform(), 0.1f, kBounceScale, kBounceTime, 0.5f, delay)
            .SetId(id)
            .SetUpdate(true);
    if (_tapToContinueText)
        presets::DOFade(*_tapToContinueText, _tapToContinueAlpha, 0.4f)
            .SetDelay(delay + 0.7f)
            .SetId(id)
            .SetUpdate(true);
    Ref<LevelUpScreen> self(this);
    Sequence unblock = Tweening::CreateSequence();
    unblock.SetId(id).SetUpdate(true);
    // The same delay as the continue text, so taps count from the moment that text begins to
    // appear.
    unblock.AppendInterval(delay + 0.7f);
    unblock.AppendCallback([self] {
        // Close may be called from code during the entrance; the _closing test keeps the blocker
        // off in that case.
        if (self && !self->_closing && self->_touchBlocker) self->_touchBlocker->SetInteractable(true);
    });
}

void LevelUpScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // The canvas group decides when there is one, otherwise the screen's own state. The blocker
    // test below holds a back press to the same rule as a tap: nothing closes during the entrance.
    const bool interactable = _canvasGroup ? _canvasGroup->Interactable() : Interactable();
    if (interactable && _touchBlocker && _touchBlocker->IsInteractable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void LevelUpScreen::Close(Result result) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    // Must come before the fades below, which use the same id: killing later would also end the
    // fade whose completion closes the screen. It also stops the entrance from working against the
    // fade-out and from turning the blocker on again.
    Tweening::Kill(TweenId(this));
    namespace presets = ui::TweenPresetExtensions;
    if (_shade) presets::DOFade(*_shade, 0, kCloseTime).SetId(TweenId(this)).SetUpdate(true);
    Ref<LevelUpScreen> self(this);
    // The result is copied into the callback because it is needed after this call has returned.
    // The base version is named explicitly, since the override would return at its _closing check.
    auto finish = [self, result] {
        if (self) self->UIScreen::Close(result);
    };
    // With no group to fade, nothing would call finish later, so the screen closes right away.
    if (!_canvasGroup) {
        finish();
        return;
    }
    presets::DOFade(*_canvasGroup, 0, kCloseTime)
        .SetEase(Ease::OutExpo)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete(finish);
}

void LevelUpScreen::OnDestroy() {
    // The screen's own fades and the unblock sequence go by the shared id before the base class
    // tears down.
    Tweening::Kill(TweenId(this));
    if (_touchBlocker && _blockerClick) _touchBlocker->onClick.Unsubscribe(_blockerClick);
    _blockerClick = 0;
    UIScreen::OnDestroy();
}

// ---- the opener ----

namespace {

// The closed callback holds the place by shared pointer, so it can still drop the rewards if the
// opener is gone by then.
void OpenLevelUpScreen(const std::shared_ptr<ILevelUpPlace>& place, std::function<void()> onClose) {
    auto closed = [place, onClose](LevelUpScreenResult result) {
        // Runs before the drops, so in a battle zone game time is moving again when the pickups
        // are created.
        if (onClose) onClose();
        for (const settings::ResourcePrice& reward : result.Rewards)
            if (reward.Amount() > 0)
                place->DropAtHero(reward.Type(), reward.Amount(), LevelUpScreen::kRewardPlacement);
    };
    try {
        LevelUpScreen::Show(closed);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LevelUpScreen: ") + e.what() + "; the new level is not shown.");
        // When Show throws, the closed callback cannot be counted on, and without this call a
        // battle zone would stay at time scale 0.
        if (onClose) onClose();
    }
}

// The place is taken by value so that the coroutine owns it while suspended; a reference could
// outlive the caller's pointer. The doors are tested before the first wait, so open doors lead
// straight to the screen.
Routine WaitForDoorsThenOpen(std::shared_ptr<ILevelUpPlace> place) {
    while (!place->AreDoorsOpen()) co_await WaitForEndOfFrame{};
    OpenLevelUpScreen(place, {});
}

}  // namespace

void LevelUpScreenOpener::Show() {
    if (!_place) return;
    if (!_place->IsArena()) {
        std::function<void()> onClose;
        if (_place->IsBattleZone()) {
            // Frozen before the screen opens; onClose is the counterpart and has to run on every
            // way out of OpenLevelUpScreen.
            Time::SetTimeScale(0);
            onClose = [] { Time::SetTimeScale(1); };
        }
        OpenLevelUpScreen(_place, std::move(onClose));
        return;
    }
    // One screen waits for the doors; a later level change shows in it, read when it opens.
    if (_levelUpRoutine.IsRunning()) return;
    // The handle is stored because the IsRunning test above depends on it: a lost handle would let
    // a second level change start a second wait and open two screens.
    std::optional<RoutineHandle> routine = _place->StartRoutine(WaitForDoorsThenOpen(_place));
    if (routine) {
        _levelUpRoutine = *routine;
        return;
    }
    // Nothing to run the wait on: the doors count as open.
    _levelUpRoutine = {};
    OpenLevelUpScreen(_place, {});
}

namespace {

// Holds no state: each answer looks up the current location, generator or manager when asked, so
// one object can serve across level changes.
class GameLevelUpPlace final : public ILevelUpPlace {
public:
    bool IsArena() const override {
        const session::Location* location = session::Location::Instance();
        // No location counts as neither arena nor battle zone, so Show then opens the screen at
        // once with time running.
        return location && location->IsArena();
    }
    bool IsBattleZone() const override {
        const session::Location* location = session::Location::Instance();
        return location && location->IsBattleZone();
    }
    bool AreDoorsOpen() const override {
        // Searched for again on each call, which during an arena wait means once a frame, so a
        // generator that appears or vanishes meanwhile is noticed.
        const caves::CaveGenerator* generator = FindObjectOfType<caves::CaveGenerator>();
        return !generator || generator->IsDoorsOpened();
    }
    std::optional<RoutineHandle> StartRoutine(Routine routine) override {
        session::GameManager* manager = session::GameManager::Instance();
        // An empty result tells the opener that nothing can run the wait, and it opens the screen
        // immediately.
        if (!manager) return std::nullopt;
        return manager->StartRoutine(std::move(routine));
    }
    // A level that cannot drop them (no level, or no resource factory in its scenes, as in the kraken's
    // lair) still gives the rewards: straight into the player's storage.
    void DropAtHero(settings::ResourceType type, int amount, const std::string& placement) override {
        const session::Location* location = session::Location::Instance();
        // Asked first, so a lair without a factory does not log an error per reward before the fallback.
        if (location && economy::ResourceFactory::Instance() &&
            !economy::Resource::CreateSet(type, location->RealPlayerCurrentPosition(), amount,
                                          scene::ResourceBehaviourType::DontDestroy, placement)
                 .empty())
            return;
        // Reached when there is no location, no factory, or CreateSet returned an empty set. A
        // successful drop has returned above, so a reward is not given both as a pickup and into
        // the storage.
        auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
        if (!storages) {
            Debug::LogError("LevelUpScreen: no save to give the level's rewards to; they are not given.");
            return;
        }
        Debug::LogWarning(
            "LevelUpScreen: the level cannot drop the rewards at the hero; they go to the storage.");
        storages->AddResource("PlayerStorage", type, amount, placement, true);
    }
};

}  // namespace

// Shared ownership is needed because the opener, the waiting routine and the closed callback each
// keep the place for their own time.
std::shared_ptr<ILevelUpPlace> MakeGameLevelUpPlace() {
    return std::make_shared<GameLevelUpPlace>();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::StatView, "StatView");
WF_COMPONENT(wf::screens::LevelUpScreen, "LevelUpScreen");
