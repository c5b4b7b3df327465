#pragma once
// The information screen of a reward chest of the event store: its name, the chest turning at rest, how
// many purchases are left and its price. Buying with enough currency makes a second chest fly out and runs
// the purchase 0.8 s after the press; without, the purchase runs 0.2 s after the press and reports the
// shortage. Everything animates on unscaled time, so it runs while the game is paused.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/GameEventsViewLibrary.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/GameEventsSettings.h"
#include "storage/save/GameEventRecords.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/PriceViews.h"
#include "ui/scenes3d/UI3DSceneBase.h"
#include "ui/screens/UIScreen.h"

namespace wf::events {

class GameEventsController;

struct GameEventChestInfoScreenParameters {
    settings::GameEventProduct Product;
    storage::GameEventProductData ProductData;
    GameEventChestViewSettings ChestViewSettings;
    settings::GameEventRewardChest RewardChest;
    // Buys the product; run when the screen closes after a press of the purchase button.
    std::function<void()> PurchaseCallback;
    GameEventsController* Controller = nullptr;
    // The chest's template object (`ChestViewSettings.chestPreview`) as the content gave it; without it the
    // chest is a bare object of that name.
    std::shared_ptr<const Template> ChestPreview;
};

class GameEventChestInfoScreen final
    : public ui::UIScreen<GameEventChestInfoScreen, GameEventChestInfoScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "GameEvents.GameEventChestInfoScreen";
    static constexpr float kShadeAlpha = 0.8f;
    static constexpr float kStep = 0.2f;
    static constexpr float kFlyOutCloseDelay = 0.8f;

    // Closes after 0.2 s without buying; a second close does nothing.
    void Close() { CloseWith(kStep, false); }
    void Close(Result) override { Close(); }
    // Buys: the chest flies out when the price can be paid; the purchase runs as the screen closes.
    void Purchase();
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    bool IsPanelInteractable() const { return _canvasGroup && _canvasGroup->Interactable(); }
    bool IsLoaded() const { return _loaded; }
    std::string ChestNameKey() const { return _chestName ? _chestName->Key() : std::string(); }
    std::string CounterText() const;
    // The chest at rest and the one that flies out (none before a purchase with enough currency).
    GameObject* Chest() const { return _chest.Get(); }
    GameObject* AnimatedChest() const { return _animatedChest.Get(); }
    std::size_t PriceItemCount() const { return _priceItems.size(); }
    const Parameters& ScreenParameters() const { return _parameters; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Puts the chest under root on the 3D-in-UI layer and binds the outline to its view.
    GameObject* CreateChest(Transform* root, ui::UI3DScene* scene, ui::UI3DSceneOutline* outline);
    void CloseWith(float delay, bool purchase);

    Ref<CanvasGroup> _canvasGroup;
    Ref<Image> _shade;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<services::LocalizedTextModule> _chestName;
    Ref<Transform> _chestRoot;
    Ref<ui::UI3DScene> _ui3DScene;
    Ref<ui::UI3DSceneOutline> _outline;
    Ref<Transform> _animatedChestRoot;
    Ref<ui::UI3DScene> _animatedUI3DScene;
    Ref<ui::UI3DSceneOutline> _animatedOutline;
    Ref<services::LocalizedTextModule> _counter;
    Ref<RectTransform> _priceItemsRoot;
    Ref<ui::ResourcePriceModule> _priceItemTemplate;
    Ref<ui::NimboButton> _purchaseButton;

    Parameters _parameters;
    GameEventsController* _gameEventsController = nullptr;
    Ref<GameObject> _chest;
    Ref<GameObject> _animatedChest;
    std::vector<ui::ResourcePriceModule*> _priceItems;
    bool _closing = false;
    bool _loaded = false;

public:
    WF_SERIALIZABLE_DERIVED(GameEventChestInfoScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_shade), WF_FIELD(_closeButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_chestName), WF_FIELD(_chestRoot), WF_FIELD(_ui3DScene),
                            WF_FIELD(_outline), WF_FIELD(_animatedChestRoot), WF_FIELD(_animatedUI3DScene),
                            WF_FIELD(_animatedOutline), WF_FIELD(_counter), WF_FIELD(_priceItemsRoot),
                            WF_FIELD(_priceItemTemplate), WF_FIELD(_purchaseButton))
};

}  // namespace wf::events
