/*
 * Stands in for desktop file panels by building paths from the given folder and a default name;
 * the panel title is ignored.
 */
#include "minegame/editor/MineMiniGameEditorFileDialogs.h"

#include "engine/system/Files.h"

namespace wf::minegame {

namespace {

// The dot is added only with an extension: "a" and "json" give "a.json", while an empty extension
// leaves "a".
std::string WithExtension(const std::string& name, const std::string& extension) {
    return extension.empty() ? name : name + "." + extension;
}

}  // namespace

std::optional<std::string> DefaultFileDialogs::OpenFilePanel(const std::string&,
                                                             const std::filesystem::path& folder,
                                                             const std::string& extension) {
    const std::filesystem::path path = folder / WithExtension(_openName, extension);
    // A missing file answers like a cancelled panel, so the caller needs no separate case.
    if (!Files::IsRegularFile(path)) return std::nullopt;
    return path.string();
}

std::optional<std::string> DefaultFileDialogs::SaveFilePanel(const std::string&,
                                                             const std::filesystem::path& folder,
                                                             const std::string& defaultName,
                                                             const std::string& extension) {
    // The file need not exist, because it is about to be written.
    return (folder / WithExtension(defaultName, extension)).string();
}

}  // namespace wf::minegame
