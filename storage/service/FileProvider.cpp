/*
 * Builds names for files kept beside or set aside from a save, moves an unreadable file to such a
 * name, and words the log lines about it. MoveUnreadableAside takes one stamp, derives its target
 * through InsertBeforeExtension and renames through the storage it is given. The log functions
 * touch no file; they report what the caller has already tried.
 */
#include "storage/service/FileProvider.h"

#include "engine/system/Files.h"

namespace wf::storage::detail {

std::string InsertBeforeExtension(std::string_view path, std::string_view suffix) {
    std::size_t nameStart = path.find_last_of("/\\");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::size_t dot = path.rfind('.');
    std::string result(path);
    // In "dir.v2/noext" the last dot is at 3 but the name starts at 7, so the dot belongs to the
    // folder and the suffix goes at the end.
    if (dot == std::string_view::npos || dot < nameStart) return result.append(suffix);
    return result.insert(dot, suffix);
}

std::string CorruptTimeStamp() {
    return Files::AsideStamp();
}

std::string MoveUnreadableAside(IFileSystemStorage& storage, const std::string& name) {
    const std::string stamp = CorruptTimeStamp();
    std::string target = InsertBeforeExtension(name, ".corrupt-" + stamp);
    for (int n = 2; storage.NameTaken(target); ++n)
        target = InsertBeforeExtension(name, ".corrupt-" + stamp + "-" + std::to_string(n));
    // False asks the storage not to replace an existing target, in case the name was taken after
    // the check above.
    storage.MoveFile(name, target, false);
    return target;
}

void LogHeldBack(const std::string& name, const std::exception_ptr& error) {
    Debug::LogError("The file '" + name +
                    "' cannot be opened for lack of permission; it is kept as it is and the saves wait "
                    "until its permission is fixed. " +
                    Debug::DescribeException(error));
}

void LogMovedAside(const std::string& name, const std::string& movedTo, const std::exception_ptr& error) {
    Debug::LogWarning("The file '" + name + "' could not be read and was moved to '" + movedTo +
                      "' so that the next save cannot overwrite it. " + Debug::DescribeException(error));
}

void LogCannotMoveAside(const std::string& name, const std::exception_ptr& error,
                        const std::exception_ptr& moveError) {
    Debug::LogError("The file '" + name +
                    "' could not be read, nor moved aside: " + ExceptionMessage(moveError) +
                    ". Saving is held back until it can be moved. " + Debug::DescribeException(error));
}

}  // namespace wf::storage::detail
