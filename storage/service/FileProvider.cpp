#include "storage/service/FileProvider.h"

#include <cstdio>

#include "engine/system/DeviceClock.h"

namespace wf::storage::detail {

std::string InsertBeforeExtension(std::string_view path, std::string_view suffix) {
    std::size_t nameStart = path.find_last_of("/\\");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    std::size_t dot = path.rfind('.');
    std::string result(path);
    if (dot == std::string_view::npos || dot < nameStart) return result.append(suffix);
    return result.insert(dot, suffix);
}

std::string CorruptTimeStamp() {
    DateTime now = DeviceClock::UtcNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return text;
}

std::string MoveUnreadableAside(IFileSystemStorage& storage, const std::string& name) {
    const std::string stamp = CorruptTimeStamp();
    std::string target = InsertBeforeExtension(name, ".corrupt-" + stamp);
    for (int n = 2; storage.FileExists(target); ++n)
        target = InsertBeforeExtension(name, ".corrupt-" + stamp + "-" + std::to_string(n));
    storage.MoveFile(name, target, false);
    return target;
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
