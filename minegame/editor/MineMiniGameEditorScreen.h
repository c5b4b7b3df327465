#pragma once
// The mine level editor: a designer tool that paints a mine field cell by cell with the palette's brush,
// undoes the last presses (Ctrl or Meta + Z, at most MaxStackSize kept), saves and reopens the field as a
// chunk file, exports it as whole 10-row chunk files, counts what it holds, and closes with the field so
// that its opener plays it (Close) or the saved game (Play). Opened only by MineMiniGameEditorStarter.
//
// Files stay inside the maps folder ("Project/MineMiniGame" under the persistent data path): a path from a
// panel that leads elsewhere, names a parent folder ("..") or puts a separator into a bare file name is
// refused and logged. A height below 1 or above MaxChunkHeight is refused and logged, the field kept; a
// file that is not a six-column chunk is refused and logged, the field kept. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devconsole/debugtools/UIInputField.h"
#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "minegame/editor/MineMiniGameEditorBrush.h"
#include "minegame/editor/MineMiniGameEditorFileDialogs.h"
#include "minegame/editor/MineMiniGameEditorSettings.h"
#include "minegame/editor/MineMiniGameEditorStatistics.h"
#include "minegame/editor/MineMiniGameEditorViews.h"
#include "storage/save/MineMiniGameContainer.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::minegame {

struct MineMiniGameEditorFieldData {
    // The field; none opens a new one. Shared, so the opener keeps editing the same field.
    std::shared_ptr<storage::MineMiniGame::ChunkContainer> Container;
    std::string Filename;
    bool PlayDefaultGame = false;
};

class MineMiniGameEditorScreen : public ui::UIScreen<MineMiniGameEditorScreen, MineMiniGameEditorFieldData,
                                                     MineMiniGameEditorFieldData> {
public:
    static constexpr std::string_view kTypeName = "MineMiniGame.MineMiniGameEditorScreen";
    using FieldData = MineMiniGameEditorFieldData;

    static constexpr int DefaultChunkHeight = 50;
    static constexpr const char* DefaultFileName = "mineminigamelevel";
    static constexpr const char* DefaultChunkName = "mineminigamelevelchunk";
    static constexpr const char* FileExtention = "json";
    static constexpr std::size_t MaxStackSize = 50;
    // The tallest field a height edit makes (a typed 10 million would make 60 million cells).
    static constexpr int MaxChunkHeight = 1000;

    class Command {
    public:
        static Command Create(std::function<void()> doAction, std::function<void()> undoAction) {
            return Command(std::move(doAction), std::move(undoAction));
        }
        void Do() const { _do(); }
        void Undo() const { _undo(); }

    private:
        Command(std::function<void()> doAction, std::function<void()> undoAction)
            : _do(std::move(doAction)), _undo(std::move(undoAction)) {}
        std::function<void()> _do;
        std::function<void()> _undo;
    };

    // Closes with the field for the opener to play it.
    void Close();
    // Closes with the field for the opener to play the saved game.
    void Play();
    using UIScreen::Close;

    void SetCell(int x, int y, const storage::MineMiniGame::Cell& cell);
    void ForEachCell(const std::function<storage::MineMiniGame::Cell(int x, int y)>& get);
    // A press on the view of (x, y) with the current brush, kept for undo.
    void PressCell(int x, int y);
    // Undoes the newest command; false when none is held.
    bool Undo();
    void ClearField();
    void RandomizeField();
    // Ends a height edit: a field of that many rows keeping the top ones.
    void ChangeHeight(int height);
    void SaveFile();
    void SaveFileAs();
    void OpenFile();
    void ExportChunks();
    void ShowStatistics();
    // Saves the field to a path in the maps folder; false (logged) when refused or not written.
    bool SaveField(const std::string& path);

    const storage::MineMiniGame::ChunkContainer& Field() const { return *_container; }
    std::shared_ptr<storage::MineMiniGame::ChunkContainer> FieldPointer() const { return _container; }
    const std::string& CurrentFileName() const { return _currentFileNameValue; }
    void SetCurrentFileName(std::string name);
    int ChunkHeight() const;
    void SetChunkHeight(int height);
    MineMiniGameEditorSettings* GetSettings() const { return _settings.Get(); }
    const MineMiniGameEditorBrush& Brush() const { return _brush; }
    void SetBrush(const MineMiniGameEditorBrush& brush) { _brush = brush; }
    std::size_t CommandCount() const { return _commands.size(); }
    MineMiniGameEditorCell* CellView(int x, int y) const;
    const std::vector<Ref<MineMiniGameEditorDepthLine>>& DepthLines() const { return _depthLines; }
    MineMiniGameEditorStatisticsPopup* StatisticsPopup() const { return _statisticsPopup.Get(); }
    const std::filesystem::path& MapsPath() const { return _mapsPath; }
    void SetMapsPath(std::filesystem::path path) { _mapsPath = std::move(path); }
    // The panels; the headless stand-in unless set (not owned).
    void SetFileDialogs(IMineMiniGameEditorFileDialogs* dialogs) { _dialogs = dialogs; }
    // The path a panel answered, when it stays inside the maps folder (else logged, none).
    std::optional<std::filesystem::path> InsideMaps(const std::string& path) const;

    // Raised after each change the designer makes (a press, an undo, a clear, an open...), for watchers.
    Event<> FieldChanged;

protected:
    void Awake() override;
    void OnLoaded(FieldData data) override;
    void Update() override;
    // Undo listens to the keyboard every frame.
    bool WantsFrameCallbacks() const override { return true; }
    void OnDestroy() override;

private:
    void Perform(Command command);
    void BuildView();
    void ClearView();
    void Replace(storage::MineMiniGame::ChunkContainer container);
    const settings::MineMiniGameSettings& MineSettings() const;
    IMineMiniGameEditorFileDialogs& Dialogs();

    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _playButton;
    Ref<ui::NimboButton> _openFile;
    Ref<ui::NimboButton> _saveFile;
    Ref<ui::NimboButton> _saveFileAs;
    Ref<ui::NimboButton> _exportChunks;
    Ref<Text> _currentFileName;
    Ref<ui::NimboButton> _clearField;
    Ref<ui::NimboButton> _randomizeField;
    Ref<devconsole::UIIntInputField> _chunkHeightField;
    Ref<ui::NimboButton> _showStatistics;
    Ref<MineMiniGameEditorStatisticsPopup> _statisticsPopupTemplate;
    Ref<MineMiniGameEditorSettings> _settings;

    std::shared_ptr<storage::MineMiniGame::ChunkContainer> _container =
        std::make_shared<storage::MineMiniGame::ChunkContainer>();
    int _height = 0;
    std::string _currentFileNameValue;
    std::vector<Ref<MineMiniGameEditorCell>> _grid;
    std::vector<EventConnection> _cellConnections;
    std::filesystem::path _mapsPath;
    MineMiniGameEditorBrush _brush;
    Ref<MineMiniGameEditorStatisticsPopup> _statisticsPopup;
    std::vector<Command> _commands;
    std::vector<Ref<MineMiniGameEditorDepthLine>> _depthLines;
    EventConnection _heightChanged;
    IMineMiniGameEditorFileDialogs* _dialogs = nullptr;
    std::unique_ptr<DefaultFileDialogs> _defaultDialogs;

public:
    WF_SERIALIZABLE_DERIVED(MineMiniGameEditorScreen, ui::UIScreenBase, WF_FIELD(_closeButton),
                            WF_FIELD(_playButton), WF_FIELD(_openFile), WF_FIELD(_saveFile),
                            WF_FIELD(_saveFileAs), WF_FIELD(_exportChunks), WF_FIELD(_currentFileName),
                            WF_FIELD(_clearField), WF_FIELD(_randomizeField), WF_FIELD(_chunkHeightField),
                            WF_FIELD(_showStatistics), WF_FIELD(_statisticsPopupTemplate),
                            WF_FIELD(_settings))
};

}  // namespace wf::minegame
