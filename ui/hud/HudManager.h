#pragma once
// The one component of the always-present HUD canvas: the HUD's canvas and root rectangles, the currency
// counters paired with the currency definitions (entry i of both lists belongs to the currency with index
// i, the index under which the save keeps it), and the transit shadow that covers scene changes. The game
// derives its own HUD manager from it.
//
// HudManager::Instance() is the cached HUD manager or the first on the loaded scenes; with none it fails
// (NullReferenceException "Failed to create singleton instance of wf::ui::HudManager.").

#include <functional>
#include <vector>

#include "app/core/CurrencyDefinition.h"
#include "app/core/PolymorphicComponentSingleton.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace wf

namespace wf::ui {

class CurrencyControl;
class UIShadow;

inline constexpr const char* kWrongCurrenciesSetupMessage =
    "HUD Manager: Wrong currencies setup. Each definition should be paired with a control!";

class HudManager : public Component, public app::PolymorphicComponentSingleton<HudManager> {
public:
    static HudManager& Instance();

    ~HudManager() override;

    wf::Canvas* Canvas() const;
    wf::CanvasScaler* CanvasScaler() const;
    wf::RectTransform* RootTransform() const;
    wf::RectTransform* OverlayRootTransform() const;
    // The x component of the canvas rectangle's local scale (1 without one).
    float GlobalUIScale() const;

    // The definition of the currency with that index; ArgumentOutOfRangeException outside the list.
    const app::CurrencyDefinition& GetCurrencyDefinition(int index) const;
    // The counter of the currency with that index, null for an entry left empty;
    // ArgumentOutOfRangeException outside the list.
    CurrencyControl* GetCurrencyControl(int index) const;
    int CurrencyCount() const { return static_cast<int>(_currencyDefinitions.size()); }

    // The shadow's Show(callback, delay, 0.2).
    void ShowTransitShadow(std::function<void()> callback = {}, float delay = 0);
    // The shadow's Hide(callback, delay, 0).
    void HideTransitShadow(std::function<void()> callback = {}, float delay = 0);
    // The shadow's Enable(enable).
    void EnableTransitShadow(bool enable);
    // Enables or disables the canvas and the canvas scaler together.
    void SetCanvasVisible(bool visible);

    UIShadow* Shadow() const;

    // Designer data for a HUD built in code (before the object first wakes).
    void Setup(wf::Canvas* canvas, wf::CanvasScaler* scaler, wf::RectTransform* canvasTransform,
               wf::RectTransform* root, wf::RectTransform* overlayRoot, UIShadow* shadow);
    void SetCurrencies(std::vector<app::CurrencyDefinition> definitions,
                       std::vector<CurrencyControl*> controls);

protected:
    // Creation step: initialises the currency counters. A derived HUD manager calls it from its own.
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

    // Each present counter shows its currency's icon and 0 when both lists have the same length; else
    // logs kWrongCurrenciesSetupMessage and initialises none.
    void InitCurrencies();

private:
    Ref<wf::Canvas> _canvas;
    Ref<wf::CanvasScaler> _canvasScaler;
    Ref<wf::RectTransform> _canvasTransform;
    Ref<wf::RectTransform> _rootTransform;
    Ref<wf::RectTransform> _overlayRootTransform;
    std::vector<app::CurrencyDefinition> _currencyDefinitions;
    std::vector<Ref<CurrencyControl>> _currencyControls;
    Ref<UIShadow> _shadow;

public:
    WF_SERIALIZABLE(HudManager, WF_FIELD(_canvas), WF_FIELD(_canvasScaler), WF_FIELD(_canvasTransform),
                    WF_FIELD(_rootTransform), WF_FIELD(_overlayRootTransform), WF_FIELD(_currencyDefinitions),
                    WF_FIELD(_currencyControls), WF_FIELD(_shadow))
};

}  // namespace wf::ui
