#pragma once
// The island's list of building sites and product receivers, as the economy sees it. The island's
// mission content keeps the list (it sits above the economy), implements this interface and installs
// itself as the current registry while it is enabled; without one the island has no registry and
// receivers are never locked by a parent product. Main thread only.

#include <string>
#include <vector>

namespace wf::economy {

class LimitedResourceReceiverBase;

class IslandReceiverRegistry {
public:
    virtual ~IslandReceiverRegistry() = default;

    // The registered receivers whose product id equals the id, in registry order.
    virtual std::vector<LimitedResourceReceiverBase*> EnumerateResourceReceiversByName(
        const std::string& productId) = 0;
    // The registered receivers whose product id is one of the ids, in registry order.
    virtual std::vector<LimitedResourceReceiverBase*> EnumerateResourceReceiversFrom(
        const std::vector<std::string>& productIds) = 0;
    // The first registered receiver whose product id contains the mask (the ship under "Ship"), or null.
    virtual LimitedResourceReceiverBase* GetResourceReceiverByMask(const std::string& mask) = 0;
    // Recomputes the purchase-based island progress.
    virtual void RecalculatePurchaseBasedLevelProgress() = 0;

    // The installed registry, or null when the scene has none.
    static IslandReceiverRegistry* Current() { return _current; }
    // The owner installs itself on enable and uninstalls on disable; uninstalling another registry than
    // the current one does nothing.
    static void Install(IslandReceiverRegistry* registry) { _current = registry; }
    static void Uninstall(IslandReceiverRegistry* registry) {
        if (_current == registry) _current = nullptr;
    }
    // Class-wide: recomputes the purchase-based island progress when a registry exists.
    static void CalculatePurchaseBasedLevelProgress() {
        if (_current) _current->RecalculatePurchaseBasedLevelProgress();
    }

private:
    static inline IslandReceiverRegistry* _current = nullptr;
};

}  // namespace wf::economy
