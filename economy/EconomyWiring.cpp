/*
 * Connects lower layers to the economy by handing them small functions, so that they can drop
 * tools, show damage numbers, buy scene receivers and create receiver views without calling the
 * economy's classes directly. The lambdas capture nothing and look up or receive their objects on
 * each call, so they stay valid when scenes are loaded and unloaded.
 */
#include "economy/EconomyWiring.h"

#include <string>

#include "creatures/core/CharacterHealth.h"
#include "economy/pickups/ToolResource.h"
#include "economy/popups/ResourcePopups.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ProductUnlockProgress.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "engine/scene/Find.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SceneReceiverHooks.h"

namespace wf::economy {

namespace {

// The loaded scenes' site of the product under the storage id, also when it is hidden (a paid one).
LimitedResourceReceiver* FindSceneReceiver(const std::string& productId, const std::string& receiverId) {
    // Searches the scenes anew on each call. The first receiver matching both ids wins, and null
    // means that no loaded scene has one.
    for (LimitedResourceReceiver* receiver : FindObjectsOfType<LimitedResourceReceiver>(true))
        if (receiver->ProductId() == productId && receiver->Id() == receiverId) return receiver;
    return nullptr;
}

}  // namespace

void WireReceiverSceneHooks() {
    storage::SceneReceiverHooks& scene = storage::SceneReceiverHooks::Current();
    // The result says whether a receiver was found, not what the purchase did, so the caller can
    // tell when the scene had nobody to act on it.
    scene.forcePurchase = [](const std::string& productId, const std::string& receiverId, bool permanently) {
        LimitedResourceReceiver* receiver = FindSceneReceiver(productId, receiverId);
        if (receiver) receiver->ForcePurchase(permanently);
        return receiver != nullptr;
    };
    scene.unPurchase = [](const std::string& productId, const std::string& receiverId) {
        LimitedResourceReceiver* receiver = FindSceneReceiver(productId, receiverId);
        if (receiver) receiver->UnPurchase();
        return receiver != nullptr;
    };
}

void WireReceiverViewHooks() {
    // The hooks are held by reference, so these assignments change the shared set; running them
    // again replaces the functions.
    ReceiverViewHooks& hooks = LimitedResourceReceiverBase::ViewHooks();
    hooks.createCounter = [](settings::ResourceType type, LimitedResourceReceiverBase& receiver) {
        return ResourceReceiverCounter::Create(type, receiver);
    };
    hooks.updateCounter = [](ResourceReceiverCounter& counter, int count) { counter.UpdateResource(count); };
    hooks.releaseCounter = [](ResourceReceiverCounter& counter) { counter.Destroy(); };
    hooks.createUnlockProgress = [](LimitedResourceReceiverBase& receiver) {
        return ProductUnlockProgress::Create(receiver);
    };
    hooks.destroyUnlockProgress = [](ProductUnlockProgress& view) { view.Destroy(); };
}

// The presenter gets the position before the value, while SimpleCounter::Create takes the value
// first, so the lambda reorders them.
void WireEconomyHooks() {
    // The session drops the hero's tool pick-ups (the first axe, newly unlocked tools) through this.
    session::PlayerCharacter::SetToolPickupDrop(
        [](settings::UpgradeType type, Vector3 position) { ToolResource::Create(type, position); });
    // A fighter's floating damage numbers are the pooled counters.
    session::CharacterHealth::SetCounterPresenter(
        [](Vector3 position, int value, Color color) { SimpleCounter::Create(value, position, color); });
    WireReceiverSceneHooks();
    WireReceiverViewHooks();
}

}  // namespace wf::economy
