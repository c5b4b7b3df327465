#include "engine/system/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/system/DeviceClock.h"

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

bool Fail(std::string* error, std::string_view what, const std::filesystem::path& path,
          std::string_view why) {
    if (error) *error = std::string(what) + " '" + path.string() + "': " + std::string(why);
    return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    auto parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// What a non-regular entry is, for messages.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a link";
    return "something else";
}

std::atomic<std::uint64_t>& FolderFlushes() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}

// Makes a rename or a new entry in the folder durable.
bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
    FolderFlushes().fetch_add(1, std::memory_order_relaxed);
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
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writers of one target in this process take turns, so that two threads never share its temporary file.
class Turns {
public:
    void Take(const std::string& target) {
        std::unique_lock lock(_mutex);
        _released.wait(lock, [&] { return !_busy.contains(target); });
        _busy.insert(target);
    }
    void Give(const std::string& target) {
        {
            std::lock_guard lock(_mutex);
            _busy.erase(target);
        }
        _released.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _released;
    std::set<std::string> _busy;
};

class Turn {
public:
    explicit Turn(std::string target) : _target(std::move(target)) { Registry().Take(_target); }
    ~Turn() { Registry().Give(_target); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    static Turns& Registry() {
        static Turns turns;
        return turns;
    }
    std::string _target;
};

// A new file at the path, open for writing: never one that was there already, nor what a link at the
// name points to. A file or link at the name is removed first; anything else (a folder, a FIFO) is
// moved aside. -1 on failure.
int OpenNew(const std::filesystem::path& path, std::string* error) {
    for (int attempt = 0;; ++attempt) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        int err = errno;
        if (err != EEXIST || attempt == 2) {
            Fail(error, "Cannot create file", path, err);
            return -1;
        }
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
                Fail(error, "Cannot remove the file in the way", path, errno);
                return -1;
            }
        } else if (!Files::MoveAside(path, error)) {
            return -1;
        }
    }
}

// Writes and flushes the data into a new file at the path; on failure nothing is left at the name.
bool WriteNewFile(const std::filesystem::path& path, std::string_view data, std::string* error) {
    int fd = OpenNew(path, error);
    if (fd < 0) return false;
    auto abandon = [&](std::string_view what, int err) {
        ::close(fd);
        ::unlink(path.c_str());
        return Fail(error, what, path, err);
    };
    if (!WriteAll(fd, data.data(), data.size())) return abandon("Cannot write", errno);
    if (::fsync(fd) != 0) return abandon("Cannot flush", errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(path.c_str());
        return Fail(error, "Cannot close", path, err);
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
    // One temporary file per target, so a killed write leaves at most one file behind, which the next
    // write replaces.
    const auto temp = TemporaryPathFor(path);
    Turn turn(temp.string());
    if (!WriteNewFile(temp, data, error)) return false;
    // The rename replaces the name itself: a link at the target is replaced, never written through.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "Cannot replace", path, err);
    }
    return flush == FolderFlush::Later || SyncFolder(folder, error);
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::span<const std::byte> data,
                        std::string* error) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                       error);
}

int Files::OpenNewForWriting(const std::filesystem::path& path, std::string* error) {
    return OpenNew(path, error);
}

bool Files::WriteNew(const std::filesystem::path& path, std::string_view data, std::string* error) {
    if (path.filename().empty()) return Fail(error, "Cannot write", path, EISDIR);
    Turn turn(path.string());
    return WriteNewFile(path, data, error);
}

std::filesystem::path Files::RotatedPathFor(const std::filesystem::path& path) {
    auto rotated = path;
    rotated.replace_filename(path.stem().string() + ".1" + path.extension().string());
    return rotated;
}

bool Files::AppendWhole(const std::filesystem::path& path, std::string_view data, std::size_t rotateAtBytes,
                        std::string* error) {
    if (path.filename().empty()) return Fail(error, "Cannot write", path, EISDIR);
    Turn turn(path.string());
    // Open for reading too: the last byte tells whether the file ends in a half line.
    auto open = [&]() -> int {
        int fd = ::open(path.c_str(),
                        O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) Fail(error, "Cannot open", path, errno);
        return fd;
    };
    int fd = open();
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return Fail(error, "Cannot append to", path, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(error, "Cannot append to", path, std::string_view("it is not a regular file"));
    }
    // A file an earlier version made readable to others becomes private too (where it is ours to change).
    if ((st.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
    if (st.st_size > 0 && static_cast<std::size_t>(st.st_size) + data.size() > rotateAtBytes) {
        ::close(fd);
        const auto rotated = RotatedPathFor(path);
        if (::rename(path.c_str(), rotated.c_str()) != 0) return Fail(error, "Cannot rotate", path, errno);
        fd = open();
        if (fd < 0) return false;
        st.st_size = 0;
    }
    // A file that ends in a half line (a write cut short by a crash, or another writer) gets a line break
    // first, so that the new data begins a line of its own.
    std::string broken;
    if (st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
            broken.reserve(data.size() + 1);
            broken.append(1, '\n').append(data);
            data = broken;
        }
    }
    if (!WriteAll(fd, data.data(), data.size())) {
        int err = errno;
        // Whatever part reached the file is taken back: the next append must begin on a fresh line.
        const bool takenBack = ::ftruncate(fd, st.st_size) == 0;
        ::close(fd);
        return Fail(error, "Cannot append to", path,
                    std::string(std::strerror(err)) + (takenBack ? "" : "; the part written stays"));
    }
    if (::close(fd) != 0) return Fail(error, "Cannot close", path, errno);
    return true;
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path, std::string* error,
                                          ReadFailure* failure) {
    auto fail = [&](ReadFailure why, std::string_view what, auto reason) -> std::optional<std::string> {
        if (failure) *failure = why;
        Fail(error, what, path, reason);
        return std::nullopt;
    };
    if (failure) *failure = ReadFailure::None;
    // Without waiting: opening a FIFO for reading would otherwise block until a writer comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        ReadFailure why = err == ENOENT || err == ENOTDIR ? ReadFailure::Missing
                          : err == EACCES || err == EPERM ? ReadFailure::NoPermission
                          : err == ENXIO || err == ELOOP  ? ReadFailure::NotAFile
                                                          : ReadFailure::Other;
        return fail(why, "Cannot open", err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(ReadFailure::Other, "Cannot read", err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        const std::string why = S_ISDIR(st.st_mode)
                                    ? std::string("it is a folder")
                                    : "it is " + std::string(KindOf(st.st_mode)) + ", not a regular file";
        return fail(ReadFailure::NotAFile, "Cannot read", why);
    }
    const auto tooLarge = "it is larger than " + std::to_string(kReadLimitBytes >> 20) + " MB";
    if (static_cast<std::uintmax_t>(st.st_size) > kReadLimitBytes) {
        ::close(fd);
        return fail(ReadFailure::TooLarge, "Cannot read", tooLarge);
    }
    // Read straight into the result, sized by the file's length and one byte more, so that a file that
    // grew since its length was taken is seen growing; it then goes on in steps up to the limit.
    std::string content(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == content.size()) {
            if (content.size() > kReadLimitBytes) {
                ::close(fd);
                return fail(ReadFailure::TooLarge, "Cannot read", tooLarge);
            }
            content.resize(std::min<std::size_t>(content.size() + 65536, kReadLimitBytes + 1));
        }
        ssize_t n = ::read(fd, content.data() + got, content.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail(ReadFailure::Other, "Cannot read", err);
        }
        got += static_cast<std::size_t>(n);
    }
    if (got > kReadLimitBytes) {
        ::close(fd);
        return fail(ReadFailure::TooLarge, "Cannot read", tooLarge);
    }
    content.resize(got);
    ::close(fd);
    return content;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool Files::NameTaken(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool Files::IsRegularFile(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

std::string Files::AsideStamp() {
    DateTime now = DeviceClock::UtcNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return text;
}

std::filesystem::path Files::AsideName(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    auto named = [&](const std::string& suffix) {
        std::string result = name;
        if (dot == std::string::npos || dot == 0)
            result += suffix;
        else
            result.insert(dot, suffix);
        return path.parent_path() / result;
    };
    const std::string stamp = ".corrupt-" + AsideStamp();
    std::filesystem::path aside = named(stamp);
    for (int n = 2; NameTaken(aside); ++n) aside = named(stamp + "-" + std::to_string(n));
    return aside;
}

std::optional<std::filesystem::path> Files::MoveAside(const std::filesystem::path& path, std::string* error) {
    std::filesystem::path aside = AsideName(path);
    if (!Move(path, aside, error)) return std::nullopt;
    return aside;
}

std::uint64_t Files::FolderFlushCount() {
    return FolderFlushes().load(std::memory_order_relaxed);
}

bool Files::FlushFolder(const std::filesystem::path& folder, std::string* error) {
    return SyncFolder(folder.empty() ? std::filesystem::path(".") : folder, error);
}

bool Files::CreateDirectories(const std::filesystem::path& path, std::string* error) {
    if (path.empty()) return Fail(error, "Cannot create folder", path, ENOENT);
    // Parent first, each missing folder made 0700: no folder of the game's is open to others for the
    // moment between its making and a later chmod.
    std::filesystem::path made;
    for (const auto& part : path) {
        made /= part;
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return Fail(error, "Cannot create folder", made, errno);
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return Fail(error, "Cannot create folder", path, ENOTDIR);
    return true;
}

bool Files::CreatePrivateDirectory(const std::filesystem::path& path, std::string* error) {
    return CreateDirectories(path, error);
}

std::optional<FolderLock> FolderLock::TryAcquire(const std::filesystem::path& folder, std::string* error,
                                                 bool* heldElsewhere) {
    if (heldElsewhere) *heldElsewhere = false;
    const auto path = folder / FileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail(error, "Cannot open the lock file", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Fail(error, "Cannot lock", path, std::string_view("it is not a regular file"));
        return std::nullopt;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK && heldElsewhere) *heldElsewhere = true;
        Fail(error, "Cannot lock", path,
             err == EWOULDBLOCK ? "another process holds it" : std::strerror(err));
        return std::nullopt;
    }
    return FolderLock(fd);
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace wf
