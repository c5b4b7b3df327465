#pragma once
// Shared by the storage tests: a small stored type with both hooks, and a file storage that can stop a
// save the way a killed process would.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/serialization/Serialization.h"
#include "storage/service/FileSystemStorage.h"
#include "storage/service/StorageErrors.h"
#include "storage/service/StorageEvents.h"

namespace wf::storage::testing {

struct TestSave : IAfterLoadedHandler, IBeforeSaveHandler {
    std::string Name = "new";
    int Coins = 0;
    DateTime When;

    // Not stored.
    int AfterLoadCalls = 0;
    int BeforeSaveCalls = 0;
    // A stored name of "bad-after-load" makes the hook fail, as a failing migration would.
    void OnAfterLoad() override {
        ++AfterLoadCalls;
        if (Name == "bad-after-load") throw InvalidDataException("the after-load hook failed");
    }
    void OnBeforeSave() override { ++BeforeSaveCalls; }

    WF_SERIALIZABLE(TestSave, WF_MEMBER("name", Name), WF_MEMBER("coins", Coins), WF_MEMBER("when", When))
};

// A plain type without hooks.
struct Plain {
    int Value = 0;
    WF_SERIALIZABLE(Plain, WF_MEMBER("value", Value))
};

// Thrown where the process would have been killed.
struct SimulatedCrash {};

// A FileSystemStorage that counts the operations that change the disk (writing a file, moving,
// deleting) and throws SimulatedCrash before the one numbered crashBefore (0 = the first), leaving the
// disk as it was at that moment. A veto can refuse single moves with an IOException, and DenyOpen can
// make a file unopenable for lack of permission (as for another user's file, which the tests, run as
// any user, cannot rely on making).
class CrashingStorage final : public IFileSystemStorage {
public:
    explicit CrashingStorage(std::filesystem::path root, int crashBefore = -1)
        : _inner(std::make_unique<RootResolver>(std::move(root))), _crashBefore(crashBefore) {}

    int Steps() const { return _steps; }
    std::function<bool(const std::string& src, const std::string& dst)> VetoMove;
    std::function<bool(const std::string& path)> DenyOpen;

    std::string ResolvePath(const std::string& path) const override { return _inner.ResolvePath(path); }
    bool FileExists(const std::string& path) const override { return _inner.FileExists(path); }
    bool NameTaken(const std::string& path) const override { return _inner.NameTaken(path); }
    std::unique_ptr<WriteStream> CreateFile(const std::string& path,
                                            FolderFlush flush = FolderFlush::Now) override {
        if (flush == FolderFlush::Now) ++_immediateFlushes;
        return std::make_unique<Stream>(*this, _inner.CreateFile(path, flush));
    }
    std::unique_ptr<WriteStream> CreateNewFile(const std::string& path) override {
        return std::make_unique<Stream>(*this, _inner.CreateNewFile(path));
    }
    std::unique_ptr<ReadStream> OpenFile(const std::string& path) override {
        if (DenyOpen && DenyOpen(path))
            throw UnauthorizedAccessException("Cannot open '" + ResolvePath(path) + "': Permission denied");
        return _inner.OpenFile(path);
    }
    void DeleteFile(const std::string& path) override {
        Step();
        _inner.DeleteFile(path);
    }
    void MoveFile(const std::string& src, const std::string& dst, bool overwrite,
                  FolderFlush flush = FolderFlush::Now) override {
        if (VetoMove && VetoMove(src, dst))
            throw IOException("Cannot move '" + src + "': refused by the test.");
        Step();
        if (flush == FolderFlush::Now) ++_immediateFlushes;
        _inner.MoveFile(src, dst, overwrite, flush);
    }
    // A flush changes no name or content a later start could see, so it is no step.
    void FlushFolderOf(const std::string& path) override {
        ++_folderFlushes;
        _inner.FlushFolderOf(path);
    }
    // Folder flushes asked for on their own, and writes and moves that flushed their folder at once.
    int FolderFlushes() const { return _folderFlushes; }
    int ImmediateFlushes() const { return _immediateFlushes; }

private:
    class RootResolver final : public IPathResolver {
    public:
        explicit RootResolver(std::filesystem::path root) : _root(std::move(root)) {}
        std::optional<std::string> GetPath(const std::string& filename) const override {
            return (_root / filename).string();
        }

    private:
        std::filesystem::path _root;
    };

    class Stream final : public WriteStream {
    public:
        Stream(CrashingStorage& owner, std::unique_ptr<WriteStream> inner)
            : _owner(owner), _inner(std::move(inner)) {}
        void Write(std::string_view bytes) override { _inner->Write(bytes); }
        void Close() override {
            _owner.Step();
            _inner->Close();
        }

    private:
        CrashingStorage& _owner;
        std::unique_ptr<WriteStream> _inner;
    };

    void Step() {
        if (_steps++ == _crashBefore) throw SimulatedCrash{};
    }

    FileSystemStorage _inner;
    int _crashBefore;
    int _steps = 0;
    int _folderFlushes = 0;
    int _immediateFlushes = 0;
};

}  // namespace wf::storage::testing
