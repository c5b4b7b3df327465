/*
 * Decides when an offer item may appear in the level, creates it, and carries out what picking it
 * up or ignoring it leads to. CanCreate applies the gates and the chance draw, Create takes an
 * item from the factory, and Initialize prepares it and its pickup action. Collecting hands over
 * to that action, which opens a screen or spills resources; an untaken tool opens a boost offer on
 * its return to the factory. The enabled items, the random generators and the mission answer are
 * shared by all items, so one item on the ground blocks every other kind. Spills run as routines
 * on the factory where there is one.
 */
#include "offers/world/OfferResource.h"

#include <algorithm>
#include <stdexcept>

#include "creatures/ai/AIResourceCollector.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "home/rooms/HomeProducts.h"
#include "home/rooms/HomeRooms.h"
#include "offers/timed/OfferScreen.h"
#include "offers/timed/PlayerBoostControllers.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/MissionSettings.h"
#include "storage/save/OfferResource.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::offers {

namespace {

using scene::ResourceBehaviourType;
using settings::ResourceType;

// A running boost or its cooldown, or an open boost offer, of any tool.
bool ToolOfferHeldBack() {
    PlayerActiveBoostController* active = PlayerActiveBoostController::Instance();
    PlayerBoostController* boosts = PlayerBoostController::Instance();
    if (!active || !boosts) {
        // A missing controller counts as held back. An untaken tool needs the active boost
        // controller when it returns, so no tool is dropped into a level that cannot follow it up.
        Debug::LogError("OfferResource: the level has no tool boost controllers; no tool offer appears.");
        return true;
    }
    return active->HasActive() || !boosts->CanCreate();
}

// Takes a pointer to the library's getter, so callers name the feedback while the check for a
// missing library stays here. Without a library nothing plays.
void PlayFeedback(const scene::FeedbacksLibrary::Feedback* (scene::FeedbacksLibrary::*which)() const) {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        (feedbacks->*which)()->Play();
}

// A routine that must outlive the item: a picked-up item goes back to its pool (and stops its own
// routines) right after its action ran. The factory stays with the level.
void StartOutlivingItem(Component& action, Routine routine) {
    if (OfferResourceFactory* factory = OfferResourceFactory::Instance())
        factory->StartRoutine(std::move(routine));
    else
        action.StartRoutine(std::move(routine));
}

}  // namespace

// ---- the item ----

// One generator per kind that may be drawn for, made at the first draw. Seeded from the engine's stream
// without drawing from it, so a run that repeats its inputs repeats its offers, and the drops of everything
// else stay as they were.
Rng* OfferResource::RandomOf(OfferResourceType kind) {
    if (!_randoms) {
        const Rng::State state = Random::GetState();
        std::map<OfferResourceType, Rng> made;
        std::uint32_t salt = 0x9E3779B9u;
        // The position in this list fixes the salt and with it the seed of each kind. Reordering
        // it or inserting a kind in front changes the offers of a repeated run; appending one
        // leaves the existing sequences alone.
        for (OfferResourceType each :
             {OfferResourceType::Tool, OfferResourceType::Gold, OfferResourceType::Chest}) {
            made.emplace(each, Rng(int(state.s0 ^ state.s3 ^ salt)));
            // The unsigned product wraps modulo 2^32, which is well defined. Stepping the salt
            // gives the kinds different seeds although they share one engine state.
            salt = salt * 1812433253u + 1u;
        }
        _randoms = std::move(made);
    }
    std::map<OfferResourceType, Rng>& randoms = *_randoms;
    auto it = randoms.find(kind);
    // A kind outside the list has no generator, so CanCreate refuses it unless it is forced.
    return it == randoms.end() ? nullptr : &it->second;
}

// Searches the base level's mission list once and keeps the answer until ForgetOffersMission
// resets it. False means that offers wait for no mission, and it is also the stored answer when
// the settings, the list or the mission name are missing.
bool OfferResource::OffersMissionListed() {
    if (!_containsMissionForOffer) {
        bool contains = false;
        if (const settings::GameSettings* settings = settings::GameSettings::NullableInstance()) {
            const std::string& mission = settings->OffersAfterMission();
            if (const settings::MissionsList* list =
                    settings->GetMissionsListFor(OfferResource::kOffersLevel))
                contains = !mission.empty() && std::find(list->Missions().begin(), list->Missions().end(),
                                                         mission) != list->Missions().end();
            else
                Debug::LogError(
                    "OfferResource: the base level \"Level\" has no mission list; offers wait for no "
                    "mission.");
        }
        _containsMissionForOffer = contains;
    }
    return *_containsMissionForOffer;
}

bool OfferResource::OffersMissionDone() {
    if (!OffersMissionListed()) return true;
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    // Once the mission is known to be listed, missing settings or a missing mission save count as
    // not done, so offers stay back.
    return settings && missions && missions->IsMissionCompleted(settings->OffersAfterMission());
}

bool OfferResource::ForceCreateTool() {
    return storage::OfferResource::ForceCreateTool;
}

void OfferResource::SetForceCreateTool(bool value) {
    storage::OfferResource::ForceCreateTool = value;
}

void OfferResource::ForgetOffersMission() {
    _containsMissionForOffer.reset();
}

bool OfferResource::HasNoInstances() {
    // An entry whose item is gone reads as null and does not count.
    for (const auto& [kind, item] : _instances)
        if (item) return false;
    return true;
}

OfferResource* OfferResource::InstanceOf(OfferResourceType kind) {
    auto it = _instances.find(kind);
    return it == _instances.end() ? nullptr : it->second.Get();
}

// The draw comes last, so a kind's generator advances only when every other gate is open. Force
// skips the mission and the chance, but not the player check, the one-item rule, the boost hold
// for tools or an open offer screen.
bool OfferResource::CanCreate(const economy::ResourceCollector& collector, OfferResourceType kind,
                              bool force) {
    // Worked out on the first call whatever the answer, so it reflects the settings at that moment.
    OffersMissionListed();
    if (!collector.IsPlayer() || !HasNoInstances()) return false;
    if (!force && !OffersMissionDone()) return false;
    if (kind == OfferResourceType::Tool && ToolOfferHeldBack()) return false;
    if (const OfferScreenConroller* screens = OfferScreenConroller::Instance();
        screens && screens->HasActiveOfferScreen())
        return false;
    if (force) return true;
    Rng* random = RandomOf(kind);
    if (!random) return false;
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    // Without settings the chance passed to the draw is 0.
    const int chance = settings ? settings->GetOfferDropChance(kind) : 0;
    // Range leaves out its upper end, so the + 1 makes kDrawMax itself a possible draw.
    return DrawSucceeds(random->Range(kDrawMin, kDrawMax + 1), chance);
}

// Returns null when there is no factory or no template for the kind, so callers must check the
// result. It does not consult CanCreate; that question has to be asked beforehand.
OfferResource* OfferResource::Create(OfferResourceType kind, settings::UpgradeType upgradeType,
                                     Vector3 position, const std::string& placement) {
    OfferResourceFactory* factory = OfferResourceFactory::Instance();
    if (!factory) {
        Debug::LogError("OfferResource.Create: there is no OfferResourceFactory on the loaded scenes.");
        return nullptr;
    }
    OfferResource* item = nullptr;
    try {
        item = factory->Create(kind, nullptr);
    } catch (const std::invalid_argument& e) {
        // The factory has already named the missing template.
        Debug::LogException(e);
        return nullptr;
    }
    item->Initialize(upgradeType, position, placement);
    return item;
}

void OfferResource::Initialize(settings::UpgradeType upgradeType, Vector3 position, std::string placement) {
    Base::Initialize(position, ResourceBehaviourType::Default, std::move(placement));
    // Kept on the item as well as passed to the action, because an untaken tool needs it again
    // when it returns to the factory.
    _upgradeType = upgradeType;
    PlayFeedback(&scene::FeedbacksLibrary::ChestSpawn);
    if (BaseOfferResourceAction* action = _offerResourceAction.Get())
        action->Initialize(upgradeType);
    else
        Debug::LogError(gameObject()->Name() +
                        ": the offer item has no pickup action; taking it does nothing.");
    // A lifetime of zero or less sets no timer, and the item waits until something else removes
    // it.
    if (_lifetime > 0) HideAndDestroy(_lifetime);
    // Connected once per trip out of the pool. A second connection would handle one return twice
    // and could open two boost offers.
    if (!_returned.IsConnected())
        _returned = ReturnedToFactory.Connect(
            [this](scene::TypedFactoryProduct<OfferResourceType>&) { OnReturnedToFactory(); });
}

void OfferResource::OnReturnedToFactory() {
    // Disconnecting first lets the next Initialize of this pooled item connect afresh, whichever
    // way the rest of the method goes.
    _returned.Disconnect();
    // A tool offer that went untaken holds the next one back as a declined one does.
    if (Type() != OfferResourceType::Tool || WasCollected()) return;
    if (PlayerActiveBoostController* active = PlayerActiveBoostController::Instance())
        active->CreateOffer(_upgradeType);
    else
        Debug::LogError(
            "OfferResource: no PlayerActiveBoostController; the untaken tool offer opens no boost offer.");
}

void OfferResource::OnEnable() {
    Base::OnEnable();
    // The registry follows enabling and disabling rather than construction, so an item resting in
    // the pool does not block new offers.
    _instances[Type()].Reset(this);
}

void OfferResource::OnDisable() {
    Base::OnDisable();
    // The entry is removed by kind, not by item, which relies on at most one item of a kind being
    // enabled at a time.
    _instances.erase(Type());
}

void OfferResource::OnCollected(Transform* /*target*/) {
    if (BaseOfferResourceAction* action = _offerResourceAction.Get()) action->OnCollected();
}

// ---- the tool ----

void ToolOfferResourceAction::Initialize(settings::UpgradeType upgradeType) {
    _upgradeType = upgradeType;
    // A pooled item may have shown another tool before, so the views are switched at every
    // Initialize and not just once.
    for (const ToolViewContainer& container : _viewContainers) container.Switch(upgradeType);
}

void ToolOfferResourceAction::OnCollected() {
    if (OfferScreenConroller* screens = OfferScreenConroller::Instance())
        screens->ShowOfferScreen(_upgradeType);
    else
        Debug::LogError(
            "ToolOfferResourceAction: no OfferScreenConroller on the loaded scenes; the golden tool is "
            "not offered.");
}

// ---- the gold offer ----

void GoldOfferResourceAction::OnCollected() {
    // The empty callable means that nothing on this side runs in response. If there is no screen
    // controller, the pickup ends silently here, whereas the tool action logs an error.
    if (OfferScreenConroller* screens = OfferScreenConroller::Instance())
        screens->ShowBonusOfferScreen([] {});
}

// ---- the chest ----

const std::vector<ResourceType>& ChestOfferResourceAction::ResourceTypes() {
    static const std::vector<ResourceType> types = {
        ResourceType::Wood,  ResourceType::Stone, ResourceType::IronOre, ResourceType::Vegetable,
        ResourceType::Fruit, ResourceType::Fish,  ResourceType::Gold,    ResourceType::Diamond};
    return types;
}

ChestSpill ChestOfferResourceAction::CoinSpill(const settings::ChestResourceSet& set, bool useFactor) {
    const int xFactor = set.XFactor();
    ChestSpill spill;
    spill.type = set.Type();
    spill.amount = useFactor ? set.Count() * xFactor : set.Count();
    spill.maxCount = int(float(spill.amount) / 2.5f);
    spill.period = std::clamp(0.03f / float(xFactor), 0.01f, 0.03f);
    spill.flags = ResourceBehaviourType::DontDestroy | ResourceBehaviourType::DownScaled;
    return spill;
}

ChestSpill ChestOfferResourceAction::ResourceSpill(const std::vector<ResourceType>& workerTypes) {
    ChestSpill spill;
    spill.type = ResourceType::Wood;
    // Walks the fixed list, so the order of the workers has no influence: Fish and Stone in either
    // order give Fish. With no workers, or none of a listed type, Wood remains.
    for (ResourceType type : ResourceTypes())
        if (std::find(workerTypes.begin(), workerTypes.end(), type) != workerTypes.end()) spill.type = type;
    spill.amount = 10;
    spill.maxCount = 5;
    spill.period = 0.1f;
    spill.flags = ResourceBehaviourType::DontDestroy;
    return spill;
}

void ChestOfferResourceAction::OnCollected() {
    ChestSpill spill;
    if (_coinsOffer) {
        // The set saved for the arena takes precedence, then entry 0 of the settings; with
        // neither, the default-constructed set is used.
        settings::ChestResourceSet set;
        if (auto arena = storage::SaveGroup<storage::SaveArenaMembers>())
            set = arena->GetChestResourceSet();
        else if (const settings::GameSettings* settings = settings::GameSettings::NullableInstance())
            set = settings->GetChestResourceSet(0);
        spill = CoinSpill(set, _useFactor);
    } else {
        std::vector<ResourceType> workerTypes;
        // Several sources of one type add duplicates, which do no harm because only membership is
        // tested.
        for (const creatures::AIResourceSource* source : creatures::AIResourceSource::GetInstances())
            workerTypes.push_back(source->ResourceType());
        spill = ResourceSpill(workerTypes);
    }
    const Vector3 position = GetTransform().Position();
    StartOutlivingItem(
        *this, economy::Resource::CreateDistributedSet(spill.type, position, spill.amount, spill.flags,
                                                       kPlacement, spill.period, spill.maxCount, {}, {}));
    PlayFeedback(&scene::FeedbacksLibrary::ChestOpened);
    scene::CustomVfx::Create(scene::CustomVfxType::FxStars, position);
    services::AnalyticsHelper::OpenChest(kAnalyticsPlacement);
}

// ---- the home-product chest ----

void HomeProductOfferResourceAction::OnCollected() {
    const Vector3 position = GetTransform().Position();
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    const std::string id = home ? home->GetNextHomeProductForDropInShopAndHouse() : std::string();
    // An empty id means there is no home save or no product left to give. The stars and the
    // analytics event below still happen, so the chest opens visibly either way. A non-empty id
    // can only have come from home, so home is not null inside the block.
    if (!id.empty()) {
        // The purchase is recorded before the drop appears, so ownership does not depend on the
        // player picking it up.
        home->PurchaseHomeProduct(id);
        if (auto locations = storage::SaveGroup<storage::SaveLocationMembers>())
            locations->SetIslandCaveGiftWasDroppedValue(locations->LastIslandLocation(), true);
        home::CreateDrop(id, position, {});
    }
    scene::CustomVfx::Create(scene::CustomVfxType::FxStars, position);
    services::AnalyticsHelper::OpenChest(kAnalyticsPlacement);
}

// ---- the resource chest ----

namespace {

// Takes the position by value, so the coroutine holds its own copy and never reaches back to the
// chest, which may be in its pool again before the last preset is spawned.
Routine ResourceChestSpill(Vector3 position) {
    PlayFeedback(&scene::FeedbacksLibrary::ChestOpened);
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    if (!settings) co_return;
    // A copy: the designer settings may be replaced while the spill waits.
    const std::vector<settings::ResourceChestSpawnPreset> presets = settings->ResourceChestSpawnPresets();
    for (const settings::ResourceChestSpawnPreset& preset : presets) {
        // Skipped before the draw, so an empty preset uses up no random number. The draws here
        // come from the engine's shared stream, not from the generators of RandomOf.
        if (preset.Type() == ResourceType::None) continue;
        const float draw = Random::Value();
        // Each preset is drawn for on its own, so one chest may yield several or none. A chance of
        // 0.3 spawns on a draw of 0.25 and is skipped on 0.4; a skipped preset also skips the
        // wait.
        if (preset.BaseChance() < draw) continue;
        const Vector2 point = Random::InsideUnitCircle();
        // The point's coordinates lie between -1 and 1, so each offset runs from 0 to 0.5. A point
        // of (-1, 0) shifts the spawn by 0 in x and 0.25 in z, and the height stays that of the
        // chest.
        const Vector3 at = position + Vector3((1 + point.x) * 0.25f, 0, (1 + point.y) * 0.25f);
        economy::Resource::CreateSet(preset.Type(), at, preset.GetAmount(),
                                     ResourceBehaviourType::DontDestroy,
                                     ResourceChestResourceAction::kPlacement);
        co_await WaitForSeconds{ResourceChestResourceAction::kPresetWait};
    }
}

}  // namespace

void ResourceChestResourceAction::OnCollected() {
    if (scene::Vfx* vfx = _vfx.Get()) vfx->Play();
    StartOutlivingItem(*this, ResourceChestSpill(GetTransform().Position()));
    // Raised as soon as the spill has been started; listeners must not assume that all resources
    // are out by then.
    Opened.Invoke();
}

}  // namespace wf::offers

WF_COMPONENT(wf::offers::OfferResource, "OfferResource");
WF_COMPONENT(wf::offers::OfferResourceFactory, "OfferResourceFactory");
WF_COMPONENT(wf::offers::ToolOfferResourceAction, "ToolOfferResourceAction");
WF_COMPONENT(wf::offers::GoldOfferResourceAction, "GoldOfferResourceAction");
WF_COMPONENT(wf::offers::ChestOfferResourceAction, "ChestOfferResourceAction");
WF_COMPONENT(wf::offers::HomeProductOfferResourceAction, "HomeProductOfferResourceAction");
WF_COMPONENT(wf::offers::ResourceChestResourceAction, "ResourceChestResourceAction");

// These explicit instantiations generate the members of the factory templates in this translation
// unit. They stand outside wf::offers because the templates belong to wf::scene, and an explicit
// instantiation must appear in a namespace enclosing its template.
template class wf::scene::FactoryBase<wf::offers::OfferResourceFactory,
                                      wf::offers::OfferResourceFactory::Product>;
template class wf::scene::TypedFactory<wf::offers::OfferResourceFactory,
                                       wf::offers::OfferResourceFactory::Product,
                                       wf::offers::OfferResourceFactory::Key>;
