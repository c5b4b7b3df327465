/*
 * Connects completed missions, the save's backpack marks and the hero buttons' badge. While
 * enabled, the manager listens for completed missions, marks the matching backpacks in the save
 * and raises the notification event; the hero buttons hold a pointer to it that must be cleared
 * again on disable. The collection badge reads the save once at start, and the pick-up passes its
 * id on to a model switcher.
 */
#include "equipment/BackpacksManager.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::equipment {

BackpacksManager* BackpacksManager::Instance() {
    return FindObjectOfType<BackpacksManager>();
}

bool BackpacksManager::HaveBackpacksInterest() const {
    if (!IsEnabled()) return false;
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    if (!backpacks) return false;
    // The collection mark is one call, so it is asked before walking the inventory; one newly
    // owned backpack is enough.
    if (backpacks->HaveNewBackpacksInCollection()) return true;
    for (const std::string& id : backpacks->GetBackpacksInventory()) {
        if (backpacks->IsBackpackNewlyOwned(id)) return true;
    }
    return false;
}

void BackpacksManager::UpdateNotificationsState() {
    BackpacksNotificationStateChanged.Invoke(HaveBackpacksInterest());
}

const settings::BackpackSettings* BackpacksManager::BackpackSettings() const {
    // A section set by SetBackpackSettings wins over the game settings; the result is null when
    // neither exists, and callers check for that.
    if (_settings) return _settings;
    const auto* settings = settings::GameSettings::Instance();
    return settings ? &settings->Backpacks() : nullptr;
}

void BackpacksManager::OnMissionCompleted(const std::string& missionId) {
    const settings::BackpackSettings* section = BackpackSettings();
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    // An empty id must stop here, or it would match every descriptor whose mission lock is empty.
    if (!section || !backpacks || missionId.empty()) return;
    bool matched = false;
    for (const settings::BackpackDescriptor* descriptor : section->Descriptors()) {
        if (descriptor->MissionLock() != missionId) continue;
        backpacks->MarkBackpackNewInCollection(descriptor->Id(), true);
        matched = true;
    }
    // Sent after the loop, so listeners that read the save find every mark in place; two backpacks
    // locked by one mission still give one event.
    if (matched) BackpacksNotificationStateChanged.Invoke(true);
}

void BackpacksManager::DeferredEnable() {
    const settings::BackpackSettings* section = BackpackSettings();
    if (!section || !section->IsCollectionEnabled()) {
        // With the collection off, the manager leaves before connecting or reaching any button,
        // and HaveBackpacksInterest answers false from then on.
        SetEnabled(false);
        return;
    }
    // Cleared first so that no earlier connection stays when the save has no mission group.
    _missionConnection = {};
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>()) {
        _missionConnection =
            missions->MissionCompleted.Connect([this](const std::string& id) { OnMissionCompleted(id); });
    }
    _heroButtons.clear();
    for (ui::HeroButton* button : FindObjectsOfType<ui::HeroButton>(true)) {
        button->SetBackpacks(this);
        _heroButtons.emplace_back(button);
    }
}

void BackpacksManager::DeferredDisable() {
    _missionConnection = {};
    // A button may have been destroyed since it was collected, so each reference is checked before
    // use.
    for (const Ref<ui::HeroButton>& button : _heroButtons)
        if (button) button->SetBackpacks(nullptr);
    _heroButtons.clear();
}

void BackpackCollectionNotification::Start() {
    auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>();
    // Without the save group the badge is hidden.
    SetState(backpacks && backpacks->HaveNewBackpacksInCollection());
}

void BackpackCollectionNotification::SetState(bool value) {
    if (_notification) _notification->SetActive(value);
}

BackpackResource* BackpackResource::Create(const std::string& id, Vector3 position) {
    auto* made = scene::FakeResource::CreateAs<BackpackResource>(
        scene::FakeResourceType::Backpack, position, "BackpackResource.Create", "a backpack pick-up");
    // The factory may return null, which is passed on to the caller, so callers must check the
    // result.
    if (made) made->Initialize(id);
    return made;
}

void BackpackResource::Initialize(const std::string& id) {
    if (_backpack) _backpack->Select(id);
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::BackpacksManager, "BackpacksManager");
WF_COMPONENT(wf::equipment::BackpackCollectionNotification, "BackpackCollectionNotification");
WF_COMPONENT(wf::equipment::BackpackResource, "BackpackResource");
