#pragma once
// The animal purchase at a farm: while the hero stands in the farm's zone and the farm is not full, a
// button keyed by the farm's animal floats over it; pressing it opens a popup with the animal's picture and
// title, the count "have / most" and a buy button for the next animal's price. Each purchase adds one
// animal to the farm's saved count; the farm becoming full closes the popup and brings no button back.

#include <string>
#include <vector>

#include "creatures/animals/AnimalFarms.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/SectionEnums.h"
#include "settings/ShopTypes.h"
#include "ui/prices/ResourceButtonModule.h"
#include "worldui/controls/BasePopup.h"
#include "worldui/controls/ControlHandlers.h"

namespace wf::worldui {

// The button of a farm's animal purchase, one template object per animal.
class AnimalControlButton
    : public ClickControlButton<AnimalControlButton, scene::TypedFactoryProduct<settings::AIAnimalType>> {
public:
    using Base = ClickControlButton<AnimalControlButton, scene::TypedFactoryProduct<settings::AIAnimalType>>;
    static AnimalControlButton* Create(settings::AIAnimalType animalType, Transform* anchor);

    WF_SERIALIZABLE_BASES(AnimalControlButton, scene::TypedFactoryProduct<settings::AIAnimalType>, Base)
};

class AnimalControlButtonFactory
    : public scene::TypedFactory<AnimalControlButtonFactory, AnimalControlButton, settings::AIAnimalType> {
public:
    using FactoryType =
        scene::TypedFactory<AnimalControlButtonFactory, AnimalControlButton, settings::AIAnimalType>;
    WF_SERIALIZABLE_BASES(AnimalControlButtonFactory, FactoryType)
};

class AnimalControlHandler;

class AnimalPurchasePopup : public BasePopup<AnimalPurchasePopup> {
public:
    static constexpr const char* kCounterFormat = "{0} / {1}";
    static constexpr const char* kNotEnoughSource = "Animal_farm";

    // The look of one animal.
    struct ViewSet {
        settings::AIAnimalType _type = settings::AIAnimalType::Sheep;
        std::shared_ptr<Sprite> _icon;
        std::string _title;

        WF_SERIALIZABLE(ViewSet, WF_FIELD(_type), WF_FIELD(_icon), WF_FIELD(_title))
    };

    static AnimalPurchasePopup* Create(AnimalControlHandler* handler, Transform* anchor);

    void Initialize(AnimalControlHandler* handler, Transform* anchor);
    // The counter, and the next animal's price on the buy button; a full farm closes the popup.
    void UpdateState();
    void Destroy() override;

    const settings::ResourcePrice& Price() const { return _price; }
    // The zone the popup buys for; none once that zone is gone.
    AnimalControlHandler* Handler() const { return _handlerObject ? _handler : nullptr; }
    services::LocalizedTextModule* Title() const { return _title.Get(); }
    Text* Counter() const { return _counter.Get(); }
    ui::ResourceButtonModule* BuyButton() const { return _resourceButtonModule.Get(); }
    // For templates built in code.
    void SetParts(Image* icon, Text* counter, services::LocalizedTextModule* title,
                  ui::ResourceButtonModule* buy, std::vector<ViewSet> viewSets);

protected:
    void OnEnable() override;

private:
    void OnSuccessPurchase();
    void OnNotEnough(settings::ResourceType type, int missing);
    void AddAnimal();
    std::string FarmId() const;

    Ref<Image> _icon;
    std::vector<ViewSet> _viewSets;
    Ref<Text> _counter;
    Ref<services::LocalizedTextModule> _title;
    Ref<ui::ResourceButtonModule> _resourceButtonModule;
    AnimalControlHandler* _handler = nullptr;
    Ref<Component> _handlerObject;
    settings::ResourcePrice _price;
    EventConnection _success;
    EventConnection _notEnough;

public:
    WF_SERIALIZABLE_DERIVED(AnimalPurchasePopup, BasePopup<AnimalPurchasePopup>, WF_FIELD(_icon),
                            WF_FIELD(_viewSets), WF_FIELD(_counter), WF_FIELD(_title),
                            WF_FIELD(_resourceButtonModule))
};

class AnimalPurchasePopupFactory : public scene::Factory<AnimalPurchasePopupFactory, AnimalPurchasePopup> {
public:
    using FactoryType = scene::Factory<AnimalPurchasePopupFactory, AnimalPurchasePopup>;
    WF_SERIALIZABLE_BASES(AnimalPurchasePopupFactory, FactoryType)
};

// The animal purchase zone of one farm.
class AnimalControlHandler : public PopupControlZone<AnimalControlButton, AnimalPurchasePopup> {
public:
    settings::AIAnimalType AnimalType() const { return _animalType; }
    creatures::BaseFarm* Farm() const { return _farm.Get(); }
    // The farm's id, empty without a farm.
    std::string FarmId() const;
    // The saved count has reached the designer's most.
    bool IsFull() const;
    void HideButton() { HideZoneButton(); }
    // Designer data for zones built in code.
    void SetFarm(creatures::BaseFarm* farm, settings::AIAnimalType animalType) {
        _farm.Reset(farm);
        _animalType = animalType;
    }

protected:
    bool IsAvailable() override { return true; }
    // Refuses while the farm is full.
    AnimalControlButton* CreateButton() override;
    AnimalPurchasePopup* CreatePopup() override { return AnimalPurchasePopup::Create(this, _anchor.Get()); }

private:
    settings::AIAnimalType _animalType = settings::AIAnimalType::Sheep;
    Ref<creatures::BaseFarm> _farm;
    bool _reportedNoFarm = false;

public:
    WF_SERIALIZABLE_DERIVED(AnimalControlHandler, ControlZone<AnimalControlButton>, WF_FIELD(_animalType),
                            WF_FIELD(_farm))
};

}  // namespace wf::worldui
