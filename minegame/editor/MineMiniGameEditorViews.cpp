/*
 * Takes the editor's views from their factories and fills them with what they show. One helper
 * turns a missing factory, or one that cannot create, into a logged null, so callers of each
 * Create must check the result. Sprites go through a second helper that hides an image with
 * nothing to show. Clicks are only passed on as Pressed events; what a press does is decided by
 * whoever is connected.
 */
#include "minegame/editor/MineMiniGameEditorViews.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/RectTransform.h"
#include "settings/GameSettings.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;

namespace {

// A product of the factory class, or null (logged) when the loaded scenes hold no such factory or it has
// no template.
template <class TFactory>
auto* Take(const char* what, Transform* parent) {
    TFactory* factory = TFactory::Instance();
    if (!factory) {
        Debug::LogError(std::string("The mine editor has no ") + what + " factory");
        // The cast gives every return the same pointer type; auto* cannot be deduced from a bare
        // nullptr.
        return static_cast<typename TFactory::Product*>(nullptr);
    }
    // Only std::invalid_argument becomes a logged null; any other exception passes through to the
    // caller.
    try {
        return factory->Create(parent);
    } catch (const std::invalid_argument& e) {
        Debug::LogError(std::string("The mine editor's ") + what + " factory cannot make one: " + e.what());
        return static_cast<typename TFactory::Product*>(nullptr);
    }
}

// A null sprite also disables the image, so a view filled a second time does not go on showing its
// earlier content; a later sprite enables it again.
void Show(Image* image, std::shared_ptr<Sprite> sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);
}

}  // namespace

// ---- cell ----

MineMiniGameEditorCell* MineMiniGameEditorCell::Create(int x, int y, const Mine::Cell& cell) {
    MineMiniGameEditorCell* view = Take<MineMiniGameEditorCellFactory>("cell", nullptr);
    if (!view) return nullptr;
    // Makes the sibling order follow the order of the Create calls, whatever place the view had
    // before.
    view->GetTransform().SetAsLastSibling();
    view->SetData(x, y, cell);
    return view;
}

void MineMiniGameEditorCell::Awake() {
    // The view passes itself, so a handler reads the coordinates of the latest SetData, not those
    // from when it connected.
    if (_button) _button->AddOnClick([this] { Pressed.Invoke(*this); });
}

void MineMiniGameEditorCell::SetData(int x, int y, const Mine::Cell& cell) {
    _x = x;
    _y = y;
    gameObject()->SetName("MineEditorCell_" + std::to_string(x) + "_" + std::to_string(y));
    const MineMiniGameEditorSettings* settings = _editorSettings.Get();
    // Position and name are already set here, so a cell without editor settings still reports
    // where it is when pressed; its images stay as they were.
    if (!settings) return;
    // The room type is read only for a Room cell; for other cell types it has no effect on the
    // sprite.
    Show(_cell.Get(), cell.Type == Mine::CellType::Room ? settings->GetCellRoomTypeSprite(cell.RoomType)
                                                        : settings->GetCellSprite(cell.Type));
    std::shared_ptr<Sprite> content;
    switch (cell.ContentType) {
        case Mine::CellContentType::ResourceGroup:
            content = settings->GetCellResourceGroupSprite(cell.ResourceGroup);
            break;
        case Mine::CellContentType::Special:
            content = settings->GetCellSpecialContentSprite(cell.SpecialContentType);
            break;
        // Resource icons come by name from the game settings, not from the editor's lists. A
        // missing settings object or icon ends in a null sprite, which hides the content image.
        case Mine::CellContentType::Resource: {
            const settings::GameSettings* game = settings::GameSettings::NullableInstance();
            const std::string* icon = game ? game->GetResourceIcon(cell.ResourceType) : nullptr;
            content = icon ? Sprite::Named(*icon) : nullptr;
            break;
        }
        // Contents with no detail field of their own are looked up by the content type itself;
        // without an entry for it the content image is hidden.
        default:
            content = settings->GetCellContentSprite(cell.ContentType);
            break;
    }
    Show(_content.Get(), content);
}

// ---- depth mark ----

MineMiniGameEditorDepthLine* MineMiniGameEditorDepthLine::Create(int depth) {
    MineMiniGameEditorDepthLine* line = Take<MineMiniGameEditorDepthLineFactory>("depth mark", nullptr);
    if (line) line->Initialize(depth);
    return line;
}

void MineMiniGameEditorDepthLine::Initialize(int depth) {
    _depth = depth;
    // The invariant culture keeps the digits the same on every system: depth 10 gives "10 m".
    if (_text) _text->SetText(Format(CultureInfo::Invariant(), "{0} m", depth));
    // With the default step of 150, depth 10 lands at y = -1500 and depth 0 at the top. The step
    // is read only here, so SetStep moves a mark only if Initialize runs after it.
    if (auto* rect = gameObject()->GetComponent<RectTransform>())
        rect->SetAnchoredPosition(Vector2(0, -_step * static_cast<float>(depth)));
    GetTransform().SetAsLastSibling();
}

// ---- palette button ----

MineMiniGameEditorLayerButton* MineMiniGameEditorLayerButton::Create(Transform* parent) {
    MineMiniGameEditorLayerButton* button =
        Take<MineMiniGameEditorLayerButtonFactory>("palette button", parent);
    // Clears a highlight the button may still carry from earlier use; switching it off raises no
    // Selected event.
    if (button) button->SetSelected(false);
    return button;
}

void MineMiniGameEditorLayerButton::Awake() {
    // The press leaves the highlight alone: the owner must call SetSelected, as only it knows
    // which other buttons to switch off.
    if (_button) _button->AddOnClick([this] { Pressed.Invoke(); });
}

void MineMiniGameEditorLayerButton::SetIcon(std::shared_ptr<Sprite> sprite) {
    Show(_icon.Get(), std::move(sprite));
}

void MineMiniGameEditorLayerButton::SetSelected(bool value) {
    // Stored before Selected is raised, so a handler already sees IsSelected() as true. The flag
    // is kept apart from the highlight image and stays correct when there is none.
    _isSelected = value;
    if (_selected) _selected->SetEnabled(value);
    if (value) Selected.Invoke();
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameEditorCell, "MineMiniGameEditorCell");
WF_COMPONENT(wf::minegame::MineMiniGameEditorCellFactory, "MineMiniGameEditorCellFactory");
WF_COMPONENT(wf::minegame::MineMiniGameEditorDepthLine, "MineMiniGameEditorDepthLine");
WF_COMPONENT(wf::minegame::MineMiniGameEditorDepthLineFactory, "MineMiniGameEditorDepthLineFactory");
WF_COMPONENT(wf::minegame::MineMiniGameEditorLayerButton, "MineMiniGameEditorLayerButton");
WF_COMPONENT(wf::minegame::MineMiniGameEditorLayerButtonFactory, "MineMiniGameEditorLayerButtonFactory");
