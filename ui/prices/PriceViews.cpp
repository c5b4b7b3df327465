/*
 * Colours a price text, fills an icon with its amount and paints the states of a set-price button.
 * ResourcePriceModule recolours on Initialize and when its subscribed storage reports its own
 * type; the other two change only when called. Views that are not set are skipped, so a partly
 * bound widget still shows the rest.
 */
#include "ui/prices/PriceViews.h"

#include "engine/scene/ComponentRegistration.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/prices/PriceFormat.h"

namespace wf::ui {

void ResourcePriceModule::Awake() {
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>()) {
        _storage = storage->SubscribeResourceUpdatedEvent(
            kPlayerStorage, [this](settings::ResourceType type, int, int, const std::string&) {
                // A change of another type cannot affect this price, and None stands for a module
                // not yet initialized.
                if (type == _resourceType && type != settings::ResourceType::None) Refresh();
            });
        _storageSave = storage;
    }
}

void ResourcePriceModule::OnDestroy() {
    if (auto storage = _storageSave.lock())
        storage->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _storage);
    _storageSave.reset();
}

void ResourcePriceModule::Initialize(settings::ResourceType resourceType, int amount) {
    _resourceType = resourceType;
    _amount = amount;
    Refresh();
}

void ResourcePriceModule::Refresh() {
    // The comparison is strict: with a price of 5, holding 5 keeps the default colour and holding
    // 4 gives the other.
    if (wf::Text* text = _priceText.Get())
        text->SetColor(PlayerStorageAmount(_resourceType) < _amount ? _notEnoughPriceColor
                                                                    : _defaultPriceColor);
}

void PriceView::Init(settings::ResourceType resource, int value) {
    SetResourceIcon(_icon.Get(), resource);
    if (wf::Text* text = _value.Get()) text->SetText(FormatPrice(value));
}

void ResourceSetButtonView::Paint(Color main, Color secondary, Color stroke) {
    if (Graphic* top = _topButtonPart.Get()) top->SetColor(main);
    if (Graphic* side = _sideButtonPart.Get()) side->SetColor(secondary);
    if (Graphic* outline = _strokeButtonPart.Get()) outline->SetColor(stroke);
}

void ResourceSetButtonView::ShowLabels(bool price) {
    for (const Ref<GameObject>& label : _priceLabels)
        if (label) label->SetActive(price);
    for (const Ref<GameObject>& label : _soldLabels)
        if (label) label->SetActive(!price);
}

void ResourceSetButtonView::SetActive() {
    Paint(_mainColor, _secondaryColor, _strokeColor);
    // A null material takes off the black and white one that SetNotAvailable may have put on.
    for (const Ref<Image>& icon : _resourceIcons)
        if (icon) icon->SetMaterial(nullptr);
    ShowLabels(true);
}

void ResourceSetButtonView::SetNotAvailable() {
    Paint(_lockedMainColor, _lockedSecondaryColor, _lockedStrokeColor);
    // The copy is made once, so a source set later is not taken up. Without a source it stays
    // null, and the icons get no special material.
    if (!_blacknwhiteMaterial && _blacknwhiteMaterialSource)
        _blacknwhiteMaterial = std::make_shared<Material>(*_blacknwhiteMaterialSource);
    for (const Ref<Image>& icon : _resourceIcons)
        if (icon) icon->SetMaterial(_blacknwhiteMaterial);
    ShowLabels(true);
}

// As the icons are left alone, a button that goes from locked straight to sold keeps them black
// and white.
void ResourceSetButtonView::SetSold() {
    Paint(_soldMainColor, _soldSecondaryColor, _soldStrokeColor);
    ShowLabels(false);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::ResourcePriceModule, "ResourcePriceModule");
WF_COMPONENT(wf::ui::PriceView, "PriceView");
WF_COMPONENT(wf::ui::ResourceSetButtonView, "ResourceSetButtonView");
