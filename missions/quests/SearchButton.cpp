/*
 * Runs the search buttons from creation to tap. Create takes a product from the factory, binds it
 * and shows it; LateUpdate then keeps it over its anchor until HideAndDestroy pops it out and
 * gives it back. A tap reaches ShowSearchScreen through the click subscription made in Awake, and
 * the two button kinds answer it differently: one works out what the receiver still lacks, the
 * other looks up a quest and may move the camera to its giver. Showing and hiding share one tween
 * id per button.
 */
#include "missions/quests/SearchButton.h"

#include <utility>
#include <vector>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "economy/resources/TakeProduct.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "missions/quests/BaseTaskCard.h"
#include "missions/quests/MarkerPop.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "scene/helpers/Helpers.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {

namespace {

constexpr float kFocusSeconds = 0.5f;
constexpr const char* kQuestCaptionKey = "quest_info_screen_caption_2";
constexpr const char* kQuestDescriptionKey = "quest_info_screen_description_2";

}  // namespace

// ---- SearchButton ----

SearchButton* SearchButton::Create(SearchButtonType type, Transform* anchor,
                                   economy::LimitedResourceReceiverBase* receiver, Vector3 offset) {
    SearchButton* button = economy::TakeProduct<SearchButtonsFactory>("SearchButton.Create", type);
    if (!button) return nullptr;
    // The binding comes before Show, which already places the button; without an anchor Place
    // would return early and the button would pop in wherever it last stood.
    button->resourceReceiver.Reset(receiver);
    button->_anchor.Reset(anchor);
    button->_additionalOffset = offset;
    button->Show();
    return button;
}

Transform& SearchButton::Moved() {
    return _canvasGroup ? _canvasGroup->GetTransform() : GetTransform();
}

void SearchButton::Awake() {
    if (_button) _click = _button->AddOnClick([this] { ShowSearchScreen(); });
}

void SearchButton::OnDestroy() {
    // Tweens under this id act on the button's own objects, so they must not outlive it.
    Tweening::Kill(TweenId(this));
    if (_button && _click) _button->RemoveOnClick(_click);
    _click = 0;
}

void SearchButton::LateUpdate() {
    // Both offsets are added in world space before projection: with the default button offset (0,
    // 1.25, 0.8) and an additional (0, 1, 0), the projected point is the anchor's position plus
    // (0, 2.25, 0.8).
    Place(_buttonOffset + _additionalOffset);
}

void SearchButton::Place(Vector3 offset) {
    Transform* anchor = _anchor.Get();
    Transform& moved = Moved();
    Transform* parent = moved.Parent();
    if (!anchor || !parent) return;
    // The projection needs a rectangle to land in, so a parent without a RectTransform also leaves
    // the button where it is.
    const RectTransform* rect = parent->GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Vector2 local;
    if (scene::Helpers::WorldToScreenPoint(anchor->Position() + offset, *rect, local, _placement))
        moved.SetLocalPosition(Vector3(local.x, local.y, 0));
}

void SearchButton::Show() {
    // A button shown again while still popping out would otherwise be driven by both animations at
    // once.
    Tweening::Kill(TweenId(this));
    Place(_buttonOffset);
    PopMarkerIn(Moved(), _canvasGroup, TweenId(this), ShowTime, {});
}

void SearchButton::Hide(std::function<void()> callback) {
    PopMarkerOut(Moved(), _canvasGroup, TweenId(this), ShowTime, std::move(callback));
}

void SearchButton::HideAndDestroy() {
    // The callback runs after the pop-out, when the button may already be gone; the Ref lets it
    // check, where a captured plain pointer would dangle.
    Ref<SearchButton> self(this);
    Hide([self] {
        if (SearchButton* button = self.Get()) button->Destroy();
    });
}

// ---- SearchResourceButton ----

void SearchResourceButton::ShowSearchScreen() {
    economy::LimitedResourceReceiverBase* receiver = Receiver();
    if (!receiver) return;
    std::vector<economy::ResourceReceiverCounter*> missing;
    // A counter is short only while its target exceeds its current count, so 10 of 10 is left out
    // and 4 of 10 is kept.
    for (economy::ResourceReceiverCounter* counter : receiver->Counters())
        if (counter && counter->TargetCount() - counter->CurrentCount() > 0) missing.push_back(counter);
    // No short counter at all leads to the state screen too, as does a shortage of two or more.
    if (missing.size() != 1) {
        SearchButtonsFactory* factory = SearchButtonsFactory::Instance();
        if (ISearchScreens* screens = factory ? factory->Screens() : nullptr)
            screens->ShowReceiverState(*receiver);
        else
            Debug::LogWarning("SearchResourceButton: no state screen to open for " + receiver->ProductId() +
                              ".");
        return;
    }
    const economy::ResourceReceiverCounter& counter = *missing.front();
    const int needed = counter.TargetCount() - counter.CurrentCount();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    // The player's storage is counted separately from what the site has received. With a target of
    // 10, 4 delivered and 2 carried, needed is 6 and 4 is passed on below; without a save group,
    // carried counts as 0.
    const int carried = storages
                            ? storages->GetResource(std::string(economy::ResourceStorage::PlayerStorageName),
                                                    counter.ResourceType())
                            : 0;
    // What the hero still has to bring; 0 or less when the bag already holds it.
    settings::NotEnough::Something(counter.ResourceType(), needed - carried, receiver->Id(), {});
}

// ---- SearchQuestButton ----

void SearchQuestButton::ShowSearchScreen() {
    economy::LimitedResourceReceiverBase* receiver = Receiver();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!receiver || !gameSettings) return;
    // May be empty when no quest gives this blueprint; the screen is still opened and FocusOn then
    // falls back to an available giver.
    const std::optional<settings::QuestMissionDescriptor> quest =
        gameSettings->TryGetQuestWithBlueprint(receiver->ProductId());
    SearchButtonsFactory* factory = SearchButtonsFactory::Instance();
    ISearchScreens* screens = factory ? factory->Screens() : nullptr;
    if (!screens) {
        Debug::LogWarning("SearchQuestButton: no quest info screen to open for " + receiver->ProductId() +
                          ".");
        return;
    }
    // The quest is captured by value and the button not at all, so the answer may come after the
    // button has been released. Declining does nothing.
    screens->ShowQuestInfo(kQuestCaptionKey, kQuestDescriptionKey, quest, [quest](bool search) {
        if (search) FocusOn(quest);
    });
}

void SearchQuestButton::FocusOn(const std::optional<settings::QuestMissionDescriptor>& quest) {
    auto quests = storage::SaveGroup<storage::SaveQuestMembers>();
    // A quest already running takes precedence over the one searched for, and the camera is left
    // alone even when there is no session to highlight the card.
    if (quests && quests->HasCurrentQuest()) {
        if (session::GameSession* session = session::GameSession::Instance()) session->FocusOnQuestCard();
        return;
    }
    QuestMissionTrigger* target = nullptr;
    std::string owner;
    // The target stays null when the save knows no owner for the quest or that owner has no
    // trigger in the scene; the search below then picks a giver.
    if (quest && quests && quests->TryGetQuestOwner(quest->Id(), owner))
        target = QuestMissionTrigger::TryGetTrigger(owner);
    if (!target) {
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        QuestMissionTrigger* firstAvailable = nullptr;
        // The map is ordered by giver id, so the fallback is the first available id in string
        // order: Helper before Porter. A princess ends the loop at once wherever she comes, while
        // triggers that are gone or not available for the player are passed over.
        for (const auto& [id, trigger] : QuestMissionTrigger::Instances()) {
            if (!trigger || !trigger->AvailableForPlayer()) continue;
            const settings::NPCQuestDescriptor* npc =
                gameSettings ? gameSettings->GetQuestQuestNPCDescriptor(id) : nullptr;
            if (npc && npc->NpcType() == settings::AINPCType::Princess) {
                target = trigger.Get();
                break;
            }
            if (!firstAvailable) firstAvailable = trigger.Get();
        }
        if (!target) target = firstAvailable;
    }
    // With no giver available the camera stays where it is.
    if (!target) return;
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->FocusTarget(&target->GetTransform(), 0.0f, kFocusSeconds);
}

}  // namespace wf::missions

// SearchButton itself is not registered: its ShowSearchScreen is pure virtual, so only the derived
// kinds can be created.
WF_COMPONENT(wf::missions::SearchResourceButton, "SearchResourceButton");
WF_COMPONENT(wf::missions::SearchQuestButton, "SearchQuestButton");
WF_COMPONENT(wf::missions::SearchButtonsFactory, "SearchButtonsFactory");
