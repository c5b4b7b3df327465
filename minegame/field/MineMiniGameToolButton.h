#pragma once
// One of the mine's three tool buttons: shows how many of its tool "PlayerStorage" holds, selects its tool
// when pressed (or asks for more when none is held), and forwards a drag that starts on it to the field, so
// the tool can be dragged onto a cell; its icon follows the finger meanwhile. The selected button shows
// its active skin and its inner frame and widens.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/ButtonStateModule.h"

namespace wf::storage {
class GameSaveData;
}

namespace wf::minegame {

class MineMiniGameToolButton : public Component,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IBeginDragHandler,
                               public IDragHandler {
public:
    // The button's minimum width while selected and while not.
    static constexpr float SelectedWidth = 210;
    static constexpr float UnselectedWidth = 158;

    settings::ResourceType Type() const { return _type; }
    void SetType(settings::ResourceType type) { _type = type; }
    // Scene content set up in code: the skins and the width that follow the selection.
    void SetSelectionViews(ui::ButtonStateModule* skins, LayoutElement* layout) {
        _buttonStateModule.Reset(skins);
        _layoutElement.Reset(layout);
    }
    // Counts the tool of this save until unbound; the save outlives the binding.
    // Keeps the save while bound: the button unsubscribes from it when it goes, whenever that is.
    void Bind(std::shared_ptr<storage::GameSaveData> save);
    void Unbind();
    int Held() const;
    // What the counter reads.
    int Shown() const { return _shown; }
    bool IsSelected() const { return _selected; }
    void OnSelected(settings::ResourceType selected);

    Event<PointerEventData&> PointerDown;
    Event<PointerEventData&> PointerUp;
    Event<PointerEventData&> Drag;
    Event<settings::ResourceType> Selected;
    // Pressed with none of the tool held.
    Event<settings::ResourceType> NotEnough;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ShowCount(int count);

    settings::ResourceType _type = settings::ResourceType::None;
    Ref<Text> _counter;
    Ref<Image> _icon;
    Ref<ui::ButtonStateModule> _buttonStateModule;
    Ref<GameObject> _innerRect;
    Ref<LayoutElement> _layoutElement;
    std::shared_ptr<storage::GameSaveData> _save;
    SubscriptionId _subscription = 0;
    int _shown = 0;
    bool _selected = false;

public:
    WF_SERIALIZABLE(MineMiniGameToolButton, WF_FIELD(_type), WF_FIELD(_counter), WF_FIELD(_icon),
                    WF_FIELD(_buttonStateModule), WF_FIELD(_innerRect), WF_FIELD(_layoutElement))
};

}  // namespace wf::minegame
