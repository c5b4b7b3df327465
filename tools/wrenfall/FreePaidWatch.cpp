#include "tools/wrenfall/FreePaidWatch.h"

#include <string>

#include "platform/purchasing/LocalStore.h"
#include "session/offers/FreePaidOfferButton.h"
#include "settings/FreePaidOfferSettings.h"
#include "storage/save/OfferRecords.h"
#include "store/freepaid/FreePaidOffer.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/StoreWatch.h"

namespace wf::tools {
namespace {

std::string Rewards(const store::FreePaidOfferCard& card) {
    std::string line;
    for (const store::FreePaidRewardItem* item : card.Items())
        if (item) line += (line.empty() ? "" : ", ") + item->Caption();
    return line.empty() ? std::string("nothing") : line;
}

std::string Card(const store::FreePaidOfferCard& card) {
    std::string line = "card " + std::to_string(card.LootIdx()) + " (" + Rewards(card) + ") ";
    line += card.IsPaid() ? card.ProductId() + " " + StorePrice(card.ProductId()) : std::string("free");
    if (card.IsPurchased())
        line += ", taken";
    else if (card.IsLocked())
        line += ", locked";
    else
        line += ", open";
    return line;
}

// The resources of the entry's card as the designer data lists them.
std::string CardRewards(const storage::FreePaidSessionData& session, int index) {
    const settings::FreePaidOfferEntry* entry = session.OfferEntry();
    if (!entry || index < 0 || static_cast<std::size_t>(index) >= entry->Cards().size()) return "no card";
    std::string line;
    for (const storage::Rewards& rewards : entry->Cards()[static_cast<std::size_t>(index)].Rewards())
        if (rewards.HasResources())
            for (const storage::ResourceIntPair& pair : *rewards.Resources())
                line += (line.empty() ? "" : ", ") + ser::NameOrNumber(pair.Type()) + " " +
                        std::to_string(pair.Value());
    return line.empty() ? std::string("no resources") : line;
}

std::string Session(const storage::FreePaidSessionData& session) {
    return "last taken " + std::to_string(session.LastEntryPurchased()) + ", first card " +
           std::to_string(session.FirstCardIndex()) + ", colour " + std::to_string(session.LastColorIndex());
}

}  // namespace

void FreePaidWatch::Watch(const std::vector<GameObject*>& appeared) {
    if (!_subscribed) {
        _subscribed = true;
        _connections.push_back(storage::FreePaidSessionData::OnOfferUpdated.Connect([] {
            const storage::FreePaidSessionData* session = session::CurrentFreePaidSession();
            if (!session) return;
            Tell("the player takes free-or-paid card " + std::to_string(session->LastEntryPurchased()) +
                 " (" + CardRewards(*session, session->LastEntryPurchased()) +
                 "); the session moves on: " + Session(*session));
        }));
        _connections.push_back(
            storage::FreePaidSessionData::OnCompleted.Connect([](storage::FreePaidSessionData& session) {
                Tell("the free-or-paid offer " + session.OfferId() + " is completed");
            }));
    }
    Remember(_buttons, appeared);
    session::FreePaidOfferButton* button = FirstActive(_buttons);
    if (button && !_buttonShown)
        Tell(std::string("the HUD shows the free-or-paid button") +
             (button->TimerShown() ? " ending in " + button->TimeText() : std::string()) +
             (button->BadgeShown() ? ", its badge calls for a free card" : ""));
    else if (!button && _buttonShown)
        Tell("the HUD hides the free-or-paid button");
    _buttonShown = button != nullptr;

    Remember(_screens, appeared);
    if (store::FreePaidOfferScreen* screen = NewLoadedScreen(_screen, _screens)) {
        _screen.Reset(screen);
        _screenTold = false;
        _connections.push_back(screen->ScreenClosed.Connect(
            [](store::FreePaidOfferScreenResult) { Tell("the free-or-paid offer closes"); }));
    }
    if (store::FreePaidOfferScreen* screen = _screen.Get();
        screen && !_screenTold && screen->Interactable()) {
        _screenTold = true;
        store::FreePaidOfferPopup* popup = screen->Popup();
        const storage::FreePaidSessionData* session = popup ? popup->OfferData() : nullptr;
        std::string cards;
        if (popup)
            for (store::FreePaidOfferCard* card : popup->Cards())
                if (card) cards += (cards.empty() ? "" : "; ") + Card(*card);
        Tell(std::string("the free-or-paid offer opens ") +
             (screen->IsAutoOpen() ? "by itself" : "from its button") + ": " +
             (session ? session->OfferId() : std::string("no session")) + ", ends in " +
             (popup ? popup->TimerText() : std::string("?")) + "; " +
             (cards.empty() ? std::string("no cards") : cards));
    }
}

void FreePaidWatch::Clear() {
    _connections.clear();
    _subscribed = false;
    _buttons.clear();
    _buttonShown = false;
    _screens.clear();
    _screen.Reset();
    _screenTold = false;
}

}  // namespace wf::tools
