#pragma once
// When the search buttons show. A SearchButtonsTrigger is a sphere around a building site whose radius is
// the designers' show distance of its kind of site (0, no sphere, when the kind is not configured); it
// tells its handlers whether a collector of its mask (the hero, "Player", not the workers) is inside.
//
// SearchResourceButtonHandler wants its button while the hero is near, the site needs no blueprint or has
// had it, and the bag holds less than the site still lacks of one of its resource types (unless every
// type of the site is on the designers' ignore list). SearchQuestButtonHandler wants its button while the
// hero is near a site that the current mission points to, that is locked by a blueprint a side quest
// gives, and once the side quests (and that quest's sequence) may start. Each handler re-evaluates on
// every change that can alter its answer and keeps its button only between an evaluation that wants it
// and the next one that does not. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/quests/SearchButton.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "settings/QuestSettings.h"
#include "settings/ResourceViewSettings.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
}

namespace wf::missions {

using SearchResourceButtonType = settings::ResourceHintSettings::SearchResourceButtonType;

// What both handlers share: the site, the button's offset, the button while shown, whether the hero is
// near, and a fresh evaluation on each report of the trigger and each blueprint use.
class SearchButtonHandlerBase : public Component {
public:
    // Stores the report and evaluates again.
    virtual void SetIsPlayerInView(bool inView);
    virtual void Evaluate() = 0;
    SearchButton* Button() const { return _searchResourceButton.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    // Hides and releases the button, lets go of the site and forgets that the hero was near.
    void OnDisable() override;
    // Shows a button of the type when wanted and none is shown; releases a shown one when not.
    void ShowOrRelease(bool wanted, SearchButtonType type);

    Ref<economy::LimitedResourceReceiverBase> _resourceReceiver;
    Vector3 offset = Vector3::zero;
    Ref<SearchButton> _searchResourceButton;
    bool _isPlayerInView = false;

private:
    EventConnection _blueprintUsed;

public:
    WF_SERIALIZABLE(SearchButtonHandlerBase, WF_FIELD(_resourceReceiver), WF_FIELD(offset))
};

class SearchButtonsTrigger : public scene::BehaviourTrigger<economy::ResourceCollector> {
public:
    static constexpr const char* DefaultCollectorMask = "Player";

    // The collector's id is one of the mask's words (separated by single spaces).
    bool IsValid(economy::ResourceCollector& collector) override;

    // Designer data for a trigger built in code (before it enables).
    void Setup(SphereCollider* collider, SearchResourceButtonType type,
               std::vector<SearchButtonHandlerBase*> handlers);
    void SetAllowCollectorMask(std::string mask) { _allowCollectorMask = std::move(mask); }

protected:
    void OnEnable() override;
    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Tell(bool inView);

    std::vector<Ref<SearchButtonHandlerBase>> _handlers;
    Ref<SphereCollider> _collider;
    std::string _allowCollectorMask = DefaultCollectorMask;
    SearchResourceButtonType _searchButtonType = SearchResourceButtonType::Building;

public:
    WF_SERIALIZABLE(SearchButtonsTrigger, WF_FIELD(_handlers), WF_FIELD(_collider),
                    WF_FIELD(_allowCollectorMask), WF_FIELD(_searchButtonType, ser::EnumAsName()))
};

class SearchResourceButtonHandler : public SearchButtonHandlerBase {
public:
    void Evaluate() override;
    SearchResourceButtonType Type() const { return _type; }

    // Designer data for a handler built in code (before it enables).
    void Setup(economy::LimitedResourceReceiverBase* receiver, SearchResourceButtonType type,
               Vector3 buttonOffset = Vector3::zero);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Wanted();
    void OnBagChanged(settings::ResourceType type);

    SearchResourceButtonType _type = SearchResourceButtonType::Building;
    economy::StorageUpdatesSubscription _bag;

public:
    WF_SERIALIZABLE_DERIVED(SearchResourceButtonHandler, SearchButtonHandlerBase,
                            WF_FIELD(_type, ser::EnumAsName()))
};

class SearchQuestButtonHandler : public SearchButtonHandlerBase {
public:
    void Evaluate() override;
    const std::optional<settings::QuestMissionDescriptor>& Quest() const { return _questMissionDescriptor; }

    // Designer data for a handler built in code (before it enables).
    void Setup(economy::LimitedResourceReceiverBase* receiver, Vector3 buttonOffset = Vector3::zero);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Wanted() const;

    std::optional<settings::QuestMissionDescriptor> _questMissionDescriptor;
    EventConnection _missionCompleted;

public:
    WF_SERIALIZABLE_DERIVED(SearchQuestButtonHandler, SearchButtonHandlerBase)
};

}  // namespace wf::missions
