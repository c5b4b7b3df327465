/*
 * Holds the small widgets' reactions to waking, being enabled or being given a value. Each widget
 * works on its own object and shares no state with the others. The icon and the button row act in
 * Awake, the canvas helpers at each enabling, and the counter when it is called. The backpack
 * filter asks the settings on first use and answers from its copy afterwards.
 */
#include "ui/widgets/SmallWidgets.h"

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdsBanner.h"
#include "settings/StoreSettings.h"
#include "ui/prices/PriceFormat.h"

namespace wf::ui {

// The text is written even when the view is hidden: 0 with the prefix "x" leaves "x0" in the
// label. A null prefix is replaced because std::string must not be built from a null pointer.
void VisibleCounterView::SetCounter(int value, const char* prefix) {
    GetGameObject().SetActive(value > 0);
    if (wf::Text* text = _counter.Get())
        text->SetText(std::string(prefix ? prefix : "") + std::to_string(value));
}

void VisibleCounterView::SetCounter(lark::MinMaxInt range, const char* prefix) {
    // 4 to 4 reads "x4", not "x4-4", and follows the single value's visibility rule, so 0 to 0
    // hides the view.
    if (range.Min == range.Max) {
        SetCounter(range.Min, prefix);
        return;
    }
    if (wf::Text* text = _counter.Get())
        text->SetText(std::string(prefix ? prefix : "") + std::to_string(range.Min) + "-" +
                      std::to_string(range.Max));
}

void VisibleCounterView::SetCustomText(const std::string& text) {
    GetGameObject().SetActive(true);
    if (wf::Text* counter = _counter.Get()) counter->SetText(text);
}

void ResourceIconImage::Awake() {
    SetResourceIcon(_icon.Get(), _resourceType);
}

void CanvasRebuildHelper::OnEnable() {
    _enabledFrame = Time::FrameCount();
    StartRoutine(Rebuild());
}

Routine CanvasRebuildHelper::Rebuild() {
    co_await NextFrame{};
    // Without a RectTransform nothing is laid out, but the frame is still recorded.
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    _rebuiltFrame = Time::FrameCount();
}

// Acts only at enabling: if the parent turns later, the canvas turns with it until it is enabled
// again.
void CanvasRotationHandler::OnEnable() {
    GetTransform().SetRotation(Quaternion::identity);
}

void ButtonsContainer::Awake() {
    // Asked once, as the row wakes, so a banner that appears later does not move it. The offset is
    // added to the designer's position: y 20 becomes 120.
    if (!services::AdsBanner::IsActive()) return;
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(0, kBannerOffset));
        _raised = true;
    }
}

bool BackpackFilter::IsAllowed(settings::ResourceType resourceType) {
    // The optional tells "not read yet" from "read and empty". The list belongs to the type set at
    // the first call, so SetFilterType has to come before it.
    if (!_content) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        _content = settings ? settings->GetBackpackFilterResources(_filterType)
                            : std::vector<settings::ResourceType>{};
    }
    for (settings::ResourceType type : *_content)
        if (type == resourceType) return true;
    return false;
}

settings::ResourceSpecialOfferColor ColorMatchHelper::ResourceSpecialOfferColorByStoreColor(
    settings::IAPStoreColorType iAPStoreColor) {
    using Store = settings::IAPStoreColorType;
    using Offer = settings::ResourceSpecialOfferColor;
    // The names do not match one to one: Magenta becomes Violet and Yellow becomes Orange. With no
    // default label, compilers can warn about an enumerator without a case.
    switch (iAPStoreColor) {
        case Store::BundleGreen:
            return Offer::Green;
        case Store::BundleMagenta:
            return Offer::Violet;
        case Store::BundleYellow:
            return Offer::Orange;
        case Store::BundleBlue:
            return Offer::Blue;
        case Store::BundleMaroon:
            return Offer::Maroon;
        case Store::BundlePurple:
            return Offer::Purple;
        case Store::BundleJade:
            return Offer::Jade;
        case Store::BundleMing:
            return Offer::Ming;
        case Store::BundleLightPurple:
            return Offer::LightPurple;
        case Store::BundleDarkBlue:
            return Offer::DarkBlue;
    }
    return Offer::Green;
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::VisibleCounterView, "VisibleCounterView");
WF_COMPONENT(wf::ui::ResourceIconImage, "ResourceIconImage");
WF_COMPONENT(wf::ui::CanvasRebuildHelper, "CanvasRebuildHelper");
WF_COMPONENT(wf::ui::CanvasRotationHandler, "CanvasRotationHandler");
WF_COMPONENT(wf::ui::ButtonsContainer, "ButtonsContainer");
