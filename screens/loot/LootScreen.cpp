/*
 * Fills the grid with reward cards, holds back taps while they appear, and can replace everything
 * once with bonus loot. Init is the common path: OnLoaded calls it for the first loot and
 * GenerateReward calls it again for the bonus. In between, control passes from the bonus button's
 * answer to the chest, then to the flash and the swap beneath it. The flags for bonus taken, chest
 * opened and closing are set once and not cleared, which keeps late or repeated callbacks from
 * running a step twice. Delayed callbacks hold a Ref to the screen and test it before use.
 */
#include "screens/loot/LootScreen.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "app/lark/StringExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/components/SmallComponents.h"
#include "services/localization/LocalizationService.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/SaveArenaRewardProgress.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/palette/Palette.h"

namespace wf::screens {

namespace {

// Gives back the key both when the service has no text for it and when the service throws, so a
// missing title cannot keep the bonus loot from being shown.
std::string Localized(const std::string& key) {
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.HasLocalizedString(key)) return localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    return key;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// For example, Wood 5, then RuneUnspecified 2 drawn as two helmets, then Wood 3 gives Wood 3 and
// helmet 2: the later Wood count wins but keeps the earlier place. A vector with a search is used
// because a map would lose that order.
std::vector<std::pair<settings::ResourceType, int>> LootScreen::BonusCounts(
    const std::vector<settings::LootData>& loot,
    const std::function<std::map<settings::ResourceType, int>(int)>& randomRunes) {
    std::vector<std::pair<settings::ResourceType, int>> counts;
    auto write = [&counts](settings::ResourceType type, int count) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [type](const auto& entry) { return entry.first == type; });
        if (it == counts.end())
            counts.emplace_back(type, count);
        else
            it->second = count;
    };
    for (const settings::LootData& entry : loot) {
        // Drawn once per entry and used by both branches, since another call could give another
        // number.
        const int count = entry.RandomCount();
        if (entry.Resource() != settings::ResourceType::RuneUnspecified) {
            write(entry.Resource(), count);
            continue;
        }
        // Without a source of random runes the entry yields nothing, so the unspecified type
        // itself never reaches the result.
        if (!randomRunes) continue;
        for (const auto& [rune, runes] : randomRunes(count))
            if (runes >= 1) write(rune, runes);
    }
    return counts;
}

void LootScreen::OnLoaded(Parameters parameters) {
    Init(parameters);
    UIScreen::OnLoaded(parameters);
}

// An id of 0 means not subscribed. Testing it keeps a repeated enable from adding a second
// handler, which would answer each click twice.
void LootScreen::OnEnable() {
    UIScreen::OnEnable();
    if (_touchBlocker && !_blockerClick)
        _blockerClick = _touchBlocker->onClick.Subscribe([this] { InvokeClosing(); });
    if (_bonusLootButtonModule && !_bonusUse)
        _bonusUse = _bonusLootButtonModule->TicketAdUseCompleted.Subscribe(
            [this](bool isTicket, bool isRewardGained) {
                OnBonusLootUseCompleted(isTicket, isRewardGained);
            });
}

// The handlers capture a bare this, so they must be removed here. The ids return to 0 even if the
// button is already gone, so that the next enable subscribes again.
void LootScreen::OnDisable() {
    UIScreen::OnDisable();
    if (_touchBlocker && _blockerClick) _touchBlocker->onClick.Unsubscribe(_blockerClick);
    _blockerClick = 0;
    if (_bonusLootButtonModule && _bonusUse)
        _bonusLootButtonModule->TicketAdUseCompleted.Unsubscribe(_bonusUse);
    _bonusUse = 0;
}

// The intro, the flash and the chest's timeout all carry this id, so one call ends them before the
// screen goes.
void LootScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

void LootScreen::ClearItems() {
    for (const Ref<Transform>& item : _items)
        if (item) Object::Destroy(item->gameObject());
    _items.clear();
}

// Copies a card template into the grid, or directly under the screen when there is no grid. It
// returns null for an unassigned template, and callers then skip that card. Each copy is also
// added to _items, whose order sets the order of the bounces and which ClearItems later destroys.
template <class T>
T* LootScreen::MakeCard(T* source) {
    if (!source) return nullptr;
    Transform* parent = _grid ? _grid.Get() : &GetTransform();
    T* card = Instantiate(source, parent);
    if (!card) return nullptr;
    // A template may be kept inactive in the scene; its copy has to show either way.
    card->gameObject()->SetActive(true);
    _items.emplace_back(&card->GetTransform());
    return card;
}

// Runs a second time for the bonus loot, so it must first undo what the earlier run left: the old
// cards, the button, the open touch blocker and the visible hint.
void LootScreen::Init(const Parameters& parameters) {
    if (_title) _title->SetText(parameters.Title);
    ClearItems();
    const settings::GameSettings* settings = settings::GameSettings::Instance();

    for (const auto& item : parameters.EquipmentItems)
        if (auto* card = MakeCard(_equipmentItemCardSource.Get())) card->Initialize(item);
    for (const std::string& id : parameters.Backpacks)
        if (auto* card = MakeCard(_backpackCardSource.Get()))
            card->Initialize(settings ? settings->Backpacks().GetDescriptor(id) : nullptr);
    for (const std::string& id : parameters.WardrobeItems)
        if (!id.empty())
            if (auto* card = MakeCard(_wardrobeItemCardSource.Get())) card->Init(id);
    for (const std::string& id : parameters.BuildingSkins)
        if (!id.empty())
            if (auto* card = MakeCard(_buildingSkinCardSource.Get())) card->Init(id);
    for (const auto& [type, count] : parameters.Resources) {
        if (count < 1) continue;
        auto* card = MakeCard(_resourceCardSource.Get());
        if (!card) continue;
        card->Init(type, count);
        const auto& lucky = parameters.LuckyResources;
        if (std::find(lucky.begin(), lucky.end(), type) != lucky.end()) card->SetUpLuckySkin();
    }

    // A null settings pointer ends the chain before it is used. The bonus pass asks for no button,
    // which makes this false and hides the button.
    _bonusShown = parameters.ShowBonusLootButton && settings && settings->EnableBonusLoot() &&
                  settings->BonusLootSetup().IsLootExists();
    if (_bonusLootButtonModule) {
        SetShown(_bonusLootButtonModule->gameObject(), _bonusShown);
        if (_bonusShown) _bonusLootButtonModule->Initialize(kAdsPlacement, kTicketPlacement);
    }

    // Must come before PlayIntro, whose sequence is what lets taps through again.
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    // PlayIntro fades the root back in under the same condition. Change the two together, or the
    // whole screen stays invisible.
    if (parameters.AnimatedRoot && _canvasGroup) _canvasGroup->SetAlpha(0);
    if (_tapToContinue) {
        // The designer's alpha, read once: a second intro must not take the hidden 0 for it.
        if (!_hintAlphaKept) {
            _hintAlpha = _tapToContinue->GetColor().a;
            _hintAlphaKept = true;
        }
        _tapToContinue->SetAlpha(0);
    }
    PlayIntro(parameters.AnimatedRoot);
}

// Times follow from the number of cards. With three, the bounces get delays of 0.1, 0.2 and 0.3 s
// and the blocker opens at 0.3 s. The bonus button, if shown, follows at 0.4 s, and the hint
// starts to fade in at 1.1 s, or at 1.0 s without the button. With no cards the blocker's interval
// is 0.
void LootScreen::PlayIntro(bool animatedRoot) {
    const TweenId id(this);
    if (animatedRoot && _canvasGroup)
        ui::TweenPresetExtensions::DOFade(*_canvasGroup, 1, kFadeTime).SetId(id).SetUpdate(true);
    float delay = 0;
    for (const Ref<Transform>& item : _items) {
        delay += kCardStep;
        if (item)
            ui::TweenPresetExtensions::DOBounce(*item, 0, 1.1f, 0.4f, 0.5f, delay).SetId(id).SetUpdate(true);
    }
    Ref<LootScreen> self(this);
    Sequence unblock = Tweening::CreateSequence();
    unblock.SetId(id).SetUpdate(true);
    unblock.AppendInterval(delay);
    // Closing may have begun while this was pending; without the test the callback would reopen
    // the blocker that InvokeClosing has just locked.
    unblock.AppendCallback([self] {
        if (self && !self->_closing && self->_touchBlocker) self->_touchBlocker->SetInteractable(true);
    });
    // The unblocking interval is already fixed at this point, so the button's extra step delays
    // the hint but not the first accepted tap.
    if (_bonusShown && _bonusLootButtonModule) {
        delay += kCardStep;
        ui::TweenPresetExtensions::DOBounce(_bonusLootButtonModule->GetTransform(), 0.01f, 1, 0.4f, 0.5f,
                                            delay)
            .SetId(id)
            .SetUpdate(true);
    }
    if (_tapToContinue)
        ui::TweenPresetExtensions::DOFade(*_tapToContinue, _hintAlpha, kFadeTime)
            .SetDelay(delay + kHintDelay)
            .SetId(id)
            .SetUpdate(true);
}

// The flag is set before anything else, so a second click finds it and returns instead of closing
// twice.
void LootScreen::InvokeClosing() {
    if (_closing) return;
    _closing = true;
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    if (!ScreenHandle()) return;  // not opened by Show: nothing to unload
    Close(ui::NoValue{});
}

// A ticket and a watched video count alike; only the gained reward matters. Answers that come
// after the bonus was taken or after closing has begun are dropped.
void LootScreen::OnBonusLootUseCompleted(bool /*isTicket*/, bool isRewardGained) {
    if (!isRewardGained || _bonusTaken || _closing) return;
    _bonusTaken = true;
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    // The first loot is hidden while the chest plays. GenerateReward shows this layer again on
    // both the path with a chest and the one without.
    SetShown(_baseUiLayer.Get(), false);
    if (!_lootChestSource) {
        // No chest to open in this scene: the bonus is not lost, it shows at once.
        Debug::LogError("LootScreen: no bonus chest in the scene; the bonus loot shows without it.");
        GenerateReward();
        return;
    }
    Transform* parent = _root ? _root.Get() : &GetTransform();
    ui::LootChest* chest = Instantiate(_lootChestSource.Get(), parent);
    _lootChest.Reset(chest);
    chest->gameObject()->SetActive(true);
    Ref<LootScreen> self(this);
    // Subscribed before Initialize and Open, so an event raised inside either call is not missed.
    chest->Opened.Subscribe([self] {
        if (self) self->OnLootChestOpened();
    });
    chest->Initialize();
    chest->Open();
    // A chest whose lid never opens (no animation event in its template) must not keep the screen shut
    // with the bonus untold: after a while the screen goes on as if it had opened.
    Sequence guard = Tweening::CreateSequence();
    // Runs on real time, because the game may stand still and a scaled interval would then never
    // end. Carrying the screen's id, it is killed together with the screen.
    guard.SetId(TweenId(this)).SetUpdate(true);
    guard.AppendInterval(kChestOpenTimeout);
    guard.AppendCallback([self] {
        // OnLootChestOpened would ignore a second call by itself; the test here keeps the warning
        // from being logged for a chest that did open.
        if (self && !self->_chestOpened) {
            Debug::LogWarning("LootScreen: the bonus chest did not open; its loot shows without it.");
            self->OnLootChestOpened();
        }
    });
}

// Reached from the chest's event or from the timeout, whichever comes first; the flag turns the
// other into nothing.
void LootScreen::OnLootChestOpened() {
    if (_chestOpened) return;
    _chestOpened = true;
    const TweenId id(this);
    Ref<LootScreen> self(this);
    // Shared by the paths with and without a flash. The bonus cards are built before the chest is
    // hidden and the flash fades, so the swap happens underneath it.
    auto finish = [self] {
        if (!self) return;
        self->GenerateReward();
        if (self->_lootChest) self->_lootChest->gameObject()->SetActive(false);
        Image* flash = self->_flash.Get();
        if (!flash) return;
        // The last callback needs only the image, so it holds its own reference to it and not to
        // the screen.
        Ref<Image> ref(flash);
        ui::TweenPresetExtensions::DOFade(*flash, 0, 0.15f)
            .SetId(TweenId(self.Get()))
            .SetUpdate(true)
            .OnComplete([ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
    };
    if (!_flash) {
        finish();
        return;
    }
    _flash->SetColor(scene::Colors::TransparentWhite);
    _flash->gameObject()->SetActive(true);
    ui::TweenPresetExtensions::DOFade(*_flash, 1, 0.25f).SetId(id).SetUpdate(true);
    // The swap hangs on the end of this growth, at 0.2 s. The ease puts most of the growth at the
    // start, so the flash is already large when the cards change.
    DOScale(_flash->GetTransform(), 40, 0.2f)
        .SetEase(Ease::OutExpo)
        .SetId(id)
        .SetUpdate(true)
        .OnComplete(finish);
}

void LootScreen::GenerateReward() {
    SetShown(_baseUiLayer.Get(), true);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!settings || !save) {
        Debug::LogError("LootScreen: no settings or save; no bonus loot is given.");
        return;
    }
    storage::SaveArenaRewardProgress progress(save);
    // The random counts are drawn once, and this one list is both credited and shown. Drawing
    // again for the cards could show loot the player did not get.
    const std::vector<std::pair<settings::ResourceType, int>> counts =
        BonusCounts(settings->BonusLootSetup().GetLootData(&progress),
                    [](int count) { return settings::RuneTypes::GetRandomRunesSet(count); });
    storage::SaveStorageMembers& storages = storage::SaveGroup<storage::SaveStorageMembers>(*save);
    // Credited before the cards are built, so what happens to the screen afterwards cannot cost
    // the player the bonus.
    for (const auto& [type, count] : counts)
        storages.AddResource(kPlayerStorage, type, count, kBonusPlacement, true);

    Parameters bonus;
    bonus.Resources = counts;
    const ui::Palette* palette = ui::Palette::Instance();
    // With no palette loaded, the color comes from a default-constructed one, so the title is
    // still tinted.
    bonus.Title = lark::ColorizeRich(Localized(kBonusTitleKey),
                                     palette ? palette->LootPurple : ui::Palette().LootPurple);
    bonus.ShowBonusLootButton = false;
    bonus.LuckyResources = settings->BonusLootSetup().LuckyResources();
    bonus.AnimatedRoot = true;
    // Clears the first cards and plays the intro again, which also reopens the touch blocker that
    // has been locked since the button's answer.
    Init(bonus);
}

// ---- the openers' way in ----

void LootScreenOpener::Show(const caves::LootScreenParameters& parameters, std::function<void()> closed) {
    // Both the close callback and the catch below need this function. Moving it into the callback
    // alone would leave the catch nothing to call, so the two share it; an empty function is
    // skipped in both places.
    auto done = std::make_shared<std::function<void()>>(std::move(closed));
    try {
        LootScreen::Show(parameters, [done](ui::NoValue) {
            if (*done) (*done)();
        });
    } catch (const std::exception& e) {
        // A screen that cannot be asked for must not hold up whoever waits for it to close.
        Debug::LogError(std::string("LootScreen: ") + e.what() + "; the loot is not shown.");
        if (*done) (*done)();
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::LootScreen, "LootScreen");
