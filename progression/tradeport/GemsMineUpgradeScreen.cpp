/*
 * Shows one mine's upgrades and running timer, sells upgrade levels and paid time skips, and
 * presents the yield when a skip finishes a cycle. Choosing a resource rebuilds the page: three
 * rows get their level lists, the skip preset and price inputs are worked out again, and a delayed
 * callback restarts a once-a-second routine that drives timer and buttons. Rows write new levels
 * to the save and then raise an event, on which the screen prices its skips again. A skip moves
 * the saved record first, then animates the display towards it with the routine stopped. Once
 * _closing is set, the guarded callbacks do nothing.
 */
#include "progression/tradeport/GemsMineUpgradeScreen.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/lark/StringExtensions.h"
#include "economy/production/ResourceMines.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "missions/IslandMissionsSet.h"
#include "progression/ProgressionRules.h"
#include "progression/tradeport/GemsMineLootScreen.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "store/screen/StoreScreen.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/timers/OfferTimeFormatter.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::progression {

namespace {

using settings::ResourceType;
using settings::UpgradeMineType;

// Times are in seconds. kOpenTime and kCloseTime each serve both a fade and the delay of the
// callback that follows it, so input opens, or the screen goes away, as the fade ends.
constexpr float kShadeAlpha = 0.8f;
constexpr float kOpenTime = 0.2f;
constexpr float kCloseTime = 0.3f;

// Without a culture the text is formatted with the invariant one, so callers never have to test
// for null.
const CultureInfo& Culture(services::CultureRef culture) {
    return culture ? *culture : CultureInfo::Invariant();
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The data version stored in the save picks the settings, with 0 standing in when there is no core
// save group. Returns null while the game settings are not loaded, or when they yield nothing for
// the type, so callers must test the result.
const settings::SpecialMineSettings* MineSettings(ResourceType type) {
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    return settings ? settings->GetSpecialMineSettings(type, core ? core->SpecialMineDataVersion() : 0)
                    : nullptr;
}

// Zero-based level index from the save. Missing save data also gives 0, so a caller can't tell "no
// record" from "first level" here; HasLevelContainer and the purchase handler look the container
// up themselves for that reason.
int LevelOf(UpgradeMineType kind, ResourceType type) {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    storage::ResourceLevelContainer* levels =
        farm ? farm->GetSpecialMineUpgradeLevelContainer(kind) : nullptr;
    return levels ? levels->GetLevelIndex(type) : 0;
}

bool CanSkip() {
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    return settings && settings->CanSkipGemsMineTime();
}

// Pops a button in: alpha 0 to 1 and a 1.1 / 0.85 / 1 bounce; unscaled, the button as id.
void DoShow(ui::NimboButton* button, float duration, std::function<void()> onComplete = {}) {
    if (!button) return;
    Transform& transform = button->GetTransform();
    // A pop-out still running is finished first: finishing it later would hide the button again.
    Tweening::Kill(button, true);
    transform.SetLocalScale(Vector3::zero);
    button->gameObject()->SetActive(true);
    ui::TweenPresetExtensions::DOFade(*button, 1.0f, 0.1f)
        .SetEase(Ease::InQuad)
        .SetUpdate(true)
        .SetId(TweenId(button));
    button->SetAlpha(0);
    Sequence sequence = Tweening::CreateSequence();
    // Three legs of half the duration each, so the pop lasts one and a half times the value passed
    // in: 0.4 gives 3 x 0.2 = 0.6 seconds. DoHide has two such legs and lasts exactly its
    // duration.
    sequence.Append(DOScale(transform, 1.1f, duration / 2))
        .Append(DOScale(transform, 0.85f, duration / 2))
        .Append(DOScale(transform, 1.0f, duration / 2))
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .SetId(TweenId(button));
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

// Pops a button out: not interactable meanwhile, alpha to 0, a 1.05 / 0 shrink, then hidden.
void DoHide(ui::NimboButton* button, float duration, std::function<void()> onComplete = {}) {
    if (!button) return;
    Transform& transform = button->GetTransform();
    button->SetInteractable(false);
    transform.SetLocalScale(Vector3::one);
    Tweening::Kill(button, true);
    ui::TweenPresetExtensions::DOFade(*button, 0.0f, 0.1f)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .SetId(TweenId(button));
    // The callback runs after this function has returned, when the button may be gone, so it works
    // through a Ref that it tests rather than through the raw pointer.
    Ref<ui::NimboButton> kept(button);
    Sequence sequence = Tweening::CreateSequence();
    sequence.Append(DOScale(transform, 1.05f, duration / 2))
        .Append(DOScale(transform, 0.0f, duration / 2))
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .SetId(TweenId(button))
        .OnComplete([kept, onComplete = std::move(onComplete)] {
            if (kept) {
                // Input is given back just before the object is hidden because DoShow does not
                // touch it; left off here, the next pop-in would bring up a button that ignores
                // clicks.
                kept->SetInteractable(true);
                kept->gameObject()->SetActive(false);
            }
            if (onComplete) onComplete();
        });
}

// Unanimated counterpart of DoShow and DoHide. It ends on the same scale and active state as they
// do, so animated and immediate changes can follow each other on one button.
void ShowAtOnce(ui::NimboButton* button, bool shown) {
    if (!button) return;
    button->GetTransform().SetLocalScale(shown ? Vector3::one : Vector3::zero);
    button->gameObject()->SetActive(shown);
}

// The pop helpers work on the button component that sits beside the price module. The result is
// null for a missing module or component, which DoShow, DoHide and ShowAtOnce accept.
ui::NimboButton* ButtonOf(ui::ResourceButtonModule* module) {
    return module ? module->GetComponent<ui::NimboButton>() : nullptr;
}

}  // namespace

// ---- upgrade row ----

void GemsMineUpgradeView::Awake() {
    // Connected once per row object and not in Initialize, which runs again for every mine shown;
    // connecting there would charge one purchase to several handler calls.
    if (ui::ResourceButtonModule* price = _priceButtonModule.Get()) {
        _connections.push_back(price->SuccessPurchase.Connect([this] { PriceButton_SuccessPurchase(); }));
        _connections.push_back(price->NotEnough.Connect(
            [this](settings::ResourceType type, int count) { PriceButton_NotEnough(type, count); }));
    }
}

// Rebinds the row to another mine and can be called repeatedly. All fields are assigned before
// UpdateView, which reads them and refuses to work while _initialized is false.
void GemsMineUpgradeView::Initialize(std::vector<settings::SpecialMineUpgradeSettings> upgradeSettings,
                                     settings::ResourceType resourceType, UpgradeMineType upgradeMineType,
                                     const std::string& placement) {
    _upgradeSettings = std::move(upgradeSettings);
    _resourceType = resourceType;
    _upgradeType = upgradeMineType;
    _placement = placement;
    _initialized = true;
    Ref<GemsMineUpgradeView> self(this);
    // The formatters stay with the text objects and read the row's fields whenever they run, so a
    // later level change needs a text refresh but no new formatter. If the row is gone, the
    // unformatted text is returned.
    if (_levelText)
        _levelText->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            return self ? self->OnLevelTextUpdate(culture, text) : text;
        });
    if (_description)
        _description->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            return self ? self->OnDescriptionTextUpdate(culture, text) : text;
        });
    // The previous mine may have been at its top level, which hides the price button and shows the
    // disabled one. UpdateView switches in that direction only, so the starting state has to be
    // restored here before it runs.
    if (_priceButtonModule) _priceButtonModule->gameObject()->SetActive(true);
    if (_disabledButton) _disabledButton->gameObject()->SetActive(false);
    UpdateView();
    SetupIcon();
}

bool GemsMineUpgradeView::HasLevelContainer() const {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    return farm && farm->GetSpecialMineUpgradeLevelContainer(_upgradeType) != nullptr;
}

// Reads the level from the save and derives all the row shows from it. It runs after Initialize
// and again after each purchase, so nothing about the level has to be carried over by hand.
void GemsMineUpgradeView::UpdateView() {
    ui::ResourceButtonModule* price = _priceButtonModule.Get();
    if (!_initialized || _resourceType == ResourceType::None || _upgradeType == UpgradeMineType::None) {
        if (price) price->SetEnabled(false);
        return;
    }
    _idx = LevelOf(_upgradeType, _resourceType);
    if (_levelText) _levelText->UpdateView(true);
    const int levels = static_cast<int>(_upgradeSettings.size());
    // A next level must exist for anything to be sold. With 5 levels, index 3 offers entry 4 at
    // that entry's price, since each entry holds the cost of reaching it; index 4 fails 5 < 5 and
    // the row goes to its maxed look. A negative index takes that branch too, so the vector is
    // never read out of range.
    if (_idx >= 0 && _idx + 1 < levels) {
        _currentValue = _upgradeSettings[static_cast<std::size_t>(_idx)].Value();
        const settings::SpecialMineUpgradeSettings& next =
            _upgradeSettings[static_cast<std::size_t>(_idx + 1)];
        _nextValue = next.Value();
        _price = next.Price();
        if (price) {
            price->Initialize(_price.Type(), _price.Count(), _placement);
            price->SetEnabled(true);
        }
    } else {
        if (price) {
            price->SetEnabled(false);
            price->gameObject()->SetActive(false);
        }
        if (_disabledButton) _disabledButton->gameObject()->SetActive(true);
    }
    // Refreshed last, because the description formatter uses _idx, _currentValue and _nextValue,
    // which are set above.
    if (_description) _description->UpdateView(true);
}

// Icons are grouped by mine and then by upgrade type. For the other mines turning off the group
// root is enough, so their inner icons are left as they are.
void GemsMineUpgradeView::SetupIcon() {
    for (const MineTypeData& data : _mineTypesData) {
        const bool mine = data.ResourceType() == _resourceType;
        data.SetMineUpgradeIconsRootActive(mine);
        if (!mine) continue;
        for (const UpgradeTypeData& icon : data.upgradesData)
            icon.SetIconRootActive(icon.UpgradeMineType() == _upgradeType);
    }
}

// Lets the price button look at its state again without re-reading the level; the screen calls it
// on the other rows after one row has made a purchase.
void GemsMineUpgradeView::UpdateButtonState() {
    if (_priceButtonModule) _priceButtonModule->UpdateView();
}

std::string GemsMineUpgradeView::OnLevelTextUpdate(services::CultureRef culture,
                                                   const std::string& localizedText) const {
    // Players see levels counted from 1: index 0 reads as level 1 and index 3 as level 4. Without
    // a level container the text shows 1.
    const int level = HasLevelContainer() ? _idx + 1 : 1;
    return FormatOrRaw(Culture(culture), localizedText, "Gem mine level",
                       {Format(CultureInfo::Invariant(), "{0}", level)});
}

std::string GemsMineUpgradeView::OnDescriptionTextUpdate(services::CultureRef culture,
                                                         const std::string& localizedText) const {
    const bool hasNext = !_upgradeSettings.empty() && _idx + 1 < static_cast<int>(_upgradeSettings.size());
    return GemsMineRowDescription(Culture(culture), localizedText, _upgradeType, hasNext, _currentValue,
                                  _nextValue);
}

// Runs once the price has been paid. The level is raised in the save first, then logged and
// tracked, then the row is redrawn, and listeners are told last so that they read the new level.
void GemsMineUpgradeView::PriceButton_SuccessPurchase() {
    // Switched off at once; UpdateView below enables it again if there is a further level to buy.
    if (_priceButtonModule) _priceButtonModule->SetEnabled(false);
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    storage::ResourceLevelContainer* levels =
        farm ? farm->GetSpecialMineUpgradeLevelContainer(_upgradeType) : nullptr;
    // Stays -1 in the analytics when no container was found; otherwise it is the level just
    // reached, counted from 1, so going from index 2 to 3 reports 4.
    int level = -1;
    if (levels) {
        levels->IncreaseLevelIndex(_resourceType);
        level = levels->GetLevelIndex(_resourceType) + 1;
        if (_iconBack) ui::TweenPresetExtensions::DOBounce(*_iconBack, 0.85f, 1.2f, 0.2f, 0.5f);
        if (_blaidEffectImage) _blaidEffectImage->DoPlay(0.4f);
    } else {
        Debug::LogError(Format(CultureInfo::Invariant(), "Unknown upgrade type {0} for {1} mine.",
                               ser::NameOrNumber(_upgradeType), ser::NameOrNumber(_resourceType)));
    }
    settings::GameEventLog::Log(settings::GameEventType::UpgradeCrystalMine, ser::NameOrNumber(_resourceType),
                                ser::NameOrNumber(_upgradeType));
    // Must come before UpdateView: _price still holds what was just paid, while UpdateView
    // replaces it with the price of the next level.
    services::AnalyticsHelper::TrackSpecialMineUpgrade(_resourceType, _upgradeType, level, _price);
    UpdateView();
    Purchased.Invoke(*this);
}

// The answer can arrive after the row is gone, hence the tested Ref. A request to close travels on
// through CloseScreen, since the row has no hold on the screen itself.
void GemsMineUpgradeView::PriceButton_NotEnough(settings::ResourceType type, int count) {
    Ref<GemsMineUpgradeView> self(this);
    settings::NotEnough::Something(type, count, kGemsMineNotEnoughSource, [self](bool needToClose) {
        if (self) self->OnScrollsHintInvoked(needToClose);
    });
}

void GemsMineUpgradeView::OnScrollsHintInvoked(bool needToClose) {
    if (needToClose) CloseScreen.Invoke();
}

// ---- tab ----

void GemsMineUpgradeTab::Awake() {
    if (_button) _click = _button->onClick.Connect([this] { ButtonWasPressed(); });
    // Remembered before any ActiveState call moves the tab, because it is the parent an inactive
    // tab goes back to.
    _startParent.Reset(GetTransform().Parent());
    if (_canvasBadge) {
        _canvasBadge->SetAlpha(0);
        _canvasBadge->GetTransform().SetLocalScale(Vector3::zero);
    }
}

void GemsMineUpgradeTab::OnEnable() {
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    if (const std::string* icon = settings && _icon ? settings->GetResourceIcon(_type) : nullptr)
        _icon->SetSprite(Sprite::Named(*icon));
}

// The event goes out first, so the screen has already switched pages and, in library mode, set
// every tab's state when the tab marks itself active. That last call then repeats a state the tab
// already has.
void GemsMineUpgradeTab::ButtonWasPressed() {
    TabWasPressed.Invoke(_type);
    ActiveState(true);
}

// An active tab takes the highlight colours, sits at height 0 and moves under _parentActive; an
// inactive one returns to _startHeight and its first parent. If either parent is missing, the tab
// changes colour and height but stays where it is in the hierarchy.
void GemsMineUpgradeTab::ActiveState(bool active) {
    _active = active;
    if (_back) _back->SetColor(active ? _activeBackColor : _backColor);
    if (_lightBack) _lightBack->SetColor(active ? _activeLightBackColor : _lightBackColor);
    Transform& transform = GetTransform();
    Vector3 position = transform.LocalPosition();
    position.y = active ? 0.0f : _startHeight;
    transform.SetLocalPosition(position);
    if (_startParent && _parentActive)
        transform.SetParent(active ? _parentActive.Get() : _startParent.Get(), true);
}

// ---- marker ----

void GemsMineUpgradeViewPoint::SetIsActive(bool value) {
    _isActive = value;
    SetShown(_activePoint, value);
    SetShown(_inactivePoint, !value);
}

// ---- screen: shell ----

void GemsMineUpgradeScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _connections.push_back(_closeButton->onClick.Connect([this] { Close(); }));
    if (_touchBlocker)
        _connections.push_back(_touchBlocker->onClick.Connect([this] { OnTouchBlockerClicked(); }));
    for (const Ref<GemsMineUpgradeTab>& tab : _tabButtons)
        if (tab)
            _connections.push_back(
                tab->TabWasPressed.Connect([this](settings::ResourceType type) { TabButton(type); }));
    if (_chestOfferButton)
        _connections.push_back(_chestOfferButton->onClick.Connect([this] { OnChestOfferButtonClicked(); }));
}

// Sets the screen up in an order that matters: mine records first, then mode and placement, then
// the page, then the connections, and the opening animation at the end.
void GemsMineUpgradeScreen::OnLoaded(Input input) {
    UIScreen::OnLoaded(input);
    _parameters = input;
    if (missions::IslandMissionsSet* island = missions::IslandMissionsSet::Instance()) {
        auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
        // Filled before the first TabButton call, which already reads the timer through these
        // maps. Record and mine are stored as a pair, so with two mines of one resource the later
        // one wins in both. The records are plain pointers to data held elsewhere; the screen does
        // not own them.
        for (const Ref<economy::SpecialResourceMine>& mine : island->SpecialMines()) {
            if (!mine || !farm) continue;
            // The record the mine itself runs on: under its storage's id when it has one.
            storage::ResourceMineContainer* record = mine->Mine() ? mine->Mine()->Container() : nullptr;
            if (!record) record = &farm->GetResourceMineContainer(mine->Id());
            _resourceMineContainers[mine->GetResourceType()] = record;
            _mines[mine->GetResourceType()] = mine;
        }
    }
    // No resource means library mode: tabs are offered and Crystal comes up first. A given
    // resource means the screen stands for that single mine, without tabs or search button, and a
    // skip that finishes the cycle also hands out the yield.
    if (input.Resource == ResourceType::None) {
        TabButton(ResourceType::Crystal);
    } else {
        // Placement and mode have to be set before TabButton, which passes the placement to the
        // rows and consults the mode.
        _placement = kGemsMineScreenPlacement;
        _isInLibrary = false;
        ShowAtOnce(_searchButton.Get(), false);
        if (_tabButtonsRoot) _tabButtonsRoot->gameObject()->SetActive(false);
        TabButton(input.Resource);
    }
    // TabButton closes the screen when the mine has no settings. Going on would start the opening
    // animation on a screen that is on its way out.
    if (_closing) return;
    for (const Ref<GemsMineUpgradeView>& row : _views)
        if (row) _connections.push_back(row->CloseScreen.Connect([this] { Close(); }));
    // The skip buttons are wired only if skipping is allowed at load time; UpdateButtonsState asks
    // again on each pass and keeps them hidden when it is not.
    if (CanSkip()) {
        if (ui::ResourceButtonModule* skip = _skipButtonModule.Get()) {
            _connections.push_back(skip->SuccessPurchase.Connect([this] { OnSuccessPurchase(); }));
            _connections.push_back(skip->NotEnough.Connect(
                [this](settings::ResourceType type, int value) { OnNotEnough(type, value); }));
        }
        if (ui::ResourceButtonModule* skip = _skipTimeButtonModule.Get()) {
            _connections.push_back(skip->SuccessPurchase.Connect([this] { OnSuccesSkipTime(); }));
            _connections.push_back(skip->NotEnough.Connect(
                [this](settings::ResourceType type, int value) { OnNotEnough(type, value); }));
        }
    }
    if (_searchButton) {
        // Handlers already on the button are dropped, so a click runs just the one connected
        // below. That one reads the resource when clicked and therefore follows the tab in view.
        // The page is hidden only after the flow reports that it found something to focus on.
        _searchButton->onClick.Clear();
        Ref<GemsMineUpgradeScreen> self(this);
        _connections.push_back(_searchButton->onClick.Connect([self] {
            worldui::NotEnoughFlow* flow = worldui::CurrentNotEnoughFlow();
            if (!self || !flow) return;
            flow->FocusOn(settings::ResourcesHintType::Mine, self->_gemsMineUpgradeType, [self](bool found) {
                if (found && self) self->OnStartSearch();
            });
        }));
    }
    InitChestOffer();
    AnimateInPreparation();
    AnimateIn();
    AnimateElements();
}

// Asking for the type already set does not rebuild the page; TabButton still refreshes icon, skip
// preset and animation in that case.
void GemsMineUpgradeScreen::SetGemsMineUpgradeType(ResourceType type) {
    if (type == _gemsMineUpgradeType) return;
    _gemsMineUpgradeType = type;
    UpdatePage();
}

// Switches the screen to a resource. The page goes first because it fills the price inputs and may
// close the screen; the preset comes next, and the skip price, which needs both, after that.
void GemsMineUpgradeScreen::TabButton(ResourceType type) {
    SetGemsMineUpgradeType(type);
    if (_closing) return;
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    if (const std::string* icon = settings && _progressIcon ? settings->GetResourceIcon(type) : nullptr)
        _progressIcon->SetSprite(Sprite::Named(*icon));
    _timeSkipPreset = settings ? settings->GetMinesTimeSkipSettings().GetPresetFor(type) : nullptr;
    if (!_timeSkipPreset)
        Debug::LogError("The gem mine screen has no time skip settings for " + ser::NameOrNumber(type) +
                        ": its skips are not offered.");
    if (_skipTimeHeader && _timeSkipPreset) {
        // The length is captured by value, so the caption does not depend on the preset later.
        // Whole hours are worded as hours and the rest as minutes: 120 becomes the text for 2
        // hours, while 90 stays 90 minutes.
        const int minutes = _timeSkipPreset->SkipMinutes();
        _skipTimeHeader->SetFormatter([minutes](services::CultureRef culture, const std::string& text) {
            const std::string amount =
                minutes % 60 != 0
                    ? FormatOrRaw(Culture(culture),
                                  screens::itemops::Localized(ui::OfferTimeFormatter::MinutesString),
                                  "Gem mine skip minutes", {Format(Culture(culture), "{0}", minutes)})
                    : ui::OfferTimeFormatter::GetHoursString(minutes / 60);
            return FormatOrRaw(Culture(culture), text, "Gem mine skip caption", {amount});
        });
        _skipTimeHeader->UpdateView(true);
    }
    UpdateTimeSkipPrice();
    if (_isInLibrary)
        for (const Ref<GemsMineUpgradeTab>& tab : _tabButtons)
            if (tab) tab->ActiveState(tab->Type() == _gemsMineUpgradeType);
    AnimateElements();
}

// Rebuilds everything that depends on the resource. Without settings for it there is nothing to
// sell, so the screen closes, and callers have to check _closing afterwards.
void GemsMineUpgradeScreen::UpdatePage() {
    for (const MineUpgradeContainer& container : _containers)
        container.SetModelActive(container.Type() == _gemsMineUpgradeType);
    const settings::SpecialMineSettings* settings = MineSettings(_gemsMineUpgradeType);
    if (!settings) {
        Debug::LogError("The gem mine screen has no upgrade settings for " +
                        ser::NameOrNumber(_gemsMineUpgradeType) + ": it closes.");
        Close();
        return;
    }
    UpdateTimeSkipValuesValues();
    // The purchase connections are made anew for every page; without this clear, a purchase after
    // three tab changes would be handled several times.
    _rowConnections.clear();
    // The position in _views decides what a row sells: 0 production, 1 speed, 2 capacity.
    // Reordering the views swaps their contents, and a row past the third gets no level list.
    for (std::size_t i = 0; i < _views.size(); ++i) {
        GemsMineUpgradeView* row = _views[i].Get();
        if (!row) continue;
        if (i == 0)
            row->Initialize(settings->ProductionLevels(), _gemsMineUpgradeType, UpgradeMineType::Production,
                            _placement);
        else if (i == 1)
            row->Initialize(settings->SpeedLevels(), _gemsMineUpgradeType, UpgradeMineType::Speed,
                            _placement);
        else if (i == 2)
            row->Initialize(settings->CapacityLevels(), _gemsMineUpgradeType, UpgradeMineType::Capacity,
                            _placement);
        _rowConnections.push_back(
            row->Purchased.Connect([this](GemsMineUpgradeView& source) { OnSomethingPurchased(source); }));
    }
}

// An upgrade changes the levels that go into the skip price, so the inputs are recomputed before
// the price is. The row that sold it has already redrawn itself; the others only re-evaluate their
// buttons.
void GemsMineUpgradeScreen::OnSomethingPurchased(GemsMineUpgradeView& source) {
    UpdateTimeSkipValuesValues();
    UpdateTimeSkipPrice();
    for (const Ref<GemsMineUpgradeView>& row : _views)
        if (row && row.Get() != &source) row->UpdateButtonState();
}

// Picks the gem pack for the player's progress. Each window opens when its first mission has
// started and shuts when its second one has. The first open window with a bundle of its type wins;
// an open window without such a bundle falls through to the next. The result points into the
// settings, and null means no offer.
const settings::IAPStoreBundleSettings* GemsMineUpgradeScreen::GetGemsPackSettings() {
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!settings || !missions) return nullptr;
    const std::pair<const std::string*, const std::string*> windows[] = {
        {&settings->GemsStoreBundleAfterMissionStart(), &settings->GemsStoreBundleToMissionStart()},
        {&settings->GemsStoreBundleAfterMissionStart2(), &settings->GemsStoreBundleToMissionStart2()},
        {&settings->GemsStoreBundleAfterMissionStart3(), &settings->GemsStoreBundleToMissionStart3()}};
    const settings::IAPStoreBundleType types[] = {settings::IAPStoreBundleType::GemsPack,
                                                  settings::IAPStoreBundleType::GemsPack2,
                                                  settings::IAPStoreBundleType::GemsPack3};
    for (int i = 0; i < 3; ++i) {
        if (!missions->IsMissionStarted(*windows[i].first) || missions->IsMissionStarted(*windows[i].second))
            continue;
        for (const settings::IAPStoreBundleSettings& bundle : settings->IAPStoreSettings().Bundles())
            if (bundle.BundleType() == types[i]) return &bundle;
    }
    return nullptr;
}

// Clones the indicator template once per reward and then hides the template. It is called once per
// load; a second call would add another set of clones. Without an offer or a template, no
// indicators are made.
void GemsMineUpgradeScreen::InitChestOffer() {
    const settings::IAPStoreBundleSettings* bundle = GetGemsPackSettings();
    if (_chestOfferButton) _chestOfferButton->gameObject()->SetActive(bundle != nullptr);
    economy::ResourceIndicator* original = _resourceIndicatorTemplate.Get();
    if (!bundle || !original) return;
    for (const settings::StoreScreenRewardSettings& reward : bundle->Rewards()) {
        economy::ResourceIndicator* indicator =
            Instantiate(original, _resourceIndicatorsParent ? _resourceIndicatorsParent.Get()
                                                            : original->GetTransform().Parent());
        // A clone takes over the template's active state, so it is switched on explicitly.
        indicator->gameObject()->SetActive(true);
        indicator->Init(reward.ResourceType, reward.Amount);
        _chestIndicators.emplace_back(indicator);
    }
    original->gameObject()->SetActive(false);
}

void GemsMineUpgradeScreen::OnChestOfferButtonClicked() {
    // Looked up again rather than kept from load, so the store is pointed at the offer valid at
    // the moment of the click. With none left, the id for the None type is used.
    const settings::IAPStoreBundleSettings* bundle = GetGemsPackSettings();
    store::StoreScreenParameters parameters;
    parameters.Source = _placement;
    parameters.ActionInitiator = services::ActionInitiator::User;
    const std::string_view id = settings::IapProductIdByBundleType(
        bundle ? bundle->BundleType() : settings::IAPStoreBundleType::None);
    parameters.SnapTo = store::StoreSnapData{store::StoreSectionType::Special, std::string(id)};
    // A store that fails to open is logged and the mine screen simply stays up.
    try {
        store::StoreScreen::Show(parameters);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("GemsMineUpgradeScreen: the store cannot open: ") + e.what());
    }
}

// Puts the screen into its invisible, locked starting state. It has to run before AnimateIn, which
// raises the same values and unlocks input at the end.
void GemsMineUpgradeScreen::AnimateInPreparation() {
    EnableInteraction(false);
    if (_shade) _shade->SetAlpha(0);
    if (_caption) _caption->SetAlpha(0);
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
        _canvasGroup->GetTransform().SetLocalScale(Vector3::zero);
    }
}

void GemsMineUpgradeScreen::AnimateIn() {
    if (_shade)
        ui::TweenPresetExtensions::DOFade(*_shade, kShadeAlpha, kOpenTime).SetId(TweenId(_shade.Get()));
    if (_canvasGroup) ui::UIAnimationExtensions::ShowCanvasGroup(*_canvasGroup, 0, kOpenTime, true);
    Ref<GemsMineUpgradeScreen> self(this);
    Tweening::CreateSequence()
        .AppendInterval(kOpenTime)
        .AppendCallback([self] {
            // The screen can start closing during the opening time; unlocking it then would make a
            // fading screen clickable again.
            if (!self || self->_closing) return;
            self->EnableInteraction(true);
            if (self->_caption)
                ui::TweenPresetExtensions::DOFade(*self->_caption, 1.0f, kOpenTime)
                    .SetId(TweenId(self->_caption.Get()));
        })
        .SetUpdate(true)
        .SetId(TweenId(this));
}

void GemsMineUpgradeScreen::PrepareElements() {
    ForceUpdateLayouts();
    for (const Ref<CanvasGroup>& element : _animatedElements)
        if (element) element->SetAlpha(0);
}

// Runs on each tab change and once more at the end of loading. Timer figures are set first so the
// elements fade in with the right values, while the buttons stay hidden until the delayed callback
// starts the tick.
void GemsMineUpgradeScreen::AnimateElements() {
    SetComponentValues();
    PrepareElements();
    CanvasGroup* root = RootCanvasGroup();
    // The delayed tick start of an earlier call carries the root's id. Killing it keeps quick tab
    // changes from piling up several starts.
    if (root) Tweening::Kill(TweenId(root));
    float delay = 0.1f;
    for (std::size_t i = 0; i < _animatedElements.size(); ++i) {
        // Elements appear one after another: with four of them the delays are 0.1, 0.15, 0.2 and
        // 0.25 seconds. The tick begins at the last delay, as the last element starts to fade in.
        if (i > 0) delay += 0.05f;
        if (CanvasGroup* element = _animatedElements[i].Get())
            ui::UIAnimationExtensions::ShowCanvasGroup(*element, delay, 0.25f, true);
    }
    Ref<GemsMineUpgradeScreen> self(this);
    Tweening::CreateSequence()
        .AppendInterval(delay)
        .AppendCallback([self] {
            if (self && !self->_closing) self->InitiInitialState();
        })
        .SetUpdate(true)
        .SetId(root ? TweenId(root) : TweenId(this));
}

void GemsMineUpgradeScreen::EnableInteraction(bool enable) {
    if (_canvasGroup) _canvasGroup->SetInteractable(enable);
    if (_closeButton) _closeButton->SetEnabled(enable);
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void GemsMineUpgradeScreen::OnTouchBlockerClicked() {
    if (_touchBlocker) _touchBlocker->SetInteractable(false);
    Close();
}

void GemsMineUpgradeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (CanvasGroup* root = RootCanvasGroup()) Tweening::Kill(TweenId(root));
    // The canvas group's interactable flag doubles as the sign that the screen accepts input: it
    // is off from the preparation until the opening ends, and again once Close has begun. Without
    // a canvas group, false is passed.
    screens::itemops::CloseOrHold(args, _canvasGroup && _canvasGroup->Interactable(), [this] { Close(); });
}

// Starts the fade-out and leaves the real closing to a callback kCloseTime later. The _closing
// flag makes repeated calls harmless and is what the other callbacks check to stay quiet.
void GemsMineUpgradeScreen::Close(ui::NoValue result) {
    if (_closing) return;
    _closing = true;
    // A search that ends from now on must not fade the root back in or restart the tick.
    _focusFinished.Disconnect();
    EnableInteraction(false);
    if (_closeButton) _closeButton->onClick.Clear();
    StopTimerTick();
    if (_shade) ui::TweenPresetExtensions::DOFade(*_shade, 0.0f, kCloseTime).SetId(TweenId(_shade.Get()));
    if (_caption)
        ui::TweenPresetExtensions::DOFade(*_caption, 0.0f, kCloseTime).SetId(TweenId(_caption.Get()));
    // The skip's timer animation runs under the canvas group's id, so this stops it along with
    // whatever else uses that id.
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
    if (_searchButton) Tweening::Kill(TweenId(_searchButton.Get()));
    if (ui::NimboButton* skip = ButtonOf(_skipButtonModule.Get())) Tweening::Kill(TweenId(skip));
    if (ui::NimboButton* skip = ButtonOf(_skipTimeButtonModule.Get())) Tweening::Kill(TweenId(skip));
    ClosingStarted();
    Ref<GemsMineUpgradeScreen> self(this);
    Tweening::CreateSequence()
        .AppendInterval(kCloseTime)
        .AppendCallback([self, result] {
            // The base class version is named explicitly: the screen's own Close would return at
            // once because _closing is set, and the screen would never go away. The handle is
            // checked because the screen may have been dismissed in the meantime.
            if (self && self->ScreenHandle()) self->UIScreen::Close(result);
        })
        .SetUpdate(true)
        .SetId(TweenId(this));
}

// Covers destruction without a prior Close: signals are cut and the routine and tweens stopped
// before the base class takes the screen down.
void GemsMineUpgradeScreen::OnDestroy() {
    _connections.clear();
    _rowConnections.clear();
    _focusFinished.Disconnect();
    StopTimerTick();
    Tweening::Kill(TweenId(this));
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
    UIScreen::OnDestroy();
}

// ---- screen: the timer and its skips ----

void GemsMineUpgradeScreen::UpdateTimeSkipValuesValues() {
    const settings::SpecialMineSettings* settings = MineSettings(_gemsMineUpgradeType);
    if (!settings) {
        _priceInputs = {};
        return;
    }
    _priceInputs =
        GemsMineSkipPriceInputs(*settings, LevelOf(UpgradeMineType::Production, _gemsMineUpgradeType),
                                LevelOf(UpgradeMineType::Speed, _gemsMineUpgradeType),
                                LevelOf(UpgradeMineType::Capacity, _gemsMineUpgradeType));
}

int GemsMineUpgradeScreen::GetSkipTimePrice(int minutes) const {
    return GemsMineSkipPrice(_timeSkipPreset, _priceInputs, minutes);
}

void GemsMineUpgradeScreen::UpdateTimeSkipPrice() {
    if (_skipTimeButtonModule && _timeSkipPreset)
        _skipTimeButtonModule->Initialize(_timeSkipPreset->ResourceType(),
                                          GetSkipTimePrice(_timeSkipPreset->SkipMinutes()), _placement);
}

// Joins the single-character texts back into the string on display; missing symbols are skipped.
std::string GemsMineUpgradeScreen::TimerText() const {
    std::string text;
    for (const Ref<Text>& symbol : _timerSymbols)
        if (symbol) text += symbol->GetText();
    return text;
}

// Draws one timer state and returns the seconds left. Both the routine and the skip animation feed
// it, so it depends on its arguments and not on the saved record, and the full-skip price falls
// along with an animated timer.
float GemsMineUpgradeScreen::SetTimerValues(float timer, float interval) {
    const float left = GemsMineTimeLeft(timer, interval);
    // Whole minutes are priced and the fraction is cut off: 3599 seconds count as 59 minutes, 3600
    // as 60.
    if (_skipButtonModule && _timeSkipPreset)
        _skipButtonModule->Initialize(_timeSkipPreset->ResourceType(),
                                      GetSkipTimePrice(static_cast<int>(left / 60.0f)), _placement);
    const std::string text = GemsMineTimerText(left);
    // One text object per character. The loop stops at the shorter of the two, so surplus symbols
    // keep what they had and surplus characters are not shown.
    for (std::size_t i = 0; i < _timerSymbols.size() && i < text.size(); ++i)
        if (_timerSymbols[i]) _timerSymbols[i]->SetText(std::string(1, text[i]));
    // Used to choose the plural form of the hours label; 7199 seconds still count as 1 hour.
    const int hours = static_cast<int>(left / 3600.0f);
    if (_hoursText)
        _hoursText->SetText(FormatOrRaw(
            CultureInfo::Invariant(),
            screens::itemops::Localized(lark::GetCountedString(hours, ui::OfferTimeFormatter::HoursStringOne,
                                                               ui::OfferTimeFormatter::HoursStringMany,
                                                               ui::OfferTimeFormatter::HoursStringMore)),
            "Gem mine hours", {""}));
    if (_minutesText)
        _minutesText->SetText(FormatOrRaw(CultureInfo::Invariant(),
                                          screens::itemops::Localized(ui::OfferTimeFormatter::MinutesString),
                                          "Gem mine minutes", {""}));
    if (_timerFillImage) _timerFillImage->SetFillAmount(GemsMineTimerFill(left, interval));
    SetShown(_timer_title, left > 0);
    // Written as the negation of the test above, so one title or the other shows for any value,
    // even one that is not a number.
    SetShown(_timer_ready_title, !(left > 0));
    return left;
}

// False means there is no record for the current mine, and callers then leave the display alone. A
// mine that is missing, idle or locked still returns true, with both values at 0, so its page is
// refreshed too.
bool GemsMineUpgradeScreen::ReadMine(float& timer, float& interval) {
    auto record = _resourceMineContainers.find(_gemsMineUpgradeType);
    if (record == _resourceMineContainers.end() || !record->second) return false;
    auto mine = _mines.find(_gemsMineUpgradeType);
    economy::SpecialResourceMine* special = mine != _mines.end() ? mine->second.Get() : nullptr;
    if (special && special->IsWorking() && special->IsUnlocked()) {
        timer = record->second->Timer();
        interval = record->second->Interval();
    } else {
        timer = 0;
        interval = 0;
    }
    return true;
}

void GemsMineUpgradeScreen::SetComponentValues() {
    float timer = 0, interval = 0;
    if (ReadMine(timer, interval)) SetTimerValues(timer, interval);
}

// Stopping first keeps it to one routine however often it is called. The _closing test matters
// because animation and loot screen callbacks can land here after Close.
void GemsMineUpgradeScreen::StartTimerTick() {
    StopTimerTick();
    if (_closing) return;
    _timerRoutine = StartRoutine(C_UpdateTimer());
}

Routine GemsMineUpgradeScreen::C_UpdateTimer() {
    // The loop has no exit of its own; StopTimerTick ends it. The update stands before the wait,
    // so buttons don't have to wait a second for their first state.
    while (true) {
        float timer = 0, interval = 0;
        if (ReadMine(timer, interval)) UpdateButtonsState(true, SetTimerValues(timer, interval));
        co_await WaitForSeconds(1.0f);
    }
}

// Decides which buttons go with the remaining time. Search belongs to library mode and a finished
// timer, the skips to a running one. It is called every second, so the visibility marks have to
// keep an unchanged button from popping again.
void GemsMineUpgradeScreen::UpdateButtonsState(bool animated, float timeLeft) {
    ui::NimboButton* search = _searchButton.Get();
    if (!_isInLibrary) {
        ShowAtOnce(search, false);
        _isSearchVisible = false;
    } else if (search && !(timeLeft > 0) && !_isSearchVisible) {
        _isSearchVisible = true;
        Tweening::Kill(TweenId(search));
        if (animated)
            DoShow(search, 0.4f);
        else
            ShowAtOnce(search, true);
    } else if (search && timeLeft > 0 && _isSearchVisible) {
        _isSearchVisible = false;
        Tweening::Kill(TweenId(search));
        if (animated)
            DoHide(search, 0.1f);
        else
            ShowAtOnce(search, false);
    }
    if (!CanSkip() || !_timeSkipPreset) {
        // With animated false the button is hidden directly and the duration has no effect.
        HideSkipTimeButton(false, 0.01f);
        HideSkipIntervalButton(false, 0.01f);
        return;
    }
    if (timeLeft > 0) {
        ShowSkipTimeButton(animated, 0.4f);
        // The fixed-length skip has a further condition that compares its length with the time
        // left; the full skip is offered for as long as anything is left.
        if (GemsMineIntervalSkipOffered(timeLeft, _timeSkipPreset->SkipMinutes()))
            ShowSkipIntervalButton(animated, 0.4f);
        else
            HideSkipIntervalButton(animated, 0.01f);
    } else {
        HideSkipTimeButton(animated, 0.1f);
        HideSkipIntervalButton(animated, 0.1f);
    }
}

// A button moves only when its mark differs from what is asked, so each pop runs once.
void GemsMineUpgradeScreen::SetSkipButtonShown(bool& visible, ui::ResourceButtonModule* module, bool shown,
                                               bool animated, float duration) {
    if (visible == shown) return;
    // The mark changes even if the button is missing, and at the start of the pop rather than its
    // end, so the next tick does not start the same animation again.
    visible = shown;
    ui::NimboButton* button = ButtonOf(module);
    if (!animated)
        ShowAtOnce(button, shown);
    else if (shown)
        DoShow(button, duration);
    else
        DoHide(button, duration);
}

void GemsMineUpgradeScreen::ShowSkipTimeButton(bool animated, float duration) {
    SetSkipButtonShown(_isSkipTimeVisible, _skipButtonModule.Get(), true, animated, duration);
}

void GemsMineUpgradeScreen::HideSkipTimeButton(bool animated, float duration) {
    SetSkipButtonShown(_isSkipTimeVisible, _skipButtonModule.Get(), false, animated, duration);
}

void GemsMineUpgradeScreen::ShowSkipIntervalButton(bool animated, float duration) {
    SetSkipButtonShown(_isSkipIntervalVisible, _skipTimeButtonModule.Get(), true, animated, duration);
}

void GemsMineUpgradeScreen::HideSkipIntervalButton(bool animated, float duration) {
    SetSkipButtonShown(_isSkipIntervalVisible, _skipTimeButtonModule.Get(), false, animated, duration);
}

// Hides the three buttons and clears their marks together. If a mark stayed true, the next
// UpdateButtonsState would take its button for visible and not bring it back.
void GemsMineUpgradeScreen::ForceUpdateLayouts() {
    _isSearchVisible = false;
    _isSkipTimeVisible = false;
    _isSkipIntervalVisible = false;
    DoHide(_searchButton.Get(), 0.01f);
    DoHide(ButtonOf(_skipButtonModule.Get()), 0.01f);
    DoHide(ButtonOf(_skipTimeButtonModule.Get()), 0.01f);
}

// Full skip: the timer is moved to the end of the interval, and the display runs up to the same
// point.
void GemsMineUpgradeScreen::OnSuccessPurchase() {
    SkipTime(
        [](storage::ResourceMineContainer& record) {
            // Adding the smallest positive float is lost in rounding for ordinary intervals, so
            // 3600 stays 3600. It only shows for an interval of practically zero, where 0 becomes
            // a tiny positive number.
            return record.Interval() + std::numeric_limits<float>::denorm_min();
        },
        [](storage::ResourceMineContainer& record) {
            return record.Interval() + std::numeric_limits<float>::denorm_min();
        });
}

// Fixed-length skip: a timer at 600 with a 30 minute preset goes to 600 + 1800 = 2400. The target
// is read from the record after the change, so the animation ends where the record really stands.
void GemsMineUpgradeScreen::OnSuccesSkipTime() {
    const int minutes = _timeSkipPreset ? _timeSkipPreset->SkipMinutes() : 0;
    SkipTime([minutes](storage::ResourceMineContainer& record) { return record.Timer() + minutes * 60.0f; },
             [](storage::ResourceMineContainer& record) { return record.Timer(); });
}

void GemsMineUpgradeScreen::OnNotEnough(ResourceType type, int value) {
    // Passes no callback, unlike the upgrade rows, so a shortage on a skip does not close the
    // screen from here.
    settings::NotEnough::Something(type, value, kGemsMineSkipNotEnoughSource, {});
}

// Applies a bought skip to the saved record, then shows it. Despite its name, getNewSecondsLeft
// delivers a value on the scale of Timer(), which grows towards Interval(), and not a remaining
// time.
void GemsMineUpgradeScreen::SkipTime(
    const std::function<float(storage::ResourceMineContainer&)>& getNewSecondsLeft,
    const std::function<float(storage::ResourceMineContainer&)>& getTimerTargetValue) {
    auto found = _resourceMineContainers.find(_gemsMineUpgradeType);
    if (found == _resourceMineContainers.end() || !found->second) return;
    storage::ResourceMineContainer& record = *found->second;
    // Taken before the record moves, because the animation starts from the old position.
    const float start = record.Timer();
    record.UpdateLastIterationTime(getNewSecondsLeft(record));
    const float left = GemsMineTimeLeft(record.Timer(), record.Interval());
    auto mine = _mines.find(_gemsMineUpgradeType);
    economy::SpecialResourceMine* special = mine != _mines.end() ? mine->second.Get() : nullptr;
    int amount = 0;
    if (special) {
        // Production is brought up to date first so that the total includes what the skipped time
        // yielded.
        special->ForceUpdateProduction();
        amount = special->TotalResources();
    }
    UpdateButtonsState(true, left);
    // There is something to present only if at least one unit is there and the cycle is over; a
    // skip that leaves time on the clock just moves the timer.
    const bool loot = amount >= 1 && !(left > 0);
    // Outside library mode the yield is granted here, before the animation, so leaving the screen
    // halfway does not lose it. In library mode nothing is given out.
    if (loot && !_isInLibrary && special) special->GiveResource(amount, _placement);
    DoAnimateTimer(loot, amount, start, getTimerTargetValue(record), record.Interval(), 1.0f);
}

void GemsMineUpgradeScreen::DoAnimateTimer(bool isLootAvailable, int lootAmount, float startValue,
                                           float timerTargetValue, float timerMaxValue, float duration) {
    // The routine would otherwise draw the record's timer over the animated value every second.
    StopTimerTick();
    // Getter and setter share this number and are called long after the function has returned, so
    // it lives on the heap and is held by both.
    auto value = std::make_shared<float>(startValue);
    Ref<GemsMineUpgradeScreen> self(this);
    Tweening::To([value] { return *value; },
                 [value, self, timerMaxValue](float v) {
                     *value = v;
                     if (self) self->SetTimerValues(v, timerMaxValue);
                 },
                 timerTargetValue, duration)
        .SetUpdate(true)
        .SetId(_canvasGroup ? TweenId(_canvasGroup.Get()) : TweenId(this))
        .OnComplete([self, isLootAvailable, lootAmount] {
            if (self) self->TimerAnimationComplete(isLootAvailable, lootAmount);
        });
}

// Ends a skip. The branches lead back to StartTimerTick, since the display would otherwise stay
// frozen at the animated value; the loot branch does so when the loot screen closes or fails to
// open.
void GemsMineUpgradeScreen::TimerAnimationComplete(bool isLootAvailable, int lootAmount) {
    StopTimerTick();
    Ref<GemsMineUpgradeScreen> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetUpdate(true).SetId(_progressAnimationRoot ? TweenId(_progressAnimationRoot.Get())
                                                          : TweenId(this));
    if (!isLootAvailable) {
        sequence.AppendInterval(0.005f).AppendCallback([self] {
            if (self) self->StartTimerTick();
        });
        return;
    }
    if (_baidEffectImage) _baidEffectImage->DoPlay(0.4f);
    sequence.AppendInterval(0.1f);
    if (_progressAnimationRoot)
        sequence.Append(
            ui::TweenPresetExtensions::DOBounce(*_progressAnimationRoot, 0.85f, 1.2f, 0.2f, 0.5f));
    if (_isInLibrary) {
        sequence.AppendCallback([self] {
            if (self) self->StartTimerTick();
        });
        return;
    }
    // Captured now because the callback runs after the bounce and must name the mine that produced
    // the loot.
    const ResourceType type = _gemsMineUpgradeType;
    sequence.AppendInterval(0.15f).AppendCallback([self, type, lootAmount] {
        if (!self || self->_closing) return;
        GemsMineLootScreen::Parameters parameters;
        parameters.IsRewardsEnabled = true;
        parameters.IsPreviewEnabled = false;
        if (self->_progressIcon) {
            const Vector3 position = self->_progressIcon->GetTransform().Position();
            parameters.MineIconPosition = Vector2(position.x, position.y);
        }
        parameters.Resources[type] = lootAmount;
        try {
            GemsMineLootScreen::Show(parameters, [self](ui::NoValue) {
                if (self) self->StartTimerTick();
            });
        } catch (const std::exception& e) {
            Debug::LogError(std::string("GemsMineUpgradeScreen: the loot screen cannot open: ") + e.what());
            self->StartTimerTick();
        }
    });
}

void GemsMineUpgradeScreen::OnStartSearch() {
    worldui::NotEnoughFlow* flow = worldui::CurrentNotEnoughFlow();
    // Dropping the old connection first leaves at most one handler, however often a search is
    // started.
    _focusFinished.Disconnect();
    if (flow) _focusFinished = flow->OnFocusFinished.Connect([this] { OnFinishSearch(); });
    if (CanvasGroup* root = RootCanvasGroup()) {
        // The page is faded out and locked, not closed, so the same screen can return once the
        // focus has finished.
        root->SetInteractable(false);
        ui::TweenPresetExtensions::DOFade(*root, 0.0f, 0.1f).SetUpdate(true).SetId(TweenId(root));
    }
}

void GemsMineUpgradeScreen::OnFinishSearch() {
    if (CanvasGroup* root = RootCanvasGroup()) {
        root->SetInteractable(true);
        ui::TweenPresetExtensions::DOFade(*root, 1.0f, 0.1f).SetUpdate(true).SetId(TweenId(root));
    }
    Ref<GemsMineUpgradeScreen> self(this);
    Tweening::CreateSequence()
        .AppendInterval(0.1f)
        .AppendCallback([self] {
            if (self) self->InitiInitialState();
        })
        .SetUpdate(true)
        .SetId(_canvasGroup ? TweenId(_canvasGroup.Get()) : TweenId(this));
}

// Shared end point of the element animation and of a finished search; the first tick brings the
// buttons to their proper state.
void GemsMineUpgradeScreen::InitiInitialState() {
    StartTimerTick();
}

}  // namespace wf::progression

// These lines stand outside the namespace, hence the full type names; each pairs a component class
// with the name it is registered under.
WF_COMPONENT(wf::progression::GemsMineUpgradeView, "GemsMineUpgradeView");
WF_COMPONENT(wf::progression::GemsMineUpgradeTab, "GemsMineUpgradeTab");
WF_COMPONENT(wf::progression::GemsMineUpgradeViewPoint, "GemsMineUpgradeViewPoint");
WF_COMPONENT(wf::progression::GemsMineUpgradeScreen, "GemsMineUpgradeScreen");
