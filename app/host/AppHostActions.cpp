#include "app/host/AppHostActions.h"

#include <algorithm>

#include "app/host/ServiceErrors.h"

namespace wf::app {

AppHostAction::AppHostAction(Callable action, AppHostLayer layer, std::string displayName)
    : _action(std::move(action)), _layer(layer), _displayName(std::move(displayName)) {
    if (!_action) throw ArgumentNullException("action");
}

wf::Task<void> AppHostAction::Execute(IAppHost& appHost, wf::CancellationToken) {
    _action(appHost);
    return wf::CompletedTask();
}

std::string AppHostAction::GetActionDisplayName() const {
    return _action ? _displayName : "null";
}

AppHostActionAsync::AppHostActionAsync(Callable action, AppHostLayer layer, std::string displayName)
    : _action(std::move(action)), _layer(layer), _displayName(std::move(displayName)) {
    if (!_action) throw ArgumentNullException("action");
}

wf::Task<void> AppHostActionAsync::Execute(IAppHost& appHost, wf::CancellationToken token) {
    return _action(appHost, token);
}

std::string AppHostActionAsync::GetActionDisplayName() const {
    return _action ? _displayName : "null";
}

void AppHostActionsCollection::Add(std::shared_ptr<IAppHostAction> action) {
    if (!action) return;
    AppHostLayer layer = action->Layer();
    _actions[layer].push_back(std::move(action));
}

const std::vector<std::shared_ptr<IAppHostAction>>* AppHostActionsCollection::GetActions(
    AppHostLayer layer) const {
    auto found = _actions.find(layer);
    return found == _actions.end() ? nullptr : &found->second;
}

void AppHostLayersCollection::Add(AppHostLayer layer) {
    if (Contains(layer)) return;
    _layers.push_back(layer);
    _sorted = false;
}

bool AppHostLayersCollection::Contains(AppHostLayer layer) const {
    return std::find(_layers.begin(), _layers.end(), layer) != _layers.end();
}

const std::vector<AppHostLayer>& AppHostLayersCollection::Layers() {
    if (!_sorted) Sort();
    return _layers;
}

void AppHostLayersCollection::Sort() {
    // Insertion sort, larger values first.
    for (std::size_t i = 1; i < _layers.size(); ++i) {
        AppHostLayer value = _layers[i];
        std::size_t j = i;
        for (; j > 0 && static_cast<std::int32_t>(_layers[j - 1]) < static_cast<std::int32_t>(value); --j)
            _layers[j] = _layers[j - 1];
        _layers[j] = value;
    }
    _sorted = true;
}

}  // namespace wf::app
