#pragma once
// Info-tip zones. A MessageInfoHandler is a collector trigger at a building, an emitter or a storage: while
// the hero's collector stands in it, it shows one info tip over its anchor (the hero's message anchor
// without one) and hides it when the hero leaves, or by itself after a time when asked to. Its kinds say
// what the tip tells: what a building site still lacks and where it comes from, a full common storage, a
// resource or a blueprint found for the first time, an upgrade's icon over the hero. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "session/markers/MessageInfo.h"
#include "session/player/IUpgradeTip.h"
#include "settings/MissionTypes.h"
#include "settings/MonumentSettings.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {

class IInfoTipWorld;
class LimitedResourceReceiverBase;
class EndlessResourceReceiver;
class MultipurposeResourceReceiver;

class MessageInfoHandler : public ResourceCollectorTrigger {
public:
    // Shows a tip of the type with the data (the handler's own data when none), unless one is shown.
    virtual void ShowMessage(session::MessageInfoType type,
                             std::shared_ptr<session::MessageInfoData> messageInfoData);
    // Takes the shown tip down (and a pending auto-hide with it).
    void HideMessage();
    // The data of the handler's own tip; none gives no tip.
    virtual std::shared_ptr<session::MessageInfoData> MessageInfoData();

    session::MessageInfo* Message() const { return _message.Get(); }
    void SetAnchor(Transform* anchor) { _anchor.Reset(anchor); }
    void SetAutoHide(bool enabled, float seconds) {
        _autoHideEnabled = enabled;
        _autoHideTime = seconds;
    }
    // The places the tip's button points at and the screens a first find opens; none: the camera stays and
    // no screen opens.
    void SetWorld(std::shared_ptr<IInfoTipWorld> world) { _world = std::move(world); }

protected:
    void OnBeginInteraction(ResourceCollector& collector) override;
    void OnEndInteraction(ResourceCollector& collector) override;
    void OnDestroy() override;

    Ref<Transform> _anchor;
    bool _autoHideEnabled = false;
    float _autoHideTime = 1;
    Ref<session::MessageInfo> _message;
    std::shared_ptr<IInfoTipWorld> _world;

public:
    WF_SERIALIZABLE_DERIVED(MessageInfoHandler, ResourceCollectorTrigger, WF_FIELD(_anchor),
                            WF_FIELD(_autoHideEnabled), WF_FIELD(_autoHideTime))
};

// The zone of a building site: what the site still needs that the hero carries none of. Gold, scrolls,
// maps and energy go to the not-enough flow instead of a tip.
class MessageInfoHandlerResources : public MessageInfoHandler {
public:
    // The first type the tip is about (gold, scrolls, the fish, then the island's lists), or -1.
    int TipResourceType();
    bool TipShouldBeShown(settings::ResourceType type);
    // The description key of the tip about the type on the current level.
    static std::string DescriptionKey(settings::ResourceType type);
    std::shared_ptr<session::MessageInfoData> MessageInfoData() override;
    int CurrentTipType() const { return _resourceType; }

    void SetReceivers(LimitedResourceReceiverBase* limited, EndlessResourceReceiver* endless,
                      MultipurposeResourceReceiver* multipurpose);
    void SetFocusCameraInfoAction(Component* action) { _focusCameraInfoAction.Reset(action); }
    // Where the tip's button points the camera for the type on the current level; empty when it keeps the
    // target it had.
    std::function<Transform*()> FocusTarget(settings::ResourceType type);

protected:
    void OnBeginInteraction(ResourceCollector& collector) override;

private:
    LimitedResourceReceiverBase* Receiver() const;

    Ref<LimitedResourceReceiverBase> _limitedResourceReceiver;
    Ref<EndlessResourceReceiver> _endlessResourceReceiver;
    Ref<MultipurposeResourceReceiver> _multipurposeResourceReceiver;
    Ref<Component> _focusCameraInfoAction;
    int _resourceType = -1;
    std::vector<settings::ResourceType> _fishResources = {
        settings::ResourceType::Fish, settings::ResourceType::Fish2, settings::ResourceType::Fish3};

public:
    WF_SERIALIZABLE_DERIVED(MessageInfoHandlerResources, MessageInfoHandler,
                            WF_FIELD(_limitedResourceReceiver), WF_FIELD(_endlessResourceReceiver),
                            WF_FIELD(_multipurposeResourceReceiver), WF_FIELD(_focusCameraInfoAction),
                            WF_FIELD(_resourceType), WF_FIELD(_fishResources))
};

// Where the blueprint a building site waits for is found.
enum class BlueprintSourceType : std::int32_t {
    None = 0,
    ResearchLab = 1,
    Museum = 2,
    Quest = 3,
    FarmerHouse = 4
};
WF_ENUM_NAMES(BlueprintSourceType, None, ResearchLab, Museum, Quest, FarmerHouse)

// The zone of a building site that waits for a blueprint: the tip says where the blueprint comes from
// (the research lab, the museum, the farmer's house) and its button points the camera there. A quest
// blueprint gets no tip.
class MessageInfoHandlerBlueprints : public MessageInfoHandler {
public:
    // The product masks the island's sources are registered under.
    static const std::map<BlueprintSourceType, std::string>& BlueprintSourceMasksByType();

    std::shared_ptr<session::MessageInfoData> MessageInfoData() override;
    // The camera target of the source's building on the island; none when there is none.
    Transform* BlueprintSource() const;

    void Setup(BlueprintSourceType type, LimitedResourceReceiverBase* receiver, Component* focusAction);

protected:
    void OnBeginInteraction(ResourceCollector& collector) override;

private:
    BlueprintSourceType _blueprintSourceType = BlueprintSourceType::None;
    Ref<LimitedResourceReceiverBase> _limitedResourceReceiver;
    Ref<Component> _focusCameraInfoAction;

public:
    WF_SERIALIZABLE_DERIVED(MessageInfoHandlerBlueprints, MessageInfoHandler, WF_FIELD(_blueprintSourceType),
                            WF_FIELD(_limitedResourceReceiver), WF_FIELD(_focusCameraInfoAction))
};

// The zone of a built monument: its name, and the boost it gives at its current level with the boost's
// icon.
class MessageInfoHandlerMonument : public MessageInfoHandler {
public:
    std::shared_ptr<session::MessageInfoData> MessageInfoData() override;

    void Setup(settings::MonumentType type, LimitedResourceReceiverBase* receiver);

protected:
    void OnBeginInteraction(ResourceCollector& collector) override;

private:
    settings::MonumentType _monumentType = settings::MonumentType::None;
    Ref<LimitedResourceReceiverBase> _limitedResourceReceiver;

public:
    WF_SERIALIZABLE_DERIVED(MessageInfoHandlerMonument, MessageInfoHandler, WF_FIELD(_monumentType),
                            WF_FIELD(_limitedResourceReceiver))
};

// Icon tips asked for by the world (a tool or an upgrade missing for an emitter, a mine, the water, an
// animal); its own zone does nothing.
class MessageInfoHandlerResource : public MessageInfoHandler, public session::IUpgradeTip {
public:
    using MessageInfoHandler::ShowMessage;
    static constexpr const char* kLevelKey = "lv_short_key";

    // The upgrade's icon, with "Lv. {0}" of the level above 1; nothing without an icon for it.
    void ShowMessage(settings::UpgradeType upgradeType, int level);
    void ShowMessage(settings::AIAnimalType animalType);

    void ShowUpgradeTip(settings::UpgradeType type, int level) override { ShowMessage(type, level); }
    void HideUpgradeTip() override { HideMessage(); }

protected:
    void OnBeginInteraction(ResourceCollector&) override {}

public:
    WF_SERIALIZABLE_BASES(MessageInfoHandlerResource, MessageInfoHandler)
};

// The zone of a worker's common storage: "storehouse_full_key" while it is full, gone once it is not.
class MessageInfoHandlerWorker : public MessageInfoHandler {
public:
    static constexpr const char* kFullKey = "storehouse_full_key";

    std::shared_ptr<session::MessageInfoData> MessageInfoData() override;
    void SetIcon(std::shared_ptr<Sprite> icon) { _icon = std::move(icon); }
    void SetCommonStorageName(std::string name) { _commonStorageName = std::move(name); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(ResourceCollector& collector) override;

private:
    const std::string& CommonStorageName();
    bool IsStorageFull();

    std::shared_ptr<Sprite> _icon;
    std::string _commonStorageName;
    std::string _subscribedStorage;
    SubscriptionId _storageUpdated = 0;

public:
    WF_SERIALIZABLE_DERIVED(MessageInfoHandlerWorker, MessageInfoHandler, WF_FIELD(_icon))
};

// A tip the first time a resource (the first fossil, shell or glyph of its group) or one of the first two
// blueprints is found. No zone: it listens to the save while enabled.
class MessageInfoHandlerFirstTimeFoundResource : public MessageInfoHandler {
public:
    static constexpr const char* kBlueprintNameKey = "blueprint_resource_name_key";
    static constexpr const char* kBlueprintFoundKey = "blueprint_resource_first_time_found_key";

    static constexpr float kSpecialResourcesDelay = 1.5f;
    static constexpr float kGlyphInfoDelay = 1.0f;

    void OnUniqueResourceCollected(settings::ResourceType type);
    void OnBlueprintPurchased();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginInteraction(ResourceCollector&) override {}
    void OnEndInteraction(ResourceCollector&) override {}

private:
    // The first glyph: the special resources after a moment of real time, then the glyphs' screen.
    Routine ShowFirstGlyphScreens();

    SubscriptionId _uniqueCollected = 0;
    EventConnection _blueprintPurchased;

public:
    WF_SERIALIZABLE_BASES(MessageInfoHandlerFirstTimeFoundResource, MessageInfoHandler)
};

// Its data tells about diamonds, but nothing shows it: its zone does nothing.
class MessageInfoHandlerDiamond : public MessageInfoHandler {
public:
    std::shared_ptr<session::MessageInfoData> MessageInfoData() override;

protected:
    void OnBeginInteraction(ResourceCollector&) override {}

public:
    WF_SERIALIZABLE_BASES(MessageInfoHandlerDiamond, MessageInfoHandler)
};

}  // namespace wf::economy
