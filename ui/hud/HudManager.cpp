/*
 * Gives other code access to the HUD's canvas, roots, shadow and currency controls. Definitions
 * and controls are two lists matched by index, and Awake joins them by handing each control its
 * definition. The transit calls pass their callback to the shadow, or run it themselves when there
 * is none, so a caller waiting on it can go on.
 */
#include "ui/hud/HudManager.h"

#include "app/core/Exceptions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/UIShadow.h"

namespace wf::ui {

HudManager& HudManager::Instance() {
    return *GetInstanceOnScene<HudManager>(false);
}

HudManager::~HudManager() = default;

wf::Canvas* HudManager::Canvas() const {
    return _canvas.Get();
}

wf::CanvasScaler* HudManager::CanvasScaler() const {
    return _canvasScaler.Get();
}

wf::RectTransform* HudManager::RootTransform() const {
    return _rootTransform.Get();
}

wf::RectTransform* HudManager::OverlayRootTransform() const {
    return _overlayRootTransform.Get();
}

float HudManager::GlobalUIScale() const {
    wf::RectTransform* canvasTransform = _canvasTransform.Get();
    // Only the x scale is read, so the value describes the whole canvas only while it is scaled
    // evenly. Without a canvas transform it is 1, which changes nothing when multiplied.
    return canvasTransform ? canvasTransform->GetTransform().LocalScale().x : 1.0f;
}

UIShadow* HudManager::Shadow() const {
    return _shadow.Get();
}

const app::CurrencyDefinition& HudManager::GetCurrencyDefinition(int index) const {
    // The negative test comes before the cast, which would turn -1 into a huge index. With 3
    // definitions, 2 is the last valid index and 3 throws.
    if (index < 0 || index >= static_cast<int>(_currencyDefinitions.size()))
        throw app::ArgumentOutOfRangeException("index");
    return _currencyDefinitions[static_cast<std::size_t>(index)];
}

CurrencyControl* HudManager::GetCurrencyControl(int index) const {
    if (index < 0 || index >= static_cast<int>(_currencyControls.size()))
        throw app::ArgumentOutOfRangeException("index");
    // A valid index can still give null, when its entry holds no control, so callers have to check
    // the result.
    return _currencyControls[static_cast<std::size_t>(index)].Get();
}

// A HUD without its shadow still runs the callbacks, so that a screen shown with the shadow loads.
void HudManager::ShowTransitShadow(std::function<void()> callback, float delay) {
    if (UIShadow* shadow = _shadow.Get()) {
        // The shadow now owns the callback. The return below keeps this method from also running
        // it.
        shadow->Show(std::move(callback), delay, 0.2f);
        return;
    }
    Debug::LogError("HUD Manager: no transit shadow is set.");
    if (callback) callback();
}

void HudManager::HideTransitShadow(std::function<void()> callback, float delay) {
    if (UIShadow* shadow = _shadow.Get()) {
        shadow->Hide(std::move(callback), delay, 0);
        return;
    }
    Debug::LogError("HUD Manager: no transit shadow is set.");
    // On this path the callback runs before the method returns, and the delay is not applied.
    if (callback) callback();
}

void HudManager::EnableTransitShadow(bool enable) {
    // No callback depends on this call, so a missing shadow is passed over without an error.
    if (UIShadow* shadow = _shadow.Get()) shadow->Enable(enable);
}

void HudManager::SetCanvasVisible(bool visible) {
    // Switches the two components and not their game object, so the object's own active state
    // stays as it was. Either one may be missing.
    if (wf::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(visible);
    if (wf::CanvasScaler* scaler = _canvasScaler.Get()) scaler->SetEnabled(visible);
}

void HudManager::Setup(wf::Canvas* canvas, wf::CanvasScaler* scaler, wf::RectTransform* canvasTransform,
                       wf::RectTransform* root, wf::RectTransform* overlayRoot, UIShadow* shadow) {
    _canvas.Reset(canvas);
    _canvasScaler.Reset(scaler);
    _canvasTransform.Reset(canvasTransform);
    _rootTransform.Reset(root);
    _overlayRootTransform.Reset(overlayRoot);
    _shadow.Reset(shadow);
}

// Only stores the lists. Awake hands the definitions to the controls, so call this before the HUD
// wakes.
void HudManager::SetCurrencies(std::vector<app::CurrencyDefinition> definitions,
                               std::vector<CurrencyControl*> controls) {
    _currencyDefinitions = std::move(definitions);
    _currencyControls.clear();
    for (CurrencyControl* control : controls) _currencyControls.emplace_back(control);
}

void HudManager::Awake() {
    InitCurrencies();
}

void HudManager::InitCurrencies() {
    // The lists are paired by position, so with unequal lengths no pairing can be relied on. With
    // 3 definitions and 2 controls, for example, none is initialised, not even the first two.
    if (_currencyDefinitions.size() != _currencyControls.size()) {
        Debug::LogError(kWrongCurrenciesSetupMessage);
        return;
    }
    for (std::size_t i = 0; i < _currencyControls.size(); ++i)
        if (CurrencyControl* control = _currencyControls[i].Get()) control->Init(_currencyDefinitions[i], 0);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::HudManager, "HudManager");
