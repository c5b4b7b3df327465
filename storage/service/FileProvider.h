#pragma once
// A data provider over one file and its two companions: the stable file (Path()), a backup holding the
// previous save, and a temporary file each save is written to first.
//
//   Save: write "x.tmp.json" as a new file (0600, its content flushed to disk), rename "x.json" over
//         "x.bak.json", rename "x.tmp.json" to "x.json", then flush the folder once. Every step is
//         atomic, and the new content is on disk before any name changes, so whichever of the renames a
//         crash keeps, the next start reads the old state (from the stable file or the backup) or the
//         new one: one file flush, two renames and one folder flush per save.
//   Load: the stable file, else the backup; a lone temporary file does not count.
//
// A file that exists but cannot be read is never overwritten: Load moves it aside first, to a name with
// ".corrupt-<UTC time>" before the extension ("x.corrupt-20261225T230102.json"), and says so on the
// console. When that move fails, Save refuses to write until it succeeds. Anything that is not a regular
// file at one of the three names (a folder, a FIFO) is moved aside the same way before a save writes.
// A file the process may not open is different: it is whole, and comes back once its permission is
// fixed, so it is left where it is, reported, and no save of this provider writes while it is there (a
// backup too, though the stable file was read: the save would replace it).

#include <exception>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/system/Log.h"
#include "storage/service/FileSystemStorage.h"
#include "storage/service/IDataProvider.h"
#include "storage/service/IDataSerializer.h"
#include "storage/service/StorageErrors.h"
#include "storage/service/StorageEvents.h"

namespace wf::storage {

namespace detail {

// "a/b.data" + ".bak" gives "a/b.bak.data"; a name without an extension gets the suffix appended.
std::string InsertBeforeExtension(std::string_view path, std::string_view suffix);

// The device clock's UTC time as "yyyyMMddTHHmmss", for the names of unreadable data kept aside.
std::string CorruptTimeStamp();

// Moves the unreadable file `name` aside (see FileProvider) and returns the new relative name.
// Throws IOException when it cannot be moved.
std::string MoveUnreadableAside(IFileSystemStorage& storage, const std::string& name);

// Logs that `name` could not be read (`error`) and was moved to `movedTo`.
void LogMovedAside(const std::string& name, const std::string& movedTo, const std::exception_ptr& error);
// Logs that `name` could not be opened for lack of permission and is left where it is.
void LogHeldBack(const std::string& name, const std::exception_ptr& error);
// Logs that `name` could not be read and could not be moved aside either (`moveError`).
void LogCannotMoveAside(const std::string& name, const std::exception_ptr& error,
                        const std::exception_ptr& moveError);

}  // namespace detail

// T is the stored type; View the type the provider presents its object as (T itself or a base of T).
template <class T, class View = T>
class FileProvider : public DataHolder<T, View> {
public:
    enum class StateType : std::int32_t { Stable = 0, Backup = 1, Temp = 2 };

    FileProvider(std::string path, std::unique_ptr<IFileSystemStorage> storage,
                 std::unique_ptr<IDataSerializer> serializer)
        : _storage(std::move(storage)), _serializer(std::move(serializer)), _path(std::move(path)) {}

    // The relative name of the stable file.
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

    // The stable file's full path.
    std::string GetAbsolutePath() const { return _storage->ResolvePath(_path); }

    // Whether the stable or the backup file exists.
    virtual bool Exists() const { return Exists(StateType::Stable) || Exists(StateType::Backup); }

    // Reads the stable file, else the backup, into Data() and runs the after-load hook. Neither file
    // there: FileNotFoundException "File not found."; one unreadable file's error, or an
    // AggregateException of both (the stable file's first). An unreadable file is moved aside, and so
    // is the file read when the after-load hook throws (its error propagates, Data() stays empty).
    virtual void Load() {
        std::vector<std::exception_ptr> errors;
        errors.reserve(2);
        std::shared_ptr<T> data;
        std::exception_ptr stableError, backupError;
        StateType loadedState = StateType::Stable;
        bool loaded = TryLoad(StateType::Stable, data, errors);
        if (!loaded && !errors.empty()) stableError = errors.back();
        if (!loaded) {
            std::size_t before = errors.size();
            loadedState = StateType::Backup;
            loaded = TryLoad(StateType::Backup, data, errors);
            if (!loaded && errors.size() > before) backupError = errors.back();
        }
        if (stableError) SetAside(StateType::Stable, stableError);
        if (backupError) SetAside(StateType::Backup, backupError);

        // The next save rotates the stable file onto the backup: a backup the process may not open is
        // whole and must not be replaced unseen, so it is found now, as the stable file would be.
        if (loaded && loadedState == StateType::Stable) HoldBackUnopenableBackup();

        if (loaded) {
            _data = std::move(data);
            try {
                OnAfterLoad();
            } catch (...) {
                // The hook (the save's migrations) could not bring the data up to date: the file is as
                // unreadable as a corrupt one, and the new object the caller makes must not overwrite it.
                _data.reset();
                SetAside(loadedState, std::current_exception());
                throw;
            }
            return;
        }
        if (errors.empty()) throw FileNotFoundException("File not found.", _path);
        if (errors.size() == 1) std::rethrow_exception(errors.front());
        throw AggregateException(std::move(errors));
    }

    // Raised after each save whose files reached the disk.
    Event<> Saved;

    // The error of the last save, when it failed; empty after one that succeeded (or before any).
    const std::string& LastSaveError() const { return _lastSaveError; }

    void Save() override {
        if (!_data) return;
        try {
            WriteFiles();
        } catch (const std::exception& e) {
            _lastSaveError = e.what();
            throw;
        }
        _lastSaveError.clear();
        try {
            Saved.Invoke();
        } catch (...) {
            // The save is on disk; a listener's failure is its own.
            Debug::LogException(std::current_exception());
        }
    }

    void LoadOrCreate() override {
        if (Exists()) {
            try {
                Load();
                return;
            } catch (...) {
                Debug::Log("Failed to load file '" + _path + "'. Create new instead.");
                Debug::LogError(Debug::DescribeException(std::current_exception()));
            }
        }
        Create();
    }

    // Removes the stable, backup and temporary files; Data() stays.
    void Delete() override {
        for (StateType state : {StateType::Stable, StateType::Backup, StateType::Temp}) {
            if (Exists(state)) _storage->DeleteFile(GetPath(state));
        }
        _pendingAside.clear();
        _heldBack.clear();
    }

    // A new object with the type's defaults (no after-load hook).
    virtual void Create() { _data = std::make_shared<T>(); }
    // Drops the object; the storage service then skips the provider.
    virtual void Clear() { _data.reset(); }

protected:
    virtual std::unique_ptr<ReadStream> ModifyLoadStream(std::unique_ptr<ReadStream> stream) {
        return stream;
    }
    virtual std::unique_ptr<WriteStream> ModifySaveStream(std::unique_ptr<WriteStream> stream) {
        return stream;
    }

    virtual void OnAfterLoad() {
        if (_data) CallAfterLoad(*_data);
    }
    virtual void OnBeforeSave() {
        if (_data) CallBeforeSave(*_data);
    }

    IFileSystemStorage& Storage() const { return *_storage; }

protected:
    using DataHolder<T, View>::_data;

private:
    std::string GetPath(StateType state) const {
        switch (state) {
            case StateType::Stable:
                return _path;
            case StateType::Backup:
                return detail::InsertBeforeExtension(_path, ".bak");
            case StateType::Temp:
                return detail::InsertBeforeExtension(_path, ".tmp");
        }
        throw NotImplementedException(std::to_string(static_cast<std::int32_t>(state)));
    }

    // The save's file protocol (see the top of this file).
    void WriteFiles() {
        RefuseWhileHeldBack();
        MovePendingAside();
        OnBeforeSave();
        const std::string temp = GetPath(StateType::Temp);
        const std::string stable = GetPath(StateType::Stable);
        for (StateType state : {StateType::Stable, StateType::Backup, StateType::Temp})
            MoveNonFileAside(state);
        {
            auto stream = ModifySaveStream(_storage->CreateNewFile(temp));
            _serializer->Serialize(*stream, *_data);
        }
        // The three names share one folder, so one flush at the end makes the new file and both renames
        // durable.
        if (_storage->FileExists(stable))
            _storage->MoveFile(stable, GetPath(StateType::Backup), true, FolderFlush::Later);
        _storage->MoveFile(temp, stable, true, FolderFlush::Later);
        _storage->FlushFolderOf(stable);
    }

    bool Exists(StateType state) const { return _storage->FileExists(GetPath(state)); }

    bool TryLoad(StateType state, std::shared_ptr<T>& data, std::vector<std::exception_ptr>& errors) {
        data.reset();
        const std::string name = GetPath(state);
        if (!_storage->FileExists(name)) {
            // A folder or a FIFO at the name is no file to read, but it must not block the saves either.
            if (_storage->NameTaken(name))
                errors.push_back(
                    std::make_exception_ptr(IOException("'" + name + "' is not a regular file.")));
            return false;
        }
        try {
            auto stream = ModifyLoadStream(_storage->OpenFile(name));
            data = _serializer->template Deserialize<T>(*stream);
            if (data) return true;
            throw InvalidDataException("File '" + name + "' has invalid data.");
        } catch (...) {
            data.reset();
            errors.push_back(std::current_exception());
            return false;
        }
    }

    // Moves an unreadable file out of the way of the next save, or remembers that it still must be. A
    // file the process may not open stays where it is, and the saves wait for it instead.
    void SetAside(StateType state, const std::exception_ptr& error) {
        const std::string name = GetPath(state);
        if (IsNoPermission(error)) {
            _heldBack.insert(state);
            detail::LogHeldBack(name, error);
            return;
        }
        try {
            std::string movedTo = detail::MoveUnreadableAside(*_storage, name);
            _pendingAside.erase(state);
            detail::LogMovedAside(name, movedTo, error);
        } catch (...) {
            _pendingAside.insert(state);
            detail::LogCannotMoveAside(name, error, std::current_exception());
        }
    }

    void HoldBackUnopenableBackup() {
        if (!Exists(StateType::Backup)) return;
        try {
            _storage->OpenFile(GetPath(StateType::Backup));
        } catch (const UnauthorizedAccessException&) {
            SetAside(StateType::Backup, std::current_exception());
        } catch (...) {
            // Any other fault of the older file: the save that replaces it loses nothing newer.
        }
    }

    static bool IsNoPermission(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const UnauthorizedAccessException&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // A save would overwrite (or rotate away) a file that could not be opened: not while it is there.
    void RefuseWhileHeldBack() {
        for (auto it = _heldBack.begin(); it != _heldBack.end();) {
            const std::string name = GetPath(*it);
            if (!_storage->NameTaken(name)) {
                it = _heldBack.erase(it);
                continue;
            }
            throw IOException("Not saving '" + _path + "': the file '" + name +
                              "' could not be opened for lack of permission and is kept as it is; fix its "
                              "permission and start again.");
        }
    }

    // Something that is not a regular file at one of the names is moved aside like an unreadable file.
    void MoveNonFileAside(StateType state) {
        const std::string name = GetPath(state);
        if (_storage->FileExists(name) || !_storage->NameTaken(name)) return;
        try {
            std::string movedTo = detail::MoveUnreadableAside(*_storage, name);
            Debug::LogWarning("'" + name + "' is not a regular file; moved it to '" + movedTo +
                              "' so that the save can be written.");
        } catch (const std::exception& e) {
            throw IOException("Not saving '" + _path + "': '" + name +
                              "' is not a regular file and could not be moved aside (" + e.what() + ").");
        }
    }

    // Before anything is overwritten: unreadable files whose move failed at load get another try.
    void MovePendingAside() {
        for (auto it = _pendingAside.begin(); it != _pendingAside.end();) {
            const std::string name = GetPath(*it);
            if (_storage->FileExists(name)) {
                try {
                    std::string movedTo = detail::MoveUnreadableAside(*_storage, name);
                    Debug::LogWarning("Moved the unreadable file '" + name + "' to '" + movedTo + "'.");
                } catch (const std::exception& e) {
                    throw IOException("Not saving '" + _path + "': the unreadable file '" + name +
                                      "' could not be moved aside (" + e.what() + ").");
                }
            }
            it = _pendingAside.erase(it);
        }
    }

    std::unique_ptr<IFileSystemStorage> _storage;
    std::unique_ptr<IDataSerializer> _serializer;
    std::string _path;
    std::set<StateType> _pendingAside;  // unreadable files that could not be moved aside yet
    std::set<StateType> _heldBack;      // files that could not be opened for lack of permission
    std::string _lastSaveError;
};

}  // namespace wf::storage
