#pragma once
// The host's actions and the collections the builder gathers them in: AppHostAction wraps a
// synchronous callable, AppHostActionAsync one that returns a task. C++ callables carry no class or
// method name, so every action is given the display name the host's log lines show.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host/IAppHost.h"

namespace wf::app {

class AppHostAction final : public IAppHostAction {
public:
    using Callable = std::function<void(IAppHost&)>;
    // ArgumentNullException naming "action" when the callable is empty.
    AppHostAction(Callable action, AppHostLayer layer, std::string displayName);

    AppHostLayer Layer() const override { return _layer; }
    // Calls the callable at once; what it throws leaves Execute itself. Returns a completed task.
    wf::Task<void> Execute(IAppHost& appHost, wf::CancellationToken token) override;
    std::string ToString() const override { return GetActionDisplayName(); }
    // The display name given at construction ("null" when there is no callable).
    std::string GetActionDisplayName() const;

private:
    Callable _action;
    AppHostLayer _layer;
    std::string _displayName;
};

class AppHostActionAsync final : public IAppHostAction {
public:
    using Callable = std::function<wf::Task<void>(IAppHost&, wf::CancellationToken)>;
    AppHostActionAsync(Callable action, AppHostLayer layer, std::string displayName);

    AppHostLayer Layer() const override { return _layer; }
    // The callable's task.
    wf::Task<void> Execute(IAppHost& appHost, wf::CancellationToken token) override;
    std::string ToString() const override { return GetActionDisplayName(); }
    std::string GetActionDisplayName() const;

private:
    Callable _action;
    AppHostLayer _layer;
    std::string _displayName;
};

// Actions by layer, each layer's list in the order added.
class AppHostActionsCollection {
public:
    void Add(std::shared_ptr<IAppHostAction> action);
    // The layer's list, or null when the layer has no action of this kind.
    const std::vector<std::shared_ptr<IAppHostAction>>* GetActions(AppHostLayer layer) const;
    void Clear() { _actions.clear(); }
    bool Empty() const { return _actions.empty(); }

private:
    std::map<AppHostLayer, std::vector<std::shared_ptr<IAppHostAction>>> _actions;
};

// The distinct layers in use, enumerated from the highest value to the lowest.
class AppHostLayersCollection {
public:
    // Ignores a layer already present.
    void Add(AppHostLayer layer);
    bool Contains(AppHostLayer layer) const;
    std::size_t Count() const { return _layers.size(); }
    // Sorts (when a layer was added since the last sort) and returns the layers, highest first.
    const std::vector<AppHostLayer>& Layers();
    std::vector<AppHostLayer>::const_iterator begin() { return Layers().begin(); }
    std::vector<AppHostLayer>::const_iterator end() { return Layers().end(); }

private:
    void Sort();

    std::vector<AppHostLayer> _layers;
    bool _sorted = true;
};

}  // namespace wf::app
