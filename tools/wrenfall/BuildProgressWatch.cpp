/*
 * Tells how building sites look as they are paid for: product cards and their shade, construction
 * parts coming and going, named prices, and boards turned to the camera. Each kind is handled in
 * turn, with newly appeared objects recorded and, apart from the prices, the recorded ones then
 * compared with their last state. Entries stay listed until Clear, so the loops check every
 * reference before using it.
 */
#include "tools/wrenfall/BuildProgressWatch.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "economy/receivers/ProductUnlockProgress.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "session/camera/CameraTarget.h"
#include "session/camera/GameplayCamera.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/PlayWatch.h"

namespace wf::tools {
namespace {

// Serves lists of bare references and lists of entries with a card member. The choice is made at
// compile time because neither branch would compile for the other's type.
template <class T>
bool Known(const std::vector<T>& seen, const Object* object) {
    return std::any_of(seen.begin(), seen.end(), [object](const T& entry) {
        if constexpr (std::is_same_v<T, Ref<Object>>)
            return entry.Get() == object;
        else
            return entry.card.Get() == object;
    });
}

// The site a card belongs to, as the player knows it: the receiver's product.
std::string ProductOf(const economy::BaseProductUnlockProgress& view) {
    const std::string& id = view.ProductId();
    return id.empty() ? std::string("no site") : id;
}

}  // namespace

void BuildProgressWatch::Clear() {
    // With the lists empty, an object handed in again is described as new.
    _cards.clear();
    _parts.clear();
    _boards.clear();
    _prices.clear();
}

void BuildProgressWatch::Watch(const FrameObjects& appeared) {
    for (economy::ProductUnlockProgress* card : ComponentsOf<economy::ProductUnlockProgress>(appeared)) {
        if (Known(_cards, card)) continue;
        // The shade starts at -1, so a first fill of 0 is told as well.
        _cards.push_back({Ref<Object>(card), -1});
        const Image* icon = card->Icon();
        const std::shared_ptr<Sprite> sprite = icon ? icon->GetSprite() : nullptr;
        Tell("the site " + ProductOf(*card) + " shows its product card with the icon " +
             (sprite ? sprite->Name() : std::string("(none)")));
    }
    for (Card& entry : _cards) {
        // The cast relies on the list holding nothing but product cards. A card that is gone gives
        // null and is skipped.
        auto* card = static_cast<economy::ProductUnlockProgress*>(entry.card.Get());
        // A hidden card keeps its old value, and a change made meanwhile is told once it is active
        // again.
        const Image* shade = card ? card->Shade() : nullptr;
        if (!shade || !card->GetGameObject().ActiveInHierarchy() || shade->FillAmount() == entry.shade)
            continue;
        // The exact value is compared but two decimals are told, so a step from 0.501 to 0.502
        // prints 0.50 again.
        entry.shade = shade->FillAmount();
        Tell(Format(CultureInfo::Invariant(), "the card of {0} is shaded {1:0.00} (what is still unpaid)",
                    ProductOf(*card), entry.shade));
    }
    for (economy::BuildingUnlockProgress* building :
         ComponentsOf<economy::BuildingUnlockProgress>(appeared)) {
        for (const Ref<economy::BuildingUnlockProgressPart>& part : building->Parts()) {
            if (!part || std::any_of(_parts.begin(), _parts.end(),
                                     [&part](const Part& p) { return p.part.Get() == part.Get(); }))
                continue;
            // Records whether the part stands now, so the loop below tells only later changes.
            _parts.push_back({Ref<Object>(part.Get()), part->GetGameObject().ActiveSelf()});
            const lark::MinMax& limits = part->Limits();
            Tell(Format(CultureInfo::Invariant(),
                        "{0} of {1} is a construction part for {2:0.00} to {3:0.00} paid{4}",
                        part->GetGameObject().Name(), building->GetGameObject().Name(), limits.Min,
                        limits.Max, part->GetGameObject().ActiveSelf() ? ", standing" : ""));
        }
    }
    for (Part& entry : _parts) {
        auto* part = static_cast<economy::BuildingUnlockProgressPart*>(entry.part.Get());
        // Looks at the part's own switch, not its parents': hiding the whole building does not
        // tell its parts as gone.
        if (!part || part->GetGameObject().ActiveSelf() == entry.shown) continue;
        entry.shown = part->GetGameObject().ActiveSelf();
        Tell(part->GetGameObject().Name() + (entry.shown ? " comes up" : " goes"));
    }
    for (economy::ProductPrice* price : ComponentsOf<economy::ProductPrice>(appeared)) {
        if (Known(_prices, price)) continue;
        _prices.emplace_back(price);
        economy::LimitedResourceReceiver* receiver = price->GetLimitedResourceReceiver();
        // Sets of 5 A and 2 B are worded "5 A, 2 B". This is done once, as the price appears;
        // later changes to the sets are not told.
        std::string sets;
        if (receiver)
            for (const settings::ResourceSet& set : receiver->ResourceSets())
                sets += Format(CultureInfo::Invariant(), "{0}{1} {2}", sets.empty() ? "" : ", ", set.Count(),
                               ser::NameOrNumber(set.Type()));
        Tell(price->GetGameObject().Name() + " names the price of " +
             (receiver ? receiver->ProductId() + ": " + sets : std::string("no site")));
    }
    for (session::Billboard* billboard : ComponentsOf<session::Billboard>(appeared)) {
        if (std::any_of(_boards.begin(), _boards.end(),
                        [billboard](const Board& b) { return b.billboard.Get() == billboard; }))
            continue;
        // Only recorded here; the line waits until the board faces the camera.
        _boards.push_back({Ref<Object>(billboard), false});
    }
    // A board is told once it has turned to the camera: its front against the camera's view.
    const session::GameplayCamera* camera = session::GameplayCamera::Instance();
    // Without a camera the boards stay untold and are tried again on the next call.
    for (Board& board : _boards) {
        auto* billboard = static_cast<session::Billboard*>(board.billboard.Get());
        if (!billboard || board.told || !camera) continue;
        const Vector3 forward = billboard->GetTransform().Forward();
        // The front has to point against the view: looking along (0, 0, 1), a front of (0, 0, -1)
        // gives 1 and passes. For unit vectors 0.999 allows about 2.6 degrees off.
        if (Vector3::Dot(forward, -camera->ViewDirection()) < 0.999f) continue;
        // Set once and kept, so a board that turns away and back is not told again.
        board.told = true;
        Tell(billboard->GetGameObject().Name() + " faces the camera: its front points " + Place(forward));
    }
}

}  // namespace wf::tools
