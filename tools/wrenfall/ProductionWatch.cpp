/*
 * Reports production by subscribing to an object's events and storages once, when it first
 * appears, and letting those callbacks tell the lines afterwards. Mine animations and toggled
 * objects are instead compared with their last state on each Watch call. _watched guards against
 * subscribing twice, while _connections and _storages keep the subscriptions until Clear.
 * Callbacks hold the object's name by copy and, where they read the object itself, a Ref they test
 * first, since an event can come long after the call that connected it.
 */
#include "tools/wrenfall/ProductionWatch.h"

#include <algorithm>
#include <memory>
#include <string>

#include "economy/farms/AnimationObjectsFactoryToggle.h"
#include "economy/production/PipelineFactories.h"
#include "economy/production/ProcessingFactories.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/ResourceIndicator.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/animation/Animation.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

// Tells each rise (or, with falls, each fall) of a storage's amounts: "<who> <verb> <n> <type>, holds
// <total>".
std::unique_ptr<economy::StorageUpdatesSubscription> Follow(const std::string& storageId, std::string who,
                                                            std::string verb, bool falls = false) {
    // The subscription is handed to the caller, which must keep it for as long as the storage is
    // to be followed; the callers here put it in _storages.
    auto subscription = std::make_unique<economy::StorageUpdatesSubscription>();
    // who and verb are captured by copy because the callback outlives this call.
    subscription->Subscribe(storageId, [who, verb, falls](settings::ResourceType type, int count,
                                                          int previous, const std::string&) {
        // An unchanged amount is dropped in both modes, and so is a change in the direction not
        // asked for.
        if (falls ? count >= previous : count <= previous) return;
        // The difference is taken so that it comes out positive. With falls, going from 5 to 3
        // tells 2 and "holds 3"; without it, going from 3 to 5 tells 2 and "holds 5".
        Tell(Format(CultureInfo::Invariant(), "{0} {1} {2} {3}, holds {4}", who, verb,
                    falls ? previous - count : count - previous, ser::NameOrNumber(type), count));
    });
    return subscription;
}

}  // namespace

ProductionWatch::ProductionWatch() = default;
ProductionWatch::~ProductionWatch() = default;

// Subscriptions and the list of known objects go together. If _watched alone were emptied, an
// object seen again would be subscribed a second time and tell its lines twice; if it alone were
// kept, that object would stay silent.
void ProductionWatch::Clear() {
    _mineAnimations.clear();
    _connections.clear();
    _toggled.clear();
    _storages.clear();
    _watched.clear();
}

// A mine's animation is told as it stands at the end of each frame: it plays while the mine produces.
void ProductionWatch::WatchMineAnimations(const FrameObjects& appeared) {
    for (economy::ResourceMine* mine : ComponentsOf<economy::ResourceMine>(appeared)) {
        const bool known = std::any_of(_mineAnimations.begin(), _mineAnimations.end(),
                                       [mine](const MineAnimation& m) { return m.mine.Get() == mine; });
        // A mine without an animation when it appears is not followed. The entry starts as not
        // playing, so an animation already running is told in this same call.
        if (!known && mine->GetAnimation())
            _mineAnimations.push_back({Ref<economy::ResourceMine>(mine), false});
    }
    // Entries of destroyed mines go before the loop, which dereferences each mine without a
    // further test.
    std::erase_if(_mineAnimations, [](const MineAnimation& m) { return !m.mine; });
    for (MineAnimation& followed : _mineAnimations) {
        // The animation is fetched anew on each call, and a mine that no longer has one counts as
        // stopped.
        const Animation* animation = followed.mine->GetAnimation();
        const bool playing = animation && animation->IsPlaying();
        if (playing == followed.playing) continue;
        followed.playing = playing;
        Tell(followed.mine->GetGameObject().Name() + (playing ? "'s animation plays" : "'s animation stops"));
    }
}

// Each block below takes one kind of object from the newly appeared ones, skips those already
// known, records the rest and subscribes to them. A new kind has to be recorded in _watched the
// same way, or a second appearance would double its lines.
void ProductionWatch::Watch(const FrameObjects& appeared) {
    WatchMineAnimations(appeared);
    // Compares addresses through the common Object base, so one list serves all the kinds below.
    auto known = [this](const Object* object) {
        return std::any_of(_watched.begin(), _watched.end(),
                           [object](const auto& r) { return r.Get() == object; });
    };
    for (economy::ResourceProcessingFactory* factory :
         ComponentsOf<economy::ResourceProcessingFactory>(appeared)) {
        if (known(factory)) continue;
        _watched.emplace_back(factory);
        const std::string name = factory->GetGameObject().Name();
        Ref<economy::ResourceProcessingFactory> ref(factory);
        // Both amounts are read when the cycle starts, not when the factory is found. Each is
        // labelled with the first source type, so a factory with several source types is told
        // under that one.
        _connections.push_back(factory->OnStartProcess.Connect([name, ref] {
            if (!ref) return;
            Tell(Format(CultureInfo::Invariant(), "{0} starts a cycle: {1} {2} in, {3} {4} waiting", name,
                        ref->FromCount(), ser::NameOrNumber(ref->SourceResourceTypes().front()),
                        ref->GetResourcesCountToConvert(),
                        ser::NameOrNumber(ref->SourceResourceTypes().front())));
        }));
        _connections.push_back(
            factory->OnFinishedProcess.Connect([name] { Tell(name + " finishes processing"); }));
        // The input is followed through its storage object, which may be absent; the output needs
        // just the storage's id. The word "output" in the name keeps the two sides apart in the
        // log.
        if (economy::ResourceStorage* input = factory->FromStorage())
            _storages.push_back(Follow(input->Id(), name, "takes in"));
        _storages.push_back(Follow(factory->TargetStorageId(), name + " output", "gets"));
    }
    // A group factory's cycle takes FromCount of each of its inputs, each from its own storage.
    for (economy::ResourceGroupProcessingFactory* factory :
         ComponentsOf<economy::ResourceGroupProcessingFactory>(appeared)) {
        if (known(factory)) continue;
        _watched.emplace_back(factory);
        const std::string name = factory->GetGameObject().Name();
        Ref<economy::ResourceGroupProcessingFactory> ref(factory);
        // A callback's own copies are read-only inside it. The shared pointer lets it set a flag
        // that lasts from one cycle to the next, one flag per factory.
        auto boardRead = std::make_shared<bool>(false);
        _connections.push_back(factory->OnStartProcess.Connect([name, ref, boardRead] {
            if (!ref) return;
            std::string inputs;
            std::string waiting;
            // One pass builds two lists over the same inputs. With a FromCount of 2 they may read
            // "2 Wood and 2 Stone" and "5 Wood, 0 Stone"; an input without a storage counts as 0
            // waiting.
            for (const economy::ResourceProcessinContainer& entry : ref->From()) {
                const std::string type = ser::NameOrNumber(entry.GetResourceType());
                const economy::ResourceStorage* storage = entry.Storage();
                inputs += Format(CultureInfo::Invariant(), "{0}{1} {2}", inputs.empty() ? "" : " and ",
                                 ref->FromCount(), type);
                waiting += Format(CultureInfo::Invariant(), "{0}{1} {2}", waiting.empty() ? "" : ", ",
                                  storage ? storage->GetResource(entry.GetResourceType()) : 0, type);
            }
            Tell(Format(CultureInfo::Invariant(), "{0} starts a cycle: {1} in, waiting {2}", name, inputs,
                        waiting));
            // What its board reads, once: the output's indicator and the inputs' cloned beside it.
            if (*boardRead) return;
            *boardRead = true;
            // The flag is already set here, so a factory without an output indicator or a parent
            // row isn't tried again at later cycles.
            const economy::ResourceIndicator* out = ref->OutResourceIndicator();
            const Transform* row = out ? out->GetTransform().Parent() : nullptr;
            if (!row) return;
            std::string board;
            // Reads the direct children of the output indicator's parent in their order, the
            // output itself among them. Children without an indicator are skipped, and an
            // indicator without a label reads "?".
            for (std::size_t i = 0; i < row->ChildCount(); ++i) {
                const auto* indicator =
                    row->GetChild(i)->GetGameObject().GetComponent<economy::ResourceIndicator>();
                if (!indicator) continue;
                const Text* label = indicator->CounterLabel();
                board += Format(CultureInfo::Invariant(), "{0}{1} {2}", board.empty() ? "" : ", ",
                                label ? label->GetText() : std::string("?"),
                                ser::NameOrNumber(indicator->ResourceType()));
            }
            Tell(name + "'s board reads " + board);
        }));
        _connections.push_back(
            factory->OnFinishedProcess.Connect([name] { Tell(name + " finishes processing"); }));
        // Each input with a storage gets its own subscription, all under the factory's name; the
        // resource type in the line tells them apart.
        for (const economy::ResourceProcessinContainer& entry : factory->From())
            if (economy::ResourceStorage* input = entry.Storage())
                _storages.push_back(Follow(input->Id(), name, "takes in"));
        _storages.push_back(Follow(factory->TargetStorageId(), name + " output", "gets"));
    }
    // A parallel factory converts each unit on its own timer: every start and end is told with the units
    // then sawing (held in its buffer).
    for (economy::ResourceSimultaniousProcessingFactory* factory :
         ComponentsOf<economy::ResourceSimultaniousProcessingFactory>(appeared)) {
        if (known(factory)) continue;
        _watched.emplace_back(factory);
        const std::string name = factory->GetGameObject().Name();
        Ref<economy::ResourceSimultaniousProcessingFactory> ref(factory);
        // Reads the buffer at the moment it is called, so each event tells the amount of that
        // moment. A factory that is gone or has no buffer gives 0.
        auto inBuffer = [ref] {
            const economy::ResourceStorage* buffer = ref ? ref->BufferStorage() : nullptr;
            return buffer ? buffer->GetResource(ref->From()) : 0;
        };
        _connections.push_back(factory->OnStartProcess.Connect([name, ref, inBuffer] {
            if (!ref) return;
            Tell(Format(CultureInfo::Invariant(), "{0} starts one {1} into {2} ({3} in the works before it)",
                        name, ser::NameOrNumber(ref->From()), ser::NameOrNumber(ref->To()), inBuffer()));
        }));
        // This event stands for one converted unit, so the line names the resulting type and what
        // the buffer still holds.
        _connections.push_back(factory->OnProcessed.Connect([name, ref, inBuffer] {
            if (!ref) return;
            Tell(Format(CultureInfo::Invariant(), "{0} finishes one {1} ({2} still in the works)", name,
                        ser::NameOrNumber(ref->To()), inBuffer()));
        }));
        if (economy::ResourceStorage* input = factory->FromStorage())
            _storages.push_back(Follow(input->Id(), name, "takes in"));
        // Unlike the factories above, the output is reached through its storage object, so without
        // one there are no "gets" lines.
        if (economy::ResourceStorage* output = factory->ToStorage())
            _storages.push_back(Follow(output->Id(), name + " output", "gets"));
    }
    // A pipeline factory's pens each take one unit and keep what it became until it is taken: every pen
    // is told by its own name.
    for (economy::PipelineProcessingFactory* factory :
         ComponentsOf<economy::PipelineProcessingFactory>(appeared)) {
        if (known(factory)) continue;
        _watched.emplace_back(factory);
        const std::string name = factory->GetGameObject().Name();
        // The end of processing is told under the factory's name, while the amounts below go under
        // each pen's name.
        _connections.push_back(
            factory->OnFinishedProcess.Connect([name] { Tell(name + " finishes processing"); }));
        // Unset packs are skipped, and a pen may lack either storage; the side that exists is
        // still followed.
        for (const Ref<economy::PipelineProcessingFactoryPack>& pack : factory->Packs()) {
            if (!pack) continue;
            const std::string pen = pack->GetGameObject().Name();
            if (economy::ResourceStorage* input = pack->From())
                _storages.push_back(Follow(input->Id(), pen, "takes in"));
            if (economy::ResourceStorage* output = pack->To())
                _storages.push_back(Follow(output->Id(), pen + " output", "gets"));
        }
    }
    // The objects a factory shows only while it works: each time one shows or hides.
    for (economy::AnimationObjectsFactoryToggle* toggle :
         ComponentsOf<economy::AnimationObjectsFactoryToggle>(appeared)) {
        if (known(toggle)) continue;
        _watched.emplace_back(toggle);
        // The present state is stored with each object, so nothing is told at first sight and a
        // line comes with the first change.
        for (const Ref<GameObject>& object : toggle->ObjectsToShow())
            if (object) _toggled.push_back({toggle->GetGameObject().Name(), object, object->ActiveSelf()});
    }
    // Runs over all the toggled objects on each call, not just the newly appeared ones, since a
    // change is found here by comparison. Showing and hiding again between two calls leaves no
    // trace.
    for (Toggled& toggled : _toggled) {
        if (!toggled.object || toggled.object->ActiveSelf() == toggled.shown) continue;
        toggled.shown = toggled.object->ActiveSelf();
        Tell(toggled.factory + "'s " + toggled.object->Name() + (toggled.shown ? " shows" : " hides"));
    }
    for (economy::ResourceSender* sender : ComponentsOf<economy::ResourceSender>(appeared)) {
        if (known(sender)) continue;
        _watched.emplace_back(sender);
        const std::string name = sender->GetGameObject().Name();
        Ref<economy::ResourceSender> ref(sender);
        _connections.push_back(
            sender->OnSendingStarted.Connect([name] { Tell(name + " starts handing over"); }));
        // The only storage followed for its falls: a drop from 10 to 7 reads "hands over 3" and
        // "holds 7". Refilling it is silent.
        if (economy::ResourceStorage* storage = sender->Storage())
            _storages.push_back(Follow(storage->Id(), name, "hands over", true));
        // The sum is read from the sender when the interaction ends, so it closes the single falls
        // told before it.
        _connections.push_back(sender->EndSendInteraction.Connect([name, ref] {
            if (ref) Tell(Format(CultureInfo::Invariant(), "{0} handed over {1}", name, ref->Sent()));
        }));
    }
    for (economy::ResourceConverter* converter : ComponentsOf<economy::ResourceConverter>(appeared)) {
        if (known(converter)) continue;
        _watched.emplace_back(converter);
        const std::string name = converter->GetGameObject().Name();
        Ref<economy::ResourceConverter> ref(converter);
        // The type and count sold come with the event, while the coins are read from the converter
        // at that moment; if it is gone, the line is left out.
        _connections.push_back(
            converter->ResourceSold.Connect([name, ref](settings::ResourceType type, int count) {
                if (ref)
                    Tell(Format(CultureInfo::Invariant(), "{0} buys {1} {2} for {3} coins", name, count,
                                ser::NameOrNumber(type), ref->ToCount()));
            }));
    }
}

}  // namespace wf::tools
