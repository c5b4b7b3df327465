#pragma once
// The hero screen: the hero's model, the player's editable name and level, the item in each equipment
// slot, the summary of attack power and health, the active backpack and the tabbed inventory. Equipping
// and unequipping go through the item information popup; backpack cards switch the worn backpack.
// Closing saves the name, reports a backpack change and shows the exit interstitial. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Layout.h"
#include "engine/ui/text/Text.h"
#include "equipment/BackpacksManager.h"
#include "equipment/EquipmentItemCard.h"
#include "equipment/InventoryFilters.h"
#include "scene/animation/CharacterAnimator.h"
#include "screens/backpacks/BackpacksCollectionScreen.h"
#include "screens/hero/EquipmentSummary.h"
#include "screens/hero/TextInputField.h"
#include "screens/inventory/Inventory.h"
#include "screens/quests/QuestScreen.h"
#include "session/manager/IHeroScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct HeroScreenParameters {
    bool ShowBackpacksCollection = false;
};

class HeroScreen : public ui::UIScreen<HeroScreen, HeroScreenParameters>, public IGameplayScreen {
public:
    using Parameters = HeroScreenParameters;
    using ItemPtr = std::shared_ptr<storage::EquipmentItem>;
    static constexpr std::string_view kTypeName = "Inventory.HeroScreen";
    static constexpr std::int32_t CharacterRotateAnimationId = 836496248;
    static constexpr float kRotateTime = 0.5f;
    static constexpr float kEmptyNameDelay = 0.1f;
    static inline const Vector3 kBackpacksRotation{0, 35, 0};
    static inline const Vector3 kOtherPagesRotation{0, -155, 0};

    // Saves the name, reports a changed backpack, then closes after the exit interstitial.
    virtual void Close();
    void CloseWithoutResult() override { Close(); }
    // The opening's content after the framework's loading step: name, level, slots, inventory, backpack,
    // tutorial hints and the "player_info_menu_open" report.
    void LoadContent(const Parameters& parameters);

    void EquipItem(const ItemPtr& item);
    void UnEquipItem(equipment::EquipmentItemSlot& slot);
    void OnEquipmentCardPressed(equipment::EquipmentItemCardBase& card);
    void OnBackpackCardPressed(InventoryBackpackCard& card);
    void OnActiveBackpackCardPressed(BackpackCard& card);
    // The backpack collection's answer.
    void OnBackpackCollectionClosed(const BackpackCollectionResult& result);
    // The store and the passes the backpack collection asks; none yet in the game.
    void SetBackpackStore(std::shared_ptr<IBackpackStore> store) { _backpackStore = std::move(store); }
    IBackpackStore* BackpackStore() const { return _backpackStore.get(); }
    void OnPageChanged(InventoryTabType tab);
    void UpdateSummary(settings::StatType statType, float value);
    void UpdateLevelUpMarks();
    void PlayHappyAnimation();
    void SetEquippedBackpack(const std::string& id);
    bool TryUpdateEquippedBackpack();
    void UpdatePlayerNameWidth();
    void OnPlayerNameWasChanged(const std::string& text);
    void ClearStroke();

    // What the screen shows, for watchers and tests.
    const std::vector<Ref<equipment::EquipmentItemSlot>>& Slots() const { return _currentEquipment; }
    equipment::EquipmentItemSlot* SlotOf(settings::EquipmentItemType type) const;
    const std::vector<Ref<EquipmentSummary>>& Summary() const { return _equipmentSummary; }
    EquipmentSummary* SummaryOf(settings::StatType type) const;
    Inventory* GetInventory() const { return _inventory.Get(); }
    bool IsChildPopupOpen() const { return _lockChildPopupOpening; }
    bool WasBackpackChangeManual() const { return _wasBackpackChangeManual; }
    const std::string& InitialBackpack() const { return _initialBackpack; }
    TextInputField* PlayerNameField() const { return _playerName.Get(); }
    Text* PlayerLevelText() const { return _playerLevel.Get(); }
    scene::CharacterAnimator* Model() const { return _characterAnimator.Get(); }
    BackpackCard* ActiveBackpackCard() const { return _activeBackpackCard.Get(); }

    // For screens set up in code; designers set the fields.
    struct Parts {
        scene::CharacterAnimator* characterAnimator = nullptr;
        GameObject* hero = nullptr;
        Text* playerLevel = nullptr;
        TextInputField* playerName = nullptr;
        Text* fakePlayerName = nullptr;
        Text* playerNamePlaceholder = nullptr;
        std::vector<equipment::EquipmentItemSlot*> slots;
        std::vector<EquipmentSummary*> summary;
        Inventory* inventory = nullptr;
        equipment::GuidInventoryFilter* inventoryFilter = nullptr;
        BackpackCard* activeBackpackCard = nullptr;
    };
    void SetParts(const Parts& parts);

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SubscribeGameplayValues();
    void UnsubscribeGameplayValues();
    void OnAttackPowerChanged(float value);
    // The values once more, without change counters: the entries wake after the screen's own object, so
    // the values given at creation may have found their texts not yet active.
    void ShowCurrentValues();
    Routine EmptyNameRoutine();

    Ref<ui::NimboButton> _closeButton;
    Ref<GameObject> _hero;
    Ref<scene::CharacterAnimator> _characterAnimator;
    Ref<Text> _playerLevel;
    Ref<HorizontalLayoutGroup> _header;
    Ref<TextInputField> _playerName;
    Ref<Text> _fakePlayerName;
    Ref<Text> _playerNamePlaceholder;
    std::vector<Ref<equipment::EquipmentItemSlot>> _currentEquipment;
    std::vector<Ref<EquipmentSummary>> _equipmentSummary;
    Ref<Inventory> _inventory;
    Ref<equipment::GuidInventoryFilter> _inventoryFilter;
    Ref<BackpackCard> _activeBackpackCard;
    Ref<equipment::BackpackCollectionNotification> _backpackCollectionNotification;

    float _placeholderWidth = 0;
    bool _avoidPlayerNameChange = false;
    bool _lockChildPopupOpening = false;
    std::string _initialBackpack;
    bool _wasBackpackChangeManual = false;
    bool _showSummaryChange = false;
    bool _closing = false;

    std::shared_ptr<IBackpackStore> _backpackStore;
    std::vector<EventConnection> _connections;
    SubscriptionId _attackSubscription{};
    SubscriptionId _healthSubscription{};
    Ref<Component> _gameplaySubscribed;

public:
    WF_SERIALIZABLE_DERIVED(HeroScreen, ui::UIScreenBase, WF_FIELD(_closeButton), WF_FIELD(_hero),
                            WF_FIELD(_characterAnimator), WF_FIELD(_playerLevel), WF_FIELD(_header),
                            WF_FIELD(_playerName), WF_FIELD(_fakePlayerName),
                            WF_FIELD(_playerNamePlaceholder), WF_FIELD(_currentEquipment),
                            WF_FIELD(_equipmentSummary), WF_FIELD(_inventory), WF_FIELD(_inventoryFilter),
                            WF_FIELD(_activeBackpackCard), WF_FIELD(_backpackCollectionNotification))
};

// The session's hero button opens the hero screen through this (installed by WireScreenHooks).
class HeroScreenOpener : public session::IHeroScreen {
public:
    // Makes the store the opened screen's backpack collection asks (the passes, the bundle offers).
    using BackpackStoreMaker = std::function<std::shared_ptr<IBackpackStore>()>;

    HeroScreenOpener() = default;
    explicit HeroScreenOpener(BackpackStoreMaker makeStore) : _makeStore(std::move(makeStore)) {}

    void Show(bool showBackpacksCollection, Steps steps) override;

private:
    BackpackStoreMaker _makeStore;
};

}  // namespace wf::screens
