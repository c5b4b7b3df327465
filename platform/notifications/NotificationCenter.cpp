#include "platform/notifications/NotificationCenter.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serialization/JsonText.h"
#include "engine/system/Application.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"

namespace wf::platform {
namespace {

struct State {
    std::filesystem::path loadedFrom;
    bool loaded = false;
    std::map<std::string, NotificationChannel> channels;
    std::map<int, ScheduledNotification> scheduled;
    int nextId = NotificationCenter::FirstAssignedId;
    int settingsOpened = 0;
    bool storeBlocked = false;  // the file could not be read and is still where it was
    // The text the file holds, as read or last written: a store that would write the same text again
    // (every launch cancels and registers what is there already) leaves the file alone.
    std::optional<std::string> stored;
    // A first file that would hold only the channels, left for the quit (see Store).
    bool firstFileAtQuit = false;
};

// Alive while the quit handler is subscribed (Application::Reset removes it). Apart from State, which a
// change of data folder starts afresh, so that the handler is subscribed once.
struct QuitHook {
    std::weak_ptr<int> token;
    SubscriptionId subscription = 0;
};

QuitHook& Hook() {
    static QuitHook hook;
    return hook;
}

State& Raw() {
    static State state;
    return state;
}

std::filesystem::path StatePath() {
    std::filesystem::path folder = Application::PersistentDataPath();
    return folder.empty() ? folder : folder / NotificationCenter::StateFileName;
}

// A file that cannot be read is kept under a name of its own, so the next write cannot replace it; when
// it cannot be moved, the centre writes nothing over it.
void SetAside(State& state, const std::filesystem::path& path, const std::string& why) {
    std::string error;
    if (auto aside = Files::MoveAside(path, &error)) {
        Debug::LogError("The notification centre could not read \"" + path.string() + "\" (" + why +
                        "); moved it to \"" + aside->string() + "\" and starting empty.");
        return;
    }
    state.storeBlocked = true;
    Debug::LogError("The notification centre could not read \"" + path.string() + "\" (" + why +
                    ") nor move it aside (" + error + "); starting empty, without writing over it.");
}

// The platform's importance levels, from none (0) to urgent (5).
constexpr int kLeastImportance = 0;
constexpr int kMostImportance = 5;

int Importance(const nlohmann::json& channel) {
    const int importance = ser::JsonNumber<int>(channel.at("importance"), "importance");
    if (importance < kLeastImportance || importance > kMostImportance)
        throw ser::TypeError("\"importance\": " + std::to_string(importance) +
                             " is not an importance level (" + std::to_string(kLeastImportance) + " to " +
                             std::to_string(kMostImportance) + ")");
    return importance;
}

// The id after `id`: ids count up and wrap from the largest int back to the first assigned one.
int IdAfter(int id) {
    return id >= std::numeric_limits<int>::max() || id < NotificationCenter::FirstAssignedId
               ? NotificationCenter::FirstAssignedId
               : id + 1;
}

void Load(State& state, const std::filesystem::path& path) {
    std::string readError;
    ReadFailure failure = ReadFailure::None;
    std::optional<std::string> text = Files::ReadAll(path, &readError, &failure);
    if (!text) {
        if (failure == ReadFailure::Missing) return;
        if (failure == ReadFailure::NotAFile || failure == ReadFailure::TooLarge) {
            SetAside(state, path, readError);
            return;
        }
        // Whole but not readable now (its permission, say): kept as it is, and not written over.
        state.storeBlocked = true;
        Debug::LogError("The notification centre could not read \"" + path.string() + "\": " + readError +
                        "; starting empty, without writing over it.");
        return;
    }
    try {
        nlohmann::json document = ser::ParseJsonText<nlohmann::json>(*text);
        state.stored = *text;
        for (const auto& c : document.at("channels")) {
            NotificationChannel channel{c.at("id"), c.at("name"), c.at("description"), Importance(c)};
            state.channels[channel.id] = channel;
        }
        for (const auto& n : document.at("scheduled")) {
            ScheduledNotification entry;
            entry.id = ser::JsonNumber<int>(n.at("id"), "id");
            entry.channel = n.at("channel");
            entry.notification.title = n.at("title");
            entry.notification.text = n.at("text");
            entry.notification.fireTime = DateTime(
                ser::JsonNumber<std::int64_t>(n.at("fireTimeTicks"), "fireTimeTicks"), DateTimeKind::Utc);
            entry.notification.shouldAutoCancel = n.at("autoCancel");
            entry.notification.smallIcon = n.at("smallIcon");
            entry.notification.largeIcon = n.at("largeIcon");
            if (n.contains("number"))
                entry.notification.number = ser::JsonNumber<int>(n.at("number"), "number");
            state.scheduled[entry.id] = entry;
        }
        // An id below the first assigned one was never handed out: counting restarts there.
        state.nextId = ser::JsonNumber<int>(document.at("nextId"), "nextId");
        if (state.nextId < NotificationCenter::FirstAssignedId)
            state.nextId = NotificationCenter::FirstAssignedId;
    } catch (const std::exception& error) {
        // A damaged file starts the centre empty, the file kept aside.
        state.channels.clear();
        state.scheduled.clear();
        state.nextId = NotificationCenter::FirstAssignedId;
        state.stored.reset();
        SetAside(state, path, error.what());
    }
}

// The state of the current data folder, read from its file on first use.
State& Get() {
    State& state = Raw();
    std::filesystem::path path = StatePath();
    if (!state.loaded || state.loadedFrom != path) {
        int opened = state.settingsOpened;
        state = State{};
        state.settingsOpened = opened;
        state.loaded = true;
        state.loadedFrom = path;
        if (!path.empty()) Load(state, path);
    }
    return state;
}

void Store(bool quitting = false);

void EnsureQuitHook() {
    QuitHook& hook = Hook();
    if (!hook.token.expired()) return;
    auto token = std::make_shared<int>(0);
    hook.token = token;
    hook.subscription = Application::AfterQuitting().Subscribe([token] {
        if (Raw().firstFileAtQuit) Store(true);
    });
}

void Store(bool quitting) {
    State& state = Get();
    if (state.loadedFrom.empty() || state.storeBlocked) return;
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& [id, c] : state.channels)
        channels.push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    nlohmann::json scheduled = nlohmann::json::array();
    for (const auto& [id, entry] : state.scheduled) {
        const PlatformNotification& n = entry.notification;
        nlohmann::json item = {{"id", entry.id},
                               {"channel", entry.channel},
                               {"title", n.title},
                               {"text", n.text},
                               {"fireTime", n.fireTime.ToString("o")},
                               {"fireTimeTicks", n.fireTime.Ticks()},
                               {"autoCancel", n.shouldAutoCancel},
                               {"smallIcon", n.smallIcon},
                               {"largeIcon", n.largeIcon}};
        if (n.number) item["number"] = *n.number;
        scheduled.push_back(std::move(item));
    }
    nlohmann::json document = {{"channels", channels}, {"scheduled", scheduled}, {"nextId", state.nextId}};
    std::string text = document.dump(2);
    std::error_code missing;
    if (state.stored == text && std::filesystem::is_regular_file(state.loadedFrom, missing)) return;
    // A first file that schedules nothing holds only the channels, which the game registers at every
    // start: it is written when the game quits, not during the start that registers them (whose wait for
    // the disk it was), and then without waiting for its folder, since a crash can only take it back to
    // no file. Anything scheduled, or a file that is there, is written at once and durably.
    const bool firstOfChannels = state.scheduled.empty() &&
                                 state.nextId == NotificationCenter::FirstAssignedId &&
                                 !Files::NameTaken(state.loadedFrom);
    if (firstOfChannels && !quitting) {
        state.firstFileAtQuit = true;
        EnsureQuitHook();
        return;
    }
    state.firstFileAtQuit = false;
    const FolderFlush flush = firstOfChannels ? FolderFlush::Later : FolderFlush::Now;
    std::string error;
    if (!Files::WriteAtomic(state.loadedFrom, text, &error, flush)) {
        state.stored.reset();
        Debug::LogError("The notification centre could not write \"" + state.loadedFrom.string() +
                        "\": " + error);
        return;
    }
    state.stored = std::move(text);
}

}  // namespace

std::optional<NotificationChannel> NotificationCenter::GetNotificationChannel(const std::string& id) {
    auto& channels = Get().channels;
    auto it = channels.find(id);
    if (it == channels.end()) return std::nullopt;
    return it->second;
}

void NotificationCenter::RegisterNotificationChannel(const NotificationChannel& channel) {
    Get().channels[channel.id] = channel;
    Store();
}

std::vector<NotificationChannel> NotificationCenter::Channels() {
    std::vector<NotificationChannel> list;
    for (const auto& [id, channel] : Get().channels) list.push_back(channel);
    return list;
}

int NotificationCenter::SendNotification(const PlatformNotification& notification,
                                         const std::string& channel) {
    State& state = Get();
    // Skip the ids still pending; every int cannot be pending at once, so this ends.
    while (state.scheduled.count(state.nextId)) state.nextId = IdAfter(state.nextId);
    const int id = state.nextId;
    state.nextId = IdAfter(id);
    state.scheduled[id] = {id, channel, notification};
    Store();
    return id;
}

void NotificationCenter::SendNotificationWithExplicitID(const PlatformNotification& notification,
                                                        const std::string& channel, int id) {
    Get().scheduled[id] = {id, channel, notification};
    Store();
}

void NotificationCenter::CancelNotification(int id) {
    if (Get().scheduled.erase(id)) Store();
}

void NotificationCenter::CancelAllNotifications() {
    Get().scheduled.clear();
    Store();
}

void NotificationCenter::OpenNotificationSettings() {
    ++Get().settingsOpened;
}

int NotificationCenter::NotificationSettingsOpened() {
    return Get().settingsOpened;
}

std::map<int, ScheduledNotification> NotificationCenter::Scheduled() {
    return Get().scheduled;
}

std::optional<ScheduledNotification> NotificationCenter::Find(int id) {
    auto& scheduled = Get().scheduled;
    auto it = scheduled.find(id);
    if (it == scheduled.end()) return std::nullopt;
    return it->second;
}

void NotificationCenter::Reset() {
    Raw() = State{};
}

}  // namespace wf::platform
