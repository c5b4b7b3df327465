#pragma once
// The wardrobe screen: the character area, the category tabs, the grid of the active category and the
// buttons of running outfit bundle offers, over the wardrobe controller, which keeps the screen's state
// (the character and the tabs last visited) between openings. The HUD's wardrobe button opens it through
// the controller. Closing gives every character its worn outfit back as the preview. Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "screens/quests/QuestScreen.h"
#include "screens/wardrobe/WardrobeCharacters.h"
#include "screens/wardrobe/WardrobeItems.h"
#include "screens/wardrobe/WardrobeOfferButtons.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

struct WardrobeScreenParameters {
    // The wardrobe shown; without one, the game manager's.
    equipment::WardrobeController* Controller = nullptr;
    // The store's outfit bundle offers; may be null.
    std::shared_ptr<IWardrobeOffersStore> Store;
};

class WardrobeScreen : public ui::UIScreen<WardrobeScreen, WardrobeScreenParameters>, public IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Wardrobe.WardrobeScreen";
    // How far the content moves up while a banner ad shows at the bottom.
    static constexpr float kBannerOffset = 100.0f;
    static constexpr float kFadeDuration = 0.2f;

    // The bottom offset for the banner's state.
    static float BottomOffset(bool bannerShown) { return bannerShown ? kBannerOffset : 0.0f; }

    // Resets the previews to what the characters wear, then closes.
    void Close();
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    // Raises the background's and the character area's bottom edges, moves the items panel up and passes
    // the offset to the grid and the offer buttons.
    void ApplyBottomOffset(float offset);

    equipment::WardrobeController* Controller() const { return _wardrobeController; }
    WardrobeCharactersController* CharactersController() const { return _charactersController.Get(); }
    WardrobeItemsCategoryTabsController* TabsController() const { return _itemsCategoryTabsController.Get(); }
    WardrobeItemsController* ItemsController() const { return _itemsController.Get(); }
    WardrobeOfferButtonsController* OfferButtonsController() const { return _offerButtonsController.Get(); }
    RectTransform* Background() const { return _background.Get(); }
    RectTransform* ItemsPanel() const { return _itemsPanel.Get(); }

protected:
    void Awake() override;
    void OnLoaded(WardrobeScreenParameters parameters) override;
    void OnDestroy() override;

private:
    Ref<CanvasGroup> _root;
    Ref<ui::NimboButton> _closeButton;
    Ref<RectTransform> _background;
    Ref<RectTransform> _itemsPanel;
    Ref<WardrobeCharactersController> _charactersController;
    Ref<WardrobeItemsCategoryTabsController> _itemsCategoryTabsController;
    Ref<WardrobeItemsController> _itemsController;
    Ref<WardrobeOfferButtonsController> _offerButtonsController;
    equipment::WardrobeController* _wardrobeController = nullptr;
    std::shared_ptr<IWardrobeOffersStore> _store;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(WardrobeScreen, ui::UIScreenBase, WF_FIELD(_root), WF_FIELD(_closeButton),
                            WF_FIELD(_background), WF_FIELD(_itemsPanel), WF_FIELD(_charactersController),
                            WF_FIELD(_itemsCategoryTabsController), WF_FIELD(_itemsController),
                            WF_FIELD(_offerButtonsController))
};

// The HUD's wardrobe button: shown while the wardrobe is enabled, its badge while any character has a new
// outfit; with the open-screen tutorial due it shows the tutorial's shade and hand once no other screen
// is open over the level.
class WardrobeButton : public Component {
public:
    // The hand's offset on the button.
    static inline const Vector3 kHandOffset{0, -40, 0};

    // Follows this wardrobe instead of the game manager's.
    void Initialize(equipment::WardrobeController* controller);
    void OnClick();
    ui::NimboButton* Button() const { return _button.Get(); }
    ui::NotificationBadge* Badge() const { return _notificationBadge.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void UpdateBadge(bool animated);
    void Refresh();

    Ref<ui::NimboButton> _button;
    Ref<ui::NotificationBadge> _notificationBadge;
    equipment::WardrobeController* _wardrobeController = nullptr;
    EventConnection _stateChanged;

public:
    WF_SERIALIZABLE(WardrobeButton, WF_FIELD(_button), WF_FIELD(_notificationBadge))
};

// The wardrobe controller's way to its screen, installed by the composition root. Each opening asks
// `makeStore` (may be empty, and may return null) for the offer buttons' store, so the store follows the
// store manager of the scene the screen opens in.
class WardrobeScreenOpener : public equipment::IWardrobeScreen {
public:
    using StoreMaker = std::function<std::shared_ptr<IWardrobeOffersStore>()>;

    explicit WardrobeScreenOpener(StoreMaker makeStore = {}) : _makeStore(std::move(makeStore)) {}
    void Show(equipment::WardrobeController& controller, std::function<void()> closed) override;

private:
    StoreMaker _makeStore;
};

}  // namespace wf::screens
