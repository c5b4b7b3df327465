#include "tools/wrenfall/StoreScreenWatch.h"

#include "platform/purchasing/LocalStore.h"
#include "storage/save/StoreRecords.h"
#include "store/purchase/IapService.h"
#include "store/screen/StorePopups.h"
#include "store/screen/StoreScreen.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {
namespace {

std::string Price(const std::string& productId) {
    auto* local =
        dynamic_cast<platform::purchasing::LocalStore*>(store::IapService::Instance().Purchasing().get());
    platform::purchasing::ProductPtr product = local ? local->Products().WithId(productId) : nullptr;
    return product ? product->metadata.localizedPriceString : std::string("?");
}

const char* TabState(store::StoreTabState state) {
    switch (state) {
        case store::StoreTabState::Normal:
            return "normal";
        case store::StoreTabState::Selected:
            return "selected";
        case store::StoreTabState::Locked:
            return "locked";
        default:
            return "none";
    }
}

std::string SectionName(storage::StoreSectionType type) {
    return ser::NameOrNumber(type);
}

std::string Card(const store::StoreScreenProduct& card) {
    std::string line = card.ProductId() + " \"" + card.AmountText() + "\"";
    if (!card.BonusAmountText().empty()) line += " bonus \"" + card.BonusAmountText() + "\"";
    return line + " " + Price(card.ProductId());
}

std::string DailyCard(const store::StoreScreenDailyProduct& card) {
    const storage::StoreScreenDailyProductDescriptor* shown = card.Shown();
    if (!shown) return "(empty)";
    if (card.IsPurchased()) return "\"" + card.CaptionKey() + "\"";
    std::string line = ser::NameOrNumber(shown->ResourceType()) + " \"" + card.AmountText() + "\"";
    if (shown->PriceResourceAmount() < 1)
        line += " for videos \"" + card.VideoCountText() + "\"";
    else
        line += " for " + std::to_string(shown->PriceResourceAmount()) + " " +
                ser::NameOrNumber(shown->PriceResourceType());
    return line;
}

void TellSection(store::StoreScreen& screen, storage::StoreSectionType type) {
    store::StoreSectionsController* sections = screen.SectionsController();
    store::StoreSectionBase* section = sections ? sections->Section(type) : nullptr;
    if (!section) return;
    if (section->IsEmpty()) {
        Tell("the store's " + SectionName(type) + " section is empty");
        return;
    }
    if (auto* bank = dynamic_cast<store::StoreBankSection*>(section)) {
        std::string cards;
        for (store::StoreScreenProduct* card : bank->Cards())
            if (card && card->GetGameObject().ActiveInHierarchy())
                cards += (cards.empty() ? "" : ", ") + Card(*card);
        Tell("the store's bank shows " + cards);
    } else if (auto* daily = dynamic_cast<store::StoreDailySection*>(section)) {
        std::string cards;
        for (store::StoreScreenDailyProduct* card : daily->Cards())
            if (card) cards += (cards.empty() ? "" : ", ") + DailyCard(*card);
        Tell("the store's daily section shows " + std::to_string(daily->Cards().size()) + " cards: " + cards);
    }
}

}  // namespace

void StoreScreenWatch::Watch(const std::vector<GameObject*>& appeared) {
    Remember(_storeScreens, appeared);
    if (store::StoreScreen* screen = NewLoadedScreen(_storeScreen, _storeScreens)) {
        _storeScreen.Reset(screen);
        _storeTold = false;
        _connections.push_back(screen->ScreenClosed.Connect([](store::StoreScreenResult result) {
            Tell(result.PlayerPurchased ? "the store closes: purchased" : "the store closes: nothing bought");
        }));
        if (store::StoreSectionsController* sections = screen->SectionsController()) {
            Ref<store::StoreScreen> followed(screen);
            _connections.push_back(
                sections->ActiveSectionChanged.Connect([followed](storage::StoreSectionType type) {
                    if (!followed) return;
                    Tell("the store switches to its " + SectionName(type) + " section");
                    TellSection(*followed.Get(), type);
                }));
        }
    }
    if (store::StoreScreen* screen = _storeScreen.Get();
        screen && !_storeTold && screen->RootContent() && screen->RootContent()->Interactable()) {
        _storeTold = true;
        std::string tabs;
        if (store::StoreTabsController* controller = screen->TabsController())
            for (storage::StoreSectionType type :
                 {storage::StoreSectionType::Bank, storage::StoreSectionType::Packs,
                  storage::StoreSectionType::DailyWeekly, storage::StoreSectionType::Special})
                if (store::StoreTabItem* tab = controller->Tab(type))
                    tabs += (tabs.empty() ? "" : ", ") + SectionName(type) + " " +
                            TabState(tab->ActiveState()) + (tab->IsBadgeShown() ? " (new)" : "");
        const store::StoreScreenParameters& parameters = screen->ScreenParameters();
        Tell("the store opens (source \"" + parameters.Source + "\") on its " +
             SectionName(parameters.SnapTo ? parameters.SnapTo->Section : storage::StoreSectionType::Bank) +
             " section; tabs: " + tabs);
        if (store::StoreSectionsController* sections = screen->SectionsController())
            if (store::StoreSectionBase* active = sections->ActiveSection())
                TellSection(*screen, active->SectionType());
    }
    Remember(_packScreens, appeared);
    if (store::StoreNoAdsPackScreen* screen = NewLoadedScreen(_packScreen, _packScreens)) {
        _packScreen.Reset(screen);
        _packTold = false;
        _connections.push_back(
            screen->ScreenClosed.Connect([](ui::NoValue) { Tell("the no-ads pack closes"); }));
    }
    if (store::StoreNoAdsPackScreen* screen = _packScreen.Get();
        screen && !_packTold && screen->Interactable()) {
        _packTold = true;
        store::StoreScreenNoAdsPack* pack = screen->Pack();
        Tell("the no-ads pack opens (source \"" + screen->ActionSource() + "\"): " +
             (pack ? pack->ProductId() + " with tickets \"" + pack->TicketsText() + "\" " +
                         Price(pack->ProductId())
                   : std::string("no card")));
    }
    Remember(_ticketScreens, appeared);
    if (store::StoreTicketsScreen* screen = NewLoadedScreen(_ticketScreen, _ticketScreens)) {
        _ticketScreen.Reset(screen);
        _ticketsTold = false;
        _connections.push_back(screen->ScreenClosed.Connect(
            [](store::StoreTicketsResult) { Tell("the tickets screen closes"); }));
    }
    if (store::StoreTicketsScreen* screen = _ticketScreen.Get();
        screen && !_ticketsTold && screen->Interactable()) {
        _ticketsTold = true;
        std::string cards;
        for (store::StoreScreenProduct* card : screen->Cards())
            if (card) cards += (cards.empty() ? "" : ", ") + Card(*card);
        Tell("the tickets screen opens (source \"" + screen->ActionSource() + "\"): " + cards);
    }
}

void StoreScreenWatch::Clear() {
    _connections.clear();
    _storeScreens.clear();
    _storeScreen.Reset();
    _packScreens.clear();
    _packScreen.Reset();
    _ticketScreens.clear();
    _ticketScreen.Reset();
}

}  // namespace wf::tools
