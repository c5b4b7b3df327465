#include "engine/system/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace wf {
namespace {

bool Fail(std::string* error, std::string_view what, const std::filesystem::path& path, int err) {
    if (error) *error = std::string(what) + " '" + path.string() + "': " + std::strerror(err);
    return false;
}

bool Fail(std::string* error, std::string_view what, const std::filesystem::path& path,
          const std::error_code& ec) {
    if (error) *error = std::string(what) + " '" + path.string() + "': " + ec.message();
    return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    auto parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Makes a rename or a new entry in the folder durable.
bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "Cannot open folder", folder, errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems do not support syncing a folder; that is no failure of the write itself.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) return Fail(error, "Cannot flush folder", folder, err);
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::filesystem::path Files::TemporaryPathFor(const std::filesystem::path& path) {
    return FolderOf(path) / ("." + path.filename().string() + ".tmp");
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
    return WriteAtomic(path, data, error, FolderFlush::Now);
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error,
                        FolderFlush flush) {
    if (path.filename().empty()) return Fail(error, "Cannot write", path, EISDIR);
    auto folder = FolderOf(path);
    // One temporary file per target: a write killed half-way leaves it behind, and the next write of the
    // same target takes it over, so kills never pile up files. Writers of the same target (threads or
    // processes) take turns through a lock on it; a writer that waited may find the file it locked
    // already renamed over the target, and then opens the temporary name afresh.
    auto temp = TemporaryPathFor(path);
    int fd = -1;
    for (;;) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return Fail(error, "Cannot create temporary file", temp, errno);
        int rc;
        while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            int err = errno;
            ::close(fd);
            return Fail(error, "Cannot lock temporary file", temp, err);
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(temp.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
            opened.st_dev == named.st_dev)
            break;
        ::close(fd);
    }
    // Removing the temporary file while holding its lock: a waiting writer then finds the name gone.
    auto abandon = [&](std::string_view what, int err) {
        ::unlink(temp.c_str());
        ::close(fd);
        return Fail(error, what, temp, err);
    };
    if (::ftruncate(fd, 0) != 0) return abandon("Cannot truncate", errno);
    if (!WriteAll(fd, data.data(), data.size())) return abandon("Cannot write", errno);
    if (::fsync(fd) != 0) return abandon("Cannot flush", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("Cannot replace", errno);
    // Closing releases the lock only now, after the rename, so no other writer can write into the file
    // that just became the target.
    if (::close(fd) != 0) return Fail(error, "Cannot close", path, errno);
    return flush == FolderFlush::Later || SyncFolder(folder, error);
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::span<const std::byte> data,
                        std::string* error) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                       error);
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "Cannot open", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        Fail(error, "Cannot read", path, err);
        return std::nullopt;
    }
    std::string content;
    if (st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            Fail(error, "Cannot read", path, err);
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::Delete(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) return Fail(error, "Cannot delete", path, ec);
    return true;
}

bool Files::Move(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error,
                 FolderFlush flush) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        if (error)
            *error = "Cannot move '" + from.string() + "' to '" + to.string() + "': " + std::strerror(err);
        return false;
    }
    if (flush == FolderFlush::Later) return true;
    auto fromFolder = FolderOf(from), toFolder = FolderOf(to);
    if (!SyncFolder(toFolder, error)) return false;
    std::error_code ec;
    if (!std::filesystem::equivalent(fromFolder, toFolder, ec)) return SyncFolder(fromFolder, error);
    return true;
}

bool Files::FlushFolder(const std::filesystem::path& folder, std::string* error) {
    return SyncFolder(folder.empty() ? std::filesystem::path(".") : folder, error);
}

bool Files::CreateDirectories(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return Fail(error, "Cannot create folder", path, ec);
    if (!std::filesystem::is_directory(path, ec)) return Fail(error, "Cannot create folder", path, ENOTDIR);
    return true;
}

}  // namespace wf
