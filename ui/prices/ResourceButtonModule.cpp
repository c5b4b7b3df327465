/*
 * Ties a price in one resource to a button click: the binding routes the click to OnClick, which
 * checks the player's storage, pays and raises the outcome events. Initialize decides whether a
 * price is in force, and the later calls rely on that decision. Storage changes come back through
 * OnResourceUpdated to UpdateView, which compares the holdings with the price for display.
 */
#include "ui/prices/ResourceButtonModule.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/prices/PriceButtonBinding.h"
#include "ui/prices/PriceFormat.h"

namespace wf::ui {

namespace {

void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

}  // namespace

bool ResourceButtonModule::TryAssignButton() {
    return PriceButtonBinding::Assign(*this, _button, kTypeName);
}

void ResourceButtonModule::Awake() {
    if (!_button) TryAssignButton();
}

void ResourceButtonModule::OnEnable() {
    // A second try at finding the button, for one that was not there yet in Awake; without a
    // button nothing is bound and the click is not wired.
    if (!_button && !TryAssignButton()) return;
    _binding.Enable(
        *_button, [this] { OnClick(); }, _useNotEnoughPriceColor,
        [this](settings::ResourceType type) { OnResourceUpdated(type); });
}

void ResourceButtonModule::OnDisable() {
    _binding.Disable();
}

void ResourceButtonModule::SetViews(wf::Text* priceText, Image* priceIcon, GameObject* delta) {
    _priceText.Reset(priceText);
    _priceIcon.Reset(priceIcon);
    _delta.Reset(delta);
}

// Stores the values without repainting: the colours show at the next UpdateView, and the flag
// reaches the binding at the next OnEnable.
void ResourceButtonModule::SetPriceColors(bool useNotEnoughPriceColor, Color defaultColor,
                                          Color notEnoughColor) {
    _useNotEnoughPriceColor = useNotEnoughPriceColor;
    _defaultPriceColor = defaultColor;
    _notEnoughPriceColor = notEnoughColor;
}

void ResourceButtonModule::Initialize(settings::ResourceType resourceType, int amount,
                                      const std::string& placement) {
    _resourceType = resourceType;
    _amount = amount;
    _placement = placement;
    _isPriceEnable = resourceType != settings::ResourceType::None && amount > 0;
    SetShown(_priceText.Get(), _isPriceEnable);
    SetShown(_priceIcon.Get(), _isPriceEnable);
    if (GameObject* delta = _delta.Get()) delta->SetActive(_isPriceEnable);
    if (_isPriceEnable) {
        if (wf::Text* text = _priceText.Get()) text->SetText(FormatPrice(amount));
        SetResourceIcon(_priceIcon.Get(), resourceType);
    }
    UpdateView();
}

void ResourceButtonModule::UpdateView() {
    const int have = PlayerStorageAmount(_resourceType);
    if (_useNotEnoughPriceColor)
        if (wf::Text* text = _priceText.Get())
            text->SetColor(have < _amount ? _notEnoughPriceColor : _defaultPriceColor);
    PriceUpdated.Invoke(have >= _amount);
}

void ResourceButtonModule::UpdateAmount(int newAmount) {
    // Clamped before the comparison, so -5 on an amount already at 0 counts as unchanged and
    // raises nothing.
    newAmount = std::max(newAmount, 0);
    if (newAmount == _amount) return;
    _amount = newAmount;
    if (_isPriceEnable)
        if (wf::Text* text = _priceText.Get()) text->SetText(FormatPrice(_amount));
    UpdateView();
}

void ResourceButtonModule::OnClick() {
    if (_isPriceEnable) {
        auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
        // A missing save counts as holding 0, so a price above 0 ends in NotEnough with the whole
        // amount; a price lowered to 0 passes, which is why storage is tested again before the
        // payment.
        const int have = storage ? storage->GetResource(kPlayerStorage, _resourceType) : 0;
        if (have < _amount) {
            NotEnough.Invoke(_resourceType, _amount - have);
            return;
        }
        if (storage) storage->RemoveResource(kPlayerStorage, _resourceType, _amount, _placement);
    }
    SuccessPurchase.Invoke();
}

void ResourceButtonModule::OnResourceUpdated(settings::ResourceType type) {
    if (type == _resourceType && type != settings::ResourceType::None) UpdateView();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ResourceButtonModule, "ResourceButtonModule");
