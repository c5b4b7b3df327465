/*
 * Turns the state of the free-or-paid offer into lines of the play's log. Watch runs on each call
 * through the same stages: it connects to the session's events once, compares the HUD button with
 * the previous call, picks up a newly loaded screen, describes that screen when it becomes
 * interactable, then follows its arrows and check marks. The flags it keeps make a lasting state
 * tell one line instead of one per frame. The helpers above it only build text from the cards,
 * popup and session they are given.
 */
#include "tools/wrenfall/FreePaidWatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "platform/purchasing/LocalStore.h"
#include "services/text/LocalizedTextModule.h"
#include "session/offers/FreePaidOfferButton.h"
#include "settings/FreePaidOfferSettings.h"
#include "storage/save/OfferRecords.h"
#include "store/freepaid/FreePaidOffer.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "tools/wrenfall/CachedCast.h"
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

// The order of the tests decides what is told: a purchased card reads as taken even if it also
// counts as locked, and open is what remains when neither holds.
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
    // The negative test has to come before the cast: -1 turned into a size_t would be a huge
    // number. An index equal to the number of cards is refused too, so with three cards only 0 to
    // 2 reach the lookup below.
    if (!entry || index < 0 || static_cast<std::size_t>(index) >= entry->Cards().size()) return "no card";
    std::string line;
    for (const storage::Rewards& rewards : entry->Cards()[static_cast<std::size_t>(index)].Rewards())
        if (rewards.HasResources())
            for (const storage::ResourceIntPair& pair : *rewards.Resources())
                line += (line.empty() ? "" : ", ") + ser::NameOrNumber(pair.Type()) + " " +
                        std::to_string(pair.Value());
    return line.empty() ? std::string("no resources") : line;
}

// One header line as the player reads it: its text, colour and the colour of the ribbon behind it.
void HeaderLine(std::string& line, const Ref<services::LocalizedTextModule>& text, const Ref<Image>& mask) {
    const services::LocalizedTextModule* module = text.Get();
    // A header without its text module adds nothing, not even a comma, so the remaining lines
    // still join up properly. A missing label only costs the colour, which is then told as a
    // question mark.
    if (!module) return;
    const Text* label = module->MainComponent();
    line += (line.empty() ? "" : ", ") + std::string("\"") + module->GetText() + "\" in " +
            (label ? Hex(label->GetColor()) : std::string("?"));
    if (const Image* ribbon = mask.Get()) line += " on a " + Hex(ribbon->GetColor()) + " ribbon";
}

std::string Header(const store::FreePaidOfferPopup_Default::HeaderPreset& preset) {
    std::string line;
    HeaderLine(line, preset._topHeader, preset._topColorMask);
    HeaderLine(line, preset._midHeader, preset._midColorMask);
    // The empty reference stands for no ribbon, so HeaderLine tells this line with its text and
    // colour alone.
    HeaderLine(line, preset._bottomHeader, Ref<Image>());
    return line;
}

std::string Places(const store::FreePaidOfferPopup& popup) {
    std::string line;
    for (const store::FreePaidOfferCard* card : popup.Cards()) {
        if (!card) continue;
        // Local positions are relative to the card's parent, and rounding to whole units keeps the
        // line short: (-120.4, 35.6) is told as (-120, 36).
        const Vector3 at = card->GetTransform().LocalPosition();
        line += (line.empty() ? "" : ", ") + std::string("card ") + std::to_string(card->LootIdx()) +
                " at (" + std::to_string(static_cast<int>(std::lround(at.x))) + ", " +
                std::to_string(static_cast<int>(std::lround(at.y))) + ")";
    }
    return line;
}

// The arrows in the popup's arrow layer, in the order the cards dropped them there: they stay between the
// slots while the cards move.
std::string Arrows(const store::FreePaidOfferPopup& popup) {
    std::string line;
    if (const RectTransform* layer = popup.ArrowsContainer()) {
        const Transform& arrows = layer->GetTransform();
        // Arrows that are switched off stay in the layer as children, so they are left out here; a
        // layer with none active reads the same as no layer at all.
        for (std::size_t i = 0; i < arrows.ChildCount(); ++i)
            if (const Transform* arrow = arrows.GetChild(i); arrow && arrow->GetGameObject().ActiveSelf())
                line += (line.empty() ? "" : ", ") + store::FreePaidOfferCard::ArrowDirectionOf(*arrow);
    }
    return line.empty() ? std::string("none") : line;
}

std::string Session(const storage::FreePaidSessionData& session) {
    return "last taken " + std::to_string(session.LastEntryPurchased()) + ", first card " +
           std::to_string(session.FirstCardIndex()) + ", colour " + std::to_string(session.LastColorIndex());
}

}  // namespace

void FreePaidWatch::Watch(const FrameObjects& appeared) {
    // Guards against connecting again on every call, which would repeat each event's line once per
    // extra connection.
    if (!_subscribed) {
        _subscribed = true;
        // This event brings no session with it, so the current one is looked up when it fires, and
        // nothing is told if there is none. LastEntryPurchased is used both as the card's number
        // and as the index of its rewards.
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
    // Only a change against the previous call is told. The timer and badge are read at the moment
    // the button appears, so later changes to them give no line.
    if (button && !_buttonShown)
        Tell(std::string("the HUD shows the free-or-paid button") +
             (button->TimerShown() ? " ending in " + button->TimeText() : std::string()) +
             (button->BadgeShown() ? ", its badge calls for a free card" : ""));
    else if (!button && _buttonShown)
        Tell("the HUD hides the free-or-paid button");
    _buttonShown = button != nullptr;

    Remember(_screens, appeared);
    // A new screen starts with everything untold. _arrowsHidden begins as true so that the first
    // full fade-in counts as a change, and _arrowsToldOnce as false so that it is told as the
    // squash-in rather than a move.
    if (store::FreePaidOfferScreen* screen = NewLoadedScreen(_screen, _screens)) {
        _screen.Reset(screen);
        _screenTold = false;
        _arrowsHidden = true;
        _arrowsToldOnce = false;
        _checkmarksTold.clear();
        // Kept in the same list as the session's connections, so it is held until Clear.
        _connections.push_back(screen->ScreenClosed.Connect(
            [](store::FreePaidOfferScreenResult) { Tell("the free-or-paid offer closes"); }));
    }
    // Loaded is not yet ready: the description waits until the screen is interactable, which may
    // be several calls after it was picked up. _screenTold then keeps it to one description per
    // screen.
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
        // Only the default popup style has these two header presets; for another style the cast
        // gives null and no header line is told.
        if (const auto* styled = CachedCast<const store::FreePaidOfferPopup_Default>(popup))
            Tell("the free-or-paid header reads " + Header(styled->Header1()) + "; " +
                 Header(styled->Header2()));
    }
    store::FreePaidOfferScreen* screen = _screen.Get();
    // A closing screen counts as having no popup, so neither arrows nor check marks are told while
    // it goes away.
    store::FreePaidOfferPopup* popup = screen && !screen->IsClosing() ? screen->Popup() : nullptr;
    if (!popup) return;
    if (const CanvasGroup* arrows = popup->ArrowsCanvasGroup()) {
        // Two thresholds make one line per full fade. Alpha 0 arms the flag, 0.5 on the way up
        // does nothing, and 1 tells the line and disarms it. A dip from 1 to 0.3 and back tells
        // nothing, because the arrows were never fully out. The positions are therefore read with
        // the arrows fully visible.
        if (arrows->Alpha() <= 0.001f) {
            _arrowsHidden = true;
        } else if (_arrowsHidden && arrows->Alpha() >= 0.999f) {
            _arrowsHidden = false;
            Tell(std::string(_arrowsToldOnce ? "the free-or-paid cards move on: "
                                             : "the free-or-paid cards squash in: ") +
                 Places(*popup) + "; the arrows between them point " + Arrows(*popup));
            _arrowsToldOnce = true;
        }
    }
    for (const store::FreePaidOfferCard* card : popup->Cards()) {
        if (!card || !card->IsPurchased() || !card->IsCheckmarkShown()) continue;
        const GameObject* mark = card->CheckMark();
        // The mark is told at its full size, not when it is first switched on: at a scale of 0.4
        // the card is passed over and looked at again on the next call.
        if (!mark || mark->GetTransform().LocalScale().x < 0.999f) continue;
        // The insert reports whether the number is new, so a mark that stays visible is told once
        // per screen; the set is emptied when another screen is taken up.
        if (_checkmarksTold.insert(std::to_string(card->LootIdx())).second)
            Tell("free-or-paid card " + std::to_string(card->LootIdx()) + " shows its check mark");
    }
}

void FreePaidWatch::Clear() {
    // The connections and _subscribed must be reset together: with the list emptied but the flag
    // left true, the next Watch would not connect again and the taken and completed lines would be
    // missing.
    _connections.clear();
    _subscribed = false;
    _buttons.clear();
    _buttonShown = false;
    _screens.clear();
    _screen.Reset();
    _screenTold = false;
    _arrowsHidden = true;
    _arrowsToldOnce = false;
    _checkmarksTold.clear();
}

}  // namespace wf::tools
