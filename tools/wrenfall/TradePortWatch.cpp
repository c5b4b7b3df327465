/*
 * Tells the trade port and farm house screens as they open, show their contents and close, and the
 * workers counter as its text changes. Watch goes through the screens already open before it adds
 * the ones that just appeared, so a screen's opening is told in one call and its contents in the
 * next. Purchases on cards and rows then arrive through event connections, which stay in
 * _connections until Clear.
 */
#include "tools/wrenfall/TradePortWatch.h"

#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "progression/farmhouse/FarmHouse.h"
#include "progression/tradeport/TradePortUpgradeScreen.h"
#include "progression/tradeport/TradeShipScreens.h"
#include "progression/tradeport/WorkersCounter.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

std::string PriceText(const ui::ResourceButtonModule* price) {
    if (!price) return "no price";
    return Format(CultureInfo::Invariant(), "{0} {1}", price->Amount(),
                  ser::NameOrNumber(price->ResourceType()));
}

std::string CapacityText(const progression::TradePortUpgradeView& row) {
    // The level index counts from 0 and is told from 1: index 1 with 4 levels reads "capacity
    // level 2 of 4". A row that shows its disabled button is told without a price.
    std::string text =
        Format(CultureInfo::Invariant(), "capacity level {0} of {1}, {2} segments lit, \"{3}\"",
               row.LevelIndex() + 1, row.Levels(), row.LitSegments(), row.DescriptionText());
    if (row.ShowsDisabledButton()) return text + ", at its maximum";
    return text + ", next level for " + PriceText(row.PriceButton());
}

std::string CardText(const progression::TradePortShipView& card) {
    std::string text = Format(CultureInfo::Invariant(), "ship card {0}: {1} \"{2}\"", card.Index() + 1,
                              card.ShipId(), card.NameText());
    // A state outside these three gives just the card's number, ship and name.
    switch (card.State()) {
        case progression::ShipCardState::Buy:
            return text + ", for sale for " + PriceText(card.PriceButton());
        case progression::ShipCardState::Locked:
            return text + ", locked: \"" + card.UnlockText() + "\"";
        case progression::ShipCardState::Upgrade:
            return text + ", bought; " +
                   (card.CapacityRow() ? CapacityText(*card.CapacityRow()) : std::string("no capacity row"));
    }
    return text;
}

}  // namespace

std::string FarmRowText(const progression::FarmHouseUpgradeView& row) {
    using State = progression::FarmHouseUpgradeView::State;
    std::string text = "farm row " + row.Descriptor().ProductId();
    switch (row.GetState()) {
        case State::Buy:
            return text + ", for sale for " + PriceText(row.PriceButton());
        // Sold through the store, so the line names the store's product id in place of a resource
        // price.
        case State::BuyIAP:
            return text + ", for sale in the store as " + row.Descriptor().IapProductId();
        case State::VIP:
            return text + ", for VIP players";
        case State::Upgrade:
            return text + ", owned: \"" + row.LevelText() + "\", \"" + row.DescriptionText() +
                   "\", next level for " + PriceText(row.UpgradeButton());
    }
    return text;
}

void TradePortWatch::WatchLevel(const FrameObjects& appeared) {
    for (auto* counter : ComponentsOf<progression::WorkersCounter>(appeared))
        _counters.push_back({Ref<Object>(counter), std::string()});
    // Destroyed counters must go before the loop, which uses Get() without a null check; the
    // static_cast there holds because just WorkersCounter objects are added.
    std::erase_if(_counters, [](const Counter& c) { return !c.counter; });
    for (Counter& c : _counters) {
        const std::string shown = static_cast<progression::WorkersCounter*>(c.counter.Get())->ShownText();
        // The stored text starts empty, so a counter that reads empty at first is not told;
        // "nothing" is told when a text it had goes away.
        if (shown == c.shown) continue;
        c.shown = shown;
        Tell("HUD: the workers counter reads " + (shown.empty() ? std::string("nothing") : shown));
    }
}

void TradePortWatch::Clear() {
    _counters.clear();
    _open.clear();
    _connections.clear();
}

void TradePortWatch::Watch(const FrameObjects& appeared) {
    for (auto it = _open.begin(); it != _open.end();) {
        // The reference turns empty once the screen is destroyed; one that is merely inactive is
        // not told as closed. erase returns the next entry, so the iterator must not advance here.
        if (!it->screen) {
            Tell(std::string("the ") + it->name + " closes");
            it = _open.erase(it);
            continue;
        }
        if (!it->told) {
            // Contents are told and connected once per screen; a second pass would connect the
            // cards again and double their lines. The trade port info screen matches no branch, so
            // just its opening and closing are told.
            it->told = true;
            if (auto* port = CachedCast<progression::TradePortUpgradeScreen>(it->screen.Get())) {
                for (const Ref<progression::TradePortShipView>& card : port->Views()) {
                    if (!card) continue;
                    Tell(CardText(*card));
                    // The handler captures nothing and uses the card it is given, so it holds no
                    // pointer to a screen that may close.
                    _connections.push_back(card->OnSomethingPurchased.Connect(
                        [](progression::TradePortShipView& c, bool newShip) {
                            Tell(newShip ? "the ship " + c.ShipId() + " is bought"
                                         : "the ship " + c.ShipId() + "'s capacity rises: " + CardText(c));
                        }));
                }
            } else if (auto* farm = CachedCast<progression::FarmHouseScreen>(it->screen.Get())) {
                for (const Ref<progression::FarmHouseUpgradeView>& row : farm->Views()) {
                    if (!row) continue;
                    Tell(FarmRowText(*row));
                    _connections.push_back(
                        row->OnSomethingPurchased.Connect([](progression::FarmHouseUpgradeView& r) {
                            Tell("bought at the farm house: " + FarmRowText(r));
                        }));
                }
            } else if (auto* waiting = CachedCast<progression::ShipWaitingScreen>(it->screen.Get())) {
                Tell("the ship waits: " +
                     (waiting->Timer() ? waiting->Timer()->TimerText() : std::string("no timer")) +
                     " left; the skip costs " + PriceText(waiting->PriceButton()));
            } else if (auto* reward = CachedCast<progression::ShipRewardScreen>(it->screen.Get())) {
                std::string icons;
                // Empty references are skipped, and the separator goes in just when something was
                // added before it.
                for (const auto& icon : reward->Icons())
                    if (icon)
                        icons += (icons.empty() ? "" : ", ") + std::string(ser::NameOrNumber(icon->Type())) +
                                 " " + icon->CountText();
                Tell("the ship's reward shows: " + (icons.empty() ? std::string("nothing") : icons));
            }
        }
        ++it;
    }
    // Screens are matched by object, so one reported again while open is not told twice, while two
    // of the same kind are told separately.
    auto opened = [&](Object* screen, const char* name) {
        for (const Screen& open : _open)
            if (open.screen.Get() == screen) return;
        _open.push_back({Ref<Object>(screen), name});
        Tell(std::string("the ") + name + " opens");
    };
    for (auto* screen : ComponentsOf<progression::TradePortUpgradeScreen>(appeared))
        opened(screen, "trade port upgrade screen");
    for (auto* screen : ComponentsOf<progression::ShipWaitingScreen>(appeared))
        opened(screen, "ship waiting screen");
    for (auto* screen : ComponentsOf<progression::ShipRewardScreen>(appeared))
        opened(screen, "ship reward screen");
    for (auto* screen : ComponentsOf<progression::TradePortInfoScreen>(appeared))
        opened(screen, "trade port info screen");
    for (auto* screen : ComponentsOf<progression::FarmHouseScreen>(appeared)) opened(screen, "farm house");
}

}  // namespace wf::tools
