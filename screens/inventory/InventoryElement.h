#pragma once
// A small resource tile of other screens: the amount of one resource, which the player may choose (its
// host decides) or tap for a hint on it. Main thread only.

#include <cstdint>
#include <string>

#include "caves/raids/ResourceHintResult.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::screens {

// What a hint screen asks its opener to show next (the raid portals' screens answer with it too).
using caves::ResourceHintResult;

// Implemented by the screens that host elements and decide what may be chosen.
class InventoryElementHandler {
public:
    virtual ~InventoryElementHandler() = default;
    virtual bool ElementCanBeChosen(settings::ResourceType type) = 0;
    virtual void ElementWasChosen(settings::ResourceType type, bool chosen) = 0;
};

// Shows the resource's icon from the designer settings on the image; nothing without either.
void ShowResourceIcon(Image* icon, settings::ResourceType type);

class InventoryElement : public Component {
public:
    enum class ClickAction : std::int32_t { Select = 0, ShowHint = 1, None = -1 };

    static constexpr const char* kNotEnoughStorageKey = "not_enough_storage_key";
    static constexpr float kNotEnoughMessageDuration = 0.8f;

    Event<ResourceHintResult> HintRequested;

    void UpdateElement(bool isLocked, ClickAction clickAction, settings::ResourceType resourceType, int count,
                       InventoryElementHandler* handler);
    settings::ResourceType ResourceType() const { return _resourceType; }
    bool IsChosen() const { return _isChosen; }
    // The amount shown, empty when none.
    std::string CounterText() const { return _counter ? _counter->GetText() : std::string(); }
    void SetIsChosen(bool value);
    // The button's press.
    void OnClick();

    // The alert service that shows the refusal; the registered one by default.
    void SetAlertsService(ui::IAlertsService* service) { _alerts = service; }
    void SetupParts(Image* icon, Component* selection, Text* counter, GameObject* lock,
                    ui::NimboButton* button) {
        _icon.Reset(icon);
        _selection.Reset(selection ? selection->gameObject() : nullptr);
        _counter.Reset(counter);
        _lock.Reset(lock);
        _button.Reset(button);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ShowHint();

    Ref<ui::RoundedRectImage> _back;
    Ref<Image> _icon;
    Ref<GameObject> _selection;
    Ref<Text> _counter;
    Ref<GameObject> _lock;
    Color _lockBackColor = Color::white;
    Ref<ui::NimboButton> _button;
    settings::ResourceType _resourceType = settings::ResourceType::None;
    ClickAction _clickAction = ClickAction::Select;
    bool _isChosen = false;
    InventoryElementHandler* _handler = nullptr;
    ui::IAlertsService* _alerts = nullptr;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(InventoryElement, WF_FIELD(_back), WF_FIELD(_icon), WF_FIELD(_selection),
                    WF_FIELD(_counter), WF_FIELD(_lock), WF_FIELD(_lockBackColor), WF_FIELD(_button),
                    WF_FIELD(_resourceType), WF_FIELD(_clickAction))
};

}  // namespace wf::screens
