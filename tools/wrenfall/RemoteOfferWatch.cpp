/*
 * Turns the state of the remote offers into log lines by comparing each call of Watch with what
 * the call before left in the members. HUD buttons are compared by offer id, while the offer
 * screen passes two one-time steps, its opening and its pop-in, kept by _screenTold and
 * _popInTold. The closing line comes from an event that is connected when the screen is first
 * taken up. Clear forgets all of this, so the next Watch starts with no known button or screen.
 */
#include "tools/wrenfall/RemoteOfferWatch.h"

#include <algorithm>
#include <optional>

#include "engine/serialization/Enum.h"
#include "platform/purchasing/LocalStore.h"
#include "store/offers/ResourceOffers.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "store/remoteoffers/OfferIcons.h"
#include "store/remoteoffers/RemoteOfferScreen.h"
#include "store/remoteoffers/RemoteOffersManager.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/StoreWatch.h"

namespace wf::tools {
namespace {

// A missing offer or loot gives the same "nothing" as a loot without rewards. Equipment comes
// before resources, and both loops use the same separator test: the comma is added once the line
// holds text, so neither loop has to know whether the other wrote something.
std::string Rewards(const store::RemoteOfferFullScreenPopup& popup) {
    std::string line;
    const store::RemoteOfferLoot* loot = popup.Offer() ? popup.Offer()->Loot() : nullptr;
    if (loot) {
        for (const store::OfferEquipmentReward& item : loot->EquipmentRewards)
            line +=
                (line.empty() ? "" : ", ") + item.EquipmentId + " (" + ser::NameOrNumber(item.Rarity) + ")";
        for (const store::OfferResourceReward& resource : loot->Resources)
            line += (line.empty() ? "" : ", ") + ser::NameOrNumber(resource.ResourceType) + " " +
                    std::to_string(resource.Amount);
    }
    return line.empty() ? std::string("nothing") : line;
}

// The offer's 3D icon as the player sees it: its key and what its slots show, or for a skinned icon the
// variant each part wears and whether gems or coins lie in it.
std::string IconLine(const store::ResourceSpecialOfferIcon& icon) {
    std::string line = "the 3D icon " + icon.Type();
    const auto* smart = icon.GetGameObject().GetComponentInChildren<store::SmartOfferIcon>(true);
    if (!smart) {
        // The skinned icon matters only when there is no smart one. An icon with neither is told
        // by its key alone.
        const auto* skinned = icon.GetGameObject().GetComponentInChildren<store::SkinnedOfferIcon>(true);
        if (!skinned) return line;
        std::string parts;
        for (const Ref<store::IndexBasedSelector>& skin : skinned->Skins())
            parts += (parts.empty() ? "" : ", ") + (skin ? skin->ShownVariant() : std::string("nothing"));
        // Gems are tested first, so an icon that shows both gems and coins is told as one with
        // gems.
        const char* money = skinned->GemsShown() ? "gems" : skinned->CoinsShown() ? "coins" : "no money";
        return line + " (dressed as " + (parts.empty() ? std::string("it is") : parts) + ", with " + money +
               ")";
    }
    std::string slots;
    for (const Ref<store::OfferIconResourceSelector>& selector : smart->Selectors()) {
        // A missing selector and a selector that shows no resource both read as "nothing", so each
        // slot keeps its place in the line.
        const std::optional<settings::ResourceType> shown = selector ? selector->Shown() : std::nullopt;
        slots += (slots.empty() ? "" : ", ") + (shown ? ser::NameOrNumber(*shown) : std::string("nothing"));
    }
    return line + " (" + slots + " on its slots)";
}

}  // namespace

void RemoteOfferWatch::Watch(const FrameObjects& appeared) {
    std::vector<std::string> buttons;
    std::vector<std::string> icons;
    if (store::RemoteOffersManager* manager = store::RemoteOffersManager::Instance())
        for (store::RemoteOfferButton* button : manager->Buttons())
            if (button) {
                // The two lists run in parallel: entry i of icons belongs to entry i of buttons. A
                // button without an icon therefore pushes an empty string; skipping it would shift
                // the later icons onto the wrong ids.
                buttons.push_back(button->OfferId());
                icons.push_back(button->Icon() ? IconLine(*button->Icon()) : std::string());
            }
    // With a and b known from the last call and b and c on the HUD now, this loop tells c and the
    // next one tells that a is dropped. b stays silent, even if its icon has changed.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const std::string& id = buttons[i];
        if (std::find(_buttons.begin(), _buttons.end(), id) != _buttons.end()) continue;
        Tell("the HUD gets the remote offer button of " + id);
        if (!icons[i].empty()) Tell("the remote offer button of " + id + " shows " + icons[i]);
    }
    for (const std::string& id : _buttons)
        if (std::find(buttons.begin(), buttons.end(), id) == buttons.end())
            Tell("the HUD drops the remote offer button of " + id);
    // Replaced only after both loops, since each compares with the list of the previous call.
    _buttons = std::move(buttons);

    Remember(_screens, appeared);
    if (store::RemoteOfferScreen* screen = NewLoadedScreen(_screen, _screens)) {
        _screen.Reset(screen);
        // Both flags belong to the screen just taken up. Left true from an earlier one, they would
        // suppress its opening and pop-in lines.
        _screenTold = false;
        _popInTold = false;
        _connections.push_back(screen->ScreenClosed.Connect([](store::RemoteOfferScreenResult result) {
            Tell(std::string("the remote offer screen closes, ") +
                 (result.Purchased ? "bought" : "not bought"));
        }));
    }
    // The opening line waits for Interactable, so it can come some calls after the screen was
    // taken up. The flag is set before the popup is looked at, so a screen with nothing to sell is
    // also told just once.
    if (store::RemoteOfferScreen* screen = _screen.Get(); screen && !_screenTold && screen->Interactable()) {
        _screenTold = true;
        store::RemoteOfferFullScreenPopup* popup = screen->Popup();
        if (!popup) {
            Tell("the remote offer screen opens with nothing to sell");
            return;
        }
        std::string title = popup->TitleUpText();
        title += (title.empty() ? "" : " ") + popup->TitleDownText();
        std::string form = ": ";
        if (const auto* compact = CachedCast<const store::RemoteOfferScreenPopup>(popup))
            form =
                " in the compact popup, " + std::to_string(static_cast<int>(compact->Height())) + " high: ";
        Tell("the remote offer " + popup->OfferId() + " opens" + form + "\"" + title + "\", " +
             (popup->TimerText().empty() ? std::string("no time") : "time " + popup->TimerText()) +
             "; rewards " + Rewards(*popup) + "; " + popup->ProductId() + " for " +
             StorePrice(popup->ProductId()) + (popup->NoAdsBadgeShown() ? ", no ads" : ""));
        if (const store::ResourceSpecialOfferIcon* icon = popup->Icon())
            Tell("the remote offer " + popup->OfferId() + " shows " + IconLine(*icon));
    }
    store::RemoteOfferScreen* open = _screen.Get();
    // Requiring _screenTold keeps the pop-in line behind the opening line, even when both are told
    // in one call.
    const store::RemoteOfferFullScreenPopup* shown = open && _screenTold ? open->Popup() : nullptr;
    if (shown && !_popInTold && shown->RewardAnimationPlayed()) {
        _popInTold = true;
        const std::string discount = shown->DiscountText();
        // A compact popup with three reward items gives "pops in: 3 cards and price"; a full one
        // has "its titles, time, " before the count. The outline colour is asked for only when
        // there is a discount text.
        Tell("the remote offer " + shown->OfferId() +
             " pops in: " + (shown->IsCompact() ? std::string() : std::string("its titles, time, ")) +
             std::to_string(shown->RewardItems().size()) + " cards and price" +
             (discount.empty()
                  ? std::string()
                  : ", then its " + discount + " badge outlined in " + Hex(shown->DiscountOutlineColor())));
    }
}

void RemoteOfferWatch::Clear() {
    _connections.clear();
    _buttons.clear();
    _screens.clear();
    // The two flags describe this screen, so they are reset together with it.
    _screen.Reset();
    _screenTold = false;
    _popInTold = false;
}

}  // namespace wf::tools
