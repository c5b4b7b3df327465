#pragma once
// Markers of the teleport map. A quest marker stands for the quest point named like its own object and
// shows its giver's state (reward waiting, quest under way, quest offered); it hides itself when the point
// or its giver is missing or the giver has nothing for the player. A resource marker stands for a set of
// places (product ids) and shows once one of them is built, or always when it names none.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "settings/SettingsEnums.h"
#include "travel/ITeleportMapMarker.h"

namespace wf::economy {
class UnlockableByResource;
}

namespace wf::missions {

class MapQuestIndicator : public Component {
public:
    // Designer data for a marker built in code.
    void Setup(Image* image, std::shared_ptr<Sprite> questIcon, std::shared_ptr<Sprite> rewardIcon,
               std::shared_ptr<Sprite> waitingIcon);
    void Evaluate();
    Image* GetImage() const { return _image.Get(); }
    const std::shared_ptr<Sprite>& QuestIcon() const { return _questIcon; }
    const std::shared_ptr<Sprite>& RewardIcon() const { return _rewardIcon; }
    const std::shared_ptr<Sprite>& WaitingIcon() const { return _waitingIcon; }

protected:
    void OnEnable() override { Evaluate(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<Sprite> _questIcon;
    std::shared_ptr<Sprite> _rewardIcon;
    std::shared_ptr<Sprite> _waitingIcon;
    Ref<Image> _image;

public:
    WF_SERIALIZABLE(MapQuestIndicator, WF_FIELD(_questIcon), WF_FIELD(_rewardIcon), WF_FIELD(_waitingIcon),
                    WF_FIELD(_image))
};

class MapResourceIndicator : public Component, public session::travel::ITeleportMapMarker {
public:
    // The map's places by product id.
    void Initialize(
        const std::map<std::string, economy::UnlockableByResource*>& unlockableByResourceObjects) override;
    void SetResourceType(settings::ResourceType type) { _resourceType = type; }
    std::vector<std::string>& ProductsId() { return productsId; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::ResourceType _resourceType = settings::ResourceType::None;
    std::vector<std::string> productsId;

public:
    WF_SERIALIZABLE(MapResourceIndicator, WF_FIELD(_resourceType), WF_FIELD(productsId))
};

}  // namespace wf::missions
