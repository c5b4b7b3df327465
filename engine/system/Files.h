#pragma once
// Small, honest file operations for the storage layer: each returns false (or nullopt) with a message
// in *error on failure and logs nothing itself. WriteAtomic leaves either the old or the new content on
// disk after a crash, never a mix.
//
// Written files never follow a link or reuse a file someone else placed: every file is created new
// (O_CREAT | O_EXCL | O_NOFOLLOW) with mode 0600, and a rename replaces a name, never what a link at it
// points to. Reading never blocks: files are opened without waiting (O_NONBLOCK), only regular files are
// read, and none larger than kReadLimitBytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wf {

// Whether a change to a folder's entries (a new name, a rename) is flushed to disk at once, or left
// for one FlushFolder after several changes in the same folder. The content of a written file is
// flushed either way, before its name changes.
enum class FolderFlush { Now, Later };

// Why a read failed, for callers that treat the cases apart: a missing file is no damage, a file the
// process may not open must not be mistaken for a corrupt one, and something that is not a regular file
// (a folder, a FIFO, a device, a link) may be moved out of the way.
enum class ReadFailure { None, Missing, NoPermission, NotAFile, TooLarge, Other };

class Files {
public:
    // The largest file ReadAll reads: a larger one is refused (ReadFailure::TooLarge) rather than loaded.
    static constexpr std::size_t kReadLimitBytes = std::size_t{64} << 20;

    // Writes the data to the target's temporary file (TemporaryPathFor), flushes it to disk, renames it
    // over the target and flushes the folder (unless told Later). The folder must exist. Whatever is at
    // the temporary name beforehand (a file left by a killed write, a link, a folder) is taken out of the
    // way first: a file or link is removed, anything else moved aside (MoveAside). On failure the target
    // is untouched and the temporary file is removed. Writers of one target in this process take turns.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error,
                            FolderFlush flush);
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data,
                            std::string* error = nullptr);
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::byte> data,
                            std::string* error = nullptr);

    // Writes the data as a new file at the path, created 0600 (a file or link already there is removed
    // first, never written through), and flushes its content to disk. The new name itself is durable
    // only after FlushFolder. For a file that a later rename puts in place.
    static bool WriteNew(const std::filesystem::path& path, std::string_view data,
                         std::string* error = nullptr);

    // A new file at the path, open for writing (a descriptor the caller closes), created 0600: a file or
    // link at the name is removed first (never written through), anything else moved aside. -1 on
    // failure. For a file written in chunks (a download) that a rename puts in place afterwards.
    static int OpenNewForWriting(const std::filesystem::path& path, std::string* error = nullptr);

    // Appends the data to the file in one write, whole or not at all: a write cut short (a full disk) is
    // taken back, so no part of it stays for later data to follow. A file that does not end in a line
    // break (cut short by a crash) gets one before the data. The file is created 0600 when missing,
    // never through a link, and must be a regular file. When it would grow past rotateAtBytes it is first
    // renamed to RotatedPathFor(path), replacing an older one, and a new file begun, so the two together
    // stay within about twice that size.
    static bool AppendWhole(const std::filesystem::path& path, std::string_view data,
                            std::size_t rotateAtBytes, std::string* error = nullptr);
    // Where AppendWhole keeps the earlier part of a rotated file: ".1" before the extension
    // ("analytics.jsonl" gives "analytics.1.jsonl").
    static std::filesystem::path RotatedPathFor(const std::filesystem::path& path);

    // The one temporary file of the target's atomic writes: ".<name>.tmp" beside it.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

    // The whole file's content; nullopt when it is missing, unreadable, not a regular file or larger than
    // kReadLimitBytes (the reason in *failure).
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr,
                                              ReadFailure* failure = nullptr);

    // Whether anything exists at the path (a broken symbolic link counts as nothing).
    static bool Exists(const std::filesystem::path& path);
    // Whether anything at all has the name: a file, a folder, a FIFO, a link (also a broken one).
    static bool NameTaken(const std::filesystem::path& path);
    // Whether a regular file has the name (a link does not count, whatever it points to).
    static bool IsRegularFile(const std::filesystem::path& path);

    // Removes a file or an empty folder. True when nothing is at the path afterwards (also when nothing
    // was there to begin with).
    static bool Delete(const std::filesystem::path& path, std::string* error = nullptr);

    // Renames from → to, replacing an existing target, and flushes the folders involved (unless told
    // Later). Both must be on the same file system (no copying fallback).
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string* error = nullptr, FolderFlush flush = FolderFlush::Now);

    // The device clock's UTC time as "yyyyMMddTHHmmss", for the names of data kept aside.
    static std::string AsideStamp();
    // A free name for keeping the entry at the path aside: ".corrupt-<AsideStamp>" inserted before the
    // extension ("a/x.json" gives "a/x.corrupt-20261225T230102.json"), with "-2", "-3"… when taken.
    static std::filesystem::path AsideName(const std::filesystem::path& path);
    // Renames whatever is at the path (of any kind) to AsideName(path) and flushes the folder; the new
    // path, or nullopt when it cannot be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string* error = nullptr);

    // Makes the renames and new names in the folder durable. A file system that cannot flush a folder
    // is no failure.
    static bool FlushFolder(const std::filesystem::path& folder, std::string* error = nullptr);
    // How many folder flushes this process has asked for so far (each costs a disk round trip: the
    // start-up keeps them few), whether or not the file system supports them.
    static std::uint64_t FolderFlushCount();

    // Creates the folder and its missing parents, each folder made here private to the user (mode 0700);
    // folders that exist keep their mode. True when the folder exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);
    // The same, for callers that say the folder is private.
    static bool CreatePrivateDirectory(const std::filesystem::path& path, std::string* error = nullptr);
};

// An advisory lock on one file in a folder, held while the object lives: another holder of the same
// lock (another process, or another FolderLock in this one) is refused. The kernel releases it when the
// process ends, however it ends, so a killed holder never leaves the folder locked.
class FolderLock {
public:
    // The name of the lock file in the folder.
    static constexpr const char* FileName = "wrenfall.lock";

    // Takes the lock, creating the lock file (0600) when it is missing. Nullopt when it is held elsewhere
    // (*heldElsewhere set) or cannot be taken (the reason in *error).
    static std::optional<FolderLock> TryAcquire(const std::filesystem::path& folder, std::string* error,
                                                bool* heldElsewhere = nullptr);

    FolderLock(FolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace wf
