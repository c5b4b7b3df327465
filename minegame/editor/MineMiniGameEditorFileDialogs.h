#pragma once
// The desktop file panels the mine level editor asks for its paths. A panel answers a path, or nothing when
// the designer cancels. The headless game has no desktop: its stand-in answers the panel's default, as a
// designer who accepts the suggested name does.

#include <filesystem>
#include <optional>
#include <string>

namespace wf::minegame {

class IMineMiniGameEditorFileDialogs {
public:
    virtual ~IMineMiniGameEditorFileDialogs() = default;
    // A single selection of an existing file with the extension in the folder.
    virtual std::optional<std::string> OpenFilePanel(const std::string& title,
                                                     const std::filesystem::path& folder,
                                                     const std::string& extension) = 0;
    // A file to write; the extension, when not empty, ends the default name.
    virtual std::optional<std::string> SaveFilePanel(const std::string& title,
                                                     const std::filesystem::path& folder,
                                                     const std::string& defaultName,
                                                     const std::string& extension) = 0;
};

// Save: the folder's file of the default name. Open: the folder's file of the editor's default name, when
// there is one; nothing otherwise.
class DefaultFileDialogs : public IMineMiniGameEditorFileDialogs {
public:
    explicit DefaultFileDialogs(std::string openName) : _openName(std::move(openName)) {}

    std::optional<std::string> OpenFilePanel(const std::string& title, const std::filesystem::path& folder,
                                             const std::string& extension) override;
    std::optional<std::string> SaveFilePanel(const std::string& title, const std::filesystem::path& folder,
                                             const std::string& defaultName,
                                             const std::string& extension) override;

private:
    std::string _openName;
};

}  // namespace wf::minegame
