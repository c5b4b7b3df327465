/*
 * Maps file operations onto the local disk through the Files helpers. Paths are first resolved, so
 * a relative name can be placed under an application root by the path resolver while an absolute
 * one passes through. Writing is buffered: the create calls prepare the folder and hand back a
 * stream, and the file itself is written when that stream is closed. Reading loads the whole
 * content up front. Failures reported by the helpers become exceptions, whereas the existence
 * queries return a plain bool.
 */
#include "storage/service/FileSystemStorage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Resources.h"
#include "storage/service/StorageErrors.h"

namespace wf::storage {
namespace {

namespace fs = std::filesystem;

std::string ForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool IsRooted(const std::string& path) {
    // On Windows a path needs both a drive or share and a root to count as absolute, so "/a.txt"
    // is still treated as relative there.
    return fs::path(path).is_absolute();
}

// Creates the file's folder when it is missing. Problems are not reported here: the file operation
// that follows fails with the real reason.
void EnsureFolderOf(const std::string& file) {
    fs::path folder = fs::path(file).parent_path();
    // A bare name such as "a.txt" has no parent part, so there is nothing to create.
    if (folder.empty()) return;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) Files::CreatePrivateDirectory(folder);
}

// Collects the bytes and writes them on Close: durably in place (temporary file, flush to disk, rename),
// or as a new file whose content is flushed (no rename).
class FileWriteStream final : public WriteStream {
public:
    enum class Mode { Atomic, New };
    FileWriteStream(std::string path, FolderFlush flush, Mode mode = Mode::Atomic)
        : _path(std::move(path)), _flush(flush), _mode(mode) {}
    void Write(std::string_view bytes) override {
        if (_closed) throw IOException("Cannot write to a closed file stream '" + _path + "'.");
        // Memory use grows with the file, since nothing goes to disk before Close.
        _bytes.append(bytes);
    }
    void Close() override {
        if (_closed) return;
        // Set before the write, so a failed Close throws once; calling it again returns quietly
        // and does not retry.
        _closed = true;
        std::string error;
        // The folder flush choice reaches only the atomic write; in New mode it is ignored.
        const bool written = _mode == Mode::New ? Files::WriteNew(_path, _bytes, &error)
                                                : Files::WriteAtomic(_path, _bytes, &error, _flush);
        if (!written) throw IOException(error);
    }

private:
    std::string _path;
    FolderFlush _flush;
    Mode _mode;
    std::string _bytes;
    bool _closed = false;
};

}  // namespace

std::string FileSystemStorage::ResolvePath(const std::string& path) const {
    if (IsRooted(path)) return path;
    if (_pathResolver) {
        if (auto resolved = _pathResolver->GetPath(path)) return *resolved;
    }
    // Without a resolver, or when it gives no answer, the path stays relative to the process's
    // working directory.
    return path;
}

bool FileSystemStorage::FileExists(const std::string& path) const {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception; a
    // directory also gives false.
    return fs::is_regular_file(ResolvePath(path), ec);
}

std::unique_ptr<WriteStream> FileSystemStorage::CreateFile(const std::string& path, FolderFlush flush) {
    std::string resolved = ResolvePath(path);
    EnsureFolderOf(resolved);
    return std::make_unique<FileWriteStream>(std::move(resolved), flush);
}

bool FileSystemStorage::NameTaken(const std::string& path) const {
    return Files::NameTaken(ResolvePath(path));
}

std::unique_ptr<WriteStream> FileSystemStorage::CreateNewFile(const std::string& path) {
    std::string resolved = ResolvePath(path);
    EnsureFolderOf(resolved);
    return std::make_unique<FileWriteStream>(std::move(resolved), FolderFlush::Later,
                                             FileWriteStream::Mode::New);
}

std::unique_ptr<ReadStream> FileSystemStorage::OpenFile(const std::string& path) {
    std::string error;
    ReadFailure failure = ReadFailure::None;
    auto content = Files::ReadAll(ResolvePath(path), &error, &failure);
    // Missing permission gets its own exception type, so this test must come before the general
    // one.
    if (!content && failure == ReadFailure::NoPermission) throw UnauthorizedAccessException(error);
    if (!content) throw IOException(error);
    return std::make_unique<MemoryReadStream>(std::move(*content));
}

void FileSystemStorage::DeleteFile(const std::string& path) {
    std::string error;
    if (!Files::Delete(ResolvePath(path), &error)) throw IOException(error);
}

void FileSystemStorage::MoveFile(const std::string& src, const std::string& dst, bool overwrite,
                                 FolderFlush flush) {
    std::string from = ResolvePath(src);
    std::string to = ResolvePath(dst);
    // The rename replaces an existing destination in one step, so there is never a moment without it.
    if (!overwrite && Files::Exists(to))
        throw IOException("Cannot move '" + from + "' to '" + to + "': the destination exists.");
    EnsureFolderOf(to);
    std::string error;
    if (!Files::Move(from, to, &error, flush)) throw IOException(error);
}

void FileSystemStorage::FlushFolderOf(const std::string& path) {
    std::string error;
    // Takes the path of a file, not of the folder: for "saves/a.dat" the folder "saves" is
    // flushed.
    if (!Files::FlushFolder(fs::path(ResolvePath(path)).parent_path(), &error)) throw IOException(error);
}

AppPathResolver::AppPathResolver(AppPathResolverRoot root, const std::string& isolatedDirectoryName) {
    fs::path base;
    switch (root) {
        case AppPathResolverRoot::PersistentDataPath:
            base = Application::PersistentDataPath();
            break;
        case AppPathResolverRoot::DataPath:
            base = Resources::Root();
            break;
        default:
            throw NotImplementedException(std::to_string(static_cast<std::int32_t>(root)));
    }
    // Appending an empty name would leave a trailing separator on the root, hence the check.
    if (!isolatedDirectoryName.empty()) base /= isolatedDirectoryName;
    _root = ForwardSlashes(base.string());
}

std::optional<std::string> AppPathResolver::GetPath(const std::string& filename) const {
    // With root "C:/App", the name "saves\a.dat" becomes "C:/App/saves/a.dat". An absolute
    // filename would replace the root in this join, but ResolvePath returns those before asking
    // the resolver.
    return ForwardSlashes((fs::path(_root) / filename).string());
}

}  // namespace wf::storage
