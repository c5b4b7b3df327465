#pragma once
// The file layer under the file providers: relative names resolve under a root folder (the persistent
// data folder of the application), rooted paths are used as they are.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/system/Files.h"
#include "storage/service/Stream.h"

namespace wf::storage {

class IPathResolver {
public:
    virtual ~IPathResolver() = default;
    // The full path of a relative file name; nullopt when the resolver has none.
    virtual std::optional<std::string> GetPath(const std::string& filename) const = 0;
};

class IFileSystemStorage {
public:
    virtual ~IFileSystemStorage() = default;
    virtual std::string ResolvePath(const std::string& path) const = 0;
    // Whether a regular file (or a link to one) is at the path.
    virtual bool FileExists(const std::string& path) const = 0;
    // Whether anything at all has the name: a file, a folder, a FIFO, a link.
    virtual bool NameTaken(const std::string& path) const = 0;
    // A stream whose Close() writes the file durably: the bytes are flushed to disk and put in place
    // with a rename, so a crash leaves either the earlier content or the new one, never a mix. With
    // FolderFlush::Later the new name waits for FlushFolderOf (the content is flushed regardless).
    virtual std::unique_ptr<WriteStream> CreateFile(const std::string& path,
                                                    FolderFlush flush = FolderFlush::Now) = 0;
    // A stream whose Close() writes a new file at the path (mode 0600; a file or link there before is
    // removed, never written through) and flushes its content to disk. The new name is durable after
    // FlushFolderOf. For a file that a rename puts in place afterwards.
    virtual std::unique_ptr<WriteStream> CreateNewFile(const std::string& path) = 0;
    // The file's content. Only regular files are read, none larger than Files::kReadLimitBytes; a file
    // the process may not open is an UnauthorizedAccessException, other failures an IOException.
    virtual std::unique_ptr<ReadStream> OpenFile(const std::string& path) = 0;
    virtual void DeleteFile(const std::string& path) = 0;
    // Renames src to dst. With overwrite an existing dst is replaced in one step; without it an
    // existing dst is an IOException. The rename is flushed to disk, or with FolderFlush::Later left
    // for FlushFolderOf.
    virtual void MoveFile(const std::string& src, const std::string& dst, bool overwrite,
                          FolderFlush flush = FolderFlush::Now) = 0;
    // Flushes the names in the folder of the file to disk: what changes made with FolderFlush::Later
    // wait for.
    virtual void FlushFolderOf(const std::string& path) = 0;
};

class FileSystemStorage : public IFileSystemStorage {
public:
    explicit FileSystemStorage(std::unique_ptr<IPathResolver> pathResolver = nullptr)
        : _pathResolver(std::move(pathResolver)) {}

    std::string ResolvePath(const std::string& path) const override;
    bool FileExists(const std::string& path) const override;
    bool NameTaken(const std::string& path) const override;
    std::unique_ptr<WriteStream> CreateFile(const std::string& path,
                                            FolderFlush flush = FolderFlush::Now) override;
    std::unique_ptr<WriteStream> CreateNewFile(const std::string& path) override;
    std::unique_ptr<ReadStream> OpenFile(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    void MoveFile(const std::string& src, const std::string& dst, bool overwrite,
                  FolderFlush flush = FolderFlush::Now) override;
    void FlushFolderOf(const std::string& path) override;

private:
    std::unique_ptr<IPathResolver> _pathResolver;
};

enum class AppPathResolverRoot : std::int32_t {
    PersistentDataPath = 0,  // the application's writable persistent data folder
    DataPath = 1,            // the application's own (built-in) data folder
};

// Resolves under one of the application's folders, optionally in a sub-folder of it. Paths use
// forward slashes.
class AppPathResolver final : public IPathResolver {
public:
    // Throws NotImplementedException (what() = the value) for a root outside the enumeration.
    AppPathResolver(AppPathResolverRoot root, const std::string& isolatedDirectoryName = "");
    std::optional<std::string> GetPath(const std::string& filename) const override;
    const std::string& Root() const { return _root; }

private:
    std::string _root;
};

class AppFileSystemStorage final : public FileSystemStorage {
public:
    explicit AppFileSystemStorage(AppPathResolverRoot root, const std::string& isolatedDirectoryName = "")
        : FileSystemStorage(std::make_unique<AppPathResolver>(root, isolatedDirectoryName)) {}
};

}  // namespace wf::storage
