/*
 * Tells the backpack offers, the model on the hero's back, the backpack popup and the save's worn
 * backpack by comparing what each frame holds with what was last seen. Watch takes in the newly
 * appeared objects first, drops the ones that are gone, and then tells the differences. Only the
 * popup's closing comes through an event; everything else is polled. Clear forgets all that was
 * seen, so the next play is told from its start.
 */
#include "tools/wrenfall/BackpackOfferWatch.h"

#include <algorithm>
#include <string>

#include "screens/backpacks/BackpackPopups.h"
#include "screens/backpacks/CharacterBackpackOffer.h"
#include "session/player/CharacterBackpack.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

void BackpackOfferWatch::Watch(const FrameObjects& level, const FrameObjects& screens) {
    // An offer starts as not shown, so one whose backpack is already up is told in this same
    // frame, while one still cooling down stays silent.
    for (screens::CharacterBackpackOffer* offer : ComponentsOf<screens::CharacterBackpackOffer>(level))
        if (std::none_of(_offers.begin(), _offers.end(),
                         [offer](const Offer& seen) { return seen.offer.Get() == offer; }))
            _offers.push_back(Offer{Ref<screens::CharacterBackpackOffer>(offer), false});
    // Must come before the loop below, which uses each offer without checking it.
    std::erase_if(_offers, [](const Offer& seen) { return !seen.offer; });
    for (Offer& seen : _offers) {
        const bool shown = seen.offer->GetGameObject().ActiveInHierarchy() && seen.offer->BackpackActive();
        if (shown == seen.shown) continue;
        seen.shown = shown;
        const std::string& name = seen.offer->GetGameObject().Name();
        Tell(shown ? "the backpack offer " + name + " shows " + seen.offer->BackpackId()
                   : "the backpack offer " + name + " is gone");
    }

    // The empty optional differs even from an empty text, so a controller's first look is told
    // also when the back is bare.
    for (session::PlayerCharacterBackpackController* controller :
         ComponentsOf<session::PlayerCharacterBackpackController>(level))
        if (std::none_of(_backs.begin(), _backs.end(),
                         [controller](const Back& seen) { return seen.controller.Get() == controller; }))
            _backs.push_back(Back{Ref<session::PlayerCharacterBackpackController>(controller), std::nullopt});
    std::erase_if(_backs, [](const Back& seen) { return !seen.controller; });
    for (Back& seen : _backs) {
        const session::CharacterBackpack* model = seen.controller->Backpack();
        // Worded into a text kept from frame to frame: no text is made anew while the back stays as it is.
        std::string& shown = _backShown;
        // A missing or inactive model leaves the text empty; active models with the ids a and b
        // give "a and b".
        shown.clear();
        if (model && model->GetGameObject().ActiveInHierarchy())
            for (const session::CharacterBackpack::Backpack& backpack : model->Backpacks())
                if (const GameObject* object = backpack._object.Get(); object && object->ActiveSelf())
                    shown.append(shown.empty() ? "" : " and ").append(backpack._id);
        if (seen.shown == shown) continue;
        seen.shown = shown;
        Tell(shown.empty() ? std::string("the hero's back shows no backpack")
                           : "the hero's back shows " + shown);
    }

    Remember(_popups, screens);
    if (screens::BackpackScreen* popup = NewLoadedScreen(_popup, _popups)) {
        _popup.Reset(popup);
        const screens::BackpackScreenInput& input = popup->GetInput();
        Tell("backpack popup opens: " + input.ID + ", " + std::to_string(input.Places) +
             " more bag places, " +
             (input.IsFree ? std::string("free") : std::string("for a video or a ticket")));
        // The connection is held until Clear. The handler captures nothing of this watch, and each
        // result other than Purchased reads as nothing taken.
        _connections.push_back(popup->ScreenClosed.Connect([](screens::PurchaseScreenResult result) {
            Tell(result == screens::PurchaseScreenResult::Purchased
                     ? std::string("backpack popup closes: taken")
                     : std::string("backpack popup closes: nothing taken"));
        }));
    }

    auto bags = storage::SaveGroup<storage::SaveBackpackMembers>();
    if (!bags) return;
    const std::string& worn = bags->GetActivePlayerBackpack();
    // The first look only stores the worn backpack; a line comes from the first change after it.
    if (_worn && *_worn == worn) return;
    if (_worn) Tell("the hero's worn backpack is now " + worn);
    _worn = worn;
}

void BackpackOfferWatch::Clear() {
    _connections.clear();
    _offers.clear();
    _popups.clear();
    _popup.Reset(nullptr);
    _worn.reset();
    _backs.clear();
}

}  // namespace wf::tools
