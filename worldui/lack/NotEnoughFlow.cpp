/*
 * Decides what the player sees when a resource runs short: an alert, the store, a hint about its
 * sources, or an info screen. The longer Something tries the trading port, then a locked factory's
 * quest, then falls back to the shorter one, which sorts types between Money, Resources and
 * ShowAdvancedHint. The player's answers arrive later in callbacks that hold the flow weakly, so
 * it must be owned by a shared_ptr for them to reach it. Display and camera work go through the
 * outlets, and Nearest finds most camera targets.
 */
#include "worldui/lack/NotEnoughFlow.h"

#include <algorithm>
#include <utility>

#include "economy/harvest/ResourceEmitter.h"
#include "economy/production/ProcessingFactories.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/resources/ResourceExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "missions/IslandMissionsSet.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "settings/TradePortSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "worldui/lack/Nearest.h"

namespace wf::worldui {

namespace {

using settings::ResourceType;

constexpr const char* kMainLevel = "Level";
constexpr const char* kHubLevel = "Hub";
constexpr const char* kUndergroundLevel = "UndergroundLevel";

// Without the save group the name is empty and equals none of the levels above. QuestFocus then
// takes its branch for other levels, and TradeShipFocus ends at the nearest ship that is no raid
// ship.
std::string CurrentLocation() {
    auto locations = storage::SaveGroup<storage::SaveLocationMembers>();
    return locations ? locations->CurrentLocation() : std::string();
}

std::optional<settings::QuestMissionDescriptor> QuestWithBlueprint(const std::string& blueprint) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->TryGetQuestWithBlueprint(blueprint) : std::nullopt;
}

float FocusSeconds() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->TutorialCameraFocusTime() : 0.0f;
}

// The receiver that unlocks the type's factory: the factory's nearest unlockable (itself or a parent,
// inactive ones included).
economy::LimitedResourceReceiverBase* LockReceiver(ResourceType type) {
    missions::IslandMissionsSet* set = missions::IslandMissionsSet::Instance();
    if (!set) return nullptr;
    // The first factory of the type settles the answer: if it has no unlockable the result is
    // null, and later factories of that type are not looked at.
    for (const Ref<economy::BaseProcessingFactory>& factory : set->Factories()) {
        if (!factory || factory->TargetResourceType() != type) continue;
        auto* unlockable = factory->GetGameObject().GetComponentInParent<economy::UnlockableByResource>(true);
        return unlockable ? unlockable->Receiver() : nullptr;
    }
    return nullptr;
}

}  // namespace

NotEnoughFlow::NotEnoughFlow(std::shared_ptr<INotEnoughOutlets> outlets) : _outlets(std::move(outlets)) {}

// The save, the settings and the global purchase switch must all agree. A missing save group or
// missing settings counts as a closed store.
bool NotEnoughFlow::CanShowStore() {
    auto store = storage::SaveGroup<storage::SaveStoreMembers>();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return store && store->IsStoreAvailable() && gameSettings && gameSettings->IapStoreAvailable() &&
           settings::CorvKitApp::purchasesEnabled;
}

// Names the store section for a type. Types without a section of their own give an empty name,
// which callers pass to ShowStore unchanged.
std::string NotEnoughFlow::StoreContainer(ResourceType type) {
    switch (type) {
        case ResourceType::Money:
            return "coins";
        case ResourceType::Gold:
            return "gems";
        case ResourceType::Scroll:
            return "scrolls";
        case ResourceType::Ticket:
            return "tickets";
        default:
            return {};
    }
}

void NotEnoughFlow::Resources() {
    _outlets->ShowAlert(kResourcesKey, kAlertSeconds);
}

void NotEnoughFlow::Money() {
    // Needs a game session besides an open store, but does not ask for the dungeon flag that
    // ShowAdvancedHint also requires.
    if (_outlets->HasGameSession() && CanShowStore())
        _outlets->ShowStore(kStoreSource, StoreContainer(ResourceType::Money));
    else
        _outlets->ShowAlert(kMoneyKey, kAlertSeconds);
}

void NotEnoughFlow::DisplayShopOnValidSection(ResourceType type, const std::string& source) {
    _outlets->ShowStore(source, StoreContainer(type));
}

void NotEnoughFlow::Something(ResourceType type, int count, const std::string& source,
                              HintCallback hintCallback) {
    if (type == ResourceType::Money) {
        Money();
        return;
    }
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Stays false without settings, so the hint with sources is the default and the ignore list is
    // the exception.
    bool ignored = false;
    if (gameSettings) {
        const auto& ignoreList = gameSettings->ResourceHintSettingsData().SearchResourceIgnoreList();
        ignored = std::find(ignoreList.begin(), ignoreList.end(), type) != ignoreList.end();
    }
    if (!ignored) {
        ShowAdvancedHint(type, count, source, std::move(hintCallback), true);
        return;
    }
    Resources();
    // False has the same meaning as in FocusOn: there is no place to lead the player to.
    if (hintCallback) hintCallback(false);
}

void NotEnoughFlow::ShowAdvancedHint(ResourceType type, int count, const std::string& receiverId,
                                     Callback callback, bool showStore) {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    // The world save must also allow store resources, so the store can be open for Money and still
    // be missing from this hint.
    const bool storeOpen = CanShowStore() && world && world->IsDungeonStoreResourceAvailable();
    const bool offerStore = showStore && storeOpen;
    // These two types get the sources hint only together with a store offer. Example: Gold with an
    // open store but showStore false gives offerStore false, so the progress alert appears and no
    // request is made.
    if ((type == ResourceType::Gold || type == ResourceType::Scroll) && !offerStore) {
        _outlets->ShowAlert(kProgressKey, kAlertSeconds);
        return;
    }
    ResourcesHintRequest request{type, count, receiverId, offerStore};
    // The callback moves into the closure and waits there for the player's choice. If the flow is
    // gone by then, the answer is dropped and the callback does not run.
    _outlets->ShowResourcesHint(request, [self = weak_from_this(), type,
                                          callback = std::move(callback)](std::optional<HintType> result) {
        std::shared_ptr<NotEnoughFlow> flow = self.lock();
        if (!flow) return;
        // A hint closed without a choice becomes None. Listeners are still told, then SourceOf
        // finds no target for None and the callback receives false.
        const HintType hintType = result.value_or(HintType::None);
        flow->OnShowResourceSource.Invoke(hintType);
        flow->FocusOn(hintType, type, callback);
    });
}

// Checks run from the most specific help to the most general. A type among the trading port's
// rewards gets the port hint even if its factory is locked as well. preCallback fires just before
// an info screen is requested and postCallback when that path is finished; callback serves the
// general hint alone.
void NotEnoughFlow::Something(ResourceType type, int count, Callback preCallback, Callback postCallback,
                              const std::string& source, Callback callback) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (gameSettings) {
        for (const auto& item : gameSettings->TradePortRewardItems()) {
            if (item.ResourceType() != type) continue;
            if (preCallback) preCallback(true);
            TradingPortHint(std::move(postCallback));
            // Leaves at the first match, so a type listed several times among the rewards still
            // opens one screen.
            return;
        }
    }
    if (economy::LimitedResourceReceiverBase* lock = LockReceiver(type); lock && lock->IsLocked()) {
        // The quest is looked up before anything is shown: a locked factory that no quest unlocks
        // falls through to the general hint.
        if (QuestWithBlueprint(lock->ProductId())) {
            if (preCallback) preCallback(true);
            QuestHint(lock->ProductId(), std::move(postCallback));
            return;
        }
    }
    Something(type, count, source, std::move(callback));
}

void NotEnoughFlow::TradingPortHint(Callback postCallback) {
    // Copies postCallback instead of moving it, because the quest branch at the end still has to
    // move the original out.
    auto done = [postCallback] {
        if (postCallback) postCallback(true);
    };
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    if (products && products->IsProductPurchased(kTradingPortProduct)) {
        _outlets->ShowHarbourInfo([self = weak_from_this(), done](std::optional<bool> focusOn) {
            std::shared_ptr<NotEnoughFlow> flow = self.lock();
            // No target results from a closed screen, a vanished flow or a level without a fitting
            // ship. In each case done runs at once; otherwise the camera call receives it as its
            // last callback.
            Transform* target = flow && focusOn.value_or(false) ? TradeShipFocus() : nullptr;
            if (!target) {
                done();
                return;
            }
            flow->_outlets->FocusCamera(*target, FocusSeconds(), {}, done);
        });
        return;
    }
    // The port is not bought yet, so the player is pointed to the quest that gives it. If no quest
    // is found the request carries none.
    ShowQuestInfoFor(QuestWithBlueprint(kTradingPortBlueprint), std::move(postCallback));
}

void NotEnoughFlow::QuestHint(const std::string& productId, Callback postCallback) {
    ShowQuestInfoFor(QuestWithBlueprint(productId), std::move(postCallback));
}

void NotEnoughFlow::ShowQuestInfoFor(std::optional<settings::QuestMissionDescriptor> quest,
                                     Callback postCallback) {
    QuestInfoRequest request{kQuestCaptionKey, kQuestDescriptionKey, quest};
    _outlets->ShowQuestInfo(request,
                            [self = weak_from_this(), quest, postCallback](std::optional<bool> focusOnQuest) {
                                // Built before the lock so that postCallback is still run when the
                                // flow no longer exists.
                                auto done = [postCallback] {
                                    if (postCallback) postCallback(true);
                                };
                                std::shared_ptr<NotEnoughFlow> flow = self.lock();
                                if (flow && focusOnQuest.value_or(false))
                                    flow->QuestFocus(quest, done);
                                else
                                    done();
                            });
}

// Picks what to show for a quest and makes sure next is either run here or handed to the camera.
// On the main level the order is the current quest's card, the quest's owner, then another
// available giver; on other levels it is the way given by TradeShipFocus.
void NotEnoughFlow::QuestFocus(const std::optional<settings::QuestMissionDescriptor>& quest,
                               std::function<void()> next) {
    Transform* target = nullptr;
    if (CurrentLocation() == kMainLevel) {
        auto quests = storage::SaveGroup<storage::SaveQuestMembers>();
        // A quest already in progress takes precedence over the one asked for: its card is
        // highlighted and the camera stays put.
        if (quests && quests->HasCurrentQuest()) {
            _outlets->FocusQuestCard();
            next();
            return;
        }
        missions::QuestMissionTrigger* giver = nullptr;
        std::string owner;
        // The saved owner is used without asking whether it is available to the player; the
        // fallback below does ask.
        if (quest && quests && quests->TryGetQuestOwner(quest->Id(), owner))
            giver = missions::QuestMissionTrigger::TryGetTrigger(owner);
        if (!giver) {
            const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
            missions::QuestMissionTrigger* firstAvailable = nullptr;
            // An available Princess ends the search at once; otherwise the first available trigger
            // is kept. Example: with another giver first and the Princess second, firstAvailable
            // holds the first but the Princess is chosen. Without settings no type can be read, so
            // the first available one wins.
            for (const auto& [id, trigger] : missions::QuestMissionTrigger::Instances()) {
                if (!trigger || !trigger->AvailableForPlayer()) continue;
                const settings::NPCQuestDescriptor* npc =
                    gameSettings ? gameSettings->GetQuestQuestNPCDescriptor(id) : nullptr;
                if (npc && npc->NpcType() == settings::AINPCType::Princess) {
                    giver = trigger.Get();
                    break;
                }
                if (!firstAvailable) firstAvailable = trigger.Get();
            }
            if (!giver) giver = firstAvailable;
        }
        if (giver) target = &giver->GetTransform();
    } else {
        target = TradeShipFocus();
    }
    // Nothing to look at, so the chain must go on from here or the caller's postCallback would
    // never run.
    if (!target) {
        next();
        return;
    }
    _outlets->FocusCamera(*target, FocusSeconds(), {}, std::move(next));
}

// Chooses the ship or passage by level: the trade ship's focus point on the main level, the raid
// ship in the hub, the portal back to the main level underground, and an ordinary ship elsewhere.
// QuestFocus calls this away from the main level, so the first case serves TradingPortHint.
Transform* NotEnoughFlow::TradeShipFocus() {
    const std::string location = CurrentLocation();
    if (location == kMainLevel) return Nearest::TradeShipFocusPoint();
    if (location == kHubLevel) return Nearest::RaidShip();
    if (location == kUndergroundLevel) return Nearest::LevelPortal(kMainLevel);
    return Nearest::Ship();
}

// Maps a chosen hint to a place on the current island, or null if the island has none. The type
// matters just for factories, hunting, fishing, emitters and mines.
Transform* NotEnoughFlow::SourceOf(HintType hintType, ResourceType type) {
    auto transformOf = [](auto* found) -> Transform* { return found ? &found->GetTransform() : nullptr; };
    switch (hintType) {
        case HintType::Factory:
            // Inactive factories are accepted, so the camera can show one that is not active yet.
            return transformOf(Nearest::Factory(type, true));
        case HintType::Ship: {
            Transform* ship = Nearest::Ship();
            // A raid ship stands in only when the level has no other ship, however near it is.
            return ship ? ship : Nearest::RaidShip();
        }
        case HintType::TradeShip:
            return Nearest::TradeShipFocusPoint();
        case HintType::Dungeons:
            return Nearest::Cave();
        case HintType::Lighthouse:
            return Nearest::Lighthouse();
        case HintType::HuntPlace:
            return Nearest::HuntPlace(type);
        case HintType::Market:
            return Nearest::Market();
        case HintType::UnderLevelPortal:
            return Nearest::LevelPortal(kUndergroundLevel);
        case HintType::FishingPlace:
            return Nearest::FishingPlace(economy::ResourceExtensions::ToFishResourceType(type));
        case HintType::Emitter:
            return transformOf(Nearest::ResourceEmitter(type, true));
        case HintType::Mine:
            return Nearest::Mine(type);
        case HintType::ResourceExchanger:
            return Nearest::ResourceExchanger();
        case HintType::LevelPortal:
            return Nearest::LevelPortal(kMainLevel);
        case HintType::Hole:
            return Nearest::Hole();
        case HintType::MiniGame: {
            Transform* gate = Nearest::GateToMineMiniGame();
            // Where the gate is not on this level, the portal to the main level is the next best
            // target.
            return gate ? gate : Nearest::LevelPortal(kMainLevel);
        }
        case HintType::GemsExchanger:
            return Nearest::GemsExchanger();
        // Covers None, and Store too, which FocusOn handles before it gets here.
        default:
            return nullptr;
    }
}

void NotEnoughFlow::FocusOn(HintType hintType, ResourceType type, Callback callback) {
    if (hintType == HintType::Store) {
        // The store needs no camera move, so the focus is reported as finished without a start
        // event. Both notices go out before the store opens.
        if (callback) callback(true);
        OnFocusFinished.Invoke();
        _outlets->ShowStore(kStoreSource, StoreContainer(type));
        return;
    }
    Transform* target = SourceOf(hintType, type);
    // The caller learns whether a place was found before the camera starts moving; the end of the
    // move is announced by OnFocusFinished instead.
    if (callback) callback(target != nullptr);
    if (target) FocusOnObject(target);
}

void NotEnoughFlow::FocusOnObject(Transform* target) {
    if (!target) return;
    // The camera may still be moving when the flow is destroyed, so both callbacks lock a weak
    // pointer and stay silent if it is gone.
    std::weak_ptr<NotEnoughFlow> self = weak_from_this();
    _outlets->FocusCamera(
        *target, FocusSeconds(),
        [self] {
            if (auto flow = self.lock()) flow->OnFocusStart.Invoke();
        },
        [self] {
            if (auto flow = self.lock()) flow->OnFocusFinished.Invoke();
        });
}

NotEnoughFlow* CurrentNotEnoughFlow() {
    // Null both when nothing is installed and when the installed object is of another type, so
    // callers must check the result.
    return dynamic_cast<NotEnoughFlow*>(settings::NotEnough::Current());
}

}  // namespace wf::worldui
