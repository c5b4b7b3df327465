#pragma once
// The materials that equipment operations consume: a live card per resource (its amount in a storage,
// red below the minimum a host sets, a lock mask, an information button for ascension orbs), the lists
// that say which materials a tab shows, and the inventory's materials tab. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "economy/receivers/ResourceCounter.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "scene/ids/EntityId.h"
#include "screens/inventory/InventoryTab.h"
#include "settings/SettingsEnums.h"

namespace wf::screens {

class InventoryMaterialCard : public economy::ResourceCounter {
public:
    // After every count change.
    Event<InventoryMaterialCard&> CountChanged;
    Event<InventoryMaterialCard&> Pressed;
    Event<> InfoRequested;

    void Initialize() override;
    bool IsEmpty() const { return ResourceType() == settings::ResourceType::None; }
    bool IsAvailable() const { return !_lockMask || !_lockMask->ActiveSelf(); }
    bool IsCounterRed() const { return _counterRed; }
    int MinResourceCount() const { return _minResourceCount; }

    // Shows the counter, placeholder, outline colour and information button for the resource type.
    void UpdateState();
    void SetLockMask(bool value);
    void SetCounterRed(bool value);
    // -1: no minimum. Applied at the next count change.
    void SetMinResourceCount(int value) { _minResourceCount = value; }
    void SetCustomCounterFormat(std::string format) { _counterFormat = std::move(format); }
    std::string GetCounterText() const override;

    struct Parts {
        Graphic* rootOutline = nullptr;
        Image* iconPlaceholder = nullptr;
        GameObject* lockMask = nullptr;
        Button* selectButton = nullptr;
        Button* infoButton = nullptr;
    };
    void SetupParts(const Parts& parts);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CountWasChanged() override;

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<Graphic> _rootOutline;
    Ref<Image> _iconPlaceholder;
    Ref<GameObject> _lockMask;
    Ref<Button> _selectButton;
    Ref<Button> _infoButton;
    int _minResourceCount = 0;
    std::string _counterFormat;
    bool _counterRed = false;
    EventConnection _selectClick;
    EventConnection _infoClick;

public:
    WF_SERIALIZABLE_DERIVED(InventoryMaterialCard, economy::ResourceCounter, WF_FIELD(_canvasGroup),
                            WF_FIELD(_rootOutline), WF_FIELD(_iconPlaceholder), WF_FIELD(_lockMask),
                            WF_FIELD(_selectButton), WF_FIELD(_infoButton), WF_FIELD(_minResourceCount),
                            WF_FIELD(_counterFormat))
};

// Which materials a tab lists; a tab concatenates every list on its object.
class InventoryMaterialsList : public Component {
public:
    virtual std::vector<settings::ResourceType> GetMaterials() const = 0;
    // Duplicates dropped (first kept), then ordered by number, the orb shards counted as 142 so that they
    // stand right before the ascension orbs; equal keys keep their order.
    static std::vector<settings::ResourceType> ClearAndSort(
        const std::vector<settings::ResourceType>& materials);

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// The settings' level-up resources and the runes, Money left out with _hideCoins.
class LevelUpMaterialsList : public InventoryMaterialsList {
public:
    std::vector<settings::ResourceType> GetMaterials() const override;
    static std::vector<settings::ResourceType> Compose(const std::vector<settings::ResourceType>& levelUp,
                                                       bool hideCoins);
    void SetHideCoins(bool value) { _hideCoins = value; }

private:
    bool _hideCoins = false;

public:
    WF_SERIALIZABLE(LevelUpMaterialsList, WF_FIELD(_hideCoins))
};

class AscensionMaterialsList : public InventoryMaterialsList {
public:
    std::vector<settings::ResourceType> GetMaterials() const override;
    WF_SERIALIZABLE(AscensionMaterialsList)
};

class LegacyItemsShatterMaterialsList : public InventoryMaterialsList {
public:
    std::vector<settings::ResourceType> GetMaterials() const override;
    WF_SERIALIZABLE(LegacyItemsShatterMaterialsList)
};

class InventoryMaterialsTab : public InventoryTab<InventoryMaterialCard> {
public:
    InventoryTabType Type() const override { return InventoryTabType::Materials; }
    // One card per listed material (only those held with _showZeroAmount off), then empty cards.
    bool TryLoadContent(const std::function<void(InventoryMaterialCard*)>& cardCreated = {});
    const std::vector<settings::ResourceType>& Materials() const { return _materials; }
    void SetStorage(scene::EntityId* storage) { _playerStorageId.Reset(storage); }
    void SetShowZeroAmount(bool value) { _showZeroAmount = value; }

private:
    InventoryMaterialCard* MakeCard(settings::ResourceType type);

    Ref<scene::EntityId> _playerStorageId;
    bool _showZeroAmount = true;
    std::vector<settings::ResourceType> _materials;
    std::vector<EventConnection> _cardPresses;

public:
    WF_SERIALIZABLE(InventoryMaterialsTab, WF_FIELD(_cardSource), WF_FIELD(_shouldLoadContent),
                    WF_FIELD(_tab), WF_FIELD(_page), WF_FIELD(_playerStorageId), WF_FIELD(_showZeroAmount))
};

}  // namespace wf::screens
