/*
 * Two kinds of map marker decide here whether to show and with which sprite. The quest marker
 * works this out each time it is enabled, going from its object's name to a quest point, from the
 * point's owner to the giver, and from the giver and the save to an icon. The resource marker is
 * driven from outside by a map of places keyed by product id.
 */
#include "missions/quests/MapIndicators.h"

#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "missions/IslandMissionsSet.h"
#include "missions/quests/QuestMissionTrigger.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {

void MapQuestIndicator::Setup(Image* image, std::shared_ptr<Sprite> questIcon,
                              std::shared_ptr<Sprite> rewardIcon, std::shared_ptr<Sprite> waitingIcon) {
    _image.Reset(image);
    _questIcon = std::move(questIcon);
    _rewardIcon = std::move(rewardIcon);
    _waitingIcon = std::move(waitingIcon);
}

void MapQuestIndicator::Evaluate() {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    QuestNPCPoint* point = set ? set->GetQuestNPCPoint(GetGameObject().Name()) : nullptr;
    QuestMissionTrigger* giver = point ? QuestMissionTrigger::TryGetTrigger(point->Owner()) : nullptr;
    // Nothing in this method switches the object on again, so a hidden marker gets its next
    // evaluation when something else enables it.
    if (!giver || !giver->AvailableForPlayer()) {
        GetGameObject().SetActive(false);
        return;
    }
    auto save = storage::SaveGroup<storage::SaveQuestMembers>();
    // A waiting reward wins over an active quest; without a save the choice falls to the quest
    // icon.
    const std::shared_ptr<Sprite>& sprite = giver->HasQuestReward()                        ? _rewardIcon
                                            : save && save->HasActiveQuest(giver->Owner()) ? _waitingIcon
                                                                                           : _questIcon;
    if (Image* image = _image.Get()) image->SetSprite(sprite);
}

void MapResourceIndicator::Initialize(
    const std::map<std::string, economy::UnlockableByResource*>& unlockableByResourceObjects) {
    // With ids {a, b}, one of them active in the hierarchy is enough; ids missing from the map or
    // mapped to null count as not built.
    bool built = productsId.empty();
    for (const std::string& id : productsId) {
        auto it = unlockableByResourceObjects.find(id);
        if (it != unlockableByResourceObjects.end() && it->second &&
            it->second->GetGameObject().ActiveInHierarchy())
            built = true;
    }
    GetGameObject().SetActive(built);
    // Visibility is already settled by now; type None just keeps the image's present sprite.
    if (_resourceType == settings::ResourceType::None) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(_resourceType) : nullptr;
    if (Image* image = GetGameObject().GetComponent<Image>(); image && icon)
        image->SetSprite(Sprite::Named(*icon));
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::MapQuestIndicator, "MapQuestIndicator");
WF_COMPONENT(wf::missions::MapResourceIndicator, "MapResourceIndicator");
