#pragma once
// The price widgets without a button: a price text coloured by whether the player can pay
// (ResourcePriceModule, which follows "PlayerStorage" from creation to destruction, enabled or not, and
// never writes the text), a static icon and amount (PriceView), and the look of a set-price button in its
// normal, locked and sold states (ResourceSetButtonView, for scene bindings).

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourcePairs.h"

namespace wf::storage {
class SaveStorageMembers;
}

namespace wf::ui {

class ResourcePriceModule : public Component {
public:
    static constexpr Color kNotEnoughColor{1.0f, 0.447f, 0.447f, 1.0f};

    void Initialize(settings::ResourceType resourceType, int amount);
    void SetPriceText(wf::Text* text) { _priceText.Reset(text); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Refresh();

    Ref<wf::Text> _priceText;
    Color _defaultPriceColor = Color::white;
    Color _notEnoughPriceColor = kNotEnoughColor;
    settings::ResourceType _resourceType = settings::ResourceType::None;
    int _amount = 0;
    // The save subscribed to at creation, which the destruction leaves whatever save is registered then.
    std::weak_ptr<storage::SaveStorageMembers> _storageSave;
    SubscriptionId _storage = 0;

public:
    WF_SERIALIZABLE(ResourcePriceModule, WF_FIELD(_priceText), WF_FIELD(_defaultPriceColor),
                    WF_FIELD(_notEnoughPriceColor), WF_FIELD(_resourceType), WF_FIELD(_amount))
};

class PriceView : public Component {
public:
    void Init(settings::ResourceType resource, int value);
    void Init(const storage::ResourceIntPair& pair) { Init(pair.Type(), pair.Value()); }
    void SetViews(Image* icon, wf::Text* value) {
        _icon.Reset(icon);
        _value.Reset(value);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    Ref<wf::Text> _value;

public:
    WF_SERIALIZABLE(PriceView, WF_FIELD(_icon), WF_FIELD(_value))
};

class ResourceSetButtonView : public Component {
public:
    // Normal: the main colours, the icons' own material, the price labels shown.
    void SetActive();
    // Locked: the locked colours and every icon in black and white (one copy of the source material, made
    // on first use and kept), the price labels shown.
    void SetNotAvailable();
    // Sold: the sold colours and the sold labels instead of the price; the icons' material unchanged.
    void SetSold();

    // Designer data for a view built in code (materials are not scene fields).
    void SetParts(Graphic* top, Graphic* side, Graphic* stroke) {
        _topButtonPart.Reset(top);
        _sideButtonPart.Reset(side);
        _strokeButtonPart.Reset(stroke);
    }
    void SetIcons(std::vector<Ref<Image>> icons) { _resourceIcons = std::move(icons); }
    void SetLabels(std::vector<Ref<GameObject>> price, std::vector<Ref<GameObject>> sold) {
        _priceLabels = std::move(price);
        _soldLabels = std::move(sold);
    }
    void SetBlackAndWhiteSource(std::shared_ptr<Material> material) {
        _blacknwhiteMaterialSource = std::move(material);
    }
    void SetColors(Color main, Color secondary, Color stroke) {
        _mainColor = main;
        _secondaryColor = secondary;
        _strokeColor = stroke;
    }
    void SetLockedColors(Color main, Color secondary, Color stroke) {
        _lockedMainColor = main;
        _lockedSecondaryColor = secondary;
        _lockedStrokeColor = stroke;
    }
    void SetSoldColors(Color main, Color secondary, Color stroke) {
        _soldMainColor = main;
        _soldSecondaryColor = secondary;
        _soldStrokeColor = stroke;
    }
    const std::shared_ptr<Material>& BlackAndWhiteMaterial() const { return _blacknwhiteMaterial; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Paint(Color main, Color secondary, Color stroke);
    void ShowLabels(bool price);

    Ref<Graphic> _topButtonPart;
    Ref<Graphic> _sideButtonPart;
    Ref<Graphic> _strokeButtonPart;
    std::vector<Ref<Image>> _resourceIcons;
    Color _mainColor = Color::white;
    Color _secondaryColor = Color::white;
    Color _strokeColor = Color::white;
    Color _lockedMainColor = Color::white;
    Color _lockedSecondaryColor = Color::white;
    Color _lockedStrokeColor = Color::white;
    std::shared_ptr<Material> _blacknwhiteMaterialSource;
    Color _soldMainColor = Color::white;
    Color _soldSecondaryColor = Color::white;
    Color _soldStrokeColor = Color::white;
    std::vector<Ref<GameObject>> _priceLabels;
    std::vector<Ref<GameObject>> _soldLabels;
    std::shared_ptr<Material> _blacknwhiteMaterial;

public:
    WF_SERIALIZABLE(ResourceSetButtonView, WF_FIELD(_topButtonPart), WF_FIELD(_sideButtonPart),
                    WF_FIELD(_strokeButtonPart), WF_FIELD(_resourceIcons), WF_FIELD(_mainColor),
                    WF_FIELD(_secondaryColor), WF_FIELD(_strokeColor), WF_FIELD(_lockedMainColor),
                    WF_FIELD(_lockedSecondaryColor), WF_FIELD(_lockedStrokeColor), WF_FIELD(_soldMainColor),
                    WF_FIELD(_soldSecondaryColor), WF_FIELD(_soldStrokeColor), WF_FIELD(_priceLabels),
                    WF_FIELD(_soldLabels))
};

}  // namespace wf::ui
