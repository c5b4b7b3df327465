/*
 * Turns the state of building sites, buy buttons, staged buildings and land cells into lines of
 * the play's log. Objects that newly appeared are registered once in per-kind lists, and later
 * calls compare their present state with the one stored there, telling the difference. Deposits,
 * payments and purchases come through event handlers instead, so those lines are told when the
 * event fires rather than during a call of Watch. The receivers' pass also feeds the lists of
 * endless and blueprint-locked sites, so it has to run ahead of the passes over them.
 */
#include "tools/wrenfall/ReceiverWatch.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "creatures/settlement/Settlement.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/MultyStageBuildingParts.h"
#include "economy/receivers/MultyStageResourceReceiver.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/prices/PriceFormat.h"
#include "ui/prices/ResourceButtonModule.h"

namespace wf::tools {
namespace {

// Compares by identity, not by name or id, so two sites selling the same product count as two.
template <class List>
bool Knows(const List& list, const Object* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& r) { return r.Get() == object; });
}

}  // namespace

// Both are defined here rather than in the header because the header only forward-declares
// StorageUpdatesSubscription, and destroying the unique_ptrs that hold it needs the complete type.
ReceiverWatch::ReceiverWatch() = default;
ReceiverWatch::~ReceiverWatch() = default;

// The passes without an argument look for no new objects; they go over lists that WatchReceivers
// has filled. A site registered in this call is therefore already compared in this call, against
// the state stored a moment before.
void ReceiverWatch::Watch(const FrameObjects& appeared) {
    WatchReceivers(appeared);
    WatchUnlockables(appeared);
    WatchPriceButtons(appeared);
    WatchStagedBuildings(appeared);
    WatchRisingCells(appeared);
    WatchEndlessSites();
    WatchBlueprintLocks();
    WatchFloorCounters(appeared);
}

// The handlers hold their own copies of names and references and a shared Asked, so none of them
// points into the lists emptied here. The scratch list of parts is left alone because it is
// refilled before each use.
void ReceiverWatch::Clear() {
    _connections.clear();
    _deposits.clear();
    _receivers.clear();
    _priceButtons.clear();
    _shown.clear();
    _waiting.clear();
    _stagedBuildings.clear();
    // Back to an unconnected state, which makes the next WatchStagedBuildings connect to the stage
    // event again.
    _stageHeard = {};
    _cells.clear();
    _endlessSites.clear();
    _blueprintLocked.clear();
    _floorCounters.clear();
}

// Registers each new site once and hooks up its deposit, paid and emptied handlers. The guard
// against known sites matters: a site registered twice would have two sets of handlers and tell
// each of its events twice.
void ReceiverWatch::WatchReceivers(const FrameObjects& appeared) {
    for (economy::LimitedResourceReceiverBase* receiver :
         ComponentsOf<economy::LimitedResourceReceiverBase>(appeared)) {
        if (Knows(_receivers, receiver)) continue;
        _receivers.emplace_back(receiver);
        // A receiver that sells no product (a trade-port order place) goes by its storage.
        const std::string product = receiver->ProductId().empty() ? receiver->Id() : receiver->ProductId();
        // The handler gets a Ref instead of the raw pointer, so it can see that the site is gone
        // and stay silent when a storage update arrives after that.
        Ref<economy::LimitedResourceReceiverBase> site(receiver);
        auto deposits = std::make_unique<economy::StorageUpdatesSubscription>();
        deposits->Subscribe(receiver->Id(), [product, site](settings::ResourceType type, int count,
                                                            int previous, const std::string&) {
            // Only growth counts as a deposit: from 20 to 35 the line says the site takes 15,
            // while a drop or an unchanged count tells nothing. The paid and required figures are
            // asked of the site itself, not worked out from this one count.
            if (count <= previous || !site) return;
            Tell(Format(CultureInfo::Invariant(), "site {0} takes {1} {2}, paid {3} of {4}", product,
                        count - previous, ser::NameOrNumber(type), site->GetResourcesTotal(),
                        site->ResourcesRequired()));
        });
        _deposits.push_back(std::move(deposits));
        _connections.push_back(receiver->Full.Connect([product] { Tell("site " + product + " is paid"); }));
        // A site un-bought (a harvested plot) takes its price again.
        _connections.push_back(
            receiver->Empty.Connect([product] { Tell("site " + product + " is for sale again"); }));
        // The site's present state is stored with it, so whether it is open or closed when first
        // seen is not told, only the changes after that.
        if (auto* endless = CachedCast<economy::EndlessResourceReceiver>(receiver))
            _endlessSites.push_back({Ref<economy::EndlessResourceReceiver>(endless), product,
                                     endless->GetGameObject().ActiveSelf()});
        // Tested once, when the site is first seen. A site that is not locked at that moment never
        // enters the list and so never tells of a blueprint.
        if (receiver->IsLockedByBlueprint())
            _blueprintLocked.push_back({Ref<economy::LimitedResourceReceiverBase>(receiver), product});
    }
}

// Builds the line each counter would read now and tells it when it differs from the last one.
// Counters are registered whether or not they have a site yet, because the site is asked for
// afresh in each call.
void ReceiverWatch::WatchFloorCounters(const FrameObjects& appeared) {
    for (economy::ResourceReceiverCounter* counter : ComponentsOf<economy::ResourceReceiverCounter>(appeared))
        if (std::none_of(_floorCounters.begin(), _floorCounters.end(),
                         [counter](const FloorCounter& seen) { return seen.counter.Get() == counter; }))
            _floorCounters.push_back({Ref<economy::ResourceReceiverCounter>(counter), {}});
    std::erase_if(_floorCounters, [](const FloorCounter& seen) { return !seen.counter; });
    for (FloorCounter& seen : _floorCounters) {
        economy::ResourceReceiverCounter& counter = *seen.counter;
        economy::LimitedResourceReceiverBase* site = counter.Receiver();
        std::string read;
        // The line stays empty when the counter has no site, the site's price is not of the floor
        // kind, the counter is inactive or its removal has been asked for. An empty line thus
        // stands for "not showing" in the comparison below.
        if (site && site->CounterType() == economy::ResourceIndicatorType::Floor &&
            counter.GetGameObject().ActiveInHierarchy() && !counter.IsDestroyRequested()) {
            const GameObject* check = counter.CheckImage();
            const bool checked = check && check->ActiveSelf();
            read = "site " + site->ProductId() + "'s floor counter " +
                   (checked ? "shows its check for " + std::string(ser::NameOrNumber(counter.ResourceType()))
                            : "reads " + counter.GetCounterText() + " " +
                                  std::string(ser::NameOrNumber(counter.ResourceType())));
        }
        if (read == seen.read) continue;
        // Going from a text to empty is told as the counter leaving, which needs a site to name.
        // With no site bound any more nothing is told, but the empty line is still stored, so the
        // next text counts as new.
        if (read.empty() && site)
            Tell("site " + site->ProductId() + "'s floor counter goes");
        else if (!read.empty())
            Tell(read);
        seen.read = std::move(read);
    }
}

// A site whose product needs a blueprint takes nothing until the save owns it; the blueprint bought (at the
// research lab, by a quest) is what lifts the lock.
void ReceiverWatch::WatchBlueprintLocks() {
    // The predicate tells as well as selects: returning true right after the line drops the site
    // from the list, which is why the unlocking is told once. Destroyed sites are dropped without
    // a line, and still locked ones are kept for the next call.
    std::erase_if(_blueprintLocked, [](BlueprintLockedSite& site) {
        if (!site.receiver) return true;
        if (site.receiver->IsLockedByBlueprint()) return false;
        Tell("site " + site.product + " has its blueprint and takes its price now");
        return true;
    });
}

// A site sold again and again is put away after each sale and put out again for the next; its object
// showing is what the player sees of that.
void ReceiverWatch::WatchEndlessSites() {
    std::erase_if(_endlessSites, [](const EndlessSite& site) { return !site.receiver; });
    for (EndlessSite& site : _endlessSites) {
        // Looks at the object's own switch, not at its parents', so a whole area being hidden
        // around the site does not read as a sale closing.
        const bool open = site.receiver->GetGameObject().ActiveSelf();
        if (open == site.open) continue;
        site.open = open;
        Tell("site " + site.product + (open ? " opens for its next sale" : " closes until its next sale"));
    }
}

// Known buttons are compared before new ones are registered, so a new button's price is first told
// in the following call, if it is showing then.
void ReceiverWatch::WatchPriceButtons(const FrameObjects& appeared) {
    // The price a button shows is told as it stands at the end of a frame, while the button is shown: the
    // steps of one press (the bag emptied, the button hidden) are not told one by one.
    for (PriceButton& watched : _priceButtons) {
        ui::ResourceButtonModule* button = watched.button.Get();
        // A hidden button, or one with its price off, keeps its last asked price and its last told
        // text. Coming back with the same price and the same affordability, it tells nothing.
        if (!button || !button->GetGameObject().ActiveInHierarchy() || !button->IsPriceEnable()) continue;
        *watched.asked = {button->Amount(), button->ResourceType()};
        // Having exactly the price is enough: at a price of 50, a player with 50 can afford it,
        // and one with 30 gets the line ending "more than the player has". Crossing that border is
        // told again even though the price itself is unchanged.
        const bool canAfford = ui::PlayerStorageAmount(button->ResourceType()) >= button->Amount();
        const std::tuple<int, settings::ResourceType, bool> from{button->Amount(), button->ResourceType(),
                                                                 canAfford};
        if (watched.shownFrom == from) continue;
        watched.shownFrom = from;
        const std::string text = Format(CultureInfo::Invariant(), "{0} {1}", button->Amount(),
                                        ser::NameOrNumber(button->ResourceType())) +
                                 (canAfford ? "" : ", more than the player has");
        if (text == watched.shown) continue;
        watched.shown = text;
        Tell("buy button " + watched.name + " asks " + text);
    }
    for (ui::ResourceButtonModule* button : ComponentsOf<ui::ResourceButtonModule>(appeared)) {
        if (std::any_of(_priceButtons.begin(), _priceButtons.end(),
                        [button](const PriceButton& p) { return p.button.Get() == button; }))
            continue;
        const std::string name = button->GetGameObject().Name();
        // Shared between the list entry and the purchase handler: the loop above writes the price
        // into it and the handler reads it. If a button that asked 50 already shows 80 when its
        // purchase is reported, the line still says 50. Sharing also keeps it valid when the
        // vector moves its entries.
        auto asked = std::make_shared<Asked>(Asked{button->Amount(), button->ResourceType()});
        _priceButtons.push_back({Ref<ui::ResourceButtonModule>(button), name, {}, {}, asked});
        _connections.push_back(button->NotEnough.Connect([name](settings::ResourceType type, int missing) {
            Tell(Format(CultureInfo::Invariant(), "buy button {0} refuses: {1} {2} missing", name, missing,
                        ser::NameOrNumber(type)));
        }));
        _connections.push_back(button->SuccessPurchase.Connect([name, asked] {
            Tell(Format(CultureInfo::Invariant(), "buy button {0} pays {1} {2}", name, asked->amount,
                        ser::NameOrNumber(asked->type)));
        }));
    }
}

// An unlockable is followed through the object it shows, so one without an object waits in a
// separate list until it has one. Followed ones are then compared by that object's active state.
void ReceiverWatch::WatchUnlockables(const FrameObjects& appeared) {
    // The new ones with those still without their object. While none of those waiting has its object yet,
    // they stay waiting (those still on an active object) and only the new ones are looked at.
    const bool anyReady =
        std::any_of(_waiting.begin(), _waiting.end(),
                    [](const Ref<economy::UnlockableByResource>& each) { return each && each->Object(); });
    std::vector<economy::UnlockableByResource*> unlockables;
    if (anyReady) {
        unlockables = ComponentsOf<economy::UnlockableByResource>(WithWaiting(appeared, _waiting));
        // Emptied because the waiting ones are now among the unlockables to look at; those still
        // without an object are put back by the loop below.
        _waiting.clear();
    } else {
        std::erase_if(_waiting, [](const Ref<economy::UnlockableByResource>& each) {
            return !each || !each->GetGameObject().ActiveInHierarchy();
        });
        unlockables = ComponentsOf<economy::UnlockableByResource>(appeared);
    }
    for (economy::UnlockableByResource* unlockable : unlockables) {
        bool known = false;
        for (const Shown& shown : _shown) known = known || shown.unlockable.Get() == unlockable;
        if (known) continue;
        if (!unlockable->Object()) {
            // The same unlockable may already be waiting, so it is added only when absent.
            if (std::none_of(
                    _waiting.begin(), _waiting.end(),
                    [&](const Ref<economy::UnlockableByResource>& each) { return each.Get() == unlockable; }))
                _waiting.emplace_back(unlockable);
            continue;
        }
        Shown shown;
        shown.unlockable.Reset(unlockable);
        shown.object.Reset(unlockable->Object());
        shown.active = unlockable->Object()->ActiveSelf();
        // An object already active is told as standing, while an inactive one is stored silently
        // and told as built once it is switched on. As the state is stored here, the loop below
        // does not tell it a second time in this call.
        if (shown.active) Tell(unlockable->Object()->Name() + " stands built");
        _shown.push_back(std::move(shown));
    }
    for (Shown& shown : _shown) {
        GameObject* object = shown.object.Get();
        if (!object || object->ActiveSelf() == shown.active) continue;
        shown.active = object->ActiveSelf();
        Tell(object->Name() + (shown.active ? " is built and shown" : " is hidden"));
    }
}

// What the building shows as it loads is its standing state, not told; from then on each stage it goes up
// to and each part that shows or hides is.
void ReceiverWatch::WatchStagedBuildings(const FrameObjects& appeared) {
    // A worker set stays in place while its figures come and go, so its figures are what the player sees of
    // it.
    auto partsSeen = [](const economy::MultyStageUnlockableByResource& building,
                        std::vector<GameObject*>& seen) {
        // The caller's list is refilled rather than a new one returned, so its memory is reused
        // from frame to frame. Missing parts and workers without an object are left out, so a
        // position in it is a position among the parts seen, not in Parts().
        seen.clear();
        for (const auto& part : building.Parts()) {
            if (!part) continue;
            if (const auto* set = ComponentAs<creatures::MultyStageWorkerSet>(part.Get())) {
                for (const creatures::MultyStageWorkerSet::Worker& worker : set->Workers())
                    if (worker.Object) seen.push_back(worker.Object.Get());
            } else {
                seen.push_back(part->gameObject());
            }
        }
    };
    auto shownOf = [](const std::vector<GameObject*>& seen) {
        std::vector<bool> shown;
        for (const GameObject* object : seen) shown.push_back(object->ActiveSelf());
        return shown;
    };
    // Has to come before the loop further down, which uses each building without a null check.
    std::erase_if(_stagedBuildings, [](const StagedBuilding& watched) { return !watched.building; });
    for (economy::MultyStageUnlockableByResource* building :
         ComponentsOf<economy::MultyStageUnlockableByResource>(appeared)) {
        if (std::any_of(
                _stagedBuildings.begin(), _stagedBuildings.end(),
                [building](const StagedBuilding& watched) { return watched.building.Get() == building; }))
            continue;
        partsSeen(*building, _partsSeen);
        _stagedBuildings.push_back({Ref<economy::MultyStageUnlockableByResource>(building),
                                    building->PurchasedStages(), shownOf(_partsSeen)});
    }
    // What is told to the missions when a building goes up a stage.
    if (!_stageHeard.IsConnected())
        _stageHeard = economy::MultyStageUpgradeEventAction::OnMultistageBuildingUpgrade.Connect(
            [](economy::MultyStageUnlockableByResource* building, int stage) {
                if (building)
                    Tell("the missions hear that " + building->GetGameObject().Name() + " is up to stage " +
                         std::to_string(stage));
            });
    // Only effects that appeared since the last call are matched, so a burst that goes on for
    // several frames is not told again in each of them.
    const std::vector<scene::CustomVfx*> effects = ComponentsOf<scene::CustomVfx>(appeared);
    for (StagedBuilding& watched : _stagedBuildings) {
        economy::MultyStageUnlockableByResource& building = *watched.building;
        const std::string& name = building.gameObject()->Name();
        const int stage = building.PurchasedStages();
        if (stage != watched.stage) {
            const economy::MultyStageResourceReceiver* receiver = building.Receiver();
            Tell(Format(CultureInfo::Invariant(), "{0} goes up to stage {1} of {2}", name, stage,
                        receiver ? receiver->TotalStages() : 0));
            watched.stage = stage;
        }
        // The parts are looked at in place, each frame, without a list of their states made anew.
        partsSeen(building, _partsSeen);
        // Bounded by both lists, as the number of parts seen can change between calls. With 3
        // states stored and 5 parts seen now, the first 3 are compared and the other 2 are just
        // stored below.
        for (std::size_t i = 0; i < _partsSeen.size() && i < watched.shown.size(); ++i)
            if (const bool shown = _partsSeen[i]->ActiveSelf(); shown != watched.shown[i])
                Tell(name + "'s " + _partsSeen[i]->Name() + (shown ? " shows" : " hides"));
        watched.shown.resize(_partsSeen.size());
        for (std::size_t i = 0; i < _partsSeen.size(); ++i) watched.shown[i] = _partsSeen[i]->ActiveSelf();
        // A stage's effect bursts at one of the building's renderers.
        for (const scene::CustomVfx* effect : effects)
            for (const Ref<economy::MultyStageBuildingAction>& action : building.Actions()) {
                // An effect does not say which building it belongs to, so it is matched by its
                // type and by lying within 0.01 of the point the action gives for one of its
                // renderers.
                const auto* vfx = CachedCast<const economy::MultyStageVfxAction>(action.Get());
                if (!vfx || vfx->VfxType() != effect->Type()) continue;
                for (const Ref<Renderer>& renderer : vfx->Renderers())
                    if (renderer && Vector3::Distance(economy::MultyStageVfxAction::EffectPoint(*renderer),
                                                      effect->GetTransform().Position()) < 0.01f)
                        Tell("a " + ser::NameOrNumber(effect->Type()) + " effect bursts at " + name + "'s " +
                             renderer->GetGameObject().Name());
            }
    }
}

// A cell at rest stands at its full height on the ground; from the payment it sinks flat under the ground
// and grows back up, which is told when first seen and once it stands again.
void ReceiverWatch::WatchRisingCells(const FrameObjects& appeared) {
    // A new cell is stored as not rising and looked at in the same call, so one first seen in the
    // middle of its rise is told at once.
    std::erase_if(_cells, [](const RisingCell& watched) { return !watched.cell; });
    for (economy::CellUnlockVfx* cell : ComponentsOf<economy::CellUnlockVfx>(appeared))
        if (std::none_of(_cells.begin(), _cells.end(),
                         [cell](const RisingCell& watched) { return watched.cell.Get() == cell; }))
            _cells.push_back({Ref<economy::CellUnlockVfx>(cell), false});
    const std::vector<scene::CustomVfx*> effects = ComponentsOf<scene::CustomVfx>(appeared);
    for (RisingCell& watched : _cells) {
        const Transform& transform = watched.cell->GetTransform();
        const std::string name = watched.cell->GetGameObject().Name();
        const Vector3 position = transform.Position();
        const float height = transform.LocalScale().y;
        // At rest means a height of 0 and a vertical scale of 1, each within 0.001 to allow for
        // rounding. A cell at height -2 with scale 0.1 fails both and is taken as rising.
        const bool atRest = std::abs(position.y) < 0.001f && std::abs(height - 1) < 0.001f;
        // The flag makes one rise two lines, its start and its end, instead of a line for each
        // frame in between.
        if (!watched.rising && !atRest) {
            watched.rising = true;
            Tell(Format(CultureInfo::Invariant(),
                        "{0} rises out of the ground from height {1:F2}, at {2:F2} of its height", name,
                        position.y, height));
        } else if (watched.rising && atRest) {
            watched.rising = false;
            Tell(name + " stands risen at height 0.00, its full height");
        }
        // Effects are looked for at ground level, whatever the cell's own height: a cell sunk to
        // -2 would otherwise be 2 away from an effect right above it and never match.
        const Vector3 ground(position.x, 0, position.z);
        for (const scene::CustomVfx* effect : effects)
            if (std::find(watched.cell->Vfxs().begin(), watched.cell->Vfxs().end(), effect->Type()) !=
                    watched.cell->Vfxs().end() &&
                Vector3::Distance(effect->GetTransform().Position(), ground) < 0.01f)
                Tell("a " + ser::NameOrNumber(effect->Type()) + " effect bursts under " + name);
    }
}

}  // namespace wf::tools
