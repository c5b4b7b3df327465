#pragma once
// A resource tile of the resources guide: the resource's icon and name; a tap asks the not-enough flow
// where that resource can be found, and the camera flies there. The tile tells its host when the flight
// starts (false) and when it is over (true), so the host can step aside meanwhile. Main thread only.

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "screens/inventory/InventoryElement.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::screens {

class InventoryResourceFinderElement : public Component {
public:
    // Who asks the not-enough flow, for its hint screen and analytics.
    static constexpr const char* kSource = "ResourcesGuide";

    std::function<void(bool)> OnFocusStateChange;

    // The count and the handler are accepted for the hosts' sake and not used: a guide tile shows no
    // amount and is never chosen.
    void UpdateElement(settings::ResourceType resourceType, int count, InventoryElementHandler* handler,
                       std::function<void(bool)> onFocusChange);
    settings::ResourceType ResourceType() const { return _resourceType; }
    // The name shown: empty for no type, else the type's localized name.
    std::string Name() const { return _localizedName ? _localizedName->GetText() : std::string(); }
    // The button's press.
    void OnClick();
    // Whether the tile waits for the end of the camera's flight.
    bool IsWaitingForFocus() const { return _focusFinished.IsConnected(); }

    void SetupParts(Image* icon, Text* localizedName, GameObject* lock, ui::NimboButton* button) {
        _icon.Reset(icon);
        _localizedName.Reset(localizedName);
        _lock.Reset(lock);
        _button.Reset(button);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { _focusFinished.Disconnect(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnHintAnswered(bool found);
    void OnFocusFinished();
    void RefreshName();

    Ref<ui::RoundedRectImage> _back;
    Ref<Image> _icon;
    Ref<Text> _localizedName;
    Ref<GameObject> _lock;
    Ref<ui::NimboButton> _button;
    settings::ResourceType _resourceType = settings::ResourceType::None;
    SubscriptionId _click = 0;
    EventConnection _focusFinished;

public:
    WF_SERIALIZABLE(InventoryResourceFinderElement, WF_FIELD(_back), WF_FIELD(_icon),
                    WF_FIELD(_localizedName), WF_FIELD(_lock), WF_FIELD(_button), WF_FIELD(_resourceType))
};

}  // namespace wf::screens
