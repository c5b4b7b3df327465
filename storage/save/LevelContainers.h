#pragma once
// Level records of the save shared by several member groups: one level index with a level-changed
// callback (trade port, dedicated factories, boost products), and a level index per resource type (resource
// offers, special mines).
//
// Subscriptions belong to the object they were made on: a copy or a move takes the levels only and starts
// without subscribers, as a new record read from a save would. Main thread only.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {

class UpgradeLevelContainer {
public:
    using LevelChanged = std::function<void(std::int32_t levelIndex)>;

    UpgradeLevelContainer() = default;
    UpgradeLevelContainer(const UpgradeLevelContainer& other) : _levelIndex(other._levelIndex) {}
    UpgradeLevelContainer& operator=(const UpgradeLevelContainer& other) {
        _levelIndex = other._levelIndex;
        return *this;
    }

    std::int32_t LevelIndex() const { return _levelIndex; }
    // Stores a different value and calls the callbacks with it; an equal value changes nothing.
    void SetLevelIndex(std::int32_t value);
    // Calls the callbacks with the given value (the stored index is not touched).
    void InvokeEvent(std::int32_t levelIndex) const { _levelChanged.Invoke(levelIndex); }
    // Adds the callback, then calls it at once with the current level index.
    SubscriptionId SubscribeLevelChanged(LevelChanged callback);
    void UnsubscribeLevelChanged(SubscriptionId id) { _levelChanged.Unsubscribe(id); }
    bool HasLevelChangedSubscribers() const { return _levelChanged.HasHandlers(); }

private:
    Event<std::int32_t> _levelChanged;
    std::int32_t _levelIndex = 0;

    WF_SERIALIZABLE(UpgradeLevelContainer, WF_FIELD(_levelIndex))
};

class ResourceLevelContainer {
public:
    using LevelChanged = std::function<void(std::int32_t levelIndex)>;

    ResourceLevelContainer() = default;
    ResourceLevelContainer(const ResourceLevelContainer& other) : _levels(other._levels) {}
    ResourceLevelContainer& operator=(const ResourceLevelContainer& other) {
        _levels = other._levels;
        return *this;
    }

    // The level of the type, 0 when it has none.
    std::int32_t GetLevelIndex(settings::ResourceType type) const;
    // Stores the level and calls the type's callbacks with it (ResourcePackLevelChanged is not raised).
    void SetLevelIndex(settings::ResourceType type, std::int32_t levelIndex);
    // Stores the level plus 1, calls the type's callbacks with it and raises ResourcePackLevelChanged.
    void IncreaseLevelIndex(settings::ResourceType type);
    // Adds the callback to the type's list, then calls it at once with the type's current level.
    SubscriptionId SubscribeLevelChanged(settings::ResourceType type, LevelChanged callback);
    void UnsubscribeLevelChanged(settings::ResourceType type, SubscriptionId id);
    // Calls the type's callbacks with the given value when it has any.
    void InvokeEvent(settings::ResourceType type, std::int32_t levelIndex) const;
    const std::map<settings::ResourceType, std::int32_t>& Levels() const { return _levels; }

    Event<settings::ResourceType> ResourcePackLevelChanged;

private:
    Event<std::int32_t>& Callbacks(settings::ResourceType type);

    // Events cannot be moved, and a map's nodes never move, so each type's list stays where it was made.
    std::map<settings::ResourceType, Event<std::int32_t>> _levelChanged;
    std::map<settings::ResourceType, std::int32_t> _levels;

    WF_SERIALIZABLE(ResourceLevelContainer, WF_FIELD(_levels))
};

}  // namespace wf::storage
