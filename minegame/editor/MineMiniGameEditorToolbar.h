#pragma once
// The brush palette of the mine level editor: one tab per editing layer and one toolbar of icon buttons
// per layer. Selecting a layer shows its toolbar and selects its first button; the selected button's brush
// becomes the editor's.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "minegame/editor/MineMiniGameEditorBrush.h"
#include "minegame/editor/MineMiniGameEditorSettings.h"
#include "minegame/editor/MineMiniGameEditorViews.h"
#include "ui/buttons/NimboButton.h"

namespace wf::minegame {

class MineMiniGameEditorScreen;

class MineMiniGameEditorTabButton : public Component {
public:
    MineMiniGameEditorLayerType Type() const { return _type; }
    std::string Caption() const { return _text ? _text->GetText() : std::string(); }
    ui::NimboButton* GetButton() const { return _button.Get(); }

    Event<MineMiniGameEditorLayerType> Pressed;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    MineMiniGameEditorLayerType _type = MineMiniGameEditorLayerType::Cell;
    Ref<ui::NimboButton> _button;
    Ref<Text> _text;

public:
    WF_SERIALIZABLE(MineMiniGameEditorTabButton, WF_FIELD(_type), WF_FIELD(_button), WF_FIELD(_text))
};

class MineMiniGameEditorLayerToolbar : public Component {
public:
    // The resource palette, in its order.
    static const std::vector<settings::ResourceType>& ResourceTypes();

    MineMiniGameEditorLayerType Type() const { return _type; }
    // Shows the toolbar only for its own layer, and then selects its first button.
    void OnSelected(MineMiniGameEditorLayerType type);
    // Highlights the given button alone; the highlight raises its brush.
    void UpdateButtonSelection(MineMiniGameEditorLayerButton* button);
    const std::vector<Ref<MineMiniGameEditorLayerButton>>& Buttons() const { return _buttons; }
    // The brush of each button, in the buttons' order.
    const std::vector<MineMiniGameEditorBrush>& Brushes() const { return _brushes; }

    Event<MineMiniGameEditorBrush> BrushSelected;

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Build();
    void AddButton(std::shared_ptr<Sprite> icon, MineMiniGameEditorBrush brush);

    MineMiniGameEditorLayerType _type = MineMiniGameEditorLayerType::Cell;
    Ref<Transform> _content;
    Ref<MineMiniGameEditorSettings> _editorSettings;
    std::vector<Ref<MineMiniGameEditorLayerButton>> _buttons;
    std::vector<MineMiniGameEditorBrush> _brushes;
    std::vector<EventConnection> _connections;
    bool _built = false;

public:
    WF_SERIALIZABLE(MineMiniGameEditorLayerToolbar, WF_FIELD(_type), WF_FIELD(_content),
                    WF_FIELD(_editorSettings))
};

class MineMiniGameEditorToolbar : public Component {
public:
    void SelectToolbar(MineMiniGameEditorLayerType type);
    MineMiniGameEditorLayerType SelectedLayer() const { return _selected; }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<MineMiniGameEditorTabButton>> _tabButtons;
    std::vector<Ref<MineMiniGameEditorLayerToolbar>> _toolbars;
    Ref<MineMiniGameEditorScreen> _editorScreen;
    MineMiniGameEditorLayerType _selected = MineMiniGameEditorLayerType::Cell;
    std::vector<EventConnection> _tabConnections;
    std::vector<EventConnection> _brushConnections;

public:
    WF_SERIALIZABLE(MineMiniGameEditorToolbar, WF_FIELD(_tabButtons), WF_FIELD(_toolbars),
                    WF_FIELD(_editorScreen))
};

}  // namespace wf::minegame
