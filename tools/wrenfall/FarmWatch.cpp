/*
 * Tells what happens on the farm by keeping a small record per watched object and comparing it
 * with the live object on each call. Watch drives it all: objects that just appeared are given a
 * record, then the records are walked, a line is told for each change that matters, and the new
 * value is stored. Planting and full growth come from plot events instead, connected when the
 * first plot is recorded. Records hold plain Object references, so each list must take in only the
 * type its loop casts back to. Clear drops the records and connections between levels but keeps
 * the plot sites.
 */
#include "tools/wrenfall/FarmWatch.h"

#include <algorithm>
#include <string>

#include "app/lark/TimeSpanExtensions.h"
#include "creatures/animals/AnimalFarms.h"
#include "creatures/animals/AnimalThreat.h"
#include "creatures/animals/AnimalViewHandlers.h"
#include "creatures/animals/Birds.h"
#include "creatures/animals/FactoryAnimals.h"
#include "creatures/animals/PlayerAnimalCatcher.h"
#include "economy/farms/FarmGrowEmitter.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/SiblingOrder.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "equipment/CharacterInventory.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

std::string Place(const Vector3& p) {
    return Format(CultureInfo::Invariant(), "({0:0.0}, {1:0.0})", p.x, p.z);
}

// Whether the animal sees a threat: wild and farm animals answer it each in their own way.
bool Sees(creatures::AIBaseAnimal& animal) {
    // An animal of neither kind counts as seeing nothing, so no flight is told for it.
    if (auto* wild = CachedCast<creatures::AIAnimal>(&animal)) return wild->HasVisibleEnemies();
    if (auto* farm = CachedCast<creatures::AIFarmAnimal>(&animal)) return farm->HasVisibleEnemies();
    return false;
}

}  // namespace

// The hunting tools the hero's model shows in its weapon set, by id ("" when none shows).
std::string FarmWatch::HuntingToolShown() {
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    if (!hero) return {};
    GameObject* object = hero->gameObject();
    if (!object) return {};
    // This runs each frame, so the search below the hero is repeated only when one of three keys
    // differs: the hero's object, the hierarchy version or the sibling order. Whether an item is
    // active is not cached; it is read afresh in the loop below.
    if (_modelsOf.Get() != object || _modelsVersion != GameObject::HierarchyVersion() ||
        _modelsOrder != SiblingOrderVersion()) {
        _modelsOf.Reset(object);
        _modelsVersion = GameObject::HierarchyVersion();
        _modelsOrder = SiblingOrderVersion();
        _heroModels.clear();
        for (auto* model : object->GetComponentsInChildren<equipment::CharacterInventory>(true))
            _heroModels.emplace_back(model);
    }
    std::string shown;
    for (const Ref<equipment::CharacterInventory>& each : _heroModels)
        if (const equipment::CharacterInventory* model = each.Get())
            for (const auto& set : model->Sets())
                if (set._itemType == settings::EquipmentItemType::Weapon)
                    for (const Ref<equipment::CharacterInventoryItem>& item : set._inventoryItems)
                        if (item && item->gameObject()->ActiveInHierarchy() &&
                            (item->Id() == creatures::PlayerCharacterAnimalThreat::HuntingBow ||
                             item->Id() == creatures::PlayerCharacterAnimalThreat::TridentTool))
                            shown += (shown.empty() ? "" : ", ") + item->Id();
    return shown;
}

// Defined here, where CharacterInventory is a complete type; the header only forward-declares it.
FarmWatch::FarmWatch() = default;
FarmWatch::~FarmWatch() = default;

void FarmWatch::Clear() {
    // Connections and plots must be dropped together: Watch connects again when it finds no plots,
    // so connections left behind would tell each planting twice.
    _connections.clear();
    _catchers.clear();
    _sacks.clear();
    _plots.clear();
    _animals.clear();
    _birds.clear();
    _huntingTool.clear();
    // With no object remembered, the next hero cannot match the cache key, so the two version
    // numbers need no reset.
    _modelsOf.Reset(nullptr);
    _heroModels.clear();
    _fluffies.clear();
}

void FarmWatch::WatchFluffies(const FrameObjects& appeared) {
    using Action = economy::ResourceProcessingFactoryAction;
    // The action at first sight is only the baseline; the order an actor is already acting out is
    // not told.
    for (creatures::AIFluffyFactoryActor* actor : ComponentsOf<creatures::AIFluffyFactoryActor>(appeared))
        _fluffies.push_back({Ref<Object>(actor), static_cast<int>(actor->Action())});
    // Dead actors must go first, as the loop below uses each one without a null check.
    std::erase_if(_fluffies, [](const Fluffy& f) { return !f.actor; });
    for (Fluffy& watched : _fluffies) {
        auto* actor = static_cast<creatures::AIFluffyFactoryActor*>(watched.actor.Get());
        const int now = static_cast<int>(actor->Action());
        if (now == watched.action) continue;
        const Transform* parent = actor->GetTransform().Parent();
        const std::string who = "the " + actor->GetGameObject().Name() + " of " +
                                (parent ? parent->GetGameObject().Name() : std::string("no factory"));
        const auto done = static_cast<Action>(watched.action);
        // Stopping alone does not say what was finished; the stored action does. StartWork
        // followed by StopWork means it has eaten, Process followed by StopWork that it has
        // produced. The position is read on the frame the stop is noticed, which gives the place
        // where it stood.
        if (now == static_cast<int>(Action::StopWork) &&
            (done == Action::StartWork || done == Action::Process))
            Tell(who + (done == Action::StartWork ? " has eaten at " : " has produced at ") +
                 Place(actor->GetTransform().Position()));
        else if (now == static_cast<int>(Action::StartWork))
            Tell(who + " goes to eat");
        else if (now == static_cast<int>(Action::Process))
            Tell(who + " goes to produce");
        watched.action = now;
    }
}

void FarmWatch::WatchAnimals(const FrameObjects& appeared) {
    for (creatures::AIBaseAnimal* animal : ComponentsOf<creatures::AIBaseAnimal>(appeared)) {
        if (!animal->GetGameObject().ActiveInHierarchy()) continue;
        // Recorded as calm, so an animal that already sees a threat is told to flee in this same
        // call, right after its arrival.
        _animals.push_back({Ref<Object>(animal), false});
        Tell(Format(CultureInfo::Invariant(), "A {0} comes to the meadow at {1}",
                    ser::NameOrNumber(animal->Type()), Place(animal->GetTransform().Position())));
    }
    // A bird starts without a point, which makes its first one a perch rather than a flight.
    for (creatures::Bird* bird : ComponentsOf<creatures::Bird>(appeared))
        if (bird->GetGameObject().ActiveInHierarchy()) _birds.push_back({Ref<Object>(bird), Ref<Object>()});
    for (Animal& watched : _animals) {
        auto* animal = static_cast<creatures::AIBaseAnimal*>(watched.animal.Get());
        if (!animal || !animal->GetGameObject().ActiveInHierarchy()) continue;
        const bool fleeing = Sees(*animal);
        // Only the change from calm to alarmed is told; the animal must lose sight of the threat
        // before it can be told again.
        if (fleeing && !watched.fleeing)
            Tell(Format(CultureInfo::Invariant(), "The {0} at {1} sees a threat and runs off",
                        ser::NameOrNumber(animal->Type()), Place(animal->GetTransform().Position())));
        watched.fleeing = fleeing;
    }
    for (Bird& watched : _birds) {
        auto* bird = static_cast<creatures::Bird*>(watched.bird.Get());
        if (!bird || !bird->GetGameObject().ActiveInHierarchy()) continue;
        const bool alarmed = bird->HasVisibleEnemies();
        // This comes before the point is updated, so a bird that is startled and picks a new point
        // in one frame is named by the point it leaves. One without a recorded point has no place
        // to name and stays silent.
        if (alarmed && !watched.alarmed && watched.point)
            Tell("The bird on " +
                 static_cast<const creatures::BirdPoint*>(watched.point.Get())->GetGameObject().Name() +
                 " sees a threat");
        watched.alarmed = alarmed;
        creatures::BirdPoint* point = bird->CurrentPoint();
        // A bird between points keeps its last one on record, so going from A to no point to B is
        // told as one flight from A to B.
        if (!point || point == watched.point.Get()) continue;
        if (const Object* from = watched.point.Get())
            Tell("A bird flies from " +
                 static_cast<const creatures::BirdPoint*>(from)->GetGameObject().Name() + " to " +
                 point->GetGameObject().Name());
        else
            Tell("A bird perches on " + point->GetGameObject().Name());
        watched.point.Reset(point);
    }
}

// The sack shows a model in each place that holds an animal; its fill animates, and is told once it rests.
void FarmWatch::WatchSacks(const FrameObjects& appeared) {
    for (creatures::SackViewHandler* sack : ComponentsOf<creatures::SackViewHandler>(appeared))
        if (std::none_of(_sacks.begin(), _sacks.end(),
                         [sack](const Sack& s) { return s.view.Get() == sack; }))
            _sacks.push_back({Ref<Object>(sack), {}, sack->Value(), sack->Value()});
    for (Sack& watched : _sacks) {
        auto* sack = static_cast<creatures::SackViewHandler*>(watched.view.Get());
        if (!sack) continue;
        std::string shown;
        // A hidden bag leaves the text empty, just like a bag with no models showing, and both are
        // told as put away.
        if (const GameObject* bag = sack->Sack(); bag && bag->ActiveInHierarchy())
            for (const Ref<creatures::SackView>& slot : sack->Slots()) {
                if (!slot || !slot->GetGameObject().ActiveInHierarchy()) continue;
                for (const creatures::SackView::Container& model : slot->Containers())
                    if (model._object && model._object->ActiveSelf())
                        shown += (shown.empty() ? "" : ", ") + ser::NameOrNumber(model._type);
            }
        if (shown != watched.shown)
            Tell(shown.empty() ? std::string("The sack on the hero's back is put away")
                               : "The sack on the hero's back shows " + shown);
        watched.shown = std::move(shown);
        const float fill = sack->Value();
        // An unchanged value since the last call means the animation rests. With 0.25 told, the
        // fills 0.40, 0.50, 0.50 give one line, "0.50", on the third; coming to rest at the told
        // value again gives none.
        if (fill == watched.fill && fill != watched.told) {
            Tell(Format(CultureInfo::Invariant(), "The hero's sack looks {0:0.00} full", fill));
            watched.told = fill;
        }
        watched.fill = fill;
    }
}

void FarmWatch::Watch(const FrameObjects& appeared) {
    // Recording comes before the comparisons, so a catcher or plot that appears now is also
    // compared in this call.
    for (creatures::PlayerAnimalCatcher* catcher : ComponentsOf<creatures::PlayerAnimalCatcher>(appeared))
        if (std::none_of(_catchers.begin(), _catchers.end(),
                         [catcher](const Catcher& c) { return c.catcher.Get() == catcher; }))
            _catchers.push_back({Ref<Object>(catcher), 0});
    for (economy::FarmGrowEmitter* plot : ComponentsOf<economy::FarmGrowEmitter>(appeared))
        if (std::none_of(_plots.begin(), _plots.end(),
                         [plot](const Plot& p) { return p.plot.Get() == plot; })) {
            // The events are shared by all plots, so they are connected once, with the first;
            // connecting for each plot would repeat every line as many times as there are plots.
            if (_plots.empty()) {
                _connections.push_back(economy::FarmGrowEmitter::OnPlantedReady().Connect(
                    [](economy::FarmGrowEmitter& p) { Tell(p.GetGameObject().Name() + " is planted"); }));
                _connections.push_back(
                    economy::FarmGrowEmitter::OnEmitterReady().Connect([](economy::FarmGrowEmitter& p) {
                        Tell(p.GetGameObject().Name() + " has grown: harvest it");
                    }));
            }
            // Stage -1 stands for nothing told yet, so a plot found already growing can have its
            // stage told at once.
            _plots.push_back({Ref<Object>(plot), -1, plot->IsLockerEmpty()});
            if (economy::LimitedResourceReceiver* site = plot->Receiver(); site && !site->Id().empty())
                _plotSites.insert(site->Id());
        }
    WatchAnimals(appeared);
    WatchSacks(appeared);
    WatchFluffies(appeared);
    // A direct swap of one tool for another tells only the one taken up; putting away is told when
    // no tool is left.
    if (std::string tool = HuntingToolShown(); tool != _huntingTool) {
        Tell(tool.empty() ? "The hero puts the " + _huntingTool + " away" : "The hero takes up the " + tool);
        _huntingTool = std::move(tool);
    }
    for (Catcher& watched : _catchers) {
        auto* catcher = static_cast<creatures::PlayerAnimalCatcher*>(watched.catcher.Get());
        if (!catcher) continue;
        const std::size_t carried = catcher->CoughtAnimals.size();
        // Catches within one frame share a line: going from 0 to 2 names the last animal and says
        // "carries 2". A drop from 3 to 2 is silent, since only reaching zero is told.
        if (carried > watched.carried)
            Tell(Format(CultureInfo::Invariant(), "The hero catches a {0} and carries {1}",
                        ser::NameOrNumber(catcher->CoughtAnimals.back().ResourceType), carried));
        else if (carried == 0 && watched.carried > 0)
            Tell("The hero's hands are empty again");
        watched.carried = carried;
    }
    for (Plot& watched : _plots) {
        auto* plot = static_cast<economy::FarmGrowEmitter*>(watched.plot.Get());
        if (!plot) continue;
        const bool empty = plot->IsLockerEmpty();
        if (empty && !watched.empty) Tell(plot->GetGameObject().Name() + " is harvested and empty again");
        // A new planting starts again from the first stage.
        if (!empty && watched.empty) watched.stage = -1;
        // The stage is counted from 0 and told from 1, so PrevState 0 reads "stage 1". The reset
        // to -1 above matters when a plot is replanted with PrevState still at the recorded 0: the
        // two would be equal and the new stage would go untold.
        if (plot->PrevState() != watched.stage && plot->PrevState() >= 0 && plot->IsSkipTimeAvailable())
            Tell(Format(CultureInfo::Invariant(), "{0} grows to stage {1}, {2} left",
                        plot->GetGameObject().Name(), plot->PrevState() + 1, lark::ToMMSS(plot->TimeLeft())));
        // Stored even when no line was told, so a stage that passes while skipping time is not
        // available is not caught up on later.
        watched.stage = plot->PrevState();
        watched.empty = empty;
    }
}

}  // namespace wf::tools
