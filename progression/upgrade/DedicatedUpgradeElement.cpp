/*
 * Drives one row of a dedicated upgrade: its name, icon, level, description, price button and
 * tutorial highlight. Initialize binds the row to a descriptor from the settings and a level
 * record from the save, and the rest reads those two. A paid purchase leads through the
 * interstitial to a raised level index, after which texts, highlight and buttons are refreshed.
 * The stored index starts at 0 while the descriptor counts levels from 1, so index + 1 is the
 * current level and index + 2 the next.
 */
#include "progression/upgrade/DedicatedUpgradeElement.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/Mission.h"
#include "missions/MissionsManager.h"
#include "missions/conditions/UpgradeMissionConditions.h"
#include "missions/tutorial/ClickTutorial.h"
#include "missions/tutorial/TutorialController.h"
#include "progression/ProgressionRules.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/ads/AdsService.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "settings/UpgradeSettings.h"
#include "storage/save/LevelContainers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::progression {

namespace {

void HideAllHints() {
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
}

// The result is a reference, either to the caller's culture or to the invariant one when none is
// given.
const CultureInfo& Culture(services::CultureRef culture) {
    return culture ? *culture : CultureInfo::Invariant();
}

std::string LocalizedMax() {
    try {
        return services::LocalizationService::Instance().GetLocalizedString(kMaxKey);
    } catch (const std::exception&) {
        // Without the localization service the key itself shows.
        return kMaxKey;
    }
}

}  // namespace

void DedicatedUpgradeElement::Awake() {
    FactoryProduct::Awake();
    // A second Awake would connect the handlers twice, and one purchase would then add two levels.
    if (_buttonsSubscribed) return;
    _buttonsSubscribed = true;
    if (ui::ResourceButtonModule* price = _resourceButtonModule.Get()) {
        _buttonConnections.push_back(price->SuccessPurchase.Connect([this] { OnSuccessPurchase(); }));
        _buttonConnections.push_back(price->NotEnough.Connect(
            [this](settings::ResourceType type, int missing) { OnNotEnough(type, missing); }));
    }
}

void DedicatedUpgradeElement::OnDisable() {
    // Takes the highlight off and drops the stored completion action, so neither outlasts the
    // row's time on screen. CheckTutorial sets them again.
    SetTutorialActive(false, false, {});
    FactoryProduct::OnDisable();
}

void DedicatedUpgradeElement::OnDestroy() {
    _buttonConnections.clear();
    FactoryProduct::OnDestroy();
}

settings::UpgradeType DedicatedUpgradeElement::Type() const {
    return _upgradeDescriptor ? _upgradeDescriptor->UpgradeType() : settings::UpgradeType::None;
}

std::int32_t DedicatedUpgradeElement::LevelIndex() const {
    // Without a record the row counts as index 0, which is shown as level 1.
    return _upgradeLevelContainer ? _upgradeLevelContainer->LevelIndex() : 0;
}

void DedicatedUpgradeElement::Initialize(const std::string& id, settings::UpgradeType type) {
    _id = id;
    settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // Both pointers are borrowed, from the settings here and from the save below, and each
    // Initialize looks them up afresh.
    _upgradeDescriptor = gameSettings ? &gameSettings->GetUpgradeDescriptor(type, id) : nullptr;
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    _upgradeLevelContainer = save ? &save->GetDedicatedUpgradeLevelContainer(id, type) : nullptr;
    // The row carries on after the error: UpdateButtons finds nothing to offer and shows the
    // disabled button.
    if (!_upgradeDescriptor || !_upgradeLevelContainer)
        Debug::LogError("DedicatedUpgradeElement: no designer settings or save for the upgrade of '" + id +
                        "'; the row shows no price.");
    if (_nameText && _upgradeDescriptor) _nameText->SetKey(_upgradeDescriptor->NameKey());
    if (gameSettings && _icon)
        if (const settings::UpgradeContentDescriptor* content =
                gameSettings->GetUpgradeContentDescriptor(type);
            content && !content->Icon().empty())
            _icon->SetSprite(Sprite::Named(content->Icon()));
    UpdateButtons();
    // The formatters have to be in place before UpdateView, which forces the texts to be built
    // through them.
    InstallFormatters();
    UpdateView();
    CheckTutorial();
}

void DedicatedUpgradeElement::InstallFormatters() {
    // The formatters are kept by the text modules and can run later, so they hold a Ref and test
    // it on each call. They read the level at that time, which is why a refresh is enough after an
    // upgrade.
    Ref<DedicatedUpgradeElement> self(this);
    if (services::LocalizedTextModule* level = _levelText.Get())
        level->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            const int shown = (self ? self->LevelIndex() : 0) + 1;
            return FormatOrRaw(Culture(culture), text, "Dedicated upgrade level",
                               {Format(CultureInfo::Invariant(), "{0}", shown)});
        });
    if (services::LocalizedTextModule* description = _description.Get())
        description->SetFormatter([self](services::CultureRef culture, const std::string& text) {
            const settings::IUpgradeDescriptor* descriptor = self ? self->_upgradeDescriptor : nullptr;
            if (!descriptor) return text;
            const int index = self->LevelIndex();
            // With a MaxLevel of 5, index 4 is level 5 and shows the maximum text. Index 3 still
            // compares the values of levels 4 and 5. Stopping here also keeps GetValue from being
            // asked for a level past the last.
            if (index + 1 >= descriptor->MaxLevel()) return MaxText(LocalizedMax());
            return UpgradeDescription(Culture(culture), text, descriptor->GetValue(index + 1),
                                      descriptor->GetValue(index + 2));
        });
}

void DedicatedUpgradeElement::UpdateButtons() {
    GameObject* price = _resourceButtonModule ? _resourceButtonModule->gameObject() : nullptr;
    const int index = LevelIndex();
    // The next level must exist: with a MaxLevel of 5, index 3 gives 5 >= 5 and offers level 5,
    // while index 4 gives 5 >= 6 and offers nothing.
    const bool offered =
        _upgradeDescriptor && _upgradeLevelContainer && _upgradeDescriptor->MaxLevel() >= index + 2;
    if (offered) {
        const settings::ResourceSet next = _upgradeDescriptor->GetPrice(index + 2);
        _resourceButtonModule->Initialize(next.Type(), next.Count(), Placement);
    }
    // Exactly one of the two buttons is meant to show, so both are set from the same flag.
    if (price) price->SetActive(offered);
    if (GameObject* disabled = _disabledButton.Get()) disabled->SetActive(!offered);
}

void DedicatedUpgradeElement::UpdateView() {
    for (const Ref<services::LocalizedTextModule>& text : {_levelText, _description})
        if (text) text->UpdateView(true);
    // A new level can fulfil the mission's condition, so the highlight is judged again with every
    // refresh.
    CheckTutorial();
}

void DedicatedUpgradeElement::CheckTutorial() {
    missions::MissionsManager* missions = missions::MissionsManager::Instance();
    missions::Mission* mission = missions ? missions->CurrentMission() : nullptr;
    auto* condition =
        mission ? dynamic_cast<missions::DedicatedUpgradeMissionCondition*>(mission->Condition()) : nullptr;
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    // The highlight belongs to the one row whose type and id both match the current mission, and
    // only until the condition is performed. Any other case clears it.
    if (!condition || !save || condition->WasPerformed() || condition->UpgradeType() != Type() ||
        condition->Id() != _id) {
        SetTutorialActive(false, false, {});
        return;
    }
    // The completion action may run much later. A weak pointer keeps it from holding the save
    // alive, and it does nothing once that save is gone.
    std::weak_ptr<storage::SaveTradePortMembers> members = save;
    // Worker upgrades are asked about first because they have a shown flag of their own. They
    // would otherwise fall into the general case below, as they have already passed the cast to
    // the general condition.
    if (dynamic_cast<missions::DedicatedWorkerUpgradeMissionCondition*>(condition)) {
        SetTutorialActive(true, !save->IsWorkerUpgradeTutorialShowed(), [members] {
            if (auto held = members.lock()) held->CompleteWorkerUpgradeTutorial();
        });
        return;
    }
    SetTutorialActive(true, !save->IsDedicatedUpgradeTutorialShowed(), [members] {
        if (auto held = members.lock()) held->CompleteDedicatedUpgradeTutorial();
    });
}

void DedicatedUpgradeElement::SetTutorialActive(bool active, bool showFinger,
                                                std::function<void()> onTutorialComplete) {
    _isTutorialActive = active;
    if (Graphic* outline = _outlineImage.Get())
        outline->SetColor(active ? _tutorialOutlineColor : _defaultOutlineColor);
    if (Graphic* background = _backgroundImage.Get())
        background->SetColor(active ? _tutorialbackgroundColor : _defaultbackgroundColor);
    // Cleared on every call, so an action from an earlier state cannot fire for a later purchase.
    _tutorialCompleteAction = {};
    if (!active || !showFinger) return;
    // The highlight alone needs no action. It is stored only when the finger is due, and before
    // the controller lookup, so it is kept even where no controller can show the hand.
    _tutorialCompleteAction = std::move(onTutorialComplete);
    missions::TutorialController* tutorial = missions::TutorialController::Current();
    if (!tutorial) return;
    // Hides hints already on screen before the hand is bound to this row's price button.
    tutorial->HideAll();
    missions::ClickTutorial* hand = tutorial->GetClickTutorial();
    if (hand && _resourceButtonModule)
        missions::ClickTutorialExtensions::ShowBindedToUiObject(*hand, &_resourceButtonModule->GetTransform(),
                                                                Vector3(0, kHandOffsetY, 0), 0.0f);
}

void DedicatedUpgradeElement::OnSuccessPurchase() {
    HideAllHints();
    Ref<DedicatedUpgradeElement> self(this);
    auto granted = [self] {
        if (!self) return;
        if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
            feedbacks->PlaySpendResource(settings::ResourceType::Money);
        self->AddLevelAndUpdateButtons();
    };
    // The impression result is ignored: the level is granted whatever the callback reports.
    if (const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance())
        ads->ShowInterstitial(kInterstitialPlacement,
                              [granted](const services::IAdsImpressionResult&) { granted(); });
    else
        // The price is already paid: without an ads service the level comes at once.
        granted();
    if (self && _isTutorialActive && _tutorialCompleteAction) _tutorialCompleteAction();
}

void DedicatedUpgradeElement::AddLevel() {
    if (!_upgradeLevelContainer) return;
    // The index is not compared with MaxLevel here. UpdateButtons keeps that bound by showing the
    // price only while a next level exists.
    _upgradeLevelContainer->SetLevelIndex(_upgradeLevelContainer->LevelIndex() + 1);
    UpdateView();
}

void DedicatedUpgradeElement::AddLevelAndUpdateButtons() {
    // The level goes up first because UpdateButtons prices from the new index: from index 0 to 1,
    // the next price is that of level 3.
    AddLevel();
    UpdateButtons();
}

void DedicatedUpgradeElement::OnNotEnough(settings::ResourceType type, int missing) {
    settings::NotEnough::Something(type, missing, Placement, {});
}

bool DedicatedUpgradeElement::ShowsPriceButton() const {
    // Reads the button's own active flag, so an inactive parent does not make this false.
    return _resourceButtonModule && _resourceButtonModule->gameObject()->ActiveSelf();
}

bool DedicatedUpgradeElement::ShowsDisabledButton() const {
    return _disabledButton && _disabledButton->ActiveSelf();
}

std::string DedicatedUpgradeElement::LevelText() const {
    return _levelText ? _levelText->GetText() : std::string();
}

std::string DedicatedUpgradeElement::NameText() const {
    return _nameText ? _nameText->GetText() : std::string();
}

std::string DedicatedUpgradeElement::DescriptionText() const {
    return _description ? _description->GetText() : std::string();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::DedicatedUpgradeElement, "DedicatedUpgradeElement");
