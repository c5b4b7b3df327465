/*
 * Stores level indexes and reports them to subscribers, for a single index and for one index per
 * resource type. The new level is stored before the callbacks run, so a callback that reads the
 * container sees it. A new subscriber is also called at once with the current level, so it needs
 * no separate first read.
 */
#include "storage/save/LevelContainers.h"

#include <utility>

namespace wf::storage {

void UpgradeLevelContainer::SetLevelIndex(std::int32_t value) {
    if (_levelIndex == value) return;
    _levelIndex = value;
    _levelChanged.Invoke(value);
}

SubscriptionId UpgradeLevelContainer::SubscribeLevelChanged(LevelChanged callback) {
    // Adding no callback adds nothing, as adding a null delegate does.
    if (!callback) return 0;
    // Passed without a move, because the callback is still called on the next line.
    SubscriptionId id = _levelChanged.Subscribe(callback);
    callback(_levelIndex);
    return id;
}

std::int32_t ResourceLevelContainer::GetLevelIndex(settings::ResourceType type) const {
    auto it = _levels.find(type);
    return it == _levels.end() ? 0 : it->second;
}

void ResourceLevelContainer::SetLevelIndex(settings::ResourceType type, std::int32_t levelIndex) {
    // An equal value is not filtered out here, unlike in UpgradeLevelContainer: setting 4 twice
    // calls the callbacks twice.
    _levels[type] = levelIndex;
    InvokeEvent(type, levelIndex);
}

void ResourceLevelContainer::IncreaseLevelIndex(settings::ResourceType type) {
    // A type without an entry counts as 0, so its first increase stores 1.
    const std::int32_t level = GetLevelIndex(type) + 1;
    _levels[type] = level;
    InvokeEvent(type, level);
    ResourcePackLevelChanged.Invoke(type);
}

SubscriptionId ResourceLevelContainer::SubscribeLevelChanged(settings::ResourceType type,
                                                             LevelChanged callback) {
    Event<std::int32_t>& callbacks = Callbacks(type);
    if (!callback) return 0;
    SubscriptionId id = callbacks.Subscribe(callback);
    callback(GetLevelIndex(type));
    return id;
}

void ResourceLevelContainer::UnsubscribeLevelChanged(settings::ResourceType type, SubscriptionId id) {
    Callbacks(type).Unsubscribe(id);
}

void ResourceLevelContainer::InvokeEvent(settings::ResourceType type, std::int32_t levelIndex) const {
    // Looks the type up instead of using Callbacks, which would add an empty list and cannot be
    // called from a const method.
    auto it = _levelChanged.find(type);
    if (it != _levelChanged.end()) it->second.Invoke(levelIndex);
}

Event<std::int32_t>& ResourceLevelContainer::Callbacks(settings::ResourceType type) {
    return _levelChanged.try_emplace(type).first->second;
}

}  // namespace wf::storage
