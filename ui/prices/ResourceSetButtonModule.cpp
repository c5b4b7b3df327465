/*
 * Charges a price of several resource sets as one purchase. Initialize pairs sets with indicators
 * by index; IsEnough walks the sets against the player's storage and serves both the display and
 * the click. UpdateView calls it without a handler, while OnClick passes one that raises
 * NotEnough. The binding brings in button clicks and storage changes between OnEnable and
 * OnDisable.
 */
#include "ui/prices/ResourceSetButtonModule.h"

#include <map>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/prices/PriceButtonBinding.h"
#include "ui/prices/PriceFormat.h"

namespace wf::ui {

void ResourceSetButtonModule::Indicator::SetParameters(const settings::ResourceSet& set) {
    if (wf::Text* text = _priceText.Get()) text->SetText(FormatPrice(set.Count()));
    SetResourceIcon(_priceIcon.Get(), set.Type());
}

void ResourceSetButtonModule::Indicator::SetActive(bool active) {
    if (wf::Text* text = _priceText.Get()) text->GetGameObject().SetActive(active);
    if (Image* icon = _priceIcon.Get()) icon->GetGameObject().SetActive(active);
    if (GameObject* delta = _delta.Get()) delta->SetActive(active);
}

bool ResourceSetButtonModule::TryAssignButton() {
    return PriceButtonBinding::Assign(*this, _button, kTypeName);
}

void ResourceSetButtonModule::Awake() {
    if (!_button) TryAssignButton();
}

void ResourceSetButtonModule::OnEnable() {
    if (!_button && !TryAssignButton()) return;
    _binding.Enable(
        *_button, [this] { OnClick(); }, _useNotEnoughPriceColor,
        [this](settings::ResourceType type) { OnResourceUpdated(type); });
}

void ResourceSetButtonModule::OnDisable() {
    _binding.Disable();
}

void ResourceSetButtonModule::SetPriceColors(bool useNotEnoughPriceColor, Color defaultColor,
                                             Color notEnoughColor) {
    _useNotEnoughPriceColor = useNotEnoughPriceColor;
    _defaultPriceColor = defaultColor;
    _notEnoughPriceColor = notEnoughColor;
}

void ResourceSetButtonModule::Initialize(std::vector<settings::ResourceSet> price,
                                         const std::string& placement) {
    _price = std::move(price);
    _placement = placement;
    for (std::size_t i = 0; i < _priceView.size(); ++i) {
        // Indicators past the end of the price are hidden but keep their old content, so a price
        // shorter than the last one leaves no stale slot on show.
        const bool active = i < _price.size();
        if (active) _priceView[i].SetParameters(_price[i]);
        _priceView[i].SetActive(active);
    }
    UpdateView();
}

bool ResourceSetButtonModule::IsEnough(const ShortfallHandler& handler) const {
    // What the sets walked so far need of each type: a type named twice must be held twice over.
    std::map<settings::ResourceType, long long> needed;
    for (const settings::ResourceSet& set : _price) {
        // A type not met before starts at 0. With 100 Wood held and two sets of 60, need is 60 at
        // the first and 120 at the second, so the second fails and the handler gets its 60; long
        // long keeps the sum of int counts from overflowing.
        long long& need = needed[set.Type()];
        need += set.Count();
        if (PlayerStorageAmount(set.Type()) < need) {
            if (handler) handler(set.Type(), set.Count());
            return false;
        }
    }
    return true;
}

void ResourceSetButtonModule::UpdateView() {
    const bool canAfford = IsEnough();
    // The answer is for the whole price, so one short set colours every counter.
    for (const Indicator& indicator : _priceView)
        if (wf::Text* text = indicator.Counter())
            text->SetColor(canAfford ? _defaultPriceColor : _notEnoughPriceColor);
    PriceUpdated.Invoke(canAfford);
}

void ResourceSetButtonModule::OnClick() {
    // The whole price is checked before anything is removed, so a shortfall leaves the storage
    // untouched.
    if (!IsEnough([this](settings::ResourceType type, int count) { NotEnough.Invoke(type, count); })) return;
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>())
        for (const settings::ResourceSet& set : _price)
            storage->RemoveResource(kPlayerStorage, set.Type(), set.Count(), _placement);
    SuccessPurchase.Invoke();
}

void ResourceSetButtonModule::OnResourceUpdated(settings::ResourceType type) {
    for (const settings::ResourceSet& set : _price)
        if (set.Type() == type) {
            // One refresh covers the whole price, so a type named twice does not raise
            // PriceUpdated twice.
            UpdateView();
            return;
        }
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ResourceSetButtonModule, "ResourceSetButtonModule");
