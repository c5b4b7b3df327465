#pragma once
// The framework's older persistence layer: objects implementing IGameData kept as JSON texts in the
// player's preferences store, one key per object, the key being the object type's full name. The game
// stores its save through the storage service; of this layer it still uses the key rule, to move a save
// that an older version left under "GameSaveData" into the save file once at start-up.
//
// Full type names: the game's namespaces (wf and wf::<subsystem>) stand for the global namespace of the
// names the stored keys were made with, and enclosing classes are joined by a plus sign
// (wf::storage::GameSaveData is "GameSaveData", a class Inner nested in it "GameSaveData+Inner"); types
// elsewhere keep their namespaces joined by points. A type whose stored name differs specialises
// GameDataTypeName<T>. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/core/JsonRawDictionary.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::app {

// Specialise with `static constexpr std::string_view Value = "...";` to give a type its stored name.
template <class T>
struct GameDataTypeName;

class IGameData {
public:
    virtual ~IGameData() = default;
    virtual void OnAfterLoad() = 0;
    virtual void OnBeforeSave() = 0;
    virtual void OnApplicationClose() = 0;

    // Writes the object's stored form: its run-time type's members by their description. C++ objects
    // cannot be written by their run-time type from outside, so each implementation forwards:
    //   void WriteJson(wf::ser::Writer& writer) const override { wf::ser::Write(writer, *this); }
    virtual void WriteJson(ser::Writer& writer) const = 0;
    // The full name of the run-time type (the key a blank identifier is saved under).
    virtual std::string FullTypeName() const;
};

class IGameDataStorage {
public:
    virtual ~IGameDataStorage() = default;

    // A new T populated from what is stored under the identifier, or null when nothing is. Read
    // failures propagate.
    template <class T>
    std::shared_ptr<T> Load(const std::string& identifier) {
        std::shared_ptr<T> result;
        LoadDocument(identifier, [&](const ser::Reader& reader) {
            auto object = std::make_shared<T>();
            ser::Read(reader, *object);
            result = std::move(object);
        });
        return result;
    }
    virtual void Save(const std::string& identifier, const IGameData& data) = 0;
    // Whether something was stored under the identifier; it is gone afterwards either way.
    virtual bool Remove(const std::string& identifier) = 0;

protected:
    // Calls read with the stored document's root unless nothing (or an empty or null document) is stored.
    virtual void LoadDocument(const std::string& identifier,
                              ser::FunctionRef<void(const ser::Reader&)> read) = 0;
};

// The preferences-store implementation: the object's compact JSON text under the identifier. Writing
// the preferences to disk is left to the preferences store (it writes them when the application quits).
// Text that cannot be read is copied to "<identifier>.corrupt-<UTC time>" (and the copy logged) before
// the failure propagates, since the new object the manager makes instead replaces it on its next save.
class PrefsGameDataStorage final : public IGameDataStorage {
public:
    void Save(const std::string& identifier, const IGameData& data) override;
    bool Remove(const std::string& identifier) override;

protected:
    void LoadDocument(const std::string& identifier,
                      ser::FunctionRef<void(const ser::Reader&)> read) override;
};

// Carried by the persistent scene object "GameDataManagerEventsHandler": saves every loaded object when
// the application goes to the background, and raises ApplicationClosing when it is destroyed (the
// application closing, since the object survives scene loads) unless a background save ran in that
// very frame.
class GameDataManagerEventsHandler final : public Component {
public:
    Event<> ApplicationClosing;

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::int64_t _lastSaveFrame = -1;
};

class GameDataManager final {
public:
    static constexpr const char* EventsHandlerName = "GameDataManagerEventsHandler";

    // Made on first use, with its persistent events handler object.
    static GameDataManager& Instance();

    template <class T>
    static std::string GetIdentifierFromType();
    static std::string GetIdentifierFromType(const std::type_info& type);

    // The loaded object, or null.
    std::shared_ptr<IGameData> GetData(const std::string& identifier) const;
    // Null when nothing is loaded under the identifier; InvalidCastException when it is not a T.
    template <class T>
    std::shared_ptr<T> GetData(const std::string& identifier) const;

    // The object loaded under the identifier (blank: T's full name). When none is loaded it is read
    // from the storage; a read failure is logged and, like a missing entry, gives a new T. A newly
    // loaded or created object is kept and its OnAfterLoad runs.
    template <class T>
    std::shared_ptr<T> Load(std::string identifier = {});

    // Saves the object loaded under the identifier; false when there is none or the storage failed
    // (logged).
    bool Save(const std::string& identifier);
    // Saves every loaded object, in load order.
    void SaveAll();
    // Forgets the loaded object and removes its stored text.
    void Remove(const std::string& identifier);

    // Tests only: forgets the manager (its handler object is left to the engine's reset).
    static void ResetForTests();

    GameDataManager(const GameDataManager&) = delete;
    GameDataManager& operator=(const GameDataManager&) = delete;
    ~GameDataManager();

private:
    GameDataManager();
    static bool IsBlank(std::string_view text);
    static std::string TypeNameForCast(const IGameData& data);
    bool Save(const std::string& identifier, IGameData& data);
    void Store(const std::string& identifier, std::shared_ptr<IGameData> data);
    void OnApplicationClosing();

    std::vector<std::pair<std::string, std::shared_ptr<IGameData>>> _dataObjects;  // in load order
    std::unique_ptr<IGameDataStorage> _dataStorage;
    Ref<GameDataManagerEventsHandler> _handler;
    SubscriptionId _closingSubscription = 0;
};

// An IGameData that exists once, loaded through the manager under T's full name on first use:
//   class Progress : public wf::app::GameDataSingleton<Progress> {
//       int Level = 0;
//       WF_SERIALIZABLE(Progress, WF_FIELD(Level))
//   };
template <class T>
class GameDataSingleton : public IGameData {
public:
    static const std::shared_ptr<T>& Instance() {
        auto& instance = Slot();
        if (!instance) {
            std::string identifier = GameDataManager::GetIdentifierFromType<T>();
            instance = GameDataManager::Instance().Load<T>(identifier);
            instance->_identifier = std::move(identifier);
        }
        return instance;
    }
    bool Save() { return GameDataManager::Instance().Save(_identifier); }

    void OnAfterLoad() override {}
    void OnBeforeSave() override {}
    void OnApplicationClose() override {}
    void WriteJson(ser::Writer& writer) const override { ser::Write(writer, static_cast<const T&>(*this)); }
    std::string FullTypeName() const override { return GameDataManager::GetIdentifierFromType<T>(); }

    // Tests only: forgets the kept object.
    static void ResetForTests() { Slot().reset(); }

protected:
    GameDataSingleton() = default;

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
    std::string _identifier;
};

// ---- templates ----

template <class T>
std::string GameDataManager::GetIdentifierFromType() {
    if constexpr (requires { GameDataTypeName<T>::Value; })
        return std::string(GameDataTypeName<T>::Value);
    else
        return GetIdentifierFromType(typeid(T));
}

template <class T>
std::shared_ptr<T> GameDataManager::GetData(const std::string& identifier) const {
    std::shared_ptr<IGameData> data = GetData(identifier);
    if (!data) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(data);
    if (!typed)
        throw InvalidCastException("Unable to cast object of type '" + TypeNameForCast(*data) +
                                   "' to type '" + GetIdentifierFromType<T>() + "'.");
    return typed;
}

template <class T>
std::shared_ptr<T> GameDataManager::Load(std::string identifier) {
    static_assert(std::is_base_of_v<IGameData, T>, "the legacy store keeps IGameData objects");
    if (IsBlank(identifier)) identifier = GetIdentifierFromType<T>();
    if (GetData(identifier)) return GetData<T>(identifier);
    std::shared_ptr<T> data;
    try {
        data = _dataStorage->Load<T>(identifier);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    if (!data) data = std::make_shared<T>();
    Store(identifier, data);
    data->OnAfterLoad();
    return data;
}

}  // namespace wf::app
