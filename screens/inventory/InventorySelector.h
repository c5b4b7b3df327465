#pragma once
// How a screen lets the player pick one equipment item from the inventory (without its backpacks tab) and
// watch the materials an operation needs. One card is chosen at a time; the inventory panel slides between
// a tall layout (nothing chosen) and a short one (the chosen item shown above it), and AvailabilityChanged
// brackets each slide so that hosts can block their buttons. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "app/lark/ColorScheme.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/inventory/Inventory.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/images/RaysImage.h"

namespace wf::screens {

class InventorySelector : public Component {
public:
    enum class TitleText : std::int32_t { SelectItem = 0, NoItems = 1 };

    static constexpr const char* SelectItemTitleKey = "select_item_key";
    static constexpr const char* NoItemsTitleKey = "no_accessible_items_key";

    Event<equipment::EquipmentItemCard&> ItemSelected;
    Event<> ItemDeselected;
    Event<InventoryMaterialCard&> MaterialSelected;
    Event<bool> AvailabilityChanged;

    void Initialize(const std::function<void(equipment::EquipmentItemCard*)>& equipmentCardCreated = {},
                    const std::function<void(InventoryMaterialCard*)>& materialCardCreated = {});
    const std::vector<equipment::EquipmentItemCard*>& EquipmentCards() const;
    const std::vector<InventoryMaterialCard*>& MaterialCards() const;
    equipment::EquipmentItemCard* SelectedCard() const { return _selectedCard.Get(); }
    Inventory* GetInventory() const { return _inventory.Get(); }

    void SetTitle(TitleText text);
    // The glow behind the chosen item in the scheme's dark colour, the inner glow and the rays in its
    // light one; each keeps its alpha.
    void SetColors(const lark::ColorScheme& scheme);
    // The glows and the rays behind the chosen item.
    const Image* GlowBackground() const { return _glowSpotBackground.Get(); }
    const Image* GlowForeground() const { return _slowSpotForeground.Get(); }
    const ui::RaysImage* Rays() const { return _rays.Get(); }
    // The inventory panel whose top edge slides between the two layouts, and the title that rises with it.
    const RectTransform* InventoryPanel() const { return _inventoryTransform.Get(); }
    const Transform* Title() const { return _title ? &_title->GetTransform() : nullptr; }
    void SetGlows(Image* background, Image* foreground, ui::RaysImage* rays) {
        _glowSpotBackground.Reset(background);
        _slowSpotForeground.Reset(foreground);
        _rays.Reset(rays);
    }
    void ResortInventory();
    void SelectPage(InventoryTabType page);
    bool GetAvailability(const storage::EquipmentItem& item) const;
    // After the host changed the chosen item: whether it is still allowed (a refused one drops the choice).
    bool UpdateSelectedCard(bool deselect);
    void ResetSelection();
    void RemoveSelectedCard();
    void ResetMaterialsMinValues();
    void SetMaterialMinValueTo(settings::ResourceType type, int minValue);
    void ShowFullscreenInventory(bool immediate);
    void HideFullscreenInventory(bool immediate);

    void OnEquipmentCardPressed(equipment::EquipmentItemCard* card);

    void Setup(Inventory* inventory, RectTransform* inventoryTransform,
               services::LocalizedTextModule* title) {
        _inventory.Reset(inventory);
        _inventoryTransform.Reset(inventoryTransform);
        _title.Reset(title);
    }
    float AnimationLength() const { return _animationLength; }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void MoveLayout(float topOffset, float titleHeight, bool immediate);

    Ref<services::LocalizedTextModule> _title;
    Ref<Inventory> _inventory;
    Ref<Image> _glowSpotBackground;
    Ref<Image> _slowSpotForeground;
    Ref<ui::RaysImage> _rays;
    Ref<RectTransform> _inventoryTransform;
    float _topInventoryOffset = -243;
    float _bottomInventoryOffset = -1394;
    float _titleOffset = 300;
    float _animationLength = 0.7f;
    Ref<equipment::EquipmentItemCard> _selectedCard;
    float _titlePosition = 0;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(InventorySelector, WF_FIELD(_title), WF_FIELD(_inventory), WF_FIELD(_glowSpotBackground),
                    WF_FIELD(_slowSpotForeground), WF_FIELD(_rays), WF_FIELD(_inventoryTransform),
                    WF_FIELD(_topInventoryOffset), WF_FIELD(_bottomInventoryOffset), WF_FIELD(_titleOffset),
                    WF_FIELD(_animationLength))
};

}  // namespace wf::screens
