#include "tools/wrenfall/StoreWatch.h"

#include <memory>

#include "platform/purchasing/LocalStore.h"
#include "store/purchase/IapService.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/alerts/CommonAlert.h"

namespace wf::tools {
namespace {

platform::purchasing::LocalStore* GameStore() {
    return dynamic_cast<platform::purchasing::LocalStore*>(store::IapService::Instance().Purchasing().get());
}

// The service's own messages, which are what a purchase shows.
bool IsPurchaseMessage(const std::string& text) {
    using store::IapConfig;
    for (const char* message : {IapConfig::PleaseWaitMessage, IapConfig::PurchaseSucceededMessage,
                                IapConfig::PurchaseDeferredMessage, IapConfig::FailedToPurchaseMessage,
                                IapConfig::SuccessfullyRestoredMessage, IapConfig::NothingToRestoreMessage,
                                IapConfig::FailedToRestoreMessage})
        if (text == message) return true;
    return false;
}

}  // namespace

void StoreWatch::Watch(const std::vector<GameObject*>& appeared) {
    store::IapService& service = store::IapService::Instance();
    if (!_following && service.IsRunning()) {
        _following = true;
        if (platform::purchasing::LocalStore* store = GameStore())
            _connections.push_back(store->DialogOpened.Connect([store](const std::string& productId) {
                platform::purchasing::ProductPtr product = store->Products().WithId(productId);
                Tell("the store's purchase dialog asks " +
                     (product ? product->metadata.localizedPriceString : std::string("?")) + " for " +
                     productId);
            }));
        _connections.push_back(
            service.PurchaseProductComplete.Connect([](const store::PurchaseProductResult& r) {
                Tell("the purchase of " + r.ProductId + " ends: " + store::ToString(r.ResultCode) +
                     (r.IsSucceeded() ? ", bought" : ", not bought") +
                     (r.IsUnfinishedTransaction ? " (delivered by the store unasked)" : ""));
            }));
    }
    for (GameObject* object : appeared)
        if (auto* alert = object ? object->GetComponent<ui::CommonAlert>() : nullptr)
            _alerts.emplace_back(alert);
    for (auto it = _alerts.begin(); it != _alerts.end();) {
        ui::CommonAlert* alert = it->Get();
        Text* text = alert ? alert->TextView() : nullptr;
        if (!text) {
            it = _alerts.erase(it);
            continue;
        }
        if (text->GetText().empty()) {
            ++it;
            continue;
        }
        if (IsPurchaseMessage(text->GetText()))
            Tell(std::string(alert->LoadingIndicator() && alert->LoadingIndicator()->ActiveSelf()
                                 ? "a loading indicator shows \""
                                 : "a message shows \"") +
                 text->GetText() + "\"");
        it = _alerts.erase(it);
    }
}

void StoreWatch::Clear() {
    _connections.clear();
    _alerts.clear();
    _following = false;
}

bool StoreWatch::Answer(const std::string& answer, std::string* error) {
    platform::purchasing::LocalStore* store = GameStore();
    if (!store) {
        if (error) *error = "the game's store is no local store";
        return false;
    }
    std::optional<platform::purchasing::LocalStore::Answer> parsed =
        platform::purchasing::LocalStore::ParseAnswer(answer);
    if (!parsed) {
        if (error) *error = "the store knows no answer \"" + answer + "\"";
        return false;
    }
    if (!store->IsDialogOpen()) {
        if (error) *error = "no purchase dialog is open";
        return false;
    }
    Tell("the player answers the purchase dialog for " + store->DialogProductId() + ": " + answer);
    return store->AnswerDialog(*parsed, error);
}

}  // namespace wf::tools
