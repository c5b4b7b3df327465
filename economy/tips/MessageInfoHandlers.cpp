/*
 * Decides when an info tip pops up beside a scene object, what icon and text it carries and where
 * its button points the camera. The base handler holds one tip at a time: an interaction reaches
 * OnBeginInteraction, which goes through ShowMessage, and ShowMessage asks the handler's
 * MessageInfoData for content when the caller passes none. The derived handlers replace the test
 * for showing, the content or both, reading the settings, the save groups and their receivers. The
 * worker and first-find handlers also subscribe to save events in OnEnable and give them up in
 * OnDisable. Camera targets travel as functions, so a place is looked up when the target is asked
 * for, not when the tip is made.
 */
#include "economy/tips/MessageInfoHandlers.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>

#include "economy/receivers/IslandReceiverRegistry.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/resources/ResourceExtensions.h"
#include "economy/tips/IInfoTipWorld.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "session/location/Location.h"
#include "settings/Boost.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/NotEnough.h"
#include "settings/ResourceViewSettings.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::economy {

namespace {

using settings::ResourceType;

constexpr const char* kPlayerStorage = "PlayerStorage";

// Without a location the name is empty, which equals neither "Level" nor "UndergroundLevel", so
// callers take their branch for other levels.
std::string LevelName() {
    session::Location* location = session::Location::Instance();
    return location ? location->LevelName() : std::string();
}

bool Contains(const std::vector<ResourceType>& list, ResourceType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// A missing storage save group answers 0, the same as a player who carries none of the type.
int Carried(ResourceType type) {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages ? storages->GetResource(kPlayerStorage, type) : 0;
}

// Null when the settings are absent or hold no icon for the type; the tip data then simply gets a
// null icon.
std::shared_ptr<Sprite> ResourceIcon(ResourceType type) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(type) : nullptr;
    return icon ? Sprite::Named(*icon) : nullptr;
}

std::shared_ptr<Sprite> BlueprintSprite(settings::IconType type) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const settings::BlueprintIcon* icon = gameSettings ? gameSettings->GetBlueprintIcon(type) : nullptr;
    return icon ? Sprite::Named(icon->Sprite()) : nullptr;
}

// Both fish tests run before the settings' resource lists are consulted in DescriptionKey and
// FocusTarget, so a fish that also stands in one of those lists still gets the fish wording and
// the fish rules for its target.
bool IsSpecialFish(ResourceType type) {
    switch (type) {
        case ResourceType::Crab:
        case ResourceType::Octopus:
        case ResourceType::Salmon:
        case ResourceType::Shrims:
        case ResourceType::Squid:
        case ResourceType::Tuna:
        case ResourceType::FireFish:
        case ResourceType::Herring:
            return true;
        default:
            return false;
    }
}

bool IsPlainFish(ResourceType type) {
    return type == ResourceType::Fish || type == ResourceType::Fish2 || type == ResourceType::Fish3;
}

}  // namespace

// ---- MessageInfoHandler ----

std::shared_ptr<session::MessageInfoData> MessageInfoHandler::MessageInfoData() {
    // Empty data still yields a tip. An override that wants no tip returns null instead, which
    // ShowMessage takes as a cancel.
    return std::make_shared<session::MessageInfoData>();
}

void MessageInfoHandler::OnBeginInteraction(ResourceCollector&) {
    ShowMessage(session::MessageInfoType::Base, nullptr);
}

void MessageInfoHandler::OnEndInteraction(ResourceCollector&) {
    HideMessage();
}

// The first tip wins: while one is up, a further call is dropped even if it brings different data.
// Null data means "ask MessageInfoData", and a null answer from there ends the call without a tip.
void MessageInfoHandler::ShowMessage(session::MessageInfoType type,
                                     std::shared_ptr<session::MessageInfoData> messageInfoData) {
    if (_message) return;
    if (!messageInfoData) messageInfoData = MessageInfoData();
    if (!messageInfoData) return;
    _message.Reset(session::MessageInfo::Create(type, _anchor.Get(), *messageInfoData));
    if (!_message || !_autoHideEnabled) return;
    // The callback runs after this call has returned, so it holds a Ref and tests it rather than
    // using a bare this. It also empties _message, because a slot left filled could make the next
    // ShowMessage stop at its first test.
    Ref<MessageInfoHandler> self(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.AppendInterval(_autoHideTime);
    sequence.AppendCallback([self] {
        MessageInfoHandler* handler = self.Get();
        if (!handler) return;
        if (session::MessageInfo* tip = handler->_message.Get()) tip->HideAndDestroy();
        handler->_message.Reset(nullptr);
    });
    // The id lets HideMessage and OnDestroy stop this timer. Otherwise, with an _autoHideTime of 3
    // seconds, a tip hidden after 1 second and followed by a new one at 2 seconds would see the
    // old timer close the new tip after it had been up for just 1 second.
    sequence.SetId(TweenId(this));
}

// Does nothing when no tip is up, so it can be called at the end of an interaction and again on
// disable.
void MessageInfoHandler::HideMessage() {
    session::MessageInfo* tip = _message.Get();
    if (!tip) return;
    Tweening::Kill(TweenId(this));
    // Tweens under the tip's own id are killed before HideAndDestroy, so one that call may start
    // under the same id is not cut off.
    Tweening::Kill(TweenId(tip));
    tip->HideAndDestroy();
    _message.Reset(nullptr);
}

void MessageInfoHandler::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

// ---- MessageInfoHandlerResources ----

void MessageInfoHandlerResources::SetReceivers(LimitedResourceReceiverBase* limited,
                                               EndlessResourceReceiver* endless,
                                               MultipurposeResourceReceiver* multipurpose) {
    _limitedResourceReceiver.Reset(limited);
    _endlessResourceReceiver.Reset(endless);
    _multipurposeResourceReceiver.Reset(multipurpose);
}

// The first filled slot wins in the order limited, endless, multipurpose; null when none is set.
// TipShouldBeShown reads just this one receiver, even if several slots are filled.
LimitedResourceReceiverBase* MessageInfoHandlerResources::Receiver() const {
    if (LimitedResourceReceiverBase* limited = _limitedResourceReceiver.Get()) return limited;
    if (EndlessResourceReceiver* endless = _endlessResourceReceiver.Get()) return endless;
    return _multipurposeResourceReceiver.Get();
}

// A resource earns a tip when the receiver still needs at least 1 and the player carries none at
// all. With 5 left and 0 carried it does; with 5 left and 2 carried it does not, although 2 would
// not be enough.
bool MessageInfoHandlerResources::TipShouldBeShown(ResourceType type) {
    LimitedResourceReceiverBase* receiver = Receiver();
    if (!receiver) return false;
    return receiver->GetLeftAmount(type) >= 1 && Carried(type) == 0;
}

// Picks the resource to explain; the order of the list is the priority. If a receiver still needs
// 3 Scroll and 10 of a distant resource and the player carries neither, Scroll is returned because
// it stands earlier. The result is an int so that -1 can mean "nothing to explain", the value the
// callers test for.
int MessageInfoHandlerResources::TipResourceType() {
    std::vector<ResourceType> order = {ResourceType::Gold, ResourceType::Scroll};
    order.insert(order.end(), _fishResources.begin(), _fishResources.end());
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::string level = LevelName();
    // The lists added depend on the level and leave out its own: LevelResources is not searched on
    // "Level", nor UndergroundLevelResources on "UndergroundLevel". On a level with another name,
    // or without settings, just Gold, Scroll and _fishResources are tried.
    if (gameSettings && level == "Level") {
        for (const auto* list :
             {&gameSettings->DistantResources(), &gameSettings->UndergroundLevelResources(),
              &gameSettings->SpecialLevelResources()})
            order.insert(order.end(), list->begin(), list->end());
    } else if (gameSettings && level == "UndergroundLevel") {
        for (const auto* list : {&gameSettings->LevelResources(), &gameSettings->DistantResources()})
            order.insert(order.end(), list->begin(), list->end());
    }
    for (ResourceType type : order)
        if (TipShouldBeShown(type)) return static_cast<int>(type);
    return -1;
}

// Chooses the text by where the resource comes from, seen from the current level. An empty key
// comes back when the settings are absent or no list holds the type.
std::string MessageInfoHandlerResources::DescriptionKey(ResourceType type) {
    const bool onLevel = LevelName() == "Level";
    if (IsPlainFish(type)) return "fish_collect_tip_key";
    if (IsSpecialFish(type))
        return onLevel ? "distant_island_collect_tip_key" : "special_fish_collect_tip_key";
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return {};
    std::string key;
    // These are separate tests rather than an else chain, so the last match wins: a type in both
    // DistantResources and UndergroundLevelResources ends with the underground key. Reordering
    // them changes the text of such types.
    if (Contains(gameSettings->DistantResources(), type)) key = "distant_island_collect_tip_key";
    if (Contains(gameSettings->LevelResources(), type))
        key = onLevel ? "local_island_collect_tip_key" : "island_collect_tip_key";
    if (Contains(gameSettings->UndergroundLevelResources(), type)) key = "underground_collect_tip_key";
    return key;
}

// Relies on OnBeginInteraction having set _resourceType first. A locked limited receiver or a type
// of -1 gives null, and so no tip.
std::shared_ptr<session::MessageInfoData> MessageInfoHandlerResources::MessageInfoData() {
    LimitedResourceReceiverBase* limited = _limitedResourceReceiver.Get();
    if (limited && limited->IsLocked()) return nullptr;
    if (_resourceType == -1) return nullptr;
    const auto type = static_cast<ResourceType>(_resourceType);
    auto data = std::make_shared<session::MessageInfoData>();
    data->Icon = ResourceIcon(type);
    data->IconScale = 0.7f;
    data->FocusCameraInfoAction = _focusCameraInfoAction;
    data->DescriptionKey = DescriptionKey(type);
    // The target is set on the focus component that the data refers to, and just when FocusTarget
    // returned a function that can be called.
    if (ui::IFocusCameraInfo* focus = data->FocusAction())
        if (std::function<Transform*()> target = FocusTarget(type)) focus->SetTarget(std::move(target));
    return data;
}

// Returns a function that finds the camera target later, or an empty function when this type has
// no place to show on this level. The two differ: an empty one is never handed to the focus
// action, while a filled one may still answer null when called, for example without a world.
std::function<Transform*()> MessageInfoHandlerResources::FocusTarget(ResourceType type) {
    using Place = Transform* (IInfoTipWorld::*)();
    // Wraps one of the world's parameterless place methods. The lambda copies the shared pointer
    // instead of capturing this, so it does not depend on the handler still existing.
    auto to = [world = _world](Place place) -> std::function<Transform*()> {
        return [world, place]() -> Transform* { return world ? (world.get()->*place)() : nullptr; };
    };
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Answers false for each list when the settings are absent, so on "Level" a type that is not a
    // fish then gets no target.
    auto in = [gameSettings, type](const std::vector<ResourceType>& (settings::GameSettings::*list)() const) {
        return gameSettings && Contains((gameSettings->*list)(), type);
    };
    const bool distant = in(&settings::GameSettings::DistantResources);
    const bool underground = in(&settings::GameSettings::UndergroundLevelResources);
    const bool levelBelow = in(&settings::GameSettings::LevelResources);
    const std::string level = LevelName();
    const bool onLevel = level == "Level";
    const bool onUnderground = level == "UndergroundLevel";
    if (IsPlainFish(type)) {
        if (onLevel) return to(&IInfoTipWorld::FishPlace);
        if (onUnderground) return to(&IInfoTipWorld::LevelPortal);
        return {};
    }
    if (IsSpecialFish(type)) {
        // Distant is tested before underground, so a special fish in both lists sends the camera
        // to the ship. One in neither list gets no target here.
        if (onLevel) {
            if (distant) return to(&IInfoTipWorld::Ship);
            if (underground) return to(&IInfoTipWorld::LevelPortal);
            return {};
        }
        if (!onUnderground) return {};
        // Below, a special fish that is not an underground resource is reached by leaving through
        // the portal. One that is belongs to this level, and its place is searched from the
        // handler's own position when the target is asked for; that needs the handler itself,
        // hence the Ref.
        if (!underground) return to(&IInfoTipWorld::LevelPortal);
        Ref<MessageInfoHandlerResources> self(this);
        return [world = _world, self]() -> Transform* {
            const MessageInfoHandlerResources* handler = self.Get();
            return world && handler ? world->SpecialFishPlace(handler->GetTransform()) : nullptr;
        };
    }
    // The same order holds for other resources: ship for distant, portal for underground, and the
    // resource's own source for a type found just in LevelResources.
    if (onLevel) {
        if (distant) return to(&IInfoTipWorld::Ship);
        if (underground) return to(&IInfoTipWorld::LevelPortal);
        if (!levelBelow) return {};
        return
            [world = _world, type]() -> Transform* { return world ? world->ResourceSource(type) : nullptr; };
    }
    // Away from "Level" the lists no longer matter: from "UndergroundLevel" the way is the portal,
    // from a level of another name it is the ship.
    return to(onUnderground ? &IInfoTipWorld::LevelPortal : &IInfoTipWorld::Ship);
}

// Chooses the resource before showing, since MessageInfoData reads _resourceType and does not work
// it out itself.
void MessageInfoHandlerResources::OnBeginInteraction(ResourceCollector&) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings || !gameSettings->ShowResourceCollectTip()) return;
    // It is enough that one of the three receivers sits on an object whose own active flag is set;
    // empty slots are skipped.
    const bool anyActive = [this] {
        for (Component* receiver :
             std::initializer_list<Component*>{_limitedResourceReceiver.Get(), _endlessResourceReceiver.Get(),
                                               _multipurposeResourceReceiver.Get()})
            if (receiver && receiver->GetGameObject().ActiveSelf()) return true;
        return false;
    }();
    // With no active receiver the type chosen earlier is kept rather than reset, and -1 then means
    // there is nothing to show.
    if (anyActive) _resourceType = TipResourceType();
    if (_resourceType == -1) return;
    const auto type = static_cast<ResourceType>(_resourceType);
    if (type == ResourceType::Gold || type == ResourceType::Scroll || type == ResourceType::Map ||
        type == ResourceType::Energy) {
        // These four types are handed to NotEnough and the method returns, so no tip of this
        // handler is created for them.
        settings::NotEnough::Something(type, 1, {}, {});
        return;
    }
    ShowMessage(session::MessageInfoType::BaseButton, nullptr);
}

// ---- MessageInfoHandlerBlueprints ----

const std::map<BlueprintSourceType, std::string>& MessageInfoHandlerBlueprints::BlueprintSourceMasksByType() {
    // Built once, on the first call. Quest and None have no entry, so BlueprintSource finds no
    // place for them.
    static const std::map<BlueprintSourceType, std::string> masks = {
        {BlueprintSourceType::ResearchLab, "SettlementResearchLab"},
        {BlueprintSourceType::Museum, "SettlementMuseum"},
        {BlueprintSourceType::FarmerHouse, "SettlementFarmerHouseNew"}};
    return masks;
}

void MessageInfoHandlerBlueprints::Setup(BlueprintSourceType type, LimitedResourceReceiverBase* receiver,
                                         Component* focusAction) {
    _blueprintSourceType = type;
    _limitedResourceReceiver.Reset(receiver);
    _focusCameraInfoAction.Reset(focusAction);
}

// Looks for the receiver that gives out this kind of blueprint by its name mask; a missing
// registry counts as no receiver found.
Transform* MessageInfoHandlerBlueprints::BlueprintSource() const {
    const auto& masks = BlueprintSourceMasksByType();
    const auto mask = masks.find(_blueprintSourceType);
    IslandReceiverRegistry* registry = IslandReceiverRegistry::Current();
    if (mask == masks.end()) return nullptr;
    LimitedResourceReceiverBase* source =
        registry ? registry->GetResourceReceiverByMask(mask->second) : nullptr;
    // A source that is found settles the answer: its camera target is returned as it is, without
    // going on to the ship.
    if (source) return source->CameraTarget();
    // Without a museum on the island the artifact blueprints come over the sea.
    return _blueprintSourceType == BlueprintSourceType::Museum && _world ? _world->Ship() : nullptr;
}

std::shared_ptr<session::MessageInfoData> MessageInfoHandlerBlueprints::MessageInfoData() {
    auto data = std::make_shared<session::MessageInfoData>();
    switch (_blueprintSourceType) {
        case BlueprintSourceType::ResearchLab:
            data->Icon = BlueprintSprite(settings::IconType::Blueprint);
            data->DescriptionKey = "research_lab_tip_key";
            break;
        case BlueprintSourceType::Museum:
            data->Icon = BlueprintSprite(settings::IconType::ArtifactBlueprint);
            data->DescriptionKey = "museum_tip_key";
            break;
        case BlueprintSourceType::FarmerHouse:
            data->Icon = BlueprintSprite(settings::IconType::FarmerHouseBlueprint);
            data->DescriptionKey = "farmer_house_tip_key";
            break;
        case BlueprintSourceType::Quest:
            // Null cancels the tip: blueprints that come from quests have none.
            return nullptr;
        case BlueprintSourceType::None:
            break;
    }
    data->IconScale = 0.7f;
    data->FocusCameraInfoAction = _focusCameraInfoAction;
    if (ui::IFocusCameraInfo* focus = data->FocusAction()) {
        Ref<MessageInfoHandlerBlueprints> self(this);
        // The source is searched again whenever the target is asked for, so a receiver that enters
        // the registry after the tip appeared can still be found.
        focus->SetTarget([self]() -> Transform* {
            const MessageInfoHandlerBlueprints* handler = self.Get();
            return handler ? handler->BlueprintSource() : nullptr;
        });
    }
    return data;
}

void MessageInfoHandlerBlueprints::OnBeginInteraction(ResourceCollector&) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings || !gameSettings->ShowResourceCollectTip()) return;
    LimitedResourceReceiverBase* receiver = _limitedResourceReceiver.Get();
    // The tip explains a missing blueprint, so it needs that lock and no parent lock: a receiver
    // that its parent still holds back stays silent even if its blueprint is missing too.
    if (!receiver || receiver->IsLockedByParent || !receiver->IsLockedByBlueprint() ||
        !receiver->GetGameObject().ActiveSelf())
        return;
    ShowMessage(session::MessageInfoType::BaseButton, nullptr);
}

// ---- MessageInfoHandlerMonument ----

void MessageInfoHandlerMonument::Setup(settings::MonumentType type, LimitedResourceReceiverBase* receiver) {
    _monumentType = type;
    _limitedResourceReceiver.Reset(receiver);
}

// An unknown monument gives null and so no tip; a monument without a boost descriptor still gets a
// tip with just its name.
std::shared_ptr<session::MessageInfoData> MessageInfoHandlerMonument::MessageInfoData() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const settings::MonumentDescriptor* monument =
        gameSettings ? gameSettings->GetMonumentDescriptor(_monumentType) : nullptr;
    if (!monument) return nullptr;
    auto data = std::make_shared<session::MessageInfoData>();
    data->NameKey = monument->NameKey();
    const settings::BoostTypeDescriptor* boostType =
        gameSettings->GetBoostTypeDescriptor(monument->BoostType());
    if (!boostType) return data;
    data->Icon = boostType->_icon.empty() ? nullptr : Sprite::Named(boostType->_icon);
    data->DescriptionKey = boostType->_descriptionKey;
    const std::string id = monument->Id();
    // Captures the monument's id instead of its descriptor and looks up the descriptor and the
    // level index when the text is formatted, so the boost shown is that of the level held at that
    // moment. If either lookup fails, the text comes back without the boost filled in.
    data->Formatter = [gameSettings, id](services::CultureRef, const std::string& text) {
        const settings::MonumentDescriptor* described = gameSettings->GetMonumentDescriptor(id);
        auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
        if (!described || !inventory) return text;
        const settings::Boost boost = described->GetBoost(inventory->GetBoostProductLevelIndex(id));
        return Format(text, boost.ToString(storage::SaveServices()));
    };
    return data;
}

// Shows the tip just for a receiver that is full; otherwise the interaction passes without one.
void MessageInfoHandlerMonument::OnBeginInteraction(ResourceCollector&) {
    LimitedResourceReceiverBase* receiver = _limitedResourceReceiver.Get();
    if (receiver && receiver->IsFull()) ShowMessage(session::MessageInfoType::Base, nullptr);
}

// ---- MessageInfoHandlerResource ----

void MessageInfoHandlerResource::ShowMessage(settings::UpgradeType upgradeType, int level) {
    // A missing factory, or an upgrade type it has no tip for, ends the call before any data is
    // built.
    session::MessageInfoFactory* factory = session::MessageInfoFactory::Instance();
    if (!factory || !factory->IsMessageInfoResourceTypeAvailable(upgradeType)) return;
    auto data = std::make_shared<session::MessageInfoData>();
    data->Icon = factory->GetIcon(upgradeType);
    // Level 1 and below show the icon alone. From level 2 on the number is put into the text, so
    // level 3 passes "3" to Format.
    if (level > 1) {
        data->DescriptionKey = kLevelKey;
        data->Formatter = [level](services::CultureRef, const std::string& text) {
            return Format(text, std::to_string(level));
        };
    }
    // The qualified name calls the base version, not the overloads defined here. The data is never
    // null, so MessageInfoData is not asked, and the base still drops the call while a tip is up.
    MessageInfoHandler::ShowMessage(session::MessageInfoType::Icon, std::move(data));
}

void MessageInfoHandlerResource::ShowMessage(settings::AIAnimalType animalType) {
    session::MessageInfoFactory* factory = session::MessageInfoFactory::Instance();
    if (!factory || !factory->IsMessageInfoResourceTypeAvailable(animalType)) return;
    auto data = std::make_shared<session::MessageInfoData>();
    data->Icon = factory->GetIcon(animalType);
    MessageInfoHandler::ShowMessage(session::MessageInfoType::Icon, std::move(data));
}

// ---- MessageInfoHandlerWorker ----

const std::string& MessageInfoHandlerWorker::CommonStorageName() {
    // The name is kept once it is known. While there is no location it stays empty, and the next
    // call tries again.
    if (_commonStorageName.empty())
        if (session::Location* location = session::Location::Instance())
            _commonStorageName = location->CommonStorageName();
    return _commonStorageName;
}

// Without the save group or a storage name the answer is false, so the worker's tip does not
// appear on a guess.
bool MessageInfoHandlerWorker::IsStorageFull() {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    return storages && !CommonStorageName().empty() && storages->IsStorageFull(CommonStorageName());
}

std::shared_ptr<session::MessageInfoData> MessageInfoHandlerWorker::MessageInfoData() {
    auto data = std::make_shared<session::MessageInfoData>();
    data->DescriptionKey = kFullKey;
    data->Icon = _icon;
    return data;
}

void MessageInfoHandlerWorker::OnBeginInteraction(ResourceCollector&) {
    if (IsStorageFull()) ShowMessage(session::MessageInfoType::Base, nullptr);
}

// With no save group or no storage name yet, nothing is subscribed on this enable, and
// _storageUpdated keeps the value that marks that.
void MessageInfoHandlerWorker::OnEnable() {
    MessageInfoHandler::OnEnable();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!storages || CommonStorageName().empty()) return;
    // The name is stored beside the subscription so that OnDisable unsubscribes under exactly the
    // name used here.
    _subscribedStorage = CommonStorageName();
    Ref<MessageInfoHandlerWorker> self(this);
    // The update's own values are ignored; each one just prompts a fresh look at whether the
    // storage is full. A tip that says "full" therefore goes away as soon as an update leaves
    // room, even while the player is still standing there.
    _storageUpdated = storages->SubscribeResourceUpdatedEvent(
        _subscribedStorage, [self](settings::ResourceType, int, int, const std::string&) {
            MessageInfoHandlerWorker* handler = self.Get();
            if (handler && handler->Message() && !handler->IsStorageFull()) handler->HideMessage();
        });
}

void MessageInfoHandlerWorker::OnDisable() {
    MessageInfoHandler::OnDisable();
    if (_storageUpdated)
        if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
            storages->UnsubscribeResourceUpdatedEvent(_subscribedStorage, _storageUpdated);
    // 0 stands for "not subscribed". It is set even if the save group is gone by now, so a second
    // disable does not try to unsubscribe again.
    _storageUpdated = 0;
    // After unsubscribing, no storage update can close the tip any more, so it is closed here.
    HideMessage();
}

// ---- MessageInfoHandlerFirstTimeFoundResource ----

void MessageInfoHandlerFirstTimeFoundResource::OnEnable() {
    // The two subscriptions are independent: if one save group is missing, the other is still
    // followed. Both callbacks go through a Ref and do nothing once the handler is gone.
    MessageInfoHandler::OnEnable();
    Ref<MessageInfoHandlerFirstTimeFoundResource> self(this);
    if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
        _uniqueCollected =
            storages->SubscribeUniqueResourceCollectedEvent(kPlayerStorage, [self](ResourceType type) {
                if (auto* handler = self.Get()) handler->OnUniqueResourceCollected(type);
            });
    if (auto products = storage::SaveGroup<storage::SaveProductMembers>())
        _blueprintPurchased = products->BlueprintPurchased.Connect([self](const std::string&) {
            if (auto* handler = self.Get()) handler->OnBlueprintPurchased();
        });
}

void MessageInfoHandlerFirstTimeFoundResource::OnDisable() {
    MessageInfoHandler::OnDisable();
    if (_uniqueCollected)
        if (auto storages = storage::SaveGroup<storage::SaveStorageMembers>())
            storages->UnsubscribeUniqueResourceCollectedEvent(kPlayerStorage, _uniqueCollected);
    // The resource subscription is an id that has to be handed back with its storage name, while
    // the blueprint one is a connection that is disconnected directly.
    _uniqueCollected = 0;
    _blueprintPurchased.Disconnect();
}

// Introduces a newly found resource. Fossils, shells and glyphs are each introduced once as a
// group, while other types are judged by their own description.
void MessageInfoHandlerFirstTimeFoundResource::OnUniqueResourceCollected(ResourceType type) {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!storages) return;
    using Group = bool (*)(ResourceType);
    for (Group inGroup :
         {&ResourceExtensions::IsFossil, &ResourceExtensions::IsShell, &ResourceExtensions::IsGlyph}) {
        if (!inGroup(type)) continue;
        const std::set<ResourceType>& unique = storages->GetUniqueResourceTypes(kPlayerStorage);
        // Counts the group's members among the types found so far. The limit of 1 allows for the
        // new type being in the set already: with one fossil the count is 1 and the tip goes on,
        // with a second kind of fossil it is 2 and the method returns.
        const auto found = std::count_if(unique.begin(), unique.end(), inGroup);
        if (found > 1) return;
    }
    // The glyphs' first find opens their screens rather than a tip.
    if (type == ResourceType::GlyphCommon || type == ResourceType::GlyphSpecial) {
        StartRoutine(ShowFirstGlyphScreens());
        return;
    }
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return;
    const bool fossil = ResourceExtensions::IsFossil(type);
    // The whole group shares one text: fossils use the FossilCommon description and shells the
    // Shell one. The icon below differs: a shell keeps its own picture, while every fossil shows
    // that of FossilCommon.
    const ResourceType described = fossil                              ? ResourceType::FossilCommon
                                   : ResourceExtensions::IsShell(type) ? ResourceType::Shell
                                                                       : type;
    const settings::ResourceDescription* description = gameSettings->GetResourceDescription(described);
    // An empty key in the settings is how a resource goes without a first-find tip.
    if (!description || description->FirstTimeFoundInfoKey().empty()) return;
    auto data = std::make_shared<session::MessageInfoData>();
    data->Icon = ResourceIcon(fossil ? ResourceType::FossilCommon : type);
    data->NameKey = description->NameKey();
    data->DescriptionKey = description->FirstTimeFoundInfoKey();
    ShowMessage(session::MessageInfoType::Base, std::move(data));
}

Routine MessageInfoHandlerFirstTimeFoundResource::ShowFirstGlyphScreens() {
    // The coroutine takes its own copy of the shared pointer before the first wait, so both
    // screens go to the same world even if _world changes in between. The second delay counts from
    // the first screen, not from the find.
    const std::shared_ptr<IInfoTipWorld> world = _world;
    co_await WaitForSecondsRealtime{kSpecialResourcesDelay};
    if (world) world->ShowSpecialResources();
    co_await WaitForSeconds{kGlyphInfoDelay};
    if (world) world->ShowGlyphInfo();
}

void MessageInfoHandlerFirstTimeFoundResource::OnBlueprintPurchased() {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // Purchase counts up to 2 pass and from 3 on the tip stays away. A tip that is already up also
    // blocks this one, as ShowMessage drops the call.
    if (!products || products->GetPurchasedBlueprintsCount() > 2) return;
    auto data = std::make_shared<session::MessageInfoData>();
    data->Icon = BlueprintSprite(settings::IconType::Blueprint);
    data->NameKey = kBlueprintNameKey;
    data->DescriptionKey = kBlueprintFoundKey;
    ShowMessage(session::MessageInfoType::Base, std::move(data));
}

// ---- MessageInfoHandlerDiamond ----

std::shared_ptr<session::MessageInfoData> MessageInfoHandlerDiamond::MessageInfoData() {
    // Sets a text but no icon, and takes nothing from the settings or the save.
    auto data = std::make_shared<session::MessageInfoData>();
    data->DescriptionKey = "diamond_collect_tip_key";
    return data;
}

}  // namespace wf::economy

// The quoted string is the registered name and is separate from the class name: whatever refers to
// a component by it depends on the string, not on the C++ identifier. Mind the near twins
// "MessageInfoHandlerResources", for receivers, and "MessageInfoHandlerResource", for upgrade and
// animal icons.
WF_COMPONENT(wf::economy::MessageInfoHandler, "MessageInfoHandler");
WF_COMPONENT(wf::economy::MessageInfoHandlerResources, "MessageInfoHandlerResources");
WF_COMPONENT(wf::economy::MessageInfoHandlerBlueprints, "MessageInfoHandlerBlueprints");
WF_COMPONENT(wf::economy::MessageInfoHandlerMonument, "MessageInfoHandlerMonument");
WF_COMPONENT(wf::economy::MessageInfoHandlerResource, "MessageInfoHandlerResource");
WF_COMPONENT(wf::economy::MessageInfoHandlerWorker, "MessageInfoHandlerWorker");
WF_COMPONENT(wf::economy::MessageInfoHandlerFirstTimeFoundResource,
             "MessageInfoHandlerFirstTimeFoundResource");
WF_COMPONENT(wf::economy::MessageInfoHandlerDiamond, "MessageInfoHandlerDiamond");
