#pragma once
// The console window "Saves": pick one of the test saves shipped with the game and load it, delete the
// current save, or copy it to the clipboard. Loading and deleting ask first, in a confirmation frame that
// replaces the window's main frame, and end with the application quitting (the next start reads the new
// save). Any save of the picked collection can be loaded, the first one included: it is the one selected
// when the collection is picked.
//
// SavesConsoleWindowBase holds the frames and the questions; the game's SavesConsoleWindow knows how its
// save is read, written and copied.

#include <functional>
#include <string>

#include "devconsole/widgets/ConsoleControls.h"
#include "devconsole/widgets/ConsoleDropdown.h"
#include "devconsole/widgets/ConsoleLayouts.h"
#include "devconsole/widgets/ConsoleWidget.h"

namespace wf::devconsole {

class SavesConsoleWindowBase : public CustomConsoleWindow {
public:
    static constexpr const char* WindowCaption = "Saves";
    static constexpr const char* DefaultCollection = "Main";
    static constexpr const char* WarningText = "WARNING!\nSome actions here lead to app quit.";
    static constexpr const char* DeleteQuestion = "Delete current game save?";

    virtual void CopySaveToClipboard() = 0;
    // Replaces the stored save by the test save at that built-in resource path.
    virtual void LoadSave(const std::string& resourcePath) = 0;

    StringDropdown& CategoriesDropdown() const { return *_categoriesDropdown; }
    StringDropdown& SavesDropdown() const { return *_savesDropdown; }
    ConsoleButton& LoadButton() const { return *_loadButton; }
    ConsoleButton& DeleteButton() const { return *_deleteButton; }
    ConsoleButton& YesButton() const { return *_yesButton; }
    ConsoleButton& NoButton() const { return *_noButton; }
    ConsoleText& ConfirmationText() const { return *_confirmationText; }
    bool ConfirmationShown() const { return _confirmationFrame->Visible(); }

    // Fills the saves dropdown with the collection's saves, the first selected.
    void SelectCollection(const std::string& collection);

protected:
    SavesConsoleWindowBase();
    // The quit that follows a load; the application ends its frame loop.
    static void CloseApplication();

private:
    // Any selected save can be loaded, the first of the collection too.
    bool CanLoadSelected() const;
    void AskConfirmation(const std::string& message, std::function<void()> yes, std::function<void()> no);
    void CloseConfirmation(bool confirmed);

    ConsoleVertictalLayout* _mainFrame = nullptr;
    ConsoleVertictalLayout* _confirmationFrame = nullptr;
    StringDropdown* _categoriesDropdown = nullptr;
    StringDropdown* _savesDropdown = nullptr;
    ConsoleButton* _loadButton = nullptr;
    ConsoleButton* _deleteButton = nullptr;
    ConsoleButton* _yesButton = nullptr;
    ConsoleButton* _noButton = nullptr;
    ConsoleText* _confirmationText = nullptr;
    std::function<void()> _yesAction;
    std::function<void()> _noAction;
};

class SavesConsoleWindow final : public SavesConsoleWindowBase {
public:
    // The current save as JSON text on the console's clipboard.
    void CopySaveToClipboard() override;
    // Reads the test save; when it reads, stores it with the cloud flags cleared and marked changed by
    // hand, switches the cloud-save service off, drops the registered provider (so the quit's autosave
    // cannot write the old save over it) and quits. A missing or unreadable resource is logged and
    // changes nothing.
    void LoadSave(const std::string& resourcePath) override;
};

}  // namespace wf::devconsole
