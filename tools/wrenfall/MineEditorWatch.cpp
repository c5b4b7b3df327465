/*
 * Follows one mine level editor at a time and tells what changes in it. Field edits come through
 * the screen's FieldChanged event and are found by comparing the field with a kept copy, while the
 * palette, brush, file name and statistics popup are polled in each Watch and compared with their
 * last told values. Follow sets up the copy and these values before it connects the events, so the
 * handlers have something to compare with from their first call.
 */
#include "tools/wrenfall/MineEditorWatch.h"

#include "engine/serialization/Enum.h"
#include "engine/system/Application.h"
#include "minegame/editor/MineMiniGameEditorScreen.h"
#include "minegame/editor/MineMiniGameEditorToolbar.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

namespace Mine = storage::MineMiniGame;
using Layer = minegame::MineMiniGameEditorLayerType;

// A file of the data folder as the designer finds it there ("Project/MineMiniGame/level.json").
std::string InDataFolder(const std::string& path) {
    if (path.empty()) return path;
    // The comparison works on the path's text alone and reads nothing from the disk.
    const std::filesystem::path relative =
        std::filesystem::path(path).lexically_relative(Application::PersistentDataPath());
    // An empty result means the two paths have no common base, and a leading ".." means the file
    // lies outside the data folder; both keep the full path. With the folder /data, /data/a/b.json
    // becomes a/b.json, while /other/b.json would become ../other/b.json and so stays whole.
    return relative.empty() || *relative.begin() == ".." ? path : relative.string();
}

std::string At(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A cell as its view shows it: its kind (the room's for a room) and what it holds.
std::string Describe(const Mine::Cell& cell) {
    std::string text = cell.Type == Mine::CellType::Room ? "Room " + ser::NameOrNumber(cell.RoomType)
                                                         : ser::NameOrNumber(cell.Type);
    switch (cell.ContentType) {
        case Mine::CellContentType::Resource:
            return text + " holding " + ser::NameOrNumber(cell.ResourceType);
        case Mine::CellContentType::Special:
            return text + " holding " + ser::NameOrNumber(cell.SpecialContentType);
        case Mine::CellContentType::ResourceGroup:
            return text + " holding the group " + cell.ResourceGroup.value_or("(none)");
        default:
            return text;
    }
}

}  // namespace

void MineEditorWatch::Watch(const FrameObjects& appeared) {
    Remember(_screens, appeared);
    // Poll runs in the same call as Follow, which has emptied the brush and layer, so the opening
    // ones are told at once as changes.
    if (auto* screen = NewLoadedScreen(_screen, _screens)) Follow(*screen);
    if (_screen) Poll();
}

void MineEditorWatch::Follow(minegame::MineMiniGameEditorScreen& screen) {
    _screen.Reset(&screen);
    _connections.clear();
    _brush.reset();
    _layer.reset();
    _statisticsShown = false;
    // A copy, not a reference: TellChanges needs the field as it was before the edit.
    _shown = screen.Field();
    _fileName = screen.CurrentFileName();
    std::string marks;
    for (const Ref<minegame::MineMiniGameEditorDepthLine>& line : screen.DepthLines())
        if (line) marks += (marks.empty() ? "" : ", ") + line->Caption();
    Tell("the mine level editor opens: a field of " + std::to_string(_shown.GetWidth()) + " x " +
         std::to_string(_shown.GetHeight()) + " cells" +
         (_fileName.empty() ? std::string() : " from '" + InDataFolder(_fileName) + "'") + ", depth marks " +
         (marks.empty() ? std::string("none") : marks));
    // Only the first mark's place is told. The product is cut to a whole number: a step of 2.5 at
    // depth 3 reads 7 units.
    if (!screen.DepthLines().empty() && screen.DepthLines().front()) {
        const minegame::MineMiniGameEditorDepthLine& first = *screen.DepthLines().front();
        Tell("the editor's mark \"" + first.Caption() + "\" stands " +
             std::to_string(static_cast<int>(first.Step() * static_cast<float>(first.Depth()))) +
             " units below the field's top");
    }
    _connections.push_back(screen.FieldChanged.Connect([this] { TellChanges(); }));
    _connections.push_back(screen.ScreenClosed.Connect([this](minegame::MineMiniGameEditorFieldData data) {
        Tell(std::string("the mine level editor closes: ") +
             (data.PlayDefaultGame ? "play the saved game" : "play the edited field"));
        _connections.clear();
    }));
}

void MineEditorWatch::TellChanges() {
    if (!_screen) return;
    const Mine::ChunkContainer& field = _screen->Field();
    // Fields of different sizes can't be compared cell by cell, so the new size is told alone and
    // the field becomes the next basis for comparison.
    if (field.GetWidth() != _shown.GetWidth() || field.GetHeight() != _shown.GetHeight()) {
        Tell("the editor's field becomes " + std::to_string(field.GetWidth()) + " x " +
             std::to_string(field.GetHeight()) + " cells");
        _shown = field;
        return;
    }
    int changed = 0;
    std::string first;
    for (int x = 0; x < field.GetWidth(); ++x)
        for (int y = 0; y < field.GetHeight(); ++y)
            if (!(field.GetCell(x, y) == _shown.GetCell(x, y))) {
                // A large repaint is kept short: with 8 changed cells, the first six get a line
                // each and the total of 8 follows after the loops.
                if (++changed <= 6)
                    Tell("the editor's cell " + At(x, y) + " shows " + Describe(field.GetCell(x, y)) + " (" +
                         std::to_string(_screen->CommandCount()) + " to undo)");
            }
    if (changed > 6) Tell("the editor repaints " + std::to_string(changed) + " cells in all");
    _shown = field;
}

void MineEditorWatch::Poll() {
    minegame::MineMiniGameEditorScreen& screen = *_screen;
    if (auto* palette =
            screen.GetGameObject().GetComponentInChildren<minegame::MineMiniGameEditorToolbar>()) {
        if (!_layer || *_layer != palette->SelectedLayer()) {
            _layer = palette->SelectedLayer();
            for (auto* toolbar :
                 screen.GetGameObject().GetComponentsInChildren<minegame::MineMiniGameEditorLayerToolbar>())
                if (toolbar->Type() == *_layer)
                    Tell("the editor's palette shows the " + ser::NameOrNumber(*_layer) +
                         " toolbar: " + std::to_string(toolbar->Buttons().size()) + " buttons");
        }
    }
    // An empty brush counts as changed, and the test for it comes first so that the comparison
    // never reads an empty optional.
    if (!_brush || !(*_brush == screen.Brush())) {
        _brush = screen.Brush();
        Tell("the editor's brush: " + _brush->Name());
    }
    if (screen.CurrentFileName() != _fileName) {
        _fileName = screen.CurrentFileName();
        Tell("the editor's file name reads '" + InDataFolder(_fileName) + "'");
    }
    auto* popup = screen.StatisticsPopup();
    const bool shown = popup && popup->GetGameObject().ActiveInHierarchy();
    // The caption is read only at the moment the popup turns visible; a missing popup counts as
    // hidden.
    if (shown && !_statisticsShown) {
        Tell("the editor's statistics show:");
        std::string caption = popup->Caption();
        std::size_t start = 0;
        // Splits at line breaks and keeps blank lines: "a\n\nb" gives "a", "(an empty line)" and
        // "b". A break at the very end adds no further line, since start then equals the size.
        while (start < caption.size()) {
            const std::size_t end = caption.find('\n', start);
            const std::string line =
                caption.substr(start, end == std::string::npos ? std::string::npos : end - start);
            Tell("  " + (line.empty() ? std::string("(an empty line)") : line));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    } else if (!shown && _statisticsShown) {
        Tell("the editor's statistics close");
    }
    _statisticsShown = shown;
}

// The copy of the field, the brush, the layer and the other last told values may stay, because
// Follow sets each of them anew for the next screen.
void MineEditorWatch::Clear() {
    _connections.clear();
    _screens.clear();
    _screen.Reset(nullptr);
}

}  // namespace wf::tools
