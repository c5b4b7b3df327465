#pragma once
// Small widgets screens and the HUD put on their objects: a counter label that hides at zero, a resource
// icon that fills itself, a layout rebuilt a frame after enabling, a canvas kept upright, a button row
// that makes room for the banner ad, and the backpack screens' resource filter.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/lark/MinMax.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/GameSettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/SettingsEnums.h"
#include "settings/StoreSettings.h"
#include "ui/core/INimboUi.h"

namespace wf::ui {

class VisibleCounterView : public Component, public INimboUi {
public:
    // Shown exactly when value > 0; the text is the prefix (none counts as empty) and the value.
    void SetCounter(int value, const char* prefix = nullptr);
    // Equal ends as SetCounter(minimum); otherwise "<prefix><min>-<max>", the visibility left as it is.
    void SetCounter(lark::MinMaxInt range, const char* prefix = nullptr);
    // Shows the view with the text.
    void SetCustomText(const std::string& text);

    float alpha() const override { return _canvasGroup ? _canvasGroup->Alpha() : 0.0f; }
    void SetAlpha(float value) override {
        if (_canvasGroup) _canvasGroup->SetAlpha(value);
    }
    Transform* transform() const override { return &GetTransform(); }

    void SetViews(CanvasGroup* group, wf::Text* counter) {
        _canvasGroup.Reset(group);
        _counter.Reset(counter);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _canvasGroup;
    Ref<wf::Text> _counter;

public:
    WF_SERIALIZABLE(VisibleCounterView, WF_FIELD(_canvasGroup), WF_FIELD(_counter))
};

// Takes its resource type's icon from the designer settings when it wakes.
class ResourceIconImage : public Component {
protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    settings::ResourceType _resourceType = settings::ResourceType::None;

public:
    WF_SERIALIZABLE(ResourceIconImage, WF_FIELD(_icon), WF_FIELD(_resourceType))
};

// Each time it is enabled: one frame later, its own rectangle's layout is rebuilt at once.
class CanvasRebuildHelper : public Component {
public:
    // The frames of the last enabling and of the last rebuild, -1 before the first.
    std::int64_t EnabledFrame() const { return _enabledFrame; }
    std::int64_t RebuiltFrame() const { return _rebuiltFrame; }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Rebuild();

    std::int64_t _enabledFrame = -1;
    std::int64_t _rebuiltFrame = -1;

public:
    WF_SERIALIZABLE(CanvasRebuildHelper)
};

// Each time it is enabled its world rotation is reset, so the canvas stays upright under a turning parent.
class CanvasRotationHandler : public Component {
protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(CanvasRotationHandler)
};

// A button row at the bottom of a screen: moved up when it wakes while the banner ad shows.
class ButtonsContainer : public Component {
public:
    static constexpr float kBannerOffset = 100;

    // Whether the row was moved up as it woke, to clear the banner ad.
    bool Raised() const { return _raised; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _raised = false;

public:
    WF_SERIALIZABLE(ButtonsContainer)
};

// One filter of the backpack screens: which resource types it shows (read from the designer settings on
// first use and kept) and which of the screen's parts go with it.
class BackpackFilter {
public:
    using Type = settings::BackpackFilter::Type;

    Type FilterType() const { return _filterType; }
    bool ShowTrashButton() const { return _showTrashButton; }
    bool ShowCounters() const { return _showCounters; }
    bool IsCounterVisible() const { return _isTotalAmountVisible; }
    bool IsRarityFilterVisible() const { return _isRarityFilterVisible; }
    bool IsAllowed(settings::ResourceType resourceType);

    void SetFilterType(Type type) { _filterType = type; }

private:
    Type _filterType = Type::Common;
    std::optional<std::vector<settings::ResourceType>> _content;
    bool _showTrashButton = true;
    bool _showCounters = true;
    bool _isTotalAmountVisible = true;
    bool _isRarityFilterVisible = false;

public:
    WF_SERIALIZABLE(BackpackFilter, WF_FIELD(_filterType), WF_FIELD(_showTrashButton),
                    WF_FIELD(_showCounters), WF_FIELD(_isTotalAmountVisible),
                    WF_FIELD(_isRarityFilterVisible))
};

struct ColorMatchHelper {
    // The resource-offer colour of a store bundle colour; Green for a value outside the list.
    static settings::ResourceSpecialOfferColor ResourceSpecialOfferColorByStoreColor(
        settings::IAPStoreColorType iAPStoreColor);
};

}  // namespace wf::ui
