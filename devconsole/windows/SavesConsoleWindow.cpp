/*
 * Lets a tester replace, delete or copy the current save from the console. Choosing a collection
 * fills the list of saves, and loading or deleting first swaps the main frame for a yes/no frame
 * that holds the pending action. Loading reads and checks the chosen save completely before
 * anything is written, then saves it through a new data provider, removes the registered one and
 * quits the application. The two frames are never meant to show together, so both are switched in
 * the same calls.
 */
#include "devconsole/windows/SavesConsoleWindow.h"

#include <exception>
#include <filesystem>

#include "app/core/EmbeddedSavesRepository.h"
#include "app/save/NimboGameSaveData.h"
#include "devconsole/shell/InternalResources.h"
#include "devconsole/windows/WindowParts.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "online/cloudsave/CloudSaveService.h"
#include "storage/save/GameSaveData.h"
#include "storage/service/IDataSerializer.h"
#include "storage/service/JsonFileProvider.h"
#include "storage/service/StorageService.h"

namespace wf::devconsole {

using windowparts::FixedWidthButton;
using windowparts::NamedButton;

// Builds both frames, then fills the collections, then attaches the handlers, and only then makes
// the first selection. The handlers use the widget pointers set above them, so the widgets have to
// exist first.
SavesConsoleWindowBase::SavesConsoleWindowBase() {
    SetCaption(WindowCaption);
    ConsoleTextExtensions::AddText(*this, WarningText)
        .SetTextAlignment(TextAnchor::MiddleCenter)
        .SetColor(Color(0.83137256f, 0.4f, 0.4117647f, 1));

    _mainFrame = &ConsoleVertictalLayoutExtensions::AddVerticalLayout(*this);
    auto& pick = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*_mainFrame);
    _categoriesDropdown =
        &LayoutWidthApiExtensions::SetFixedWidth(StringDropdownExtensions::AddStringDropdown(pick), 300)
             .SetMaxLines(20);
    _savesDropdown = &windowparts::Named(StringDropdownExtensions::AddStringDropdown(pick), "SavesDropdown")
                          .SetMaxLines(20);
    _loadButton = &FixedWidthButton(pick, "Load", 150);
    _loadButton->GetGameObject().SetName("SavesLoadButton");
    // Stays off until a save is selected; SelectCollection and the list's change handler turn it
    // on.
    _loadButton->SetInteractable(false);
    auto& current = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*_mainFrame);
    _deleteButton = &NamedButton(current, "Delete current save", "SavesDeleteButton");
    NamedButton(current, "Copy current save", "SavesCopyButton").AddClickHandler([this](ConsoleButton&) {
        CopySaveToClipboard();
    });

    _confirmationFrame = &ConsoleVertictalLayoutExtensions::AddVerticalLayout(*this);
    _confirmationText = &ConsoleTextExtensions::AddText(*_confirmationFrame);
    ConsoleSpaceExtensions::AddSpace(*_confirmationFrame);
    auto& answers = ConsoleHorizontalLayoutExtensions::AddHorizontalLayout(*_confirmationFrame);
    _yesButton = &NamedButton(answers, "Yes", "SavesYesButton");
    _noButton = &NamedButton(answers, "No", "SavesNoButton");
    _yesButton->AddClickHandler([this](ConsoleButton&) { CloseConfirmation(true); });
    _noButton->AddClickHandler([this](ConsoleButton&) { CloseConfirmation(false); });
    _confirmationFrame->SetVisible(false);

    for (const std::string& collection : app::EmbeddedSavesRepository::GetCollections())
        _categoriesDropdown->Items().Add(collection);
    ValueChangedApiExtensions::AddValueChangedHandler(
        *_categoriesDropdown, [this](StringDropdown& dropdown) { SelectCollection(dropdown.Value()); });
    ValueChangedApiExtensions::AddValueChangedHandler(
        *_savesDropdown, [this](StringDropdown&) { _loadButton->SetInteractable(CanLoadSelected()); });
    // The check also covers the fallback to Items()[0], which needs at least one collection.
    // Without any, both lists stay empty and Load stays disabled.
    if (_categoriesDropdown->Items().Count() > 0) {
        const std::string initial = app::EmbeddedSavesRepository::ContainsCollection(DefaultCollection)
                                        ? std::string(DefaultCollection)
                                        : _categoriesDropdown->Items()[0]->Value;
        _categoriesDropdown->SetValue(initial);
        // Called directly so that the saves are listed whether or not SetValue raises the change
        // handler. A second call does no harm, as the list is rebuilt from nothing.
        SelectCollection(initial);
    }

    _loadButton->AddClickHandler([this](ConsoleButton&) {
        // Tested again at the click, because the index is used to read the list just below.
        if (!CanLoadSelected()) return;
        const auto& item = _savesDropdown->Items()[_savesDropdown->SelectedItemIndex()];
        // Copied into the action, since the answer comes later and must load the save named in the
        // question even if the list has changed by then.
        const std::string path = item->Value;
        AskConfirmation(
            "Load save '" + item->Text() + "'?", [this, path] { LoadSave(path); }, nullptr);
    });
    _deleteButton->AddClickHandler([this](ConsoleButton&) {
        // No action is given for "No", which then just brings the main frame back.
        AskConfirmation(
            DeleteQuestion, [] { app::NimboGameSaveData::DeleteAndCloseApplication(); }, nullptr);
    });
}

void SavesConsoleWindowBase::SelectCollection(const std::string& collection) {
    // The selection is dropped before the items are, so the index never points at a removed entry.
    _savesDropdown->SetSelectedItemIndex(-1);
    _savesDropdown->Items().Clear();
    // An unknown collection leaves the list empty. Each entry keeps its full path as the value and
    // shows only the last part: "a/b/first" appears as "first".
    if (app::EmbeddedSavesRepository::ContainsCollection(collection))
        for (const std::string& path : app::EmbeddedSavesRepository::GetSaves(collection))
            _savesDropdown->Items().Add(path, std::filesystem::path(path).filename().string());
    // The first save starts selected: the list's control reports no pick of the option it already
    // shows, so a first save left unselected could never be picked.
    if (_savesDropdown->Items().Count() > 0) _savesDropdown->SetSelectedItemIndex(0);
    _loadButton->SetInteractable(CanLoadSelected());
}

// False for -1, which means no selection, and for an index past the end: with three saves, 0 to 2
// pass.
bool SavesConsoleWindowBase::CanLoadSelected() const {
    const int index = _savesDropdown->SelectedItemIndex();
    return index >= 0 && index < _savesDropdown->Items().Count();
}

// Stores both answers until CloseConfirmation takes one. Asking again before an answer replaces
// the pending pair, and either action may be null.
void SavesConsoleWindowBase::AskConfirmation(const std::string& message, std::function<void()> yes,
                                             std::function<void()> no) {
    _yesAction = std::move(yes);
    _noAction = std::move(no);
    _confirmationText->SetText(message);
    _mainFrame->SetVisible(false);
    _confirmationFrame->SetVisible(true);
}

void SavesConsoleWindowBase::CloseConfirmation(bool confirmed) {
    // The chosen action is moved out and both members are cleared before it runs, so it may ask a
    // new question without having that question's actions wiped. A moved-from std::function has no
    // defined content, hence the explicit nulls.
    std::function<void()> action = confirmed ? std::move(_yesAction) : std::move(_noAction);
    _yesAction = nullptr;
    _noAction = nullptr;
    // The frames are put back before the action runs, so a load that fails and returns early
    // leaves the window ready for another choice.
    _mainFrame->SetVisible(true);
    _confirmationFrame->SetVisible(false);
    if (action) action();
}

void SavesConsoleWindowBase::CloseApplication() {
    Application::Quit();
}

void SavesConsoleWindow::CopySaveToClipboard() {
    // With no current save the clipboard keeps what it had.
    if (const auto save = storage::GameSaveData::Instance())
        ConsoleUtils::SetClipboard(ser::ToJsonText(*save));
}

// Runs in a fixed order: read, parse, adjust the flags, write, unregister, quit. Each failure is
// logged and returns before the first change to the running game.
void SavesConsoleWindow::LoadSave(const std::string& resourcePath) {
    const std::optional<TextAsset> text = Resources::Load(resourcePath);
    if (!text) {
        Debug::LogError("[Dev Console]: no test save at '" + resourcePath + "'.");
        return;
    }
    // Declared outside the try block because the steps after it use the result. Parsing can fail
    // in two ways, by throwing or by giving a null save, and each has its own message.
    std::shared_ptr<storage::GameSaveData> loaded;
    try {
        storage::MemoryReadStream stream(text->text);
        loaded = storage::JsonDataSerializer().Deserialize<storage::GameSaveData>(stream);
    } catch (const std::exception& e) {
        // Nothing is written yet: the current save, its file and the cloud setting stay as they were.
        Debug::LogError("[Dev Console]: the test save '" + resourcePath + "' does not read: " + e.what());
        return;
    }
    if (!loaded) {
        Debug::LogError("[Dev Console]: the test save '" + resourcePath + "' is empty.");
        return;
    }
    // Set on the loaded object before it is written, so the file on disk already has cloud saving
    // off, whatever the test save contained.
    loaded->SetIsCloudSaveActivated(false);
    loaded->SetIsCloudSaveFirstSyncRequired(false);
    loaded->SetIsCloudSaveChangedManually(true);
    // A service that never ran has nothing to switch off.
    if (online::CloudSaveService::Instance().IsReady())
        online::CloudSaveService::Instance().SetEnabled(false);

    // A separate provider writes the loaded save, so the one registered for the running game is
    // not given the new data.
    const auto provider = storage::GameSaveData::CreateDataProvider();
    provider->SetData(loaded);
    provider->Save();
    // Takes the running game's provider out of the storage service before quitting, so the service
    // no longer holds the provider of the save just replaced. There may be none registered.
    if (const auto& registered = app::NimboGameSaveData::DataProvider())
        storage::StorageService::Instance().RemoveDataProvider(
            static_cast<const storage::IDataProvider<>&>(*registered));
    // The new save is not put into the running game; the application ends with it written to
    // storage.
    CloseApplication();
}

}  // namespace wf::devconsole
