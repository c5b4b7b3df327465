#pragma once
// How the save's forced purchases reach the scene's building sites without the save knowing them: the
// economy installs these when its receivers are registered. Each answers whether a scene receiver with
// that storage id took the work. Main thread only.

#include <functional>
#include <string>

namespace wf::storage {

struct SceneReceiverHooks {
    // Force-purchases the scene's receiver of the storage id (for good when asked).
    std::function<bool(const std::string& productId, const std::string& receiverId, bool permanently)>
        forcePurchase;
    // Returns the scene's receiver of the storage id to unpaid (shown again, counters reset).
    std::function<bool(const std::string& productId, const std::string& receiverId)> unPurchase;

    static SceneReceiverHooks& Current();
};

}  // namespace wf::storage
