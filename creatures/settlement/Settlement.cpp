/*
 * Drives the buildings of a settlement: who works for a house, what a filled receiver gives in
 * return, which blueprints and factories the player gets, and which worker figures are seen. The
 * components do not call one another; they meet through the save groups, the settings and events,
 * which they look up when needed and mostly do without when absent. The worker house holds the
 * most state: its saved record, its active type and its live worker or mine must change together,
 * in the order that enabling and switching follow.
 */
#include "creatures/settlement/Settlement.h"

#include <algorithm>

#include "creatures/islands/IslandSets.h"
#include "economy/resources/Resource.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "missions/IslandMissionsSet.h"
#include "scene/resources/BlueprintResource.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "travel/BaseGate.h"

WF_COMPONENT(wf::creatures::SettlementWorkersHandler, "SettlementWorkersHandler");
WF_COMPONENT(wf::creatures::SettlementLighthouseHandler, "SettlementLighthouseHandler");
WF_COMPONENT(wf::creatures::SettlementMuseumPurchasingHandler, "SettlementMuseumPurchasingHandler");
WF_COMPONENT(wf::creatures::SettlementResearchLabHandler, "SettlementResearchLabHandler");
WF_COMPONENT(wf::creatures::SettlementResearchLabBlueprint, "SettlementResearchLabBlueprint");
WF_COMPONENT(wf::creatures::VipDedicatedFactoriesHandler, "VipDedicatedFactoriesHandler");
WF_COMPONENT(wf::creatures::MultyStageWorkerSet, "MultyStageWorkerSet");

namespace wf::creatures {

using CollectorType = settings::AIResourceCollectorType;

// ---- worker house ----

const std::string& SettlementWorkersHandler::HouseId() const {
    // A reference is returned, so the empty id has to be an object that outlives the call.
    static const std::string kNone;
    return _entityId ? _entityId->Id() : kNone;
}

// The level name is read on the first successful call and the container kept from then on. Without
// a save nothing is kept, so the next call tries again.
storage::SettlementWorkerContainer* SettlementWorkersHandler::Container() {
    if (_container) return _container;
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!save) return nullptr;
    session::Location* location = session::Location::Instance();
    _container = &save->GetSettlementWorkerContainer(location ? location->LevelName() : std::string());
    return _container;
}

const std::map<CollectorType, Ref<economy::SpecialResourceMine>>&
SettlementWorkersHandler::SpecialResourceMines() {
    // The map is filled once, and an empty result counts as filled. The first call must therefore
    // come after the island's missions set exists, or the house goes on treating all its types as
    // ordinary workers.
    if (!_specialResourceMines) {
        _specialResourceMines.emplace();
        if (missions::IslandMissionsSet* set = missions::IslandMissionsSet::Instance())
            for (CollectorType type : _supportedWorkerTypes)
                for (const Ref<economy::SpecialResourceMine>& mine : set->SpecialMines())
                    if (mine && mine->CollectorType() == type) {
                        _specialResourceMines->emplace(type, mine);
                        // The first mine in the set's order stands for its type; further mines of
                        // that type are passed over.
                        break;
                    }
    }
    return *_specialResourceMines;
}

// The test that splits the whole class in two: a type with a mine here is run through that mine,
// any other through a spawned worker. Null also results when the mine's object is gone.
economy::SpecialResourceMine* SettlementWorkersHandler::SpecialMineOf(CollectorType type) {
    const auto& mines = SpecialResourceMines();
    const auto found = mines.find(type);
    return found == mines.end() ? nullptr : found->second.Get();
}

settings::ResourceType SettlementWorkersHandler::GetResourceType(CollectorType type) {
    if (economy::SpecialResourceMine* mine = SpecialMineOf(type)) return mine->GetResourceType();
    return AIResourceCollector::GetResourceType(type);
}

// A mine has room for one worker. Other types share the limit from the settings, and without
// settings the limit is 0, which makes them all unavailable.
int SettlementWorkersHandler::GetVacanciesCount(CollectorType type) {
    if (SpecialMineOf(type)) return 1;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->SettlementSameWorkersMaxCount() : 0;
}

// Asks whether the type can be worked at all, not whether a place is free: the mine must be
// unlocked and active in the scene, or at least one emitter of the type's resource must be
// available.
bool SettlementWorkersHandler::IsResourceCollectorUnlocked(CollectorType type) {
    if (economy::SpecialResourceMine* mine = SpecialMineOf(type))
        return mine->IsUnlocked() && mine->GetGameObject().ActiveInHierarchy();
    IslandObjectsSet* objects = IslandObjectsSet::Instance();
    return objects &&
           objects->GetAvailableResourceEmittersCount(AIResourceCollector::GetResourceType(type)) > 0;
}

// Asks whether a place is left. A mine is taken once the farm save marks it active. For the others
// the saved workers are counted: with a limit of 3, two workers leave room and three do not. A
// missing save counts as no workers and no mine in use.
bool SettlementWorkersHandler::IsResourceCollectorAvailable(CollectorType type) {
    if (economy::SpecialResourceMine* mine = SpecialMineOf(type)) {
        auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
        return mine->IsUnlocked() && !(farm && farm->IsSpecialResourceMineActive(mine->Id()));
    }
    storage::SettlementWorkerContainer* container = Container();
    const int count = container ? container->GetSettlementWorkersCount(type) : 0;
    return count < GetVacanciesCount(type);
}

bool SettlementWorkersHandler::IsSpecialResourceCollector(CollectorType type) {
    return SpecialMineOf(type) != nullptr;
}

// For a new link: the mine must be neither marked active in the farm save nor inactive in the
// scene.
economy::SpecialResourceMine* SettlementWorkersHandler::FindFirstFreeSpecialResource(CollectorType type) {
    economy::SpecialResourceMine* mine = SpecialMineOf(type);
    if (!mine) return nullptr;
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (farm && farm->IsSpecialResourceMineActive(mine->Id())) return nullptr;
    return mine->GetGameObject().ActiveInHierarchy() ? mine : nullptr;
}

// For restoring a saved link, so only the id has to match. The house's own mine is already marked
// active in the farm save, and the other overload would refuse it for that reason.
economy::SpecialResourceMine* SettlementWorkersHandler::FindFirstFreeSpecialResource(CollectorType type,
                                                                                     const std::string& id) {
    economy::SpecialResourceMine* mine = SpecialMineOf(type);
    return mine && mine->Id() == id ? mine : nullptr;
}

// The field is set before the event is raised, so listeners that ask the house see the new type.
// Setting the same type again raises nothing.
void SettlementWorkersHandler::SetActiveType(CollectorType type) {
    if (_activeResourceCollectorType == type) return;
    _activeResourceCollectorType = type;
    ActiveResourceCollectorTypeChanged.Invoke(*this, type);
}

// The worker becomes a sibling of the house, under the house's parent. An empty entityId stands
// for a new worker, a saved one brings back the worker of the record. The callers allow for a null
// result.
AIResourceCollector* SettlementWorkersHandler::SpawnWorker(CollectorType type, Vector3 position,
                                                           Quaternion rotation, const std::string& entityId) {
    Transform* root = GetTransform().Parent();
    AIResourceCollector* worker =
        AIResourceCollector::Create(type, position, rotation, root, entityId, HouseId());
    _resourceCollector.Reset(worker);
    return worker;
}

// Tells the worker's choice zone which house it serves, or that it serves none. A null worker or
// one without a zone is passed over, so callers need not check.
void SettlementWorkersHandler::TellZone(AIResourceCollector* worker, bool link) {
    if (!worker) return;
    if (economy::IWorkerControl* zone = economy::FindWorkerControl(worker->GetGameObject()))
        link ? zone->LinkHouse(this) : zone->ForgetHouse();
}

void SettlementWorkersHandler::TellZone(economy::SpecialResourceMine* mine, bool link) {
    if (!mine) return;
    if (economy::IWorkerControl* zone = mine->WorkerControl())
        link ? zone->LinkHouse(this) : zone->ForgetHouse();
}

void SettlementWorkersHandler::OnEnable() {
    // Enabling again with a living worker must not spawn a second one. A house linked to a mine
    // has no worker and passes this line, linking the same mine again from its record.
    if (_resourceCollector) return;
    storage::SettlementWorkerContainer* container = Container();
    if (!container) {
        Debug::LogError("Worker house '" + GetGameObject().Name() + "' has no save to keep its worker in.");
        return;
    }
    Transform* spawn = _workerSpawnPoint ? _workerSpawnPoint.Get() : &GetTransform();
    const storage::ResourceCollectorContainer link = container->GetResourceCollectorContainer(HouseId());
    // An empty id is taken as a house without a record: it gets an unemployed worker.
    if (link.id.empty()) {
        SetActiveType(CollectorType::UnemployedCollector);
        AIResourceCollector* worker =
            SpawnWorker(CollectorType::UnemployedCollector, spawn->Position(), spawn->Rotation(), {});
        const std::string id = worker && worker->EntityId() ? worker->EntityId()->Id() : std::string();
        // Only a spawned worker is recorded, so that a load with a worker template finds no stale link.
        if (worker) {
            // The house's link and the worker count are written together, so that the count used
            // for vacancies agrees with the linked houses.
            container->LinkResourceCollectorToHouse({id, CollectorType::UnemployedCollector}, HouseId());
            container->AddSettlementWorker(CollectorType::UnemployedCollector);
        }
        // The unemployed worker's choice zone serves the house too: without it a new house could not
        // choose its first worker until the next load.
        TellZone(worker, true);
        return;
    }
    SetActiveType(link.type);
    if (SpecialMineOf(link.type)) {
        // If the recorded id is no longer that of the type's mine, the link stays null and the
        // zone call does nothing. The farm save is left alone here, since the mine was marked
        // active when it was chosen.
        _linkedSpecialMine.Reset(FindFirstFreeSpecialResource(link.type, link.id));
        TellZone(_linkedSpecialMine.Get(), true);
        return;
    }
    TellZone(SpawnWorker(link.type, spawn->Position(), spawn->Rotation(), link.id), true);
}

// Replaces the house's worker or mine by one of the given type. The old one is let go completely
// before the new one is looked for, and the record is written last, when the new id is known.
void SettlementWorkersHandler::SwitchResourceCollector(CollectorType type) {
    storage::SettlementWorkerContainer* container = Container();
    if (!container) return;
    // Remembered now because SetActiveType overwrites it, and the count at the end needs the type
    // that was replaced.
    const CollectorType replaced = _activeResourceCollectorType;
    Vector3 position = GetTransform().Position();
    Quaternion rotation = GetTransform().Rotation();
    if (_workerSpawnPoint) {
        position = _workerSpawnPoint->Position();
        rotation = _workerSpawnPoint->Rotation();
    } else {
        Debug::LogError("Missing reference to _workerSpawnPoint in object '" + GetGameObject().Name() + "'");
    }
    if (AIResourceCollector* worker = _resourceCollector.Get()) {
        // The new worker appears where the old one stood; the spawn point serves when there was
        // none.
        position = worker->GetTransform().Position();
        rotation = worker->GetTransform().Rotation();
        // The id and the zone are dealt with while the worker still exists; after Destroy it must
        // not be used.
        worker->ResetEntityId();
        TellZone(worker, false);
        worker->Destroy();
        _resourceCollector.Reset(nullptr);
    }
    if (economy::SpecialResourceMine* mine = _linkedSpecialMine.Get()) {
        // The old mine has to be released in the save before the search below. Switching to the
        // type the house already has would otherwise find its own mine marked active and be
        // refused.
        if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>())
            farm->SetSpecialResourceMineActive(mine->Id(), false);
        TellZone(mine, false);
        _linkedSpecialMine.Reset(nullptr);
    }
    // Listeners hear of the new type here, while the save still holds the old record.
    SetActiveType(type);
    std::string recordId;
    if (SpecialMineOf(type)) {
        economy::SpecialResourceMine* mine = FindFirstFreeSpecialResource(type);
        if (!mine) {
            // The mine went inactive between the screen's offer and the switch: the house stays empty-handed
            // with its record unchanged rather than linking a mine it cannot run.
            Debug::LogError("Worker house '" + GetGameObject().Name() + "' found no free mine for " +
                            std::string(ser::NameOrNumber(type)));
            return;
        }
        _linkedSpecialMine.Reset(mine);
        TellZone(mine, true);
        // This mark makes the mine unavailable to every other house that asks.
        if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>())
            farm->SetSpecialResourceMineActive(mine->Id(), true);
        recordId = mine->Id();
    } else {
        AIResourceCollector* worker = SpawnWorker(type, position, rotation, {});
        TellZone(worker, true);
        if (worker && worker->EntityId()) recordId = worker->EntityId()->Id();
    }
    container->LinkResourceCollectorToHouse({recordId, type}, HouseId());
    // Moves one worker from the old type to the new, so the total stays the same: a former
    // unemployed worker no longer counts as unemployed.
    container->ReplaceSettlementWorker(replaced, type);
}

// ---- lighthouse ----

void SettlementLighthouseHandler::OnEnable() {
    // The delay is read again on each enable. Without settings it is 0, and the receiver has no
    // pause to wait out.
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    _delay = gameSettings ? gameSettings->ProductsSettings().MapPurchaseTimeout() : 0.0f;
    if (_timer) _timer->Hide();
    if (_resourceReceiver) _full = _resourceReceiver->Full.Connect([this] { OnReceiverFull(); });
}

void SettlementLighthouseHandler::OnDisable() {
    _full = {};
    StopRoutine(_pause);
}

// Trades a filled receiver for one resource and then takes the receiver away for the delay. It is
// reset before it is hidden, so that it comes back empty and can be filled again.
void SettlementLighthouseHandler::OnReceiverFull() {
    economy::EndlessResourceReceiver* receiver = _resourceReceiver.Get();
    if (!receiver) return;
    receiver->MarkPurchased();
    const Vector3 position =
        _spawnResourceTransform ? _spawnResourceTransform->Position() : GetTransform().Position();
    economy::Resource::CreateDrop(_resourceType, position, 1, scene::ResourceBehaviourType::DontDestroy,
                                  std::string(kPlacement));
    receiver->ResetState();
    receiver->GetGameObject().SetActive(false);
    if (session::travel::CaveTimer* timer = _timer.Get()) {
        timer->GetGameObject().SetActive(true);
        // The timer may call back after this component is gone. The reference tests false then,
        // where a bare pointer would dangle.
        Ref<SettlementLighthouseHandler> self(this);
        timer->Initialize(_delay, [self] {
            if (!self) return;
            if (self->_timer) self->_timer->Hide();
            if (self->_resourceReceiver) self->_resourceReceiver->GetGameObject().SetActive(true);
        });
        return;
    }
    // Without a timer a routine does the waiting. An earlier one is stopped first, so that no more
    // than one is pending.
    StopRoutine(_pause);
    _pause = StartRoutine(ShowReceiverAfterDelay());
}

Routine SettlementLighthouseHandler::ShowReceiverAfterDelay() {
    co_await WaitForSeconds{_delay};
    // Checked after the wait, because the receiver may have been destroyed meanwhile.
    if (_resourceReceiver) _resourceReceiver->GetGameObject().SetActive(true);
}

// ---- museum ----

void SettlementMuseumPurchasingHandler::Awake() {
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    // A receiver that is full already was paid for earlier, so nothing is connected and loading
    // the level does not open the screen.
    if (!receiver || receiver->IsFull()) return;
    _full = receiver->Full.Connect([this] { OnReceiverFull(); });
}

void SettlementMuseumPurchasingHandler::OnReceiverFull() {
    // The composition root hands every loaded museum the monument screen; a test's museum may have none.
    if (_screen) _screen->ShowMonumentBlueprintScreen();
}

// ---- research lab ----

void SettlementResearchLabHandler::Awake() {
    // The argument includes inactive children, so buildings that are still hidden count too. The
    // ids are gathered once, and buildings that share a blueprint leave a single entry.
    for (economy::UnlockableByResource* building :
         GetGameObject().GetComponentsInChildren<economy::UnlockableByResource>(true))
        if (!building->BlueprintToUnlock().empty())
            _researchableBlueprints.insert(building->BlueprintToUnlock());
}

void SettlementResearchLabHandler::OnEnable() {
    if (auto products = storage::SaveGroup<storage::SaveProductMembers>())
        _blueprintPurchased =
            products->BlueprintPurchased.Connect([this](const std::string& id) { OnBlueprintPurchased(id); });
}

void SettlementResearchLabHandler::OnDisable() {
    _blueprintPurchased = {};
}

void SettlementResearchLabHandler::OnBlueprintPurchased(const std::string& id) {
    // Purchases of blueprints that none of the lab's own buildings need are ignored.
    if (!_researchableBlueprints.contains(id)) return;
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    // The blueprint drops where the hero stands, so without a hero nothing is dropped.
    if (!hero) return;
    scene::BlueprintResource::Create(id, hero->GetTransform().Position(), false);
}

// ---- VIP dedicated factories ----

void VipDedicatedFactoriesHandler::Awake() {
    // The saved state is applied first, and the store then reports changes. The connection lasts
    // from Awake to OnDestroy, so a change is also followed while the component is disabled.
    ApplyState(storage::SaveStoreMembers::HasAnySubscription());
    if (session::GameManager* manager = session::GameManager::Instance())
        if (session::IGameStore* store = manager->GameStore())
            _subscriptionChanged = store->SubscriptionStateChanged().Connect(
                [this](bool active) { OnSubscriptionStateChanged(active); });
}

void VipDedicatedFactoriesHandler::OnDestroy() {
    _subscriptionChanged.Disconnect();
}

// Works in both directions over the VIP factories alone: a subscription forces their purchase, its
// end takes the purchase back. The product and receiver ids must be the same in both calls to meet
// the same purchase.
void VipDedicatedFactoriesHandler::ApplyState(bool subscribed) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    if (!gameSettings || !products) return;
    for (const settings::DedicatedFactoryDescriptor& factory : gameSettings->DedicatedFactories()) {
        if (!factory.IsVip()) continue;
        if (subscribed)
            products->ForcePurchaseProduct(factory.ProductId(), factory.RecieverId(), false);
        else
            products->RevertProductPurchaseForce(factory.ProductId(), factory.RecieverId(), true);
    }
}

// ---- worker set ----

void MultyStageWorkerSet::UpdateVisibility(int stage, int resourceCount) {
    // Stages repeat every 20, so stage 23 is treated as 3. At stage 20 the value is 0, and a
    // figure with a stage of 0 or more can then qualify by its resource count alone.
    const int s = stage % 20;
    std::vector<std::size_t> candidates;
    // Either limit lying below the current value is enough, and an equal one is not: at stage 3 a
    // figure of stage 3 needs its resource count to be lower than the given one.
    for (std::size_t i = 0; i < _workers.size(); ++i)
        if (_workers[i].Stage < s || _workers[i].ResourceCount < resourceCount) candidates.push_back(i);
    // The last two candidates in list order are shown: with candidates 0, 1 and 3 this is 1, so 1
    // and 3 show and 0 hides. The size test also keeps the unsigned subtraction from wrapping
    // round when there are fewer than two.
    const std::size_t shownFrom = candidates.size() > 2 ? candidates.size() - 2 : 0;
    for (std::size_t i = 0; i < _workers.size(); ++i) {
        const bool shown = std::find(candidates.begin() + static_cast<std::ptrdiff_t>(shownFrom),
                                     candidates.end(), i) != candidates.end();
        // Both outcomes are written, so figures shown by an earlier call are hidden again. An
        // entry whose object is gone is skipped.
        if (GameObject* figure = _workers[i].Object.Get()) figure->SetActive(shown);
    }
}

}  // namespace wf::creatures
