/*
 * Turns newly appeared upgrade, market and exchange objects into lines told through Tell. Watch
 * first forgets objects that are gone, then tells closings, then openings and rows. Purchases and
 * sales arrive between calls through handlers connected to the rows' events. The list of followed
 * objects keeps one that is handed over twice from being told or connected twice.
 */
#include "tools/wrenfall/ProgressionWatch.h"

#include <algorithm>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/Enum.h"
#include "progression/exchange/ExchangeScreens.h"
#include "progression/exchange/ResourceExchangerScreen.h"
#include "progression/shop/ShopScreen.h"
#include "progression/upgrade/UpgradeScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// The text stops early where there is nothing more to read: without a descriptor, and at the top
// level. A row at level 2 of 5, worth 10 now and 15 next, gives "level 2 (10 now, 15 next) for"
// and then its price.
std::string RowText(const progression::UpgradeElement& row) {
    const settings::IUpgradeDescriptor* descriptor = row.Descriptor();
    if (!descriptor) return std::string(ser::NameOrNumber(row.Type())) + " (no settings)";
    std::string text = Format(CultureInfo::Invariant(), "{0} level {1}", ser::NameOrNumber(row.Type()),
                              descriptor->CurrentLevel());
    // Returning here keeps the price and the value of a level past the maximum from being asked
    // for below.
    if (descriptor->CurrentLevel() >= descriptor->MaxLevel()) return text + ", at its maximum";
    const settings::ResourceSet price = descriptor->GetNextLevelPrice();
    text += Format(CultureInfo::Invariant(), " ({0} now, {1} next) for {2} {3}",
                   descriptor->GetCurrentLevelValue(), descriptor->GetValue(descriptor->CurrentLevel() + 1),
                   price.Count(), ser::NameOrNumber(price.Type()));
    if (row.ShowsTwoButtons()) text += ", or a ticket or a video";
    if (row.IsShadeEnable()) text += ", locked";
    return text;
}

// Compares as Object pointers, so screens and rows of unrelated types can share one list.
template <class T>
bool Followed(const std::vector<Ref<Object>>& followed, T* component) {
    return std::any_of(followed.begin(), followed.end(),
                       [&](const Ref<Object>& f) { return f.Get() == static_cast<Object*>(component); });
}

}  // namespace

// Dropping the followed objects with the connections lets a later Watch tell and connect the same
// objects afresh.
void ProgressionWatch::Clear() {
    _open.clear();
    _followed.clear();
    _connections.clear();
}

void ProgressionWatch::Watch(const FrameObjects& appeared) {
    std::erase_if(_followed, [](const Ref<Object>& f) { return !f; });
    // The iterator advances only past entries that stay, as erase already returns the next one.
    for (auto it = _open.begin(); it != _open.end();) {
        if (it->screen) {
            ++it;
            continue;
        }
        // A closing is noticed by its Ref turning empty, so a screen that is merely hidden still
        // counts as open.
        Tell(std::string("the ") + it->name + " closes");
        it = _open.erase(it);
    }
    // The entry stores the bare name pointer for the closing line, so callers must pass text that
    // outlives it, such as a literal.
    auto opened = [&](Object* screen, const char* name, const std::string& detail) {
        if (Followed(_followed, screen)) return;
        _followed.emplace_back(screen);
        _open.push_back({Ref<Object>(screen), name});
        Tell(std::string("the ") + name + " opens" + detail);
    };
    for (auto* screen : ComponentsOf<progression::UpgradeScreen>(appeared))
        opened(screen, "upgrade screen", "");
    for (auto* screen : ComponentsOf<progression::ShopScreen>(appeared))
        opened(screen, screen->IsBlackMarket() ? "black market" : "market", "");
    for (auto* screen : ComponentsOf<progression::ConfirmExchangeScreen>(appeared))
        opened(screen, "sell-all question", "");
    for (auto* screen : ComponentsOf<progression::ExchangeScreen>(appeared))
        opened(screen, "gem exchange", "");
    for (auto* screen : ComponentsOf<progression::ExchangeShellScreen>(appeared))
        opened(screen, "shell exchange", "");
    for (auto* screen : ComponentsOf<progression::ResourceExchangerScreen>(appeared))
        opened(screen, "resource exchanger", "");

    for (auto* row : ComponentsOf<progression::UpgradeElement>(appeared)) {
        // A row without a type is not marked as followed, so it can still be taken up if handed
        // over again once it has one.
        if (Followed(_followed, row) || row->Type() == settings::UpgradeType::None) continue;
        _followed.emplace_back(row);
        Tell("upgrade row: " + RowText(*row));
        // The handler captures nothing and reads the row the event passes in. The level comes from
        // the event, while the row's text is read anew and so shows the values after the event.
        _connections.push_back(row->LevelAdded.Connect([](progression::UpgradeElement& r, int level) {
            Tell(Format(CultureInfo::Invariant(),
                        "the {0} upgrade is bought: level {1}; the row now shows {2}",
                        ser::NameOrNumber(r.Type()), level, RowText(r)));
        }));
    }
    for (auto* row : ComponentsOf<progression::ShopElement>(appeared)) {
        if (Followed(_followed, row) || row->ResourceType() == settings::ResourceType::None) continue;
        _followed.emplace_back(row);
        Tell(Format(CultureInfo::Invariant(), "market row: {0} {1} at {2} Money each", row->Offered(),
                    ser::NameOrNumber(row->ResourceType()), row->Rate()));
        // The amounts sold and earned come from the event; what the row still offers is read when
        // it fires.
        _connections.push_back(row->Sold.Connect([](progression::ShopElement& r, int removed, int money) {
            Tell(Format(CultureInfo::Invariant(), "sold {0} {1} for {2} Money; the row offers {3}", removed,
                        ser::NameOrNumber(r.ResourceType()), money, r.Offered()));
        }));
    }
}

}  // namespace wf::tools
