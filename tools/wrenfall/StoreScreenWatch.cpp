/*
 * Turns the store's screens into lines of text passed to Tell, one set for each screen that opens,
 * switches section or closes. Watch is the entry: it adopts a newly loaded screen, clears that
 * screen's told flag and connects to its close event, then describes the screen once it takes
 * taps. WatchNoAds does the same for the no-ads screen but describes it at once, and also follows
 * the interstitial results. The helpers in the unnamed namespace build the text from the inside
 * out, from a reward line or item list to a card, and from cards to a whole section. Clear must
 * drop connections, screens and the ads flag together, so that a later Watch starts following
 * afresh.
 */
#include "tools/wrenfall/StoreScreenWatch.h"

#include "engine/animation/Animator.h"
#include "engine/serialization/Enum.h"
#include "equipment/wardrobe/CharacterOutfit.h"
#include "platform/purchasing/LocalStore.h"
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"
#include "services/ads/AdsService.h"
#include "services/localization/LocalizationService.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/StoreRecords.h"
#include "store/offers/ResourceOffers.h"
#include "store/purchase/IapService.h"
#include "store/screen/StoreBundles.h"
#include "store/screen/StorePopups.h"
#include "store/screen/StoreProductCards.h"
#include "store/screen/StoreScreen.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/OutfitText.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"
#include "tools/wrenfall/StoreWatch.h"

namespace wf::tools {
namespace {

// A state other than the three named ones reads as "none", so a tab always adds a word to the line
// of tabs.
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

// An empty key comes back as it is without asking the service, so a bundle that has neither a
// coloured caption nor a key is shown with an empty pair of quotes.
std::string Localized(const std::string& key) {
    if (key.empty()) return key;
    return services::LocalizationService::Instance().GetLocalizedString(key);
}

std::string SectionName(storage::StoreSectionType type) {
    return ser::NameOrNumber(type);
}

// Builds the id, the quoted amount, an optional bonus and shine, and last the price. With id "p1",
// amount "100", bonus "20" and a price of "?", the line is: p1 "100" bonus "20" ?
std::string Card(const store::StoreScreenProduct& card) {
    std::string line = card.ProductId() + " \"" + card.AmountText() + "\"";
    if (!card.BonusAmountText().empty()) line += " bonus \"" + card.BonusAmountText() + "\"";
    for (const store::StoreScreenItemShine* shine :
         card.GetGameObject().GetComponentsInChildren<store::StoreScreenItemShine>())
        if (shine->IsShining()) {
            // One shining component is enough to mark the card. Without the break a card with two
            // of them would say "shining" twice.
            line += " shining";
            break;
        }
    return line + " " + StorePrice(card.ProductId());
}

// A reward line as the player reads it: its amount and, when it has one, its info block.
std::string RewardLine(const store::StoreScreenBundleItem& line) {
    // The two info texts are joined with a space only when both have something left after their
    // markup is stripped. An amount "5" with the info texts "Raid" and "x2" gives: "5" under "Raid
    // x2" when the info block is on top, and "5" over "Raid x2" otherwise.
    std::string text = "\"" + line.AmountText() + "\"";
    if (!line.InfoShown()) return text;
    std::string info = StripRichText(line.Info0Text());
    const std::string second = StripRichText(line.Info1Text());
    if (!second.empty()) info += (info.empty() ? "" : " ") + second;
    return text + (line.InfoOnTop() ? " under \"" : " over \"") + info + "\"";
}

// The order of the checks matters: a slot with no product has no descriptor to read, and a
// purchased card is told by its caption key alone, without amount or price.
std::string DailyCard(const store::StoreScreenDailyProduct& card) {
    const storage::StoreScreenDailyProductDescriptor* shown = card.Shown();
    if (!shown) return "(empty)";
    if (card.IsPurchased()) return "\"" + card.CaptionKey() + "\"";
    // A price below 1 means the card is paid for with videos, so the video count takes the place
    // of the price. With a price of 0 the line ends in: for videos, and the quoted count. With a
    // price of 50 it ends in: for 50, and the name of the price's resource.
    std::string line = ser::NameOrNumber(shown->ResourceType()) + " \"" + card.AmountText() + "\"";
    if (shown->PriceResourceAmount() < 1)
        line += " for videos \"" + card.VideoCountText() + "\"";
    else
        line += " for " + std::to_string(shown->PriceResourceAmount()) + " " +
                ser::NameOrNumber(shown->PriceResourceType());
    return line;
}

// Lists the products in the order given, separated by commas. The pointers are only borrowed, so
// the products must outlive the call.
std::string Contents(const std::vector<const screens::IProduct*>& items) {
    std::string line;
    for (const screens::IProduct* item : items) {
        std::string part;
        // The kinds are told apart by their class, since each keeps its details in different
        // members. A product of some other class still appears as "an item", so the list doesn't
        // hide that the bundle holds more. A new product class needs its own branch here to be
        // told in detail.
        if (auto* resource = CachedCast<const store::ResourceProduct>(item))
            part = ser::NameOrNumber(resource->ResourceType()) + " " + std::to_string(resource->Amount());
        else if (auto* bag = CachedCast<const screens::BackpackProduct>(item))
            part = bag->BackpackId() + " " + bag->Text();
        else if (auto* outfit = CachedCast<const screens::OutfitProduct>(item))
            part = "outfit " + outfit->ItemId();
        else if (item)
            part = "an item";
        line += (line.empty() ? "" : ", ") + part;
    }
    return line;
}

std::string BundleCard(const store::StoreScreenBundle& card) {
    // Contents takes plain pointers because bundles and offers hold their products in different
    // ways. Here they are taken from the holders in the card, which keeps the ownership.
    std::vector<const screens::IProduct*> items;
    for (const auto& item : card.Items()) items.push_back(item.get());
    // The coloured caption wins and is used as it stands. Only without one is the caption key
    // looked up in the localization service. Either may carry markup, which is stripped when the
    // line is put together.
    std::string caption = card.ColorCaption().empty() ? Localized(card.CaptionKey()) : card.ColorCaption();
    std::string line = card.ProductId() + " \"" + StripRichText(caption) + "\" (" + Contents(items) + ")";
    std::string lines;
    // The parts from here on appear only when the card shows them, so a bundle without reward
    // lines, sale, spacer or timer is just its id, caption, contents and price.
    for (const store::StoreScreenBundleItem* item : card.Lines())
        if (item) lines += (lines.empty() ? "" : ", ") + RewardLine(*item);
    if (!lines.empty()) line += " lines " + lines;
    if (const store::ValueLabel* sale = card.SaleLabel()) line += " sale \"" + sale->PercentText() + "\"";
    if (card.SpacerShown()) line += " with a spacer";
    if (card.TimerShown()) line += " ends in " + card.TimerText();
    return line + " " + StorePrice(card.ProductId());
}

// An outfit bundle's dressed character: what it wears and the state its pose trigger put its animator in.
std::string DressedIconText(const store::StoreScreenBundleIcon& icon,
                            const store::StoreScreenBundleIconOutfit& dressed) {
    // With no outfit component under the icon the text says the character wears nothing. With no
    // animator the pose part is left out altogether.
    std::string text = "its character wears ";
    const auto* outfit = icon.GetGameObject().GetComponentInChildren<equipment::CharacterOutfit>(true);
    text += outfit ? OutfitText(*outfit->gameObject()) : std::string("nothing");
    if (const Animator* animator = icon.GetGameObject().GetComponentInChildren<Animator>(true)) {
        std::string state;
        // The name of the current state is found by testing each state name in the controller
        // against the state that layer 0 is in. States of every layer are tried and the last match
        // is kept. If none matches, the name stays empty and the text says the character is not
        // posed yet.
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        for (const AnimatorLayerData& layer : animator->Controller().layers)
            for (const AnimatorStateData& each : layer.states)
                if (info.IsName(each.name)) state = each.name;
        text += state.empty() ? std::string(", not posed yet") : " and stands in its " + state + " pose";
        if (!dressed.LastTrigger().empty()) text += " (trigger " + dressed.LastTrigger() + ")";
    }
    return text;
}

// The 3D picture a bundle card made for its bundle, with the models it stands on the card; empty without.
std::string BundleIconLine(const store::StoreScreenBundle& card) {
    const store::StoreScreenBundleIcon* icon = card.Icon();
    // An empty result is the signal for no icon. The callers test for it, so that no blank line is
    // told.
    if (!icon) return {};
    std::string models;
    const Transform& root = icon->GetTransform();
    // Only the direct children of the icon's root are named, not the parts below them. Two
    // children named A and B give " (A, B)", and an icon with no children gets no brackets.
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (const Transform* child = root.GetChild(i))
            models += (models.empty() ? "" : ", ") + child->GetGameObject().Name();
    std::string line = "the bundle card " + card.ProductId() + " shows the 3D icon " +
                       ser::NameOrNumber(icon->Type()) +
                       (models.empty() ? std::string() : " (" + models + ")");
    if (const auto* dressed =
            icon->GetGameObject().GetComponentInChildren<store::StoreScreenBundleIconOutfit>(true))
        line += ", " + DressedIconText(*icon, *dressed);
    return line;
}

std::string OfferCard(const store::ResourceOfferScreenButton& card) {
    // The rewards are held by value here, so their addresses are taken. They must stay in place
    // until Contents has built its text.
    std::vector<const screens::IProduct*> items;
    for (const auto& item : card.Rewards()) items.push_back(&item);
    return card.ProductId() + " \"" + StripRichText(card.Caption()) + "\" (" + Contents(items) + ") " +
           StorePrice(card.ProductId());
}

// Tells what one section holds. It is called when the active section changes and once when the
// store is first described, so both give the same wording. Without a controller, or without a
// section of that type, it tells nothing.
void TellSection(store::StoreScreen& screen, storage::StoreSectionType type) {
    store::StoreSectionsController* sections = screen.SectionsController();
    store::StoreSectionBase* section = sections ? sections->Section(type) : nullptr;
    if (!section) return;
    // An empty section gets its own line and ends here, which keeps the branches below from
    // telling a heading with nothing after it.
    if (section->IsEmpty()) {
        Tell("the store's " + SectionName(type) + " section is empty");
        return;
    }
    // The branch is chosen by the section's class, not by the type passed in, because each class
    // offers different lists of cards. A section of a class not listed here is passed over in
    // silence. The bank counts only cards that are active in the hierarchy, while the daily and
    // packs branches take every card that is not null.
    if (auto* bank = CachedCast<store::StoreBankSection>(section)) {
        std::string cards;
        for (store::StoreScreenProduct* card : bank->Cards())
            if (card && card->GetGameObject().ActiveInHierarchy())
                cards += (cards.empty() ? "" : ", ") + Card(*card);
        Tell("the store's bank shows " + cards);
    } else if (auto* daily = CachedCast<store::StoreDailySection>(section)) {
        std::string cards;
        for (store::StoreScreenDailyProduct* card : daily->Cards())
            if (card) cards += (cards.empty() ? "" : ", ") + DailyCard(*card);
        Tell("the store's daily section shows " + std::to_string(daily->Cards().size()) + " cards: " + cards);
    } else if (auto* packs = CachedCast<store::StorePacksSection>(section)) {
        // Bundles and offers are separated by semicolons, because the text of one card already has
        // commas between its contents. An empty list is told as "none", so the line always has
        // both halves.
        std::string bundles, offers;
        for (store::StoreScreenBundle* card : packs->Bundles())
            if (card) bundles += (bundles.empty() ? "" : "; ") + BundleCard(*card);
        for (store::ResourceOfferScreenButton* card : packs->Offers())
            if (card) offers += (offers.empty() ? "" : "; ") + OfferCard(*card);
        Tell("the store's packs show bundles " + (bundles.empty() ? std::string("none") : bundles) +
             "; offers " + (offers.empty() ? std::string("none") : offers));
        // A second pass over the bundles puts the icon lines after the line that lists the packs,
        // each on a line of its own.
        for (store::StoreScreenBundle* card : packs->Bundles())
            if (card)
                if (const std::string icon = BundleIconLine(*card); !icon.empty()) Tell(icon);
    } else if (auto* special = CachedCast<store::StoreSpecialSection>(section)) {
        // The pieces of the special section are gathered in one string. The separator is wrapped
        // in std::string where a literal follows, since two character pointers can't be added.
        std::string shown;
        if (special->VipShown()) shown = "VIP";
        if (special->NoAdsPackShown()) shown += std::string(shown.empty() ? "" : ", ") + "the no-ads pack";
        // A pass whose timer isn't counting gets "stopped, " before its time. With the season name
        // "Ice", the number text "4" and the timer text "2d", a stopped pass reads: the pass "Ice"
        // (4, stopped, 2d).
        if (const store::StorePassButton* pass = special->PassButtonShown())
            shown += std::string(shown.empty() ? "" : ", ") + "the pass \"" +
                     StripRichText(pass->SeasonNameText()) + "\" (" +
                     StripRichText(pass->SeasonNumberText()) + ", " +
                     (pass->TimerCounting() ? "" : "stopped, ") + StripRichText(pass->TimerText()) + ")";
        // The list holds pointers to the three groups, so no group is copied. The order here is
        // the order in the line: gems, raids, outfits.
        for (const auto* cards :
             {&special->GemsBundles(), &special->RaidsBundles(), &special->OutfitBundles()})
            for (store::StoreScreenBundle* card : *cards)
                if (card) shown += (shown.empty() ? "" : ", ") + BundleCard(*card);
        // The special offers are gathered apart so that their heading appears only when at least
        // one offer card is active in the hierarchy.
        std::string offers;
        for (const store::StoreScreenProduct* card : special->Offers())
            if (card && card->GetGameObject().ActiveInHierarchy())
                offers += (offers.empty() ? "" : ", ") + Card(*card);
        if (!offers.empty()) shown += std::string(shown.empty() ? "" : ", ") + "the special offers " + offers;
        Tell("the store's special section shows " + shown);
        // Of the three groups only the outfit bundles have their 3D icons told, again after the
        // section's own line.
        for (store::StoreScreenBundle* card : special->OutfitBundles())
            if (card)
                if (const std::string icon = BundleIconLine(*card); !icon.empty()) Tell(icon);
    }
}

}  // namespace

// Meant to be called again and again with the objects that appeared since the last call. Each
// screen has a list of candidates, the one followed now and a flag for whether it has been
// described. The steps for a screen must stay in this order: remember, adopt, describe. That way a
// screen that already takes taps when it is adopted is described in the same call.
void StoreScreenWatch::Watch(const FrameObjects& appeared) {
    Remember(_storeScreens, appeared);
    if (store::StoreScreen* screen = NewLoadedScreen(_storeScreen, _storeScreens)) {
        _storeScreen.Reset(screen);
        // The flag belongs to the screen followed now, so it is cleared on each adoption.
        // Otherwise a second opening of the store would not be described.
        _storeTold = false;
        _connections.push_back(screen->ScreenClosed.Connect([](store::StoreScreenResult result) {
            Tell(result.PlayerPurchased ? "the store closes: purchased" : "the store closes: nothing bought");
        }));
        // The handler holds a Ref to the screen and tests it when the event comes, so a section
        // change that arrives after the screen is gone tells nothing. The switch is told before
        // the contents of the new section.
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
        // Set before the text is built. The describing waits until the root content takes taps and
        // happens once per adopted screen, though this condition stays true on later calls.
        _storeTold = true;
        std::string tabs;
        // Tabs are listed in this fixed order, and a type for which the controller has no tab is
        // left out. A selected bank tab with a badge reads as the section's name followed by:
        // selected (new).
        if (store::StoreTabsController* controller = screen->TabsController())
            for (storage::StoreSectionType type :
                 {storage::StoreSectionType::Bank, storage::StoreSectionType::Packs,
                  storage::StoreSectionType::DailyWeekly, storage::StoreSectionType::Special})
                if (store::StoreTabItem* tab = controller->Tab(type))
                    tabs += (tabs.empty() ? "" : ", ") + SectionName(type) + " " +
                            TabState(tab->ActiveState()) + (tab->IsBadgeShown() ? " (new)" : "");
        const store::StoreScreenParameters& parameters = screen->ScreenParameters();
        // The section named here is the one the opener asked to snap to, or the bank when it asked
        // for none. The contents told next come from the section that is active at this moment.
        Tell("the store opens (source \"" + parameters.Source + "\") on its " +
             SectionName(parameters.SnapTo ? parameters.SnapTo->Section : storage::StoreSectionType::Bank) +
             " section; tabs: " + tabs);
        if (store::StoreSectionsController* sections = screen->SectionsController())
            if (store::StoreSectionBase* active = sections->ActiveSection())
                TellSection(*screen, active->SectionType());
    }
    Remember(_packScreens, appeared);
    // Same pattern as the store screen, but this one is asked directly whether it takes taps. A
    // screen without a pack is still told, with "no card" in place of the product.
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
                         StorePrice(pack->ProductId())
                   : std::string("no card")));
    }
    WatchNoAds(appeared);
    Remember(_ticketScreens, appeared);
    if (store::StoreTicketsScreen* screen = NewLoadedScreen(_ticketScreen, _ticketScreens)) {
        _ticketScreen.Reset(screen);
        _ticketsTold = false;
        _connections.push_back(screen->ScreenClosed.Connect(
            [](store::StoreTicketsResult) { Tell("the tickets screen closes"); }));
    }
    // All cards that are not null are listed here, whether or not they are active, unlike those of
    // the bank section.
    if (store::StoreTicketsScreen* screen = _ticketScreen.Get();
        screen && !_ticketsTold && screen->Interactable()) {
        _ticketsTold = true;
        std::string cards;
        for (store::StoreScreenProduct* card : screen->Cards())
            if (card) cards += (cards.empty() ? "" : ", ") + Card(*card);
        Tell("the tickets screen opens (source \"" + screen->ActionSource() + "\"): " + cards);
    }
    Remember(_bundleScreens, appeared);
    if (store::StoreBundleScreen* screen = NewLoadedScreen(_bundleScreen, _bundleScreens)) {
        _bundleScreen.Reset(screen);
        _bundleTold = false;
        _connections.push_back(screen->ScreenClosed.Connect([](store::PurchaseScreenResult result) {
            Tell(result == store::PurchaseScreenResult::Purchased
                     ? "the bundle screen closes: purchased"
                     : "the bundle screen closes: nothing bought");
        }));
    }
    if (store::StoreBundleScreen* screen = _bundleScreen.Get();
        screen && !_bundleTold && screen->Interactable()) {
        _bundleTold = true;
        // A missing card still gives an opening line, which ends in "no card". The icon line is
        // told only when there is a card and it has an icon.
        store::StoreScreenBundle* card = screen->Bundle();
        Tell("the bundle screen opens (source \"" + screen->Source() +
             "\"): " + (card ? BundleCard(*card) : std::string("no card")));
        if (card)
            if (const std::string icon = BundleIconLine(*card); !icon.empty()) Tell(icon);
    }
    Remember(_offerScreens, appeared);
    if (store::ResourceOfferScreen* screen = NewLoadedScreen(_offerScreen, _offerScreens)) {
        _offerScreen.Reset(screen);
        _offerTold = false;
        _connections.push_back(screen->ScreenClosed.Connect([](store::ResourceOfferScreenResult result) {
            Tell(result.Purchased ? "the resource offer closes: purchased"
                                  : "the resource offer closes: nothing bought");
        }));
    }
    if (store::ResourceOfferScreen* screen = _offerScreen.Get();
        screen && !_offerTold && screen->Interactable()) {
        _offerTold = true;
        store::ResourceOfferScreenButton* card = screen->Card();
        // The source is read from the card and not from the screen, so without a card it is told
        // as an empty pair of quotes.
        Tell("the resource offer opens (source \"" + (card ? card->Source() : std::string()) +
             "\"): " + (card ? OfferCard(*card) : std::string("no card")));
        // The card's style shows in its size and layout: the full-screen card stands taller than the
        // screen's, and shows a lone reward big under its caption.
        if (const auto* rect = card ? card->GetComponent<RectTransform>() : nullptr)
            Tell("the resource offer's card stands " + std::to_string(static_cast<int>(rect->SizeDelta().y)) +
                 " high" +
                 (card->SingleRewardLayout()
                      ? ", its one reward \"" + card->SingleRewardAmount() + "\" big under the caption"
                      : ", " + std::to_string(card->Lines().size()) + " reward lines"));
    }
}

void StoreScreenWatch::WatchNoAds(const FrameObjects& appeared) {
    // The ads service may not exist yet on the first calls, so this is tried again on each call
    // until it does. The flag then keeps it to one connection. A second one would tell every
    // interstitial twice.
    if (!_adsFollowed)
        if (const std::shared_ptr<services::IAdsService>& ads = services::AdsService::Instance()) {
            _adsFollowed = true;
            _connections.push_back(ads->InterstitialImpressionCompleted().Connect(
                [](const services::IAdsImpressionResult& result) {
                    switch (result.ResultCode()) {
                        case services::AdsImpressionResultCode::Ok:
                            Tell("the interstitial ad plays to its end");
                            break;
                        case services::AdsImpressionResultCode::Aborted:
                            Tell("the interstitial ad is skipped");
                            break;
                        // Any result other than played or skipped counts as not played, and the
                        // line carries the result code to tell the cases apart.
                        default:
                            Tell("the interstitial ad does not play (" +
                                 ser::NameOrNumber(result.ResultCode()) + ")");
                    }
                }));
        }
    Remember(_noAdsScreens, appeared);
    if (store::NoAdsScreen* screen = NewLoadedScreen(_noAdsScreen, _noAdsScreens)) {
        _noAdsScreen.Reset(screen);
        _noAdsTold = false;
        _connections.push_back(screen->ScreenClosed.Connect([](store::NoAdsScreenResult result) {
            Tell(result.OfferAccepted ? "the no-ads screen closes: no ads bought"
                                      : "the no-ads screen closes");
        }));
    }
    store::NoAdsScreen* screen = _noAdsScreen.Get();
    // There is no wait for taps here: the screen is described in the call that adopts it, from its
    // parameters and not from its shown texts.
    if (!screen || _noAdsTold) return;
    _noAdsTold = true;
    const store::NoAdsScreenParams& params = screen->ScreenParams();
    std::string line = "the no-ads screen comes before the ad";
    // Without the save group the count is simply left out. A count of 1 gives " (shown 1 time)", a
    // count of 3 gives " (shown 3 times)".
    if (auto save = storage::SaveGroup<storage::SaveCoreMembers>())
        line += " (shown " + std::to_string(save->NoAdsOfferImpressions()) +
                (save->NoAdsOfferImpressions() == 1 ? " time)" : " times)");
    line += ": ";
    if (params.Duration > 0) {
        std::string seconds = std::to_string(params.Duration);
        // std::to_string writes a floating-point value with six decimals. Trailing zeros are cut
        // first and then a bare point: 2.5 goes from "2.500000" to "2.5", and 5 from "5.000000"
        // through "5." to "5". The point stops the first cut, so the zero of "10.000000" survives.
        seconds.erase(seconds.find_last_not_of('0') + 1);
        if (seconds.back() == '.') seconds.pop_back();
        line += "a " + seconds + " s countdown, ";
    }
    // The buy part appears only when there is a product to buy. The line ends in "or continue"
    // either way.
    if (params.HasIapProductId())
        line += "buy " + params.IapProductId + " " + StorePrice(params.IapProductId) + ", ";
    Tell(line + "or continue");
}

// The ads flag has to be cleared along with the connections, or the interstitial results would not
// be followed again. The told flags can stay as they are, since Watch and WatchNoAds clear each
// one when they adopt a screen and don't read it without one.
void StoreScreenWatch::Clear() {
    _connections.clear();
    _noAdsScreens.clear();
    _noAdsScreen.Reset();
    _adsFollowed = false;
    _storeScreens.clear();
    _storeScreen.Reset();
    _packScreens.clear();
    _packScreen.Reset();
    _ticketScreens.clear();
    _ticketScreen.Reset();
    _bundleScreens.clear();
    _bundleScreen.Reset();
    _offerScreens.clear();
    _offerScreen.Reset();
}

}  // namespace wf::tools
