#pragma once
// A data provider over one key of the player's preferences store, the object kept there as the
// serializer's text. The game reads an older save with it once, at start-up.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "storage/service/FileProvider.h"
#include "storage/service/IDataProvider.h"
#include "storage/service/IDataSerializer.h"
#include "storage/service/StorageErrors.h"
#include "storage/service/StorageEvents.h"

namespace wf::storage {

template <class T, class View = T>
class PrefsProvider : public DataHolder<T, View> {
public:
    PrefsProvider(std::string key, std::unique_ptr<IDataSerializer> serializer)
        : _serializer(std::move(serializer)), _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

    virtual bool Exists() const { return Preferences::HasKey(_key); }

    // Reads the key's text (empty when the key is missing) into Data() and runs the after-load hook.
    // An empty or null document: InvalidDataException "Key '<key>' has invalid data.". Errors propagate.
    virtual void Load() {
        MemoryReadStream stream(Preferences::GetString(_key, ""));
        auto data = _serializer->template Deserialize<T>(stream);
        if (!data) throw InvalidDataException("Key '" + _key + "' has invalid data.");
        _data = std::move(data);
        OnAfterLoad();
    }

    // Stores the object's text under the key and writes the preferences out. Throws IOException when
    // the preferences cannot be written.
    void Save() override {
        if (!_data) return;
        OnBeforeSave();
        MemoryWriteStream stream;
        _serializer->Serialize(stream, *_data);
        Preferences::SetString(_key, stream.Bytes());
        if (!Preferences::Save())
            throw IOException("Cannot write the preferences for the key '" + _key + "'.");
    }

    void LoadOrCreate() override {
        if (Exists()) {
            try {
                Load();
                return;
            } catch (...) {
                Debug::Log("Failed to load data from key '" + _key + "'. Create new instead.");
                Debug::LogError(Debug::DescribeException(std::current_exception()));
                KeepUnreadableText();
            }
        }
        Create();
    }

    // Removes the key; Data() stays.
    void Delete() override { Preferences::DeleteKey(_key); }

    virtual void Create() { _data = std::make_shared<T>(); }

protected:
    virtual void OnAfterLoad() {
        if (_data) CallAfterLoad(*_data);
    }
    virtual void OnBeforeSave() {
        if (_data) CallBeforeSave(*_data);
    }

protected:
    using DataHolder<T, View>::_data;

private:
    // The next save replaces the key's text with the new object: keep the unreadable text under a key
    // of its own so that nothing is lost.
    void KeepUnreadableText() {
        std::string asideKey = _key + ".corrupt-" + detail::CorruptTimeStamp();
        for (int n = 2; Preferences::HasKey(asideKey); ++n)
            asideKey = _key + ".corrupt-" + detail::CorruptTimeStamp() + "-" + std::to_string(n);
        Preferences::SetString(asideKey, Preferences::GetString(_key, ""));
        Debug::LogWarning("Kept the unreadable data of the key '" + _key + "' under the key '" + asideKey +
                          "'.");
    }

    std::unique_ptr<IDataSerializer> _serializer;
    std::string _key;
};

}  // namespace wf::storage
