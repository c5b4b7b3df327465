/*
 * Keeps game data objects in memory by identifier and writes them as JSON text into the
 * preferences. One manager, made on first use, owns the storage and a scene object whose handler
 * reports pausing and closing. A pause saves everything directly; destroying the handler raises
 * ApplicationClosing, on which the manager runs the objects' close hooks and then saves. Data
 * saved under a blank identifier gets a key derived from its C++ type name.
 */
#include "app/save/LegacyPreferencesStore.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/JsonText.h"
#include "engine/serialization/JsonWriter.h"
#include "engine/system/Preferences.h"
#include "storage/service/FileProvider.h"

namespace wf::app {
namespace {

std::unique_ptr<GameDataManager>& ManagerSlot() {
    static std::unique_ptr<GameDataManager> manager;
    return manager;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Searching goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The "::" that separate scopes at the top level of a name (not inside template arguments).
std::vector<std::size_t> ScopeSeparators(const std::string& name) {
    std::vector<std::size_t> positions;
    // Counts open angle brackets: in "A<B::C>::D" only the "::" after the closing bracket is at
    // depth 0.
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            positions.push_back(i);
            ++i;
        }
    }
    return positions;
}

std::string JoinScopes(const std::string& name, std::size_t from, char separator) {
    std::string result;
    std::size_t start = from;
    for (std::size_t at : ScopeSeparators(name)) {
        // Positions count from the start of the name, so separators inside the skipped prefix are
        // passed over.
        if (at < from) continue;
        result += name.substr(start, at - start);
        result += separator;
        start = at + 2;
    }
    result += name.substr(start);
    return result;
}

}  // namespace

// ---- IGameData ----

std::string IGameData::FullTypeName() const {
    // typeid on the object itself gives its most derived type, so each concrete data class gets
    // its own name.
    return GameDataManager::GetIdentifierFromType(typeid(*this));
}

// ---- PrefsGameDataStorage ----

void PrefsGameDataStorage::LoadDocument(const std::string& identifier,
                                        ser::FunctionRef<void(const ser::Reader&)> read) {
    // A missing key, blank text and a JSON null all return without calling read, so having no data
    // is not an error.
    if (!Preferences::HasKey(identifier)) return;
    std::string text = Preferences::GetString(identifier);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
    try {
        nlohmann::ordered_json document = ser::ParseJsonText(text);
        if (document.is_null()) return;
        ser::OrderedJsonReader reader(document);
        // Inside the try, so data that parses but does not fit the object is set aside like broken
        // JSON.
        read(reader);
    } catch (const ser::SerializationError&) {
        // The manager goes on with a new object, whose next save replaces this text: keep a copy under a
        // key of its own so that nothing is lost.
        std::string asideKey = identifier + ".corrupt-" + storage::detail::CorruptTimeStamp();
        // Looks for a free key, so an earlier copy made within the same time stamp is not
        // overwritten.
        for (int n = 2; Preferences::HasKey(asideKey); ++n)
            asideKey =
                identifier + ".corrupt-" + storage::detail::CorruptTimeStamp() + "-" + std::to_string(n);
        Preferences::SetString(asideKey, text);
        Debug::LogWarning("Kept the unreadable data of the key '" + identifier + "' under the key '" +
                          asideKey + "'.");
        // Passed on after the copy is made, so the caller still learns that loading failed.
        throw;
    }
}

void PrefsGameDataStorage::Save(const std::string& identifier, const IGameData& data) {
    std::string text;
    ser::JsonTextWriter writer(text);
    // The text is written in full before the key is touched, so an exception in WriteJson leaves
    // the stored value as it was.
    data.WriteJson(writer);
    Preferences::SetString(identifier, text);
}

bool PrefsGameDataStorage::Remove(const std::string& identifier) {
    // Must be asked before the delete, after which the key is gone either way.
    bool existed = Preferences::HasKey(identifier);
    Preferences::DeleteKey(identifier);
    return existed;
}

// ---- GameDataManagerEventsHandler ----

void GameDataManagerEventsHandler::OnApplicationPause(bool paused) {
    // Coming back from a pause needs no save.
    if (!paused) return;
    // Remembered so that OnDestroy in the same frame can skip its closing save.
    _lastSaveFrame = Time::FrameCount();
    GameDataManager::Instance().SaveAll();
}

void GameDataManagerEventsHandler::OnDestroy() {
    // A background save in this very frame has written everything already.
    if (_lastSaveFrame == Time::FrameCount()) return;
    ApplicationClosing.Invoke();
}

// ---- GameDataManager ----

GameDataManager& GameDataManager::Instance() {
    auto& slot = ManagerSlot();
    if (!slot) slot.reset(new GameDataManager());
    return *slot;
}

GameDataManager::GameDataManager() : _dataStorage(std::make_unique<PrefsGameDataStorage>()) {
    GameObject* object = GameObject::Create(EventsHandlerName);
    // Keeps the handler across scene changes; if it went with its scene, OnDestroy would announce
    // a closing while the game runs on.
    SceneManager::DontDestroyOnLoad(object);
    auto* handler = object->AddComponent<GameDataManagerEventsHandler>();
    // The callback holds a bare this, so the destructor has to unsubscribe it.
    _closingSubscription = handler->ApplicationClosing.Subscribe([this] { OnApplicationClosing(); });
    _handler = handler;
}

GameDataManager::~GameDataManager() {
    // The handler belongs to the scene and may be gone before the manager, hence the check.
    if (auto* handler = _handler.Get()) handler->ApplicationClosing.Unsubscribe(_closingSubscription);
}

// Turns a C++ type into the name used as a storage key, so a change to these rules makes data
// saved under the old names unreachable. A type wf::game::Outer::Inner loses "wf::game::" and
// becomes "Outer+Inner"; wf::Outer::Inner gives the same. A type outside wf joins all its scopes
// with dots, so a::b::C becomes "a.b.C".
std::string GameDataManager::GetIdentifierFromType(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails.
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates the buffer with malloc and leaves it to the caller; freeing null
    // does nothing.
    std::free(demangled);
    ReplaceAll(name, "(anonymous namespace)::", "");
    ReplaceAll(name, "std::__cxx11::", "std::");

    if (name.rfind("wf::", 0) != 0) return JoinScopes(name, 0, '.');
    // wf:: and the subsystem's namespace are the global namespace; what follows are enclosing classes.
    // A subsystem namespace is told from a class by its lower-case first letter.
    std::size_t from = 4;
    if (from < name.size() && name[from] >= 'a' && name[from] <= 'z') {
        std::size_t next = name.find("::", from);
        std::size_t bracket = name.find('<', from);
        // A "::" behind the first "<" belongs to a template argument and does not end a namespace,
        // so the name is then kept from here.
        if (next != std::string::npos && (bracket == std::string::npos || next < bracket)) from = next + 2;
    }
    return JoinScopes(name, from, '+');
}

bool GameDataManager::IsBlank(std::string_view text) {
    // An empty text counts as blank too, since all_of is true for no characters.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

std::string GameDataManager::TypeNameForCast(const IGameData& data) {
    return data.FullTypeName();
}

std::shared_ptr<IGameData> GameDataManager::GetData(const std::string& identifier) const {
    for (const auto& [id, data] : _dataObjects)
        if (id == identifier) return data;
    return nullptr;
}

void GameDataManager::Store(const std::string& identifier, std::shared_ptr<IGameData> data) {
    for (auto& entry : _dataObjects) {
        if (entry.first == identifier) {
            // Replaces in place, so an identifier occurs once and keeps its position in the saving
            // order.
            entry.second = std::move(data);
            return;
        }
    }
    _dataObjects.emplace_back(identifier, std::move(data));
}

bool GameDataManager::Save(const std::string& identifier) {
    // This shared pointer keeps the object alive even if its save hook replaces or removes the
    // entry.
    std::shared_ptr<IGameData> data = GetData(identifier);
    if (!data) return false;
    return Save(identifier, *data);
}

bool GameDataManager::Save(const std::string& identifier, IGameData& data) {
    // Runs before anything is written, so what the hook changes is saved. It stands outside the
    // try, so an exception from it reaches the caller.
    data.OnBeforeSave();
    const std::string key = IsBlank(identifier) ? data.FullTypeName() : identifier;
    try {
        _dataStorage->Save(key, data);
    } catch (...) {
        // Logged and reported as false, so one object that cannot be written does not keep SaveAll
        // from the rest.
        Debug::LogException(std::current_exception());
        return false;
    }
    return true;
}

void GameDataManager::SaveAll() {
    // A save hook may load further objects; go over a copy.
    auto entries = _dataObjects;
    // The copied entries share ownership of their objects. Objects added by a hook during this
    // pass are not saved in it.
    for (auto& [identifier, data] : entries) Save(identifier, *data);
}

void GameDataManager::Remove(const std::string& identifier) {
    // Dropped from memory as well as from storage; otherwise the next SaveAll would write the
    // entry back.
    _dataObjects.erase(std::remove_if(_dataObjects.begin(), _dataObjects.end(),
                                      [&](const auto& entry) { return entry.first == identifier; }),
                       _dataObjects.end());
    _dataStorage->Remove(identifier);
}

void GameDataManager::OnApplicationClosing() {
    auto entries = _dataObjects;
    // All close hooks run before the first save, so a hook may still change another object.
    // SaveAll takes its own copy afterwards and so includes objects the hooks added.
    for (auto& entry : entries) entry.second->OnApplicationClose();
    SaveAll();
}

void GameDataManager::ResetForTests() {
    // Destroys the manager; the next call to Instance builds a new one with no objects loaded.
    ManagerSlot().reset();
}

}  // namespace wf::app
