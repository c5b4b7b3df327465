/*
 * Turns a press on a tab or an icon button into the editor's current brush. A tab press reaches
 * SelectToolbar, which passes the layer to every toolbar; the one that owns it shows itself and
 * selects its first button. Selecting a button, by press or by code, raises its Selected event,
 * which the toolbar forwards as BrushSelected and the palette hands to the editor screen. The
 * brush therefore changes only through a button's selection.
 */
#include "minegame/editor/MineMiniGameEditorToolbar.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "minegame/editor/MineMiniGameEditorScreen.h"
#include "settings/GameSettings.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;
using Layer = MineMiniGameEditorLayerType;
using settings::ResourceType;

// ---- tab ----

void MineMiniGameEditorTabButton::Awake() {
    // The caption is derived from the tab's layer, so it replaces any text set in the scene.
    if (_text) _text->SetText(ser::NameOrNumber(_type));
    if (_button) _button->AddOnClick([this] { Pressed.Invoke(_type); });
}

// ---- layer toolbar ----

const std::vector<ResourceType>& MineMiniGameEditorLayerToolbar::ResourceTypes() {
    // Built on the first call and kept, so the returned reference stays valid. The order is that
    // of the buttons: with None first, the resource layer opens on the None brush.
    static const std::vector<ResourceType> types = {
        ResourceType::None,
        ResourceType::MineMiniGameToolDrill,
        ResourceType::MineMiniGameToolPickaxe,
        ResourceType::MineMiniGameToolDynamite,
        ResourceType::Money,
        ResourceType::Gold,
        ResourceType::Sapphire,
        ResourceType::Emerald,
        ResourceType::Ruby,
        ResourceType::Crystal,
        ResourceType::KtulhuCoin,
        ResourceType::FossilCommon,
        ResourceType::HalloweenHat,
    };
    return types;
}

void MineMiniGameEditorLayerToolbar::Start() {
    Build();
}

void MineMiniGameEditorLayerToolbar::Build() {
    // Once, when the toolbar starts or is first selected: the button factory of its scene is awake by then.
    if (_built) return;
    // Set before any button is made and never cleared, so Build does not retry: a resource-group
    // toolbar built while the game settings are absent stays empty.
    _built = true;
    const MineMiniGameEditorSettings* sprites = _editorSettings.Get();
    // Without the editor settings the buttons are still made and their brushes work; they only get
    // a null sprite, which hides the icon.
    auto sprite = [sprites](auto get) { return sprites ? get(*sprites) : nullptr; };
    switch (_type) {
        // One toolbar offers two kinds of brush: five cell types, then five room types.
        // CellType::Room has no button of its own, because a room is picked by its room type.
        case Layer::Cell:
            for (Mine::CellType type : {Mine::CellType::Empty, Mine::CellType::Ground, Mine::CellType::Stone,
                                        Mine::CellType::Rock, Mine::CellType::DynamiteBox})
                AddButton(sprite([type](const auto& s) { return s.GetCellSprite(type); }),
                          MineMiniGameEditorBrush::ForCellType(type));
            for (Mine::RoomType room : {Mine::RoomType::Empty, Mine::RoomType::Hall, Mine::RoomType::Room2x4,
                                        Mine::RoomType::Room2x4v2, Mine::RoomType::Room2x6})
                AddButton(sprite([room](const auto& s) { return s.GetCellRoomTypeSprite(room); }),
                          MineMiniGameEditorBrush::ForRoomType(room));
            break;
        case Layer::Resource: {
            const settings::GameSettings* game = settings::GameSettings::NullableInstance();
            for (ResourceType type : ResourceTypes()) {
                // None is not looked up and gets no icon. For the others the result may be null,
                // when there are no game settings or no icon, so it is checked before it is
                // dereferenced.
                const std::string* icon =
                    game && type != ResourceType::None ? game->GetResourceIcon(type) : nullptr;
                AddButton(icon ? Sprite::Named(*icon) : nullptr, MineMiniGameEditorBrush::ForResource(type));
            }
            break;
        }
        case Layer::SpecialContent:
            for (Mine::SpecialContentType special :
                 {Mine::SpecialContentType::Empty, Mine::SpecialContentType::Chest,
                  Mine::SpecialContentType::AncientChest})
                AddButton(sprite([special](const auto& s) { return s.GetCellSpecialContentSprite(special); }),
                          MineMiniGameEditorBrush::ForSpecialContent(special));
            break;
        case Layer::ResourceGroup: {
            const settings::GameSettings* game = settings::GameSettings::NullableInstance();
            if (!game) break;
            for (const settings::CellResourceGroup& group :
                 game->GetMineMiniGameSettings().CellResourceGroups()) {
                // This local copy outlives the lambda that captures it by reference, since
                // sprite() calls the lambda at once and does not keep it.
                const std::optional<std::string> name = group.Name();
                AddButton(sprite([&name](const auto& s) { return s.GetCellResourceGroupSprite(name); }),
                          MineMiniGameEditorBrush::ForResourceGroup(group.Name()));
            }
            break;
        }
    }
}

// Buttons and brushes grow together, so one index serves both lists. A button that cannot be made
// is left out of both: if the third of four fails, the fourth brush and its button both sit at
// index 2.
void MineMiniGameEditorLayerToolbar::AddButton(std::shared_ptr<Sprite> icon, MineMiniGameEditorBrush brush) {
    MineMiniGameEditorLayerButton* button = MineMiniGameEditorLayerButton::Create(_content.Get());
    if (!button) return;
    button->SetIcon(std::move(icon));
    button->GetGameObject().SetName("MineEditorBrush" + brush.Name());
    _buttons.emplace_back(button);
    _brushes.push_back(brush);
    // A press only asks for the selection; the brush is raised by the Selected handler below. This
    // way a press and the automatic first selection take the same path.
    _connections.push_back(button->Pressed.Connect([this, button] { UpdateButtonSelection(button); }));
    _connections.push_back(button->Selected.Connect([this, brush] { BrushSelected.Invoke(brush); }));
}

// Every toolbar receives this call, so toolbars of other layers are built here as well and then
// hidden. Choosing the current layer again goes back to its first button. A toolbar with no
// buttons raises no brush, and the editor keeps the one it had.
void MineMiniGameEditorLayerToolbar::OnSelected(Layer type) {
    Build();
    const bool own = type == _type;
    gameObject()->SetActive(own);
    if (own && !_buttons.empty()) UpdateButtonSelection(_buttons.front().Get());
}

// Selecting a button that is already highlighted raises its brush again. A null argument clears
// the highlight of the existing buttons and raises nothing.
void MineMiniGameEditorLayerToolbar::UpdateButtonSelection(MineMiniGameEditorLayerButton* selected) {
    for (const Ref<MineMiniGameEditorLayerButton>& button : _buttons)
        if (button) button->SetSelected(button.Get() == selected);
}

// ---- palette ----

void MineMiniGameEditorToolbar::Start() {
    for (const Ref<MineMiniGameEditorTabButton>& tab : _tabButtons)
        if (tab) _tabConnections.push_back(tab->Pressed.Connect([this](Layer type) { SelectToolbar(type); }));
    // Opens the palette on the Cell layer, which gives the editor a first brush without any press.
    SelectToolbar(Layer::Cell);
}

void MineMiniGameEditorToolbar::SelectToolbar(Layer type) {
    _selected = type;
    // Every selection connects all toolbars anew; clearing first keeps the list at one connection
    // per toolbar however often the tabs are switched.
    _brushConnections.clear();
    for (const Ref<MineMiniGameEditorLayerToolbar>& toolbar : _toolbars) {
        if (!toolbar) continue;
        // Connected before OnSelected, which raises the first button's brush during the call; in
        // the opposite order that brush would be missed the first time a layer is selected.
        _brushConnections.push_back(toolbar->BrushSelected.Connect([this](MineMiniGameEditorBrush brush) {
            if (_editorScreen) _editorScreen->SetBrush(brush);
        }));
        toolbar->OnSelected(type);
    }
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameEditorTabButton, "MineMiniGameEditorTabButton");
WF_COMPONENT(wf::minegame::MineMiniGameEditorLayerToolbar, "MineMiniGameEditorLayerToolbar");
WF_COMPONENT(wf::minegame::MineMiniGameEditorToolbar, "MineMiniGameEditorToolbar");
