/*
 * Keeps one backpack offer in the level going round a cycle driven by CreateRoutine. The routine
 * takes the current backpack from the save into _backpackID and shows it; the interaction handlers
 * open and close the popup for that id. A Purchased answer consumes the offer, which advances the
 * rotation in the save and restarts the routine with a cooldown.
 */
#include "screens/backpacks/CharacterBackpackOffer.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "screens/backpacks/BackpackPopups.h"
#include "screens/backpacks/CharacterBackpackOfferControllers.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::screens {

namespace {

constexpr float kDefaultCooldown = 120.0f;

float CooldownSeconds() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return gameSettings ? float(gameSettings->Backpacks().CooldownTime()) : kDefaultCooldown;
}

}  // namespace

bool CharacterBackpackOffer::BackpackActive() const {
    return _root && _root->ActiveSelf();
}

void CharacterBackpackOffer::SetBackpackActive(bool value) {
    // The model is switched while the root is still in its old state, so a newly shown offer
    // appears with the right backpack.
    if (_backpack) _backpack->Select(_backpackID);
    if (_root) _root->SetActive(value);
}

// A controller that does not exist blocks nothing, so a level without them leaves this offer open.
bool CharacterBackpackOffer::HasActiveOffer() const {
    // The level's controllers: an accepted offer, a running one or its cooldown keeps the world offer shut.
    CharacterBackpackActiveOfferController* accepted = CharacterBackpackActiveOfferController::Instance();
    CharacterBackpackOfferController* offers = CharacterBackpackOfferController::Instance();
    return (accepted && accepted->HasActive()) || (offers && !offers->CanCreate());
}

void CharacterBackpackOffer::OnEnable() {
    BehaviourTrigger::OnEnable();
    _routine = StartRoutine(CreateRoutine(true));
}

Routine CharacterBackpackOffer::CreateRoutine(bool startCreation) {
    co_await session::Location::WaitForSpawnPlayer();
    // Hidden before the id is cleared and for the whole cooldown, so BackpackActive is false and
    // walking up opens no popup until the routine ends.
    SetBackpackActive(false);
    _backpackID.clear();
    if (auto save = storage::SaveGroup<storage::SaveBackpackMembers>())
        if (const std::optional<std::string>& current = save->CurrentAdsOfferBackpack())
            _backpackID = *current;
    if (_backpackID.empty()) {
        // Activating the object again runs OnEnable, which starts a fresh routine and reads the
        // rotation anew.
        GetGameObject().SetActive(false);
        co_return;
    }
    if (!startCreation) co_await WaitForSeconds{CooldownSeconds()};
    if (auto bags = storage::SaveGroup<storage::SaveBackpackMembers>())
        bags->MarkBackpackSeen(_backpackID, false);
    SetBackpackActive(true);
}

BackpackScreen* CharacterBackpackOffer::GetCurrentScreen() {
    return ui::UIScreenLayout::FindScreen<BackpackScreen>();
}

void CharacterBackpackOffer::OnBeginInteraction(session::PlayerCharacter& /*hero*/) {
    if (!BackpackActive() || GetCurrentScreen() || HasActiveOffer()) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    // The step for the present count is the one ConsumeCurrentOffer is about to use up: with a
    // count of 2 the popup gets the step for 2, and taking the offer raises the count to 3.
    const int places =
        gameSettings && save
            ? gameSettings->Backpacks().GetExtendedCapacityStep(save->PlayerBackpackCapacityBonusAdsCount())
            : 0;
    // The popup may answer after this offer is destroyed, so the callback holds a reference it can
    // test and not a bare this.
    Ref<CharacterBackpackOffer> self(this);
    try {
        BackpackScreen::Show(BackpackScreenInput{_backpackID, places, false},
                             [self](PurchaseScreenResult result) {
                                 if (self) self->OnPopupResult(result);
                             });
    } catch (const std::exception& e) {
        // No screen manager: the offer stays up for the next visit.
        Debug::LogError(std::string("CharacterBackpackOffer: ") + e.what() +
                        "; the backpack popup does not open.");
    }
}

void CharacterBackpackOffer::OnEndInteraction(session::PlayerCharacter& /*hero*/) {
    if (BackpackScreen* screen = GetCurrentScreen()) screen->Close(PurchaseScreenResult::None);
}

void CharacterBackpackOffer::OnPopupResult(PurchaseScreenResult result) {
    if (result != PurchaseScreenResult::Purchased) return;
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    // Must be read before ConsumeOffer, which collects the backpack; afterwards a new backpack
    // could not be told from an owned one.
    const bool ownedBefore = save && save->IsBackpackOwned(_backpackID);
    ConsumeOffer();
    if (!save || ownedBefore) return;
    const std::string previous = save->GetActivePlayerBackpack();
    save->SetActivePlayerBackpack(_backpackID);
    services::AnalyticsHelper::BackpackChange(previous, _backpackID, true);
}

void CharacterBackpackOffer::ConsumeOffer() {
    ConsumeCurrentOffer();
    // The old routine is stopped first so that two never run on the same offer. On an inactive
    // object none is started, and the next OnEnable shows the offer without a cooldown.
    StopRoutine(_routine);
    if (GetGameObject().ActiveInHierarchy()) _routine = StartRoutine(CreateRoutine(false));
}

void CharacterBackpackOffer::ConsumeCurrentOffer() {
    auto save = storage::SaveGroup<storage::SaveBackpackMembers>();
    if (!save) return;
    const std::optional<std::string> current = save->CurrentAdsOfferBackpack();
    // Collected before SwitchAdsOfferBackpack moves the rotation on. With no current backpack this
    // step is skipped, but the count still rises and the bag is still updated.
    if (current) save->TryCollectBackpack(*current, true);
    save->SetPlayerBackpackCapacityBonusAdsCount(save->PlayerBackpackCapacityBonusAdsCount() + 1);
    save->SwitchAdsOfferBackpack();
    session::Location::UpdatedPlayerBagValue();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::CharacterBackpackOffer, "CharacterBackpackOffer");
