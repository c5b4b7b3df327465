/*
 * Reports the life of the server offers by two routes. Watch polls each frame until the offers
 * service is ready, tells its opening state once and connects to its events, whose handlers then
 * tell syncs and used or dismissed offers by themselves. The purchases journal is compared on
 * every call with the counts already told, whether or not the service is ready. Clear forgets
 * both, so a later Watch starts over.
 */
#include "tools/wrenfall/OffersWatch.h"

#include "engine/serialization/Enum.h"
#include "mailoffers/offers/OffersService.h"
#include "mailoffers/publisher/CorvGamesOffersProvider.h"
#include "storage/save/PurchasesJournal.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

// Builds the text from the id outwards; discount and product are added only for the publisher's
// own offer class and only where set. An unavailable offer "sale" with discount "30%" and product
// "gems" reads "sale 30% for gems (not available)".
std::string Describe(const mailoffers::IOffer& offer) {
    std::string text = offer.Id();
    if (auto* publisher = CachedCast<const mailoffers::CorvGamesOffer>(&offer)) {
        if (publisher->DiscountValue) text += " " + *publisher->DiscountValue;
        if (publisher->ProductId) text += " for " + *publisher->ProductId;
    }
    if (!offer.IsAvailable()) text += " (not available)";
    return text;
}

std::string List(const mailoffers::OffersViewPtr& offers) {
    std::string text;
    for (const mailoffers::OfferPtr& offer : *offers) text += (text.empty() ? "" : ", ") + Describe(*offer);
    return text.empty() ? "none" : text;
}

}  // namespace

void OffersWatch::Watch() {
    mailoffers::OffersService& service = mailoffers::OffersService::Instance();
    // The flag is set before the enabled test, so the opening lines and the connections below
    // happen once, for a switched-off service too.
    if (!_following && service.IsReady()) {
        _following = true;
        if (!service.IsEnabled()) {
            Tell("the offers service runs switched off: no offers");
        } else {
            if (service.Providers().empty())
                Tell("the offers service runs with no source of offers: no offers");
            else
                Tell("the offers service runs with " + service.Providers()[0]->Id() +
                     "; offers: " + List(service.Offers()));
        }
        // None of the four handlers captures anything, so they use no state of this watch; the
        // connections are kept until Clear.
        _connections.push_back(service.SyncOffersStarted.Connect([] { Tell("the offers synchronise"); }));
        _connections.push_back(
            service.SyncOffersCompleted.Connect([](const mailoffers::SyncResultPtr& result) {
                std::string items;
                for (const mailoffers::OfferSyncItem& item : result->Items())
                    items +=
                        (items.empty() ? "" : ", ") + item.Offer->Id() + " " + ser::NameOrNumber(item.Status);
                Tell(std::string("the offers are synchronised (") +
                     (result->HasChanges() ? "changed" : "no change") +
                     "): " + (items.empty() ? "no offers" : items));
            }));
        _connections.push_back(service.OfferConsumed.Connect(
            [](const mailoffers::OfferPtr& offer) { Tell("the offer " + offer->Id() + " is used up"); }));
        _connections.push_back(service.OfferDismissed.Connect(
            [](const mailoffers::OfferPtr& offer) { Tell("the offer " + offer->Id() + " is dismissed"); }));
    }
    auto save = storage::RegisteredSave();
    // With no save registered the told counts stay as they are, and the journal is looked at again
    // next frame.
    if (!save) return;
    const storage::PurchasesJournal& journal =
        storage::SaveGroup<storage::SaveCoreMembers>(*save).PurchasesJournal();
    for (const auto& [id, entry] : journal.Products()) {
        // A product seen for the first time starts at 0 here: a count of 0 stays silent, while a
        // count that is already 2 is told as "bought 2 times". Because this is a reference, the
        // assignment below updates the map.
        int& told = _journal[id];
        if (entry.Count() == told) continue;
        told = entry.Count();
        Tell("the purchases journal records " + id + ": bought " + std::to_string(entry.Count()) +
             (entry.Count() == 1 ? " time" : " times") + (entry.IsRemoteOffer() ? " (a server offer)" : ""));
    }
}

void OffersWatch::Clear() {
    _connections.clear();
    _journal.clear();
    _following = false;
}

}  // namespace wf::tools
