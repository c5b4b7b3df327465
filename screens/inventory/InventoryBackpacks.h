#pragma once
// Backpack cards and the inventory's backpacks tab: one card per owned backpack in collection order,
// padded with empty cards, the worn one badged, the newly owned ones marked new, and a "new" dot on the
// tab while any card is new. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "screens/inventory/InventoryTab.h"

namespace wf::settings {
class BackpackDescriptor;
}

namespace wf::screens {

class BackpackCard : public Component {
public:
    Event<BackpackCard&> Pressed;

    // None makes an empty card.
    void Initialize(const settings::BackpackDescriptor* descriptor);
    const settings::BackpackDescriptor* Descriptor() const { return _descriptor; }
    bool IsEmpty() const { return _descriptor == nullptr; }
    std::string ID() const;
    virtual void RefreshView();

    void SetupParts(Graphic* itemBack, Graphic* itemOutline, Graphic* backShade, Image* icon,
                    Button* button) {
        _itemBack.Reset(itemBack);
        _itemOutline.Reset(itemOutline);
        _backShade.Reset(backShade);
        _icon.Reset(icon);
        _button.Reset(button);
    }

protected:
    virtual bool UseRarityColors() const;
    // Whether the backpack's icon is loaded and shown: in the plain card, whenever there is a backpack.
    virtual bool ShouldLoadIcon() const { return _descriptor != nullptr; }
    virtual void ApplyRarityColors();
    virtual void ApplyEmptyColors();
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

    Ref<Graphic> _itemOutline;
    Ref<Graphic> _itemBack;
    Ref<Graphic> _backShade;
    Ref<Image> _icon;
    Ref<Button> _button;
    const settings::BackpackDescriptor* _descriptor = nullptr;
    EventConnection _click;

public:
    WF_SERIALIZABLE(BackpackCard, WF_FIELD(_itemOutline), WF_FIELD(_itemBack), WF_FIELD(_backShade),
                    WF_FIELD(_icon), WF_FIELD(_button))
};

class InventoryBackpackCard : public BackpackCard {
public:
    Event<InventoryBackpackCard&, bool> NewStateChanged;

    void RefreshView() override;
    bool IsEquipped() const { return _isEquipped; }
    void SetIsEquipped(bool value);
    bool IsNew() const { return _isNew; }
    void HideNewBadge() { SetNewBadgeState(false); }

    void SetupBadges(GameObject* newBadge, GameObject* equippedBadge) {
        _newBadge.Reset(newBadge);
        _equippedBadge.Reset(equippedBadge);
    }

protected:
    // The descriptor's id is in the save's newly owned list.
    virtual bool GetIsNewState() const;

private:
    void SetNewBadgeState(bool active);

    Ref<GameObject> _newBadge;
    Ref<GameObject> _equippedBadge;
    bool _isNew = false;
    bool _isEquipped = false;

public:
    WF_SERIALIZABLE_DERIVED(InventoryBackpackCard, BackpackCard, WF_FIELD(_newBadge),
                            WF_FIELD(_equippedBadge))
};

class InventoryBackpacksTab : public InventoryTab<InventoryBackpackCard> {
public:
    InventoryTabType Type() const override { return InventoryTabType::Backpacks; }

    bool TryLoadContent(const std::function<void(InventoryBackpackCard*)>& cardCreated = {});
    // Cards for owned backpacks that have none (empty cards first), the owned cards first in collection
    // order.
    void AddNewBackpacks();
    // The equipped badge on the worn backpack's card only; that card loses its new badge.
    void UpdateEquippedStates();
    void Hide();
    bool IsNewNotificationActive() const { return _newNotificationActive; }
    // The owned ids by their place in the collection order.
    static std::vector<std::string> GetOwnedBackpacksIDs(bool ascending);

    void SetNewNotification(GameObject* dot) { _newNotification.Reset(dot); }

private:
    InventoryBackpackCard* MakeCard(const settings::BackpackDescriptor* descriptor, bool isEquipped);
    void UpdateNewNotificationState();
    void OnNewStateChanged(bool isNew);

    Ref<GameObject> _newNotification;
    bool _newNotificationActive = false;
    std::vector<EventConnection> _cardEvents;

public:
    WF_SERIALIZABLE(InventoryBackpacksTab, WF_FIELD(_cardSource), WF_FIELD(_shouldLoadContent),
                    WF_FIELD(_tab), WF_FIELD(_page), WF_FIELD(_newNotification))
};

}  // namespace wf::screens
