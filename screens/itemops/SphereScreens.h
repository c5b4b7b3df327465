#pragma once
// The ascension spheres' screens: the merge screen turns the merge count of one grade into one sphere of
// the next (OrbUncommon -> OrbRare -> OrbEpic -> OrbLegend; the legend sphere merges into nothing), and the
// odds popup lists the chance of each grade. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/ids/EntityId.h"
#include "screens/inventory/InventoryElement.h"
#include "screens/inventory/InventoryMaterials.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "screens/itemops/MaterialCardList.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/ButtonStateModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

class AscensionSpheresMergeScreen
    : public ui::UIScreen<AscensionSpheresMergeScreen, ui::NoValue, ResourceHintResult> {
public:
    static constexpr std::string_view kTypeName = "Inventory.AscensionSpheresMergeScreen";
    static constexpr const char* Placement = "spheres_merge";
    static constexpr int kGrades = 4;
    // The length of the glow and rays-mask fades.
    static constexpr float GlowTransitionsTime = 0.2f;
    static constexpr float kTargetFadeTime = 0.3f;
    static constexpr float kTargetFadeDelay = 0.2f;
    static constexpr float kSourceDropTime = 0.3f;
    static constexpr float kSourceDropScale = 1.2f;
    static constexpr float kSourceDelay = 0.1f;
    // A merge bounces the new sphere up to this scale and back, and flashes its glow in and out.
    static constexpr float kMergeBounceScale = 1.3f;
    static constexpr float kMergeBounceTime = 0.5f;
    static constexpr float kFlashInTime = 0.2f;
    static constexpr float kFlashOutTime = 0.3f;
    // The rarity whose colours a grade wears (Common for anything that is not a sphere).
    static settings::ItemRarity ColourRarity(settings::ResourceType sphere);

    // The grade a sphere merges into; none for OrbLegend and for anything that is not a sphere.
    static std::optional<settings::ResourceType> NextGrade(settings::ResourceType sphere);

    // A card of the grade was pressed: it becomes the chosen one (pressing it again does nothing).
    void OnCardPressed(settings::ResourceType sphere);
    void OnCardPressed(InventoryMaterialCard& card);
    // The four grades' cards, each following the player's storage, red below its grade's merge count.
    const MaterialCardList* Cards() const { return _cards.Get(); }
    InventoryMaterialCard* SelectedCard() const { return _selectedCard.Get(); }
    void OnMergeButtonClicked();
    void OnHintButtonClicked();
    void SetSpheresHint(IAscensionSpheresHint* hint) { _hintOverride = hint; }
    void Close() { Close(ResourceHintResult::None); }
    void Close(ResourceHintResult result) override;

    std::optional<settings::ResourceType> Chosen() const { return _chosen; }
    // The grade the chosen one merges into, shown as the target; none for the legend sphere.
    std::optional<settings::ResourceType> Target() const { return _target; }
    int CurrentCost() const { return _currentCost; }
    bool IsEnoughSpheres() const { return _isEnoughSpheres; }
    // The required count as shown (empty without a target).
    const std::string& RequiredCountText() const { return _requiredText; }
    // The next grade's sphere (hidden without a target) and the mask over the rays behind it (opaque
    // hides the rays).
    Image* TargetSphere() const { return _targetSphere.Get(); }
    Image* RaysMask() const { return _raysMask.Get(); }
    void SetTargetViews(Image* targetSphere, Image* raysMask) {
        _targetSphere.Reset(targetSphere);
        _raysMask.Reset(raysMask);
    }
    // The chosen grade's icon and the glow behind it.
    Image* SourceIcon() const { return _sourceIcon.Get(); }
    Image* SourceGlow() const { return _sourceGlow.Get(); }
    void SetSourceViews(Image* sourceIcon, Image* sourceGlow) {
        _sourceIcon.Reset(sourceIcon);
        _sourceGlow.Reset(sourceGlow);
    }

    // The next grade's glow, flashed by a merge.
    Image* TargetGlow() const { return _targetGlow.Get(); }

    // While the screen takes taps the back button closes it; otherwise the press is held.
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnLoaded(ui::NoValue parameters) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void RecalculateCost();
    // The chosen grade's icon drops in after the delay; its glow turns to the grade's colour.
    void ShowSource(settings::ResourceType sphere, float delay);
    // No target: the sphere goes and the rays are masked.
    void ShowEmptyTarget();
    // The next grade's sphere fades in while the rays are masked, then unmasked as it appears.
    void ShowValidTarget(settings::ResourceType target);
    void ShowHint();
    IAscensionSpheresHint* Hint() const;
    void FillCards();
    // The merge button's look and taps follow whether the chosen grade can be merged.
    void SetMergeButtonActive(bool active);
    // The new sphere bounces and its glow flashes.
    void PlayMerged();

    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _mergeButton;
    Ref<ui::NimboButton> _hintButton;
    Ref<Text> _requiredCountText;
    Ref<Image> _targetSphere;
    Ref<Image> _raysMask;
    Ref<Image> _sourceIcon;
    Ref<Image> _sourceGlow;
    Ref<Component> _spheresHint;
    Ref<ui::ButtonStateModule> _mergeButtonState;
    Ref<Image> _targetGlow;
    Ref<Image> _glowSpotBackground;
    Ref<Image> _glowSpotForeground;
    Ref<Image> _rays;
    Ref<scene::EntityId> _playerStorageId;
    Ref<MaterialCardList> _cards;
    IAscensionSpheresHint* _hintOverride = nullptr;
    Ref<InventoryMaterialCard> _selectedCard;

    std::optional<settings::ResourceType> _chosen;
    std::optional<settings::ResourceType> _target;
    int _currentCost = 0;
    bool _isEnoughSpheres = false;
    bool _closing = false;
    std::string _requiredText;
    itemops::ButtonClicks _clicks;

public:
    WF_SERIALIZABLE_DERIVED(AscensionSpheresMergeScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_mergeButton), WF_FIELD(_hintButton), WF_FIELD(_requiredCountText),
                            WF_FIELD(_targetSphere), WF_FIELD(_raysMask), WF_FIELD(_sourceIcon),
                            WF_FIELD(_sourceGlow), WF_FIELD(_spheresHint), WF_FIELD(_mergeButtonState),
                            WF_FIELD(_targetGlow), WF_FIELD(_glowSpotBackground),
                            WF_FIELD(_glowSpotForeground), WF_FIELD(_rays), WF_FIELD(_playerStorageId),
                            WF_FIELD(_cards))
};

class AscensionOrbOddsScreen : public ui::UIScreen<AscensionOrbOddsScreen> {
public:
    static constexpr std::string_view kTypeName = "Inventory.AscensionOrbOddsScreen";
    static constexpr float kShadeAlpha = 0.6f;
    static constexpr float kOpenTime = 0.3f;

    // "{0}%" of the fraction times 100, at most 7 significant digits (0.125 shows as "12.5%").
    static std::string OddsText(float fraction);
    void SetOddsTexts(std::vector<Text*> texts);
    // Each text with an odds entry shows it; texts beyond the list keep what the scene says.
    void FillOdds();
    // Takes the taps away and stops the entrance where it is, then closes.
    void Close();
    // The shade behind the popup and the popup's group, which grows in and fades with it.
    const Image* Shade() const { return _shade.Get(); }
    const CanvasGroup* Popup() const { return _canvasGroup.Get(); }

protected:
    void Awake() override;
    void OnLoaded(ui::NoValue parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _closeButton;
    std::vector<Ref<Text>> _spheresOdds;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(AscensionOrbOddsScreen, ui::UIScreenBase, WF_FIELD(_shade),
                            WF_FIELD(_canvasGroup), WF_FIELD(_closeButton), WF_FIELD(_spheresOdds))
};

}  // namespace wf::screens
