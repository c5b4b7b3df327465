#pragma once
// The raid hub's reborn plate: the player pays a designer price for one roll or a multi roll of ascension
// spheres. Which sphere comes out is the save's managed random draw (a grade is forced once the rolls since
// it last came out reach its period); the screen shows how many rolls are left until a rare and an epic
// sphere are forced. A roll plays the runes circle, which settles on the colour of the best sphere rolled,
// then the result screen shows the spheres one by one in a grid.
//
// The rolled spheres go into the bag together with the payment, before the animation (forced past the
// bag's capacity: the player has paid for them); the animation only shows them, so a full bag or a quit
// mid-roll never loses what was paid for. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "screens/itemops/RunesCircle.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "ui/buttons/NimboButton.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

// A price button of the reborn plate: the single roll, or the multi roll when `_x10` is set.
class SphereRebornButton : public Component {
public:
    static constexpr const char* Placement = "sphere_reborn";

    // The price was paid.
    Event<> SuccessPurchase;
    // The first price entry the bag does not cover: its type and how many are missing.
    Event<settings::ResourceType, int> NotEnough;

    // The click: pays the whole price and raises SuccessPurchase, or raises NotEnough for the first
    // missing entry and takes nothing. An empty price does nothing.
    void Reborn();
    // The price becomes the sets (the designer's, read when the button is made).
    void InitPrice(const std::vector<settings::ResourceSet>& price);
    void UpdateView();

    const std::vector<settings::ResourcePrice>& Price() const { return _price; }
    bool IsMulti() const { return _x10; }
    // The rolls one press gives: the designer's multi count, or 1.
    int RollCount() const;
    ui::NimboButton* Button() const { return _rebornBotton.Get(); }
    Text* CountText() const { return _sphereCountText.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _rebornBotton;
    std::vector<Ref<ui::ResourceButtonModule>> _priceButtonModules;
    Ref<Text> _sphereCountText;
    bool _x10 = false;
    std::vector<settings::ResourcePrice> _price;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(SphereRebornButton, WF_FIELD(_rebornBotton), WF_FIELD(_priceButtonModules),
                    WF_FIELD(_sphereCountText), WF_FIELD(_x10))
};

class SphereRebornResultScreen;

struct SphereRebornResultParameters {
    // The rolled spheres in draw order; None marks an empty grid place.
    std::vector<settings::ResourceType> Orbs;
};

class SphereRebornScreen : public ui::UIScreen<SphereRebornScreen, ui::NoValue, ResourceHintResult> {
public:
    static constexpr std::string_view kTypeName = "Arena.SphereRebornScreen";
    static constexpr const char* Placement = "spheres_reborn";
    static constexpr const char* kRareCounterKey = "rare_counter_text_key";
    static constexpr const char* kEpicCounterKey = "epic_counter_text_key";
    static constexpr const char* kRareColor = "#62BDFCFF";
    static constexpr const char* kEpicColor = "#E547F7FF";
    static constexpr const char* kCounterFormat = "<color=#F2D535FF><size=42>{0}</size></color>";
    static constexpr float kSkipDelay = 1.0f;
    static constexpr float kBannerLift = 50.0f;

    // A sphere's shift: its icon and the circle's final colour (legend 0, epic 1, rare 2, uncommon 3);
    // -1 for anything that is not an ascension sphere.
    static int SphereShift(settings::ResourceType sphere);
    // A counter's text: the key's localized text with its rarity tags coloured and the count in {0}.
    static std::string CounterText(const std::string& localized, const char* colour, int count);

    // Draws `count` spheres, puts them in the bag and plays the roll; 0 or less does nothing.
    void Reborn(int count);
    void UpdateChanceCounters();
    // The touch blocker's click: the circle cuts its run short.
    void Skipped();
    void OnNotEnoughResources(settings::ResourceType type, int missing);
    // Opens the store at a bank container with a source; by default the game session's store.
    using StoreOpener = std::function<void(const std::string& source, const std::string& container)>;
    void SetStoreOpener(StoreOpener opener) { _storeOpener = std::move(opener); }
    void OnHintButtonClicked();
    void Close() { Close(ResourceHintResult::None); }
    void Close(ResourceHintResult result) override;
    void OnCloseButtonClicked() { Close(); }
    // Whether the player's storage covers every set (an empty list is covered).
    static bool RebornPriceCanBeCovered(const std::vector<settings::ResourceSet>& price);
    // Idle: the back button closes while the screen takes taps. During a roll the press is held.
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    bool IsRolling() const { return _rolling; }
    const std::vector<settings::ResourceType>& Rolled() const { return _rolled.Orbs; }
    int SelectedShift() const { return _selectedShift; }
    // The shown sphere icon's index, -1 while none shows.
    int ShownIcon() const;
    std::string RareCounterText() const { return _rareCounterText ? _rareCounterText->GetText() : ""; }
    std::string EpicCounterText() const { return _epicCounterText ? _epicCounterText->GetText() : ""; }
    SphereRebornButton* SingleButton() const { return _rebornButtonX1.Get(); }
    SphereRebornButton* MultiButton() const { return _rebornButtonX10.Get(); }
    ui::NimboButton* TouchBlocker() const { return _touchBlocker.Get(); }
    RunesCircleController* RunesCircle() const { return _runesCircle.Get(); }
    Transform* ShardsCounter() const { return _shardsCounter.Get(); }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void AnimationFinished();
    void HideBlocker();

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _hintButton;
    Ref<RunesCircleController> _runesCircle;
    std::vector<Ref<Image>> _sphereIcons;
    Ref<Transform> _shardsCounter;
    Ref<Text> _rareCounterText;
    Ref<Text> _epicCounterText;
    Ref<RectTransform> _buttonRoot;
    Ref<SphereRebornButton> _rebornButtonX1;
    Ref<SphereRebornButton> _rebornButtonX10;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<Text> _tapToSkipText;

    StoreOpener _storeOpener;
    SphereRebornResultParameters _rolled;
    int _selectedShift = -1;
    bool _rolling = false;
    bool _closing = false;
    std::optional<RoutineHandle> _unlockSkip;
    itemops::ButtonClicks _clicks;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(SphereRebornScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_closeButton), WF_FIELD(_hintButton), WF_FIELD(_runesCircle),
                            WF_FIELD(_sphereIcons), WF_FIELD(_shardsCounter), WF_FIELD(_rareCounterText),
                            WF_FIELD(_epicCounterText), WF_FIELD(_buttonRoot), WF_FIELD(_rebornButtonX1),
                            WF_FIELD(_rebornButtonX10), WF_FIELD(_touchBlocker), WF_FIELD(_tapToSkipText))
};

// One place of the result grid: a rolled sphere's glow, icon and short rarity name, popping in.
class SphereRebornGreedCell : public scene::FactoryProduct {
public:
    struct GlowColor {
        settings::ResourceType resourceType = settings::ResourceType::None;
        Color color;
        WF_SERIALIZABLE(GlowColor, WF_FIELD(resourceType), WF_FIELD(color))
    };

    // A cell from the scene's cell factory, under the factory, showing the type (None: an empty place).
    static SphereRebornGreedCell* Create(settings::ResourceType type);
    static const char* ShortNameKeyBySphereType(settings::ResourceType type);
    void Initialize(settings::ResourceType type);

    settings::ResourceType Type() const { return _type; }
    Color GlowColour() const;
    std::string Description() const;
    CanvasGroup* Root() const { return _root.Get(); }

protected:
    void OnDestroy() override;

private:
    Ref<CanvasGroup> _root;
    Ref<Image> _glow;
    Ref<Image> _icon;
    Ref<services::LocalizedTextModule> _description;
    std::vector<GlowColor> _colorSet;
    settings::ResourceType _type = settings::ResourceType::None;

public:
    WF_SERIALIZABLE(SphereRebornGreedCell, WF_FIELD(_root), WF_FIELD(_glow), WF_FIELD(_icon),
                    WF_FIELD(_description), WF_FIELD(_colorSet))
};

class SphereRebornGreedCellFactory
    : public scene::Factory<SphereRebornGreedCellFactory, SphereRebornGreedCell> {
public:
    using FactoryType = scene::Factory<SphereRebornGreedCellFactory, SphereRebornGreedCell>;
    WF_SERIALIZABLE_BASES(SphereRebornGreedCellFactory, FactoryType)
};

class SphereRebornResultScreen : public ui::UIScreen<SphereRebornResultScreen, SphereRebornResultParameters> {
public:
    static constexpr std::string_view kTypeName = "Arena.SphereRebornResultScreen";
    static constexpr float kCellStep = 0.1f;
    static constexpr int kSinglePlace = 5;

    // The grid's places for the rolled spheres: a single sphere takes the fifth place, after empty ones.
    static std::vector<settings::ResourceType> Places(std::vector<settings::ResourceType> orbs);

    void Close() { CloseAnimated(); }
    void CloseAnimated();

    const std::vector<Ref<SphereRebornGreedCell>>& Cells() const { return _cells; }
    bool AllShown() const { return _allShown; }
    ui::NimboButton* CloseButton() const { return _closeButton.Get(); }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ShowSpheres(std::vector<settings::ResourceType> places);

    Ref<ui::NimboButton> _closeButton;
    Ref<Image> _shade;
    Ref<Text> _tapToContinueText;

    std::vector<Ref<SphereRebornGreedCell>> _cells;
    bool _allShown = false;
    bool _closing = false;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(SphereRebornResultScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_shade), WF_FIELD(_tapToContinueText))
};

}  // namespace wf::screens

extern template class wf::scene::FactoryBase<wf::screens::SphereRebornGreedCellFactory,
                                             wf::screens::SphereRebornGreedCellFactory::Product>;
