#pragma once
// The monuments of the islands: a horizontal carousel of monument cards with arrows, one button that
// crafts the selected monument's blueprint from fossils and a price or, once the blueprint is used at the
// monument's site, upgrades the monument, a button that asks for missing fossils, and a button that shows
// where the monument stands. Opened from the museum's zone (every monument, the first whose fossils are
// all held selected) or from a built monument's zone (that monument alone). A card shows the monument's
// picture, texts, boost and level, with one counter per fossil the next step needs. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "missions/MissionActions.h"
#include "progression/WorldAnchoredButton.h"
#include "scene/factories/Factory.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/MonumentSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/effects/UIOverlaidImage.h"
#include "ui/images/RoundedRectImage.h"
#include "ui/screens/UIScreen.h"
#include "worldui/triggers/ScreenTriggers.h"

namespace wf::missions {
class FocusCameraInfoAction;
}

namespace wf::progression {

// What the screen offers for the selected monument: crafted (P), used (U), at its maximum level (M), all
// fossils of its current step held (F), opened from the museum.
struct MonumentButtons {
    bool Craft = false;
    bool Crafted = false;
    bool NeedFossils = false;
    friend bool operator==(const MonumentButtons&, const MonumentButtons&) = default;
};
MonumentButtons MonumentButtonsFor(bool crafted, bool used, bool maxLevel, bool enoughFossils,
                                   bool fromMuseum);

// A fossil counter's look: "held/required" in the not-enough colour with the search on while short, else
// the required count.
struct FossilCounterLook {
    std::string Text;
    bool Lacking = false;
};
FossilCounterLook FossilCounterFor(int held, int required);

// ---- one fossil counter ----

class MonumentBlueprintItemResource : public Component {
public:
    static constexpr const char* kPlacement = "monument_blueprint_craft";

    settings::ResourceType ResourceType() const { return _resourceType; }
    void Initialize(settings::ResourceType resourceType, int requiredResourceCount);
    void OnHintInvoked(bool needToClose);

    std::string CounterText() const { return _counterText ? _counterText->GetText() : std::string(); }
    Color CounterColor() const { return _counterText ? _counterText->GetColor() : Color::white; }
    bool SearchShown() const { return _searchIcon && _searchIcon->GetGameObject().ActiveSelf(); }
    ui::NimboButton* SearchButton() const { return _searchButton.Get(); }
    const Color& NotEnoughColor() const { return _notEnoughColor; }
    const Color& DefaultColor() const { return _defaultColor; }

    Event<> CloseScreen;

protected:
    void OnDestroy() override { _search = {}; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::UIOverlaidImage> _resourceIcon;
    Color _notEnoughColor = Color(1, 0, 0, 1);
    Color _defaultColor = Color(1, 1, 1, 1);
    Ref<wf::Text> _counterText;
    Ref<RectTransform> _searchIcon;
    Ref<ui::NimboButton> _searchButton;
    settings::ResourceType _resourceType = static_cast<settings::ResourceType>(-1);
    EventConnection _search;

public:
    WF_SERIALIZABLE(MonumentBlueprintItemResource, WF_FIELD(_resourceIcon), WF_FIELD(_notEnoughColor),
                    WF_FIELD(_defaultColor), WF_FIELD(_counterText), WF_FIELD(_searchIcon),
                    WF_FIELD(_searchButton))
};

// ---- one card ----

class MonumentBlueprintItem : public Component {
public:
    settings::MonumentType MonumentType() const;
    void Initialize(const settings::MonumentDescriptor& descriptor);
    void UpdateState();
    // Whether the card animates its unlock; the 2.6 s sequence in tween.
    bool AnimatedUpdateState(std::optional<Sequence>& tween);
    void OnNotEnoughFossils();
    void DestroyResourceItems();
    void Close() { CloseScreen.Invoke(); }
    // The level text formatted with the monument's saved level.
    std::string OnLevelTextUpdate(services::CultureRef culture, const std::string& text) const;
    // The boost text: at the maximum level the max text with the boost now, else the text with the boost
    // now in red and after the next upgrade in green.
    std::string OnBonusDescriptionUpdate(services::CultureRef culture, const std::string& text) const;

    const std::string& Id() const;
    const std::vector<Ref<MonumentBlueprintItemResource>>& ResourceItems() const { return _resourceItems; }
    bool ShowsLockedPicture() const { return _lockedIcon && _lockedIcon->GetGameObject().ActiveSelf(); }
    std::string LevelText() const {
        return _monumentLevelText ? _monumentLevelText->GetText() : std::string();
    }
    std::string NameText() const { return _name ? _name->GetText() : std::string(); }
    std::string BonusText() const { return _bonusDescription ? _bonusDescription->GetText() : std::string(); }
    Color UnderlayColor() const { return _abilityUnderlay ? _abilityUnderlay->GetColor() : Color::white; }
    // The unlock animation's own canvas over the pictures while it plays.
    Canvas* IconDynamicCanvas() const { return _iconDynamicCanvas.Get(); }

    Event<> CloseScreen;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void AdjustIconSize(Image& image);
    bool IsCrafted() const;
    int Level() const;
    bool IsMaxLevel() const;

    float _maxIconSize = 300;
    Ref<Image> _icon;
    Ref<Image> _lockedIcon;
    Ref<Image> _smallIcon;
    Ref<ui::RoundedRectImage> _abilityUnderlay;
    Ref<GameObject> _shadeIcon;
    Ref<RectTransform> _iconsContainer;
    Ref<services::LocalizedTextModule> _name;
    Ref<CanvasGroup> _descriptionGroup;
    Ref<services::LocalizedTextModule> _description;
    Ref<services::LocalizedTextModule> _bonusDescription;
    Ref<CanvasGroup> _lockedDescriptionGroup;
    Ref<MonumentBlueprintItemResource> _resourceTemplate;
    Ref<RectTransform> _resourcesRoot;
    Ref<RectTransform> _monumentLevelIndicator;
    Ref<services::LocalizedTextModule> _monumentLevelText;
    Ref<RectTransform> _maxLevelText;
    Ref<GameObject> _unlockVFX;
    std::optional<settings::MonumentDescriptor> _descriptor;
    bool _isPurchased = false;
    Ref<Canvas> _iconDynamicCanvas;
    std::vector<Ref<MonumentBlueprintItemResource>> _resourceItems;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE(MonumentBlueprintItem, WF_FIELD(_maxIconSize), WF_FIELD(_icon), WF_FIELD(_lockedIcon),
                    WF_FIELD(_smallIcon), WF_FIELD(_abilityUnderlay), WF_FIELD(_shadeIcon),
                    WF_FIELD(_iconsContainer), WF_FIELD(_name), WF_FIELD(_descriptionGroup),
                    WF_FIELD(_description), WF_FIELD(_bonusDescription), WF_FIELD(_lockedDescriptionGroup),
                    WF_FIELD(_resourceTemplate), WF_FIELD(_resourcesRoot), WF_FIELD(_monumentLevelIndicator),
                    WF_FIELD(_monumentLevelText), WF_FIELD(_maxLevelText), WF_FIELD(_unlockVFX))
};

// ---- the screen ----

struct MonumentBlueprintScreenParameters {
    settings::MonumentType TragetMonumentType = static_cast<settings::MonumentType>(-1);
    bool IsOpenedFromMuseum = true;
};

class MonumentBlueprintScreen
    : public ui::UIScreen<MonumentBlueprintScreen, MonumentBlueprintScreenParameters>,
      public screens::IGameplayScreen {
public:
    using Parameters = MonumentBlueprintScreenParameters;
    static constexpr std::string_view kTypeName = "MonumentBlueprint.MonumentBlueprintScreen";
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kScrollTime = 0.4f;

    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void Close() { Close(ui::NoValue{}); }
    void Close(ui::NoValue result) override;
    void CloseWithoutResult() override { Close(); }

    void MoveItemsToLeft() { MoveToItem(_activeItemIdx - 1); }
    void MoveItemsToRight() { MoveToItem(_activeItemIdx + 1); }
    void MoveToItem(int index);
    void UpdateScreen();
    void TryCraftBlueprint();
    // Where the search for a monument looks: its trigger on this island; else, for a monument of a special
    // location, the island's gate to that location; else the nearest ship. Null when none is there.
    static Transform* MonumentFocusTarget(const settings::MonumentDescriptor& descriptor);
    // Shows the selected monument from there, then closes.
    void TryShowMonument();
    // Turns the camera to the nearest ship (not a raid ship), when there is one.
    static void FindShip();
    void OnTryShowMonumentButtonClicked();
    void OnNeedFossils();
    std::string GetSource() const { return _parameters.IsOpenedFromMuseum ? "museum" : "monument"; }

    int ActiveIndex() const { return _activeItemIdx; }
    const std::vector<Ref<MonumentBlueprintItem>>& Items() const { return _items; }
    const settings::MonumentDescriptor* SelectedMonumentDescriptor() const;
    // The saved level of the selected monument (0 before its blueprint is crafted).
    int SelectedMonumentUpgradeLevel() const;
    MonumentButtons ShownButtons() const;
    bool LeftArrowShown() const { return Shown(_itemsLeftButton.Get()); }
    bool RightArrowShown() const { return Shown(_itemsRightButton.Get()); }
    std::string PriceText() const { return _craftPriceValue ? _craftPriceValue->GetText() : std::string(); }
    ui::NimboButton* CraftButton() const { return _craftButton.Get(); }

    // Raised when a craft succeeded, with the monument's id.
    Event<const std::string&> BlueprintCrafted;

protected:
    void Awake() override;
    void OnLoaded(MonumentBlueprintScreenParameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static bool Shown(const Component* component) {
        return component && component->GetGameObject().ActiveSelf();
    }
    const std::vector<settings::MonumentDescriptor>& MonumentDescriptors();
    MonumentBlueprintItem* CreateItem(const settings::MonumentDescriptor& descriptor);
    void ScrollToItem(int index, bool animated);
    float GetScrollPosition(int index) const;
    void UpdateMoveButtons();
    void SetCraftButtonsInteractable(bool value);
    void OnGemsHintInvoked(bool needToClose);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<MonumentBlueprintItem> _itemTemplate;
    Ref<RectTransform> _itemsRoot;
    Ref<ui::NimboButton> _itemsLeftButton;
    Ref<ui::NimboButton> _itemsRightButton;
    Ref<ui::NimboButton> _craftButton;
    Ref<Image> _craftPriceIcon;
    Ref<wf::Text> _craftPriceValue;
    Ref<ui::NimboButton> _craftedButton;
    Ref<ui::NimboButton> _needFossilsButton;
    float _itemWidth = 0;
    float _itemSpacing = 0;
    int _activeItemIdx = -1;
    std::vector<Ref<MonumentBlueprintItem>> _items;
    MonumentBlueprintScreenParameters _parameters;
    std::optional<std::vector<settings::MonumentDescriptor>> _monumentDescriptors;
    bool _closing = false;
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(MonumentBlueprintScreen, ui::UIScreenBase, WF_FIELD(_shade),
                            WF_FIELD(_canvasGroup), WF_FIELD(_closeButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_itemTemplate), WF_FIELD(_itemsRoot), WF_FIELD(_itemsLeftButton),
                            WF_FIELD(_itemsRightButton), WF_FIELD(_craftButton), WF_FIELD(_craftPriceIcon),
                            WF_FIELD(_craftPriceValue), WF_FIELD(_craftedButton),
                            WF_FIELD(_needFossilsButton))
};

// A built monument's zone: that monument's card alone, on every walk in; the camera turns to it on
// request. The site filling up reports the monument built (with the seconds since it became available
// and since any monument's last upgrade, -1 where not known) and records it.
class MonumentTrigger : public economy::ResourceCollectorTrigger {
public:
    settings::MonumentType Type() const { return _monumentType; }
    settings::MonumentType MonumentType() const { return _monumentType; }
    // Built: its site is full.
    bool IsActive() const;
    void TryShowMonument();
    // Whether its designed camera move is showing the monument now.
    bool ShowsMonument() const;
    void OnMonumentBuilded();
    // For scenes set up in code; designers set the fields.
    void SetMonumentType(settings::MonumentType type) { _monumentType = type; }
    void SetSite(economy::LimitedResourceReceiverBase* site) { _limitedResourceReceiver.Reset(site); }

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::MonumentType _monumentType = settings::MonumentType::None;
    Ref<economy::LimitedResourceReceiverBase> _limitedResourceReceiver;
    Ref<missions::FocusCameraInfoAction> _focusCameraInfoAction;
    EventConnection _full;
    worldui::ZoneScreen _screen;

public:
    WF_SERIALIZABLE_DERIVED(MonumentTrigger, economy::ResourceCollectorTrigger, WF_FIELD(_monumentType),
                            WF_FIELD(_limitedResourceReceiver), WF_FIELD(_focusCameraInfoAction))
};

// The floating button over a monument (or the museum) while the hero stands in its zone: a tap opens the
// monument screen with every monument.
class MonumentButton : public WorldAnchoredButton {
public:
    // A button from the factory over anchor; none (with a logged error) when the scenes hold no factory.
    static MonumentButton* Create(Transform* anchor, MonumentTrigger* monumentTrigger);
    void Initialize(MonumentTrigger* monumentTrigger, Transform* anchor);
    void ShowMonumetsScreen();
    MonumentTrigger* Trigger() const { return _monumentTrigger.Get(); }

protected:
    void OnPressed() override { ShowMonumetsScreen(); }

private:
    Ref<MonumentTrigger> _monumentTrigger;
    bool _opening = false;

public:
    WF_SERIALIZABLE_DERIVED(MonumentButton, WorldAnchoredButton, WF_FIELD(_monumentTrigger))
};

class MonumentButtonFactory : public scene::Factory<MonumentButtonFactory, MonumentButton> {
public:
    using FactoryType = scene::Factory<MonumentButtonFactory, MonumentButton>;
    WF_SERIALIZABLE_BASES(MonumentButtonFactory, FactoryType)
};

// The museum's zone: every monument while the hero stands in it, with the monument button over the
// museum (its anchor) to open them again.
class MonumentBlueprintScreenTrigger : public economy::ResourceCollectorTrigger {
public:
    MonumentButton* Button() const { return _button.Get(); }

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _anchor;
    Ref<MonumentButton> _button;
    worldui::ZoneScreen _screen;

public:
    WF_SERIALIZABLE_DERIVED(MonumentBlueprintScreenTrigger, economy::ResourceCollectorTrigger,
                            WF_FIELD(_anchor))
};

// Every scene loaded while the returned connection lives hands its museums the monument screen's opener.
[[nodiscard]] EventConnection HandMonumentScreenToMuseums();

}  // namespace wf::progression

extern template class wf::scene::FactoryBase<wf::progression::MonumentButtonFactory,
                                             wf::progression::MonumentButtonFactory::Product>;
