#pragma once
// Small, honest file operations for the storage layer: each returns false (or nullopt) with a message
// in *error on failure and logs nothing itself. WriteAtomic leaves either the old or the new content on
// disk after a crash, never a mix.

#include <cstddef>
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

class Files {
public:
    // Writes the data to the target's temporary file (TemporaryPathFor), flushes it to disk, renames it
    // over the target and flushes the folder (unless told Later). The folder must exist. On failure the
    // target is untouched and the temporary file is removed; one left by a killed write is reused by
    // the next.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error,
                            FolderFlush flush);
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data,
                            std::string* error = nullptr);
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::byte> data,
                            std::string* error = nullptr);

    // The one temporary file of the target's atomic writes: ".<name>.tmp" beside it.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

    // The whole file's content; nullopt when it is missing or unreadable.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path,
                                              std::string* error = nullptr);

    // Whether anything exists at the path (a broken symbolic link counts as nothing).
    static bool Exists(const std::filesystem::path& path);

    // Removes a file or an empty folder. True when nothing is at the path afterwards (also when nothing
    // was there to begin with).
    static bool Delete(const std::filesystem::path& path, std::string* error = nullptr);

    // Renames from → to, replacing an existing target, and flushes the folders involved (unless told
    // Later). Both must be on the same file system (no copying fallback).
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string* error = nullptr, FolderFlush flush = FolderFlush::Now);

    // Makes the renames and new names in the folder durable. A file system that cannot flush a folder
    // is no failure.
    static bool FlushFolder(const std::filesystem::path& folder, std::string* error = nullptr);

    // Creates the folder and its missing parents. True when the folder exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace wf
