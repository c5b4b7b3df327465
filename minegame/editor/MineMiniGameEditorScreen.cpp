/*
 * Runs the mine level editor: it shows a chunk grid as cell views, paints it with the current
 * brush, and opens, saves and exports it as chunk files. The container holds the field and the
 * views mirror it, so edits go through SetCell, which updates both. Single presses are kept as
 * commands for undo, while bulk edits and a replaced grid empty that history. Paths from the
 * dialogs pass through InsideMaps before a file is touched. A new height or an opened file goes
 * through Replace, which swaps the container and rebuilds the views.
 */
#include "minegame/editor/MineMiniGameEditorScreen.h"

#include <exception>

#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "minegame/core/MineMiniGameDataSource.h"
#include "minegame/core/MineMiniGameRandomCell.h"
#include "settings/GameSettings.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;
namespace fs = std::filesystem;

namespace {

// Every member zero, resource type 0 included: a new field's and a grown field's rows.
Mine::ChunkContainer EmptyField(int height) {
    Mine::ChunkContainer container;
    container.SetEmptyGrid(Mine::Width, height);
    return container;
}

// Differs from a cell of EmptyField only in its resource type, which is None here and 0 there.
Mine::Cell ClearedCell() {
    Mine::Cell cell;
    cell.ResourceType = settings::ResourceType::None;
    return cell;
}

bool EitherHeld(const char* left, const char* right) {
    return InputSystem::IsControlHeld(left) || InputSystem::IsControlHeld(right);
}

void LogRefused(const std::string& path, const std::string& why) {
    Debug::LogError("The mine editor refuses the path '" + path + "': " + why);
}

}  // namespace

void MineMiniGameEditorScreen::Awake() {
    _mapsPath = Application::PersistentDataPath() / "Project" / "MineMiniGame";
    // A button left unset in the scene is skipped, so the screen also works with a partial layout.
    auto bind = [](const Ref<ui::NimboButton>& button, std::function<void()> action) {
        if (button) button->AddOnClick(std::move(action));
    };
    bind(_openFile, [this] { OpenFile(); });
    bind(_saveFile, [this] { SaveFile(); });
    bind(_saveFileAs, [this] { SaveFileAs(); });
    bind(_exportChunks, [this] { ExportChunks(); });
    bind(_clearField, [this] { ClearField(); });
    bind(_randomizeField, [this] { RandomizeField(); });
    bind(_showStatistics, [this] { ShowStatistics(); });
    bind(_closeButton, [this] { Close(); });
    bind(_playButton, [this] { Play(); });
    if (_chunkHeightField)
        _heightChanged =
            _chunkHeightField->ValueChanged.Connect([this](int height) { ChangeHeight(height); });
}

// A given container is shared and not copied, so presses change the caller's field directly until
// Replace puts a new container in its place.
void MineMiniGameEditorScreen::OnLoaded(FieldData data) {
    if (data.Container) {
        _container = std::move(data.Container);
        SetCurrentFileName(std::move(data.Filename));
    } else {
        _container = std::make_shared<Mine::ChunkContainer>(EmptyField(DefaultChunkHeight));
    }
    // BuildView takes its size from the container, so the container must be set by now.
    SetChunkHeight(_container->GetHeight());
    BuildView();
    // The data has been moved from above, so the base gets an empty value.
    UIScreen::OnLoaded(FieldData{});
}

void MineMiniGameEditorScreen::OnDestroy() {
    // The handlers capture this, so they are disconnected before the base class tears the screen
    // down.
    _heightChanged = EventConnection();
    _cellConnections.clear();
    UIScreen::OnDestroy();
}

void MineMiniGameEditorScreen::Close() {
    Close(FieldData{_container, _currentFileNameValue, false});
}

// Hands back the same field and name as Close(), but with the last flag true, by which the
// receiver can tell the two apart.
void MineMiniGameEditorScreen::Play() {
    Close(FieldData{_container, _currentFileNameValue, true});
}

void MineMiniGameEditorScreen::SetCurrentFileName(std::string name) {
    _currentFileNameValue = std::move(name);
    if (_currentFileName) _currentFileName->SetText(_currentFileNameValue);
}

int MineMiniGameEditorScreen::ChunkHeight() const {
    return _height;
}

void MineMiniGameEditorScreen::SetChunkHeight(int height) {
    _height = height;
    if (_chunkHeightField) _chunkHeightField->SetValue(height);
}

const settings::MineMiniGameSettings& MineMiniGameEditorScreen::MineSettings() const {
    // Static, so the returned reference stays valid when no game settings are loaded.
    static const settings::MineMiniGameSettings defaults;
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    return game ? game->GetMineMiniGameSettings() : defaults;
}

// ---- the view ----

void MineMiniGameEditorScreen::BuildView() {
    const int height = _container->GetHeight();
    // Views are stored column by column at x * height + y: with 20 rows, the cell (2, 5) is at 45.
    // CellView must use the same formula and the same height.
    _grid.assign(static_cast<std::size_t>(Mine::Width * height), Ref<MineMiniGameEditorCell>());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < Mine::Width; ++x) {
            MineMiniGameEditorCell* view = MineMiniGameEditorCell::Create(x, y, _container->GetCell(x, y));
            // A view that could not be created leaves its slot empty; the cell can still be edited
            // through SetCell.
            if (!view) continue;
            _grid[static_cast<std::size_t>(x * height + y)].Reset(view);
            _cellConnections.push_back(view->Pressed.Connect(
                [this](MineMiniGameEditorCell& cell) { PressCell(cell.X(), cell.Y()); }));
        }
    // Lines mark the borders between chunks, not the outer edges: with chunks of ten rows, a
    // height of 30 gives lines at 10 and 20.
    for (int depth = Mine::ChunkSize; depth < height; depth += Mine::ChunkSize)
        if (MineMiniGameEditorDepthLine* line = MineMiniGameEditorDepthLine::Create(depth))
            _depthLines.emplace_back(line);
    // Old commands hold coordinates of the previous grid, and undoing one could write to a row
    // that no longer exists.
    _commands.clear();
}

void MineMiniGameEditorScreen::ClearView() {
    // Connections are dropped first, so no view being destroyed can still call back into the
    // screen.
    _cellConnections.clear();
    for (const Ref<MineMiniGameEditorCell>& view : _grid)
        if (view) view->Destroy();
    _grid.clear();
    for (const Ref<MineMiniGameEditorDepthLine>& line : _depthLines)
        if (line) line->Destroy();
    _depthLines.clear();
}

MineMiniGameEditorCell* MineMiniGameEditorScreen::CellView(int x, int y) const {
    const int height = _container->GetHeight();
    if (x < 0 || x >= Mine::Width || y < 0 || y >= height) return nullptr;
    const std::size_t index = static_cast<std::size_t>(x * height + y);
    // The grid is empty between ClearView and BuildView, so the index is checked as well as the
    // coordinates.
    return index < _grid.size() ? _grid[index].Get() : nullptr;
}

// Installs a new container instead of changing the old one, so whoever shares the old one keeps it
// unchanged. The order matters: BuildView reads the new container, and the old views must be gone
// before it fills the grid. FieldChanged comes last, when data and views agree.
void MineMiniGameEditorScreen::Replace(Mine::ChunkContainer container) {
    _container = std::make_shared<Mine::ChunkContainer>(std::move(container));
    SetChunkHeight(_container->GetHeight());
    ClearView();
    BuildView();
    FieldChanged.Invoke();
}

// ---- editing ----

void MineMiniGameEditorScreen::SetCell(int x, int y, const Mine::Cell& cell) {
    // The container is written first and regardless of whether a view exists.
    _container->SetCell(x, y, cell);
    if (MineMiniGameEditorCell* view = CellView(x, y)) view->SetData(x, y, cell);
}

void MineMiniGameEditorScreen::ForEachCell(const std::function<Mine::Cell(int x, int y)>& get) {
    // The grid's own height: a height text not yet applied never reaches past the rows.
    const int height = _container->GetHeight();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < Mine::Width; ++x) SetCell(x, y, get(x, y));
    // A bulk edit is not a command. Older commands would bring back single cells from before it,
    // so they are dropped.
    _commands.clear();
    FieldChanged.Invoke();
}

void MineMiniGameEditorScreen::PressCell(int x, int y) {
    if (x < 0 || x >= _container->GetWidth() || y < 0 || y >= _container->GetHeight()) return;
    // Both cells are captured by value. Undo and redo of the command thus do not depend on the
    // brush, which may have changed since.
    const Mine::Cell old = _container->GetCell(x, y);
    const Mine::Cell painted = _brush.Apply(old, MineSettings());
    Perform(Command::Create([this, x, y, painted] { SetCell(x, y, painted); },
                            [this, x, y, old] { SetCell(x, y, old); }));
    FieldChanged.Invoke();
}

void MineMiniGameEditorScreen::Perform(Command command) {
    command.Do();
    _commands.push_back(std::move(command));
    // The oldest command goes first, so at most MaxStackSize presses can be undone.
    if (_commands.size() > MaxStackSize) _commands.erase(_commands.begin());
}

bool MineMiniGameEditorScreen::Undo() {
    if (_commands.empty()) return false;
    // The command is taken off the stack before it runs, so a FieldChanged listener already sees
    // the shortened history.
    Command command = std::move(_commands.back());
    _commands.pop_back();
    command.Undo();
    FieldChanged.Invoke();
    return true;
}

void MineMiniGameEditorScreen::Update() {
    if (_commands.empty() || !Keyboard::WasPressedThisFrame(Key::Z)) return;
    // Either Ctrl or either Meta key counts, the latter being the Command key on a Mac.
    if (EitherHeld("<Keyboard>/leftCtrl", "<Keyboard>/rightCtrl") ||
        EitherHeld("<Keyboard>/leftMeta", "<Keyboard>/rightMeta"))
        Undo();
}

void MineMiniGameEditorScreen::ClearField() {
    ForEachCell([](int, int) { return ClearedCell(); });
}

void MineMiniGameEditorScreen::RandomizeField() {
    const settings::MineMiniGameSettings& settings = MineSettings();
    ForEachCell([&settings](int, int) { return GenerateCell(settings); });
}

void MineMiniGameEditorScreen::ChangeHeight(int height) {
    if (height < 1 || height > MaxChunkHeight) {
        Debug::LogError("The mine editor refuses the height " + std::to_string(height) +
                        ": a field has 1 to " + std::to_string(MaxChunkHeight) + " rows");
        // Puts the real height back into the input field, which still shows the refused number.
        SetChunkHeight(_container->GetHeight());
        return;
    }
    Mine::ChunkContainer resized = EmptyField(height);
    // Rows are kept from the top. Going from 20 to 10 drops rows 10 to 19, and going from 10 to 20
    // adds ten empty rows below. Replace clears the history, so dropped rows cannot be undone.
    const int kept = std::min(_container->GetHeight(), height);
    for (int x = 0; x < Mine::Width && x < _container->GetWidth(); ++x)
        for (int y = 0; y < kept; ++y) resized.SetCell(x, y, _container->GetCell(x, y));
    Replace(std::move(resized));
}

// ---- files ----

IMineMiniGameEditorFileDialogs& MineMiniGameEditorScreen::Dialogs() {
    // Dialogs given from outside win; the default ones are made on first use and then kept.
    if (_dialogs) return *_dialogs;
    if (!_defaultDialogs) _defaultDialogs = std::make_unique<DefaultFileDialogs>(DefaultFileName);
    return *_defaultDialogs;
}

// Turns a dialog's answer into a path in the maps folder, or logs the reason and gives none. It
// takes a bare file name, which is joined to the folder, or an absolute path whose parent is that
// folder. For example "a.json" passes, while "sub/a.json" and "../a.json" are refused.
std::optional<fs::path> MineMiniGameEditorScreen::InsideMaps(const std::string& path) const {
    const fs::path chosen(path);
    if (chosen.empty() || chosen.filename().empty()) {
        LogRefused(path, "it names no file");
        return std::nullopt;
    }
    for (const fs::path& part : chosen)
        if (part == "..") {
            LogRefused(path, "it names a parent folder");
            return std::nullopt;
        }
    if (chosen.is_absolute()) {
        // Both sides are normalized, so a doubled separator or a "." part does not make equal
        // folders differ.
        if (chosen.parent_path().lexically_normal() != _mapsPath.lexically_normal()) {
            LogRefused(path, "it lies outside the maps folder '" + _mapsPath.string() + "'");
            return std::nullopt;
        }
        return chosen;
    }
    // The backslash needs its own test, because outside Windows it is an ordinary character and
    // has_parent_path does not see it.
    if (chosen.has_parent_path() || path.find('\\') != std::string::npos) {
        LogRefused(path, "a file name holds no folder separator");
        return std::nullopt;
    }
    return _mapsPath / chosen;
}

bool MineMiniGameEditorScreen::SaveField(const std::string& path) {
    const std::optional<fs::path> target = InsideMaps(path);
    if (!target) return false;
    std::string error;
    // The write is tried only once the folder exists, and error holds the message of whichever
    // step failed.
    if (!Files::CreateDirectories(_mapsPath, &error) ||
        !Files::WriteAtomic(*target, MineMiniGameDataSource::SerializeChunkContainer(*_container), &error)) {
        Debug::LogError("The mine editor cannot write '" + target->string() + "': " + error);
        return false;
    }
    Debug::Log("The mine editor saved the field as '" + target->filename().string() + "' in its maps folder");
    return true;
}

void MineMiniGameEditorScreen::SaveFileAs() {
    std::optional<std::string> path =
        Dialogs().SaveFilePanel("Save", _mapsPath, DefaultFileName, FileExtention);
    if (!path || path->empty()) return;
    // Checked before the name is taken over, so a refused path leaves the current file name as it
    // was.
    if (!InsideMaps(*path)) return;
    SetCurrentFileName(*path);
    SaveField(*path);
}

void MineMiniGameEditorScreen::SaveFile() {
    // A field that has no name yet asks for one; later saves go to the same file without a dialog.
    if (_currentFileNameValue.empty())
        SaveFileAs();
    else
        SaveField(_currentFileNameValue);
}

// Reads, parses and checks the file before it changes any state, so a failure at any step leaves
// the current field, name and undo history alone.
void MineMiniGameEditorScreen::OpenFile() {
    std::optional<std::string> path = Dialogs().OpenFilePanel("Open", _mapsPath, FileExtention);
    if (!path || path->empty()) return;
    const std::optional<fs::path> source = InsideMaps(*path);
    if (!source) return;
    std::string error;
    const std::optional<std::string> text = Files::ReadAll(*source, &error);
    if (!text) {
        Debug::LogError("The mine editor cannot read '" + source->string() + "': " + error);
        return;
    }
    Mine::ChunkContainer opened;
    try {
        opened = MineMiniGameDataSource::DeserializeChunkContainer(TextAsset{source->stem().string(), *text});
    } catch (const std::exception& e) {
        Debug::LogError("The mine editor cannot open '" + source->string() + "': it is not a mine chunk (" +
                        e.what() + ")");
        return;
    }
    // The views and the copying code use one width and one height for the whole grid, so a column
    // of another length would be indexed past its end.
    bool rectangular = opened.GetWidth() == Mine::Width && opened.GetHeight() >= 1;
    for (const auto& column : opened.GetGrid())
        rectangular = rectangular && static_cast<int>(column.size()) == opened.GetHeight();
    if (!rectangular) {
        Debug::LogError("The mine editor cannot open '" + source->string() + "': a field has " +
                        std::to_string(Mine::Width) + " columns of equal height");
        return;
    }
    // Set before Replace, so FieldChanged listeners already see the new name.
    SetCurrentFileName(*path);
    Replace(std::move(opened));
}

void MineMiniGameEditorScreen::ExportChunks() {
    const int height = _container->GetHeight();
    if (height < Mine::ChunkSize) return;
    // The extension is left empty, because the chunk number has to come between the name and the
    // extension.
    std::optional<std::string> path = Dialogs().SaveFilePanel("Save", _mapsPath, DefaultChunkName, "");
    if (!path || path->empty()) return;
    const std::optional<fs::path> target = InsideMaps(*path);
    if (!target) return;
    std::string error;
    if (!Files::CreateDirectories(_mapsPath, &error)) {
        Debug::LogError("The mine editor cannot make '" + _mapsPath.string() + "': " + error);
        return;
    }
    // Integer division exports whole chunks only: with chunks of ten rows, a field of 25 gives two
    // files, and rows 20 to 24 are not written.
    for (int i = 0; i < height / Mine::ChunkSize; ++i) {
        Mine::ChunkContainer chunk = EmptyField(Mine::ChunkSize);
        for (int x = 0; x < Mine::Width; ++x)
            for (int j = 0; j < Mine::ChunkSize; ++j)
                chunk.SetCell(x, j, _container->GetCell(x, i * Mine::ChunkSize + j));
        // Numbers start at 1, so a chosen name "a" gives "a_1" and "a_2" before the extension.
        const fs::path file = target->string() + "_" + std::to_string(i + 1) + "." + FileExtention;
        if (!Files::WriteAtomic(file, MineMiniGameDataSource::SerializeChunkContainer(chunk), &error)) {
            Debug::LogError("The mine editor cannot write '" + file.string() + "': " + error);
            // Stops at the first failure; chunks written before it stay on disk.
            return;
        }
        Debug::Log("The mine editor exported rows " + std::to_string(i * Mine::ChunkSize) + " to " +
                   std::to_string(i * Mine::ChunkSize + Mine::ChunkSize - 1) + " as '" +
                   file.filename().string() + "' in its maps folder");
    }
}

// ---- statistics ----

void MineMiniGameEditorScreen::ShowStatistics() {
    // The popup is created on the first request and reused, so the template is needed only once.
    if (!_statisticsPopup) {
        if (!_statisticsPopupTemplate) {
            Debug::LogError("The mine editor has no statistics popup template");
            return;
        }
        _statisticsPopup.Reset(Instantiate(_statisticsPopupTemplate.Get(), &GetTransform()));
    }
    // Passes the current container each time, since Replace may have swapped it since the last
    // call.
    if (_statisticsPopup) _statisticsPopup->Show(*_container);
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameEditorScreen, "MineMiniGameEditorScreen");
