#pragma once
// The pooled views of the mine level editor: a cell of the edited field (its kind's sprite and its
// content's), a depth mark beside the field, and an icon button of the palette. Each is made only through
// its static Create, from its factory (the first one of the loaded scenes), and goes back with Destroy.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "minegame/editor/MineMiniGameEditorSettings.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "storage/save/MineMiniGameContainer.h"
#include "ui/buttons/NimboButton.h"

namespace wf::minegame {

class MineMiniGameEditorCell : public scene::FactoryProduct {
public:
    // A view from the factory, under the factory's own object and last among its siblings, showing the
    // cell; null (logged) without a factory.
    static MineMiniGameEditorCell* Create(int x, int y, const storage::MineMiniGame::Cell& cell);

    void SetData(int x, int y, const storage::MineMiniGame::Cell& cell);
    int X() const { return _x; }
    int Y() const { return _y; }
    Image* CellImage() const { return _cell.Get(); }
    Image* ContentImage() const { return _content.Get(); }
    ui::NimboButton* GetButton() const { return _button.Get(); }

    Event<MineMiniGameEditorCell&> Pressed;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _cell;
    Ref<Image> _content;
    Ref<ui::NimboButton> _button;
    Ref<MineMiniGameEditorSettings> _editorSettings;
    int _x = 0;
    int _y = 0;

public:
    WF_SERIALIZABLE(MineMiniGameEditorCell, WF_FIELD(_cell), WF_FIELD(_content), WF_FIELD(_button),
                    WF_FIELD(_editorSettings))
};

class MineMiniGameEditorCellFactory
    : public scene::Factory<MineMiniGameEditorCellFactory, MineMiniGameEditorCell> {
public:
    using FactoryType = scene::Factory<MineMiniGameEditorCellFactory, MineMiniGameEditorCell>;
    WF_SERIALIZABLE_BASES(MineMiniGameEditorCellFactory, FactoryType)
};

class MineMiniGameEditorDepthLine : public scene::FactoryProduct {
public:
    // A mark from the factory for a depth in rows; null (logged) without a factory.
    static MineMiniGameEditorDepthLine* Create(int depth);

    // "{depth} m", step × depth units below the field's top, drawn over the cells.
    void Initialize(int depth);
    int Depth() const { return _depth; }
    std::string Caption() const { return _text ? _text->GetText() : std::string(); }
    float Step() const { return _step; }
    void SetStep(float step) { _step = step; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Text> _text;
    float _step = 150;
    int _depth = 0;

public:
    WF_SERIALIZABLE(MineMiniGameEditorDepthLine, WF_FIELD(_text), WF_FIELD(_step))
};

class MineMiniGameEditorDepthLineFactory
    : public scene::Factory<MineMiniGameEditorDepthLineFactory, MineMiniGameEditorDepthLine> {
public:
    using FactoryType = scene::Factory<MineMiniGameEditorDepthLineFactory, MineMiniGameEditorDepthLine>;
    WF_SERIALIZABLE_BASES(MineMiniGameEditorDepthLineFactory, FactoryType)
};

class MineMiniGameEditorLayerButton : public scene::FactoryProduct {
public:
    // A button from the factory under parent; null (logged) without a factory.
    static MineMiniGameEditorLayerButton* Create(Transform* parent);

    void SetIcon(std::shared_ptr<Sprite> sprite);
    // Turns the highlight on or off; turning it on raises Selected.
    void SetSelected(bool value);
    bool IsSelected() const { return _isSelected; }
    ui::NimboButton* GetButton() const { return _button.Get(); }

    Event<> Pressed;
    Event<> Selected;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    Ref<Image> _icon;
    Ref<Image> _selected;
    bool _isSelected = false;

public:
    WF_SERIALIZABLE(MineMiniGameEditorLayerButton, WF_FIELD(_button), WF_FIELD(_icon), WF_FIELD(_selected))
};

class MineMiniGameEditorLayerButtonFactory
    : public scene::Factory<MineMiniGameEditorLayerButtonFactory, MineMiniGameEditorLayerButton> {
public:
    using FactoryType = scene::Factory<MineMiniGameEditorLayerButtonFactory, MineMiniGameEditorLayerButton>;
    WF_SERIALIZABLE_BASES(MineMiniGameEditorLayerButtonFactory, FactoryType)
};

}  // namespace wf::minegame
