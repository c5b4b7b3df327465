/*
 * Builds the slots of the pass page and moves their buttons and number badges from locked to
 * reached. The page's Initialize takes the running pass and its record from the controller, clones
 * the slot template once per products set and gives each clone its level. The slot turns each
 * product into a cell, works out whether it can be taken and routes a press back to the
 * controller. Later changes go through SetAsReached and the unlock methods, which alter the
 * existing buttons. Products and buttons are matched by index, with index 1 the premium one.
 */
#include "events/GameEventScreenPassPage.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Layout.h"
#include "events/GameEventsController.h"
#include "settings/GameSettings.h"

namespace wf::events {

using settings::RewardType;

std::optional<settings::PremiumPassEntryCell> GameEventScreenPassSlot::GetEntryCell(
    const settings::GameEventPassProduct& product) {
    if (product.Rewards().empty()) return std::nullopt;
    const settings::GameEventProductReward& first = product.Rewards()[0];
    using Cell = settings::PremiumPassEntryCell;
    // Each kind fills its own position of Cell::Create and leaves the others empty, so the
    // argument order alone tells the kinds apart: an outfit's ID goes third, a bag's fourth, a
    // chest's fifth.
    switch (first.RewardType()) {
        case RewardType::Resource:
            return Cell::Create(settings::ResourceSet(first.Resource(), first.Amount()), {});
        case RewardType::Item:
            return Cell::Create({}, first.ID());
        case RewardType::Bag:
            return Cell::Create({}, {}, {}, first.ID(), {}, {});
        case RewardType::Outfit:
            return Cell::Create({}, {}, first.ID(), {}, {}, {});
        case RewardType::Chest:
            return Cell::Create({}, {}, {}, {}, first.ID(), {});
        case RewardType::BuildingSkin:
            return Cell::Create({}, {}, {}, {}, {}, first.ID());
        default:
            return std::nullopt;
    }
}

void GameEventScreenPassSlot::Initialize(const settings::GameEventPassProductsSet& passProductsSet,
                                         int passLevel, bool isReached, storage::GameEventPassData& passData,
                                         GameEventsController& gameEventsController) {
    _isReached = isReached;
    // Its rewards belong to reaching the next displayed level: the first slot shows 2.
    _number = passLevel + 1;
    if (_numberSlot) _numberSlot->SetCounter(_number);
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::PremiumPassEntryCell fallback;
    // Without game settings an empty cell serves as the default, so the loop below needs no
    // further check.
    const settings::PremiumPassEntryCell& defaultCell = settings ? settings->FarmPassDefaultCell() : fallback;
    GameEventsController* controller = &gameEventsController;
    for (int b = 0; b < static_cast<int>(_buttons.size()); ++b) {
        GameEventScreenPassSlotButton* button = _buttons[b].Get();
        const settings::GameEventPassProduct* product = passProductsSet.GetProduct(b);
        // A button with no product at its index is skipped and stays as the template has it.
        if (!button || !product) continue;
        // Stays empty when the controller has no colours for the product's scheme, and is passed
        // on that way.
        std::optional<PassScreenSlotButton::SlotButtonColorScheme> scheme;
        if (const settings::GameEventPassProductColorSchemeData* colors =
                gameEventsController.GetEventPassProductColorSchemeData(product->ColorScheme())) {
            PassScreenSlotButton::SlotButtonColorScheme paint;
            paint.sideColor0 = colors->SideColor();
            paint.topColor0 = paint.topColor1 = colors->TopColor();
            paint.glowColor = colors->GlowColor();
            scheme = paint;
        }
        // Reaching the level is enough for the free button; the premium one also needs the
        // purchase. In a reached slot without the premium pass, button 0 is available and button 1
        // is not.
        const bool available = b == 1 ? isReached && passData.IsPremiumPurchased() : isReached;
        const bool taken = passData.IsRewardTaken(passLevel, b);
        // The button keeps this pointer for its premium check, so the record must outlive the
        // button. It is linked before Initialize so that the check already reads the right record.
        button->LinkEventPassData(&passData);
        const std::optional<settings::PremiumPassEntryCell> cell = GetEntryCell(*product);
        if (!cell)
            Debug::LogError("Event pass: the reward of level " + std::to_string(_number) +
                            " has no kind a pass cell shows; its button shows the default cell.");
        // The press comes long after this call, so the callback owns a copy of the product instead
        // of a pointer into the products set. The controller is held by plain pointer and must
        // outlive the presses.
        const settings::GameEventPassProduct rewardProduct = *product;
        auto takeReward = [controller, rewardProduct](PassScreenSlotButton& pressed) {
            controller->TryGetActiveEventPassReward(rewardProduct, pressed.Index(), pressed.RewardIndex());
        };
        button->Initialize(cell ? *cell : defaultCell, passLevel, b, available, isReached, b == 1, taken,
                           takeReward, scheme, defaultCell);
    }
    // A slot that is already reached when the page is built shows its badge at once; the animated
    // change is left to SetAsReached.
    if (isReached)
        SetNumberSlotActiveImmediate();
    else if (_numberSlot)
        _numberSlot->SetInactive();
}

GameEventScreenPassSlotButton* GameEventScreenPassSlot::GetButton(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return nullptr;
    return _buttons[index].Get();
}

// Moves a slot to reached while the page is open. The early return makes a repeated call do
// nothing, so the badge animation is not started again. Every button learns that the level is
// reached, but the premium one is unlocked only if the pass is bought.
void GameEventScreenPassSlot::SetAsReached(const storage::GameEventPassData& passData) {
    if (_isReached) return;
    _isReached = true;
    for (const Ref<GameEventScreenPassSlotButton>& button : _buttons)
        if (button) button->SetIsReached(true);
    UnlockButton(0);
    if (passData.IsPremiumPurchased()) UnlockButton(1);
    SetNumberSlotActive();
}

void GameEventScreenPassSlot::UnlockButton(int index) {
    GameEventScreenPassSlotButton* button = GetButton(index);
    // Only a locked button becomes active; one in another state keeps it, so a late unlock cannot
    // overwrite that state. An index outside the list gives null and is ignored.
    if (button && button->State() == SlotButtonState::Locked) button->SetState(SlotButtonState::Active);
}

void GameEventScreenPassSlot::UnlockPremiumButtons(float delay, float duration) {
    // Goes by each button's own premium flag, not by its index as UnlockButton does.
    for (const Ref<GameEventScreenPassSlotButton>& button : _buttons)
        if (button && button->IsPremium()) button->Unlock(delay, duration);
}

void GameEventScreenPassSlot::UnlockPremiumButtonsImmediate() {
    for (const Ref<GameEventScreenPassSlotButton>& button : _buttons)
        if (button && button->IsPremium()) button->UnlockImmediate();
}

void GameEventScreenPassSlot::SyncBounceAnimations() {
    for (const Ref<GameEventScreenPassSlotButton>& button : _buttons)
        if (button) button->SyncBounceAnimation();
}

void GameEventScreenPassSlot::SetNumberSlotActive() {
    if (_numberSlot) PlayNumberSlotActive(*_numberSlot);
}

void GameEventScreenPassSlot::SetNumberSlotActiveImmediate() {
    if (_numberSlot) ShowNumberSlotActive(*_numberSlot);
}

void GameEventScreenPassSlot::KillTweens() {
    for (const Ref<GameEventScreenPassSlotButton>& button : _buttons)
        if (button) button->KillTweens();
    // The badge's tweens are found by the id of the badge's transform, so killing by this slot's
    // id would miss them.
    if (_numberSlot) Tweening::Kill(TweenId(&_numberSlot->GetTransform()));
}

void GameEventScreenPassPage::Initialize(GameEventsController& controller) {
    const settings::GameEventPassSettings* pass = controller.GetActiveEventPassSettings();
    storage::GameEventPassData* data = controller.GetActiveEventPassData();
    // Checked before the first clone is made, so a failed start leaves no half-built page behind.
    if (!pass || !data || !_slotTemplate) {
        Debug::LogError(
            "GameEventScreenPassPage: no running event pass or no slot template; the page stays empty.");
        return;
    }
    const int level = controller.GetActiveEventCurrentPassLevel();
    Transform* root = _slotsRoot ? &_slotsRoot->GetTransform() : &GetTransform();
    const auto& sets = pass->ProductsSets();
    for (int i = 0; i < static_cast<int>(sets.size()); ++i) {
        GameEventScreenPassSlot* slot = Instantiate(_slotTemplate.Get(), root);
        slot->GetGameObject().SetName("EventPassSlot_" + std::to_string(i + 2));
        slot->GetGameObject().SetActive(true);
        // Index i becomes pass level i + 1 and displayed number i + 2. With a current level of 3,
        // the slots at 0, 1 and 2 are reached and show 2, 3 and 4; the slot at 3 shows 5 and is
        // not.
        slot->Initialize(sets[i], i + 1, i < level, *data, controller);
        // Naming waits until the slot's Initialize has passed each button its premium flag,
        // because the name's ending depends on it.
        for (const Ref<GameEventScreenPassSlotButton>& button : slot->Buttons())
            if (button)
                button->GetGameObject().SetName("EventPassReward_" + std::to_string(i + 2) +
                                                (button->IsPremium() ? "_Premium" : "_Free"));
        // Slots are only appended, so the page expects one Initialize per instance.
        _passSlots.push_back(slot);
    }
    if (_slotsRoot) LayoutRebuilder::ForceRebuildLayoutImmediate(*_slotsRoot);
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventScreenPassSlotButton, "GameEventScreenPassSlotButton");
WF_COMPONENT(wf::events::GameEventScreenPassSlot, "GameEventScreenPassSlot");
WF_COMPONENT(wf::events::GameEventScreenPassPage, "GameEventScreenPassPage");
