#pragma once
// The vertical list of resource counters on the level's HUD: when the level has loaded it works out which
// resources matter here (what the island's buildings ask for and produce, what its harvest points give,
// and fixed special resources), makes one counter per such resource in a fixed display order, and from
// then on shows the hero's amount of each ("PlayerStorage") or the currency total. Counters at 0 hide
// (Money never does), and the list scrolls when more counters are visible than the settings allow.
//
// This component keeps the list's model (which counters exist, their counts and visibility, and the
// scroll layout that follows from them) and lays it out: each created counter is a copy of the counter
// template under the content root of the list's scroll view, shown or hidden with its counter, and an
// outline hider on a copy fades its outline as the counter scrolls out of the viewport. A list built in
// code without a template keeps the model alone.

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scene/resources/ResourceIndicator.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourceStorageContainer.h"
#include "ui/effects/OutlineScrollHider.h"

namespace wf::storage {
class SaveStorageMembers;
}

namespace wf::session {

using settings::ResourceType;

class LevelResourceCountersHandler : public Component {
public:
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    // Layout of one row and of the list (HUD units).
    static constexpr float RowHeight = 60;
    static constexpr float RowSpacing = 4;
    static constexpr float AreaPadding = 5;
    static constexpr float PredefinedRowStep = 57;
    static constexpr float HiderZoneTop = -25;
    static constexpr float HiderZoneBottomMargin = 35;
    static constexpr float HiderZoneNoScrollDrop = 100;

    // Present on every level.
    static const std::array<ResourceType, 3> SpecialResourceList;
    // Present on every level that is not a battle zone.
    static const std::array<ResourceType, 7> IslandSpecialResourceList;
    // The display order of the created counters; a type missing here gets no counter.
    static const std::array<ResourceType, 157> ResourcesOrderList;

    // One counter of the list.
    struct Counter {
        ResourceType type = ResourceType::None;
        int count = 0;
        bool active = false;
        // Placed in the layout by the designer (not part of the scroll count).
        bool predefined = false;
        // The copy of the counter template that shows a created counter, and the outline hider under it.
        Ref<scene::ResourceIndicator> view;
        Ref<ui::OutlineScrollHider> outlineHider;
    };

    // How the list is laid out for the counters now visible.
    struct ScrollLayout {
        bool scrolls = false;
        bool maskEnabled = false;
        // Rows the scroll area is sized for.
        int rows = 0;
        // The scroll view's local position (the laid-out one moved for the predefined counters).
        Vector3 scrollPosition{};
        float areaHeight = 0;
        // The vertical zone of every outline hider.
        Vector2 hiderZone{};
        // Set when a list that no longer scrolls goes back to its top.
        bool resetToTop = false;
    };

    // What the island's content uses: the resource types of every price set of its building sites,
    // of its mines, of the inputs and output of its processing factories and of its harvest points.
    // Without an island missions set the level has none.
    struct IslandContent {
        bool hasMissionsSet = false;
        std::vector<ResourceType> resources;
    };

    // ---- the rules, free of scene objects ----
    // The resources that get counters on a level: the island's content and the forced types when it has
    // a missions set, the special resources always, the island special ones when a location exists and
    // it is not a battle zone.
    static std::set<ResourceType> LevelResources(const IslandContent& island,
                                                 const std::vector<ResourceType>& forcedTypes,
                                                 bool hasLocation, bool isBattleZone);
    // The types to create counters for, in display order, the excluded ones left out.
    static std::vector<ResourceType> CreatedCounterTypes(const std::set<ResourceType>& present,
                                                         const std::vector<ResourceType>& excluded);
    // activePredefined: visible predefined counters; activeCreated: visible created ones.
    static ScrollLayout ComputeScrollLayout(int activePredefined, int activeCreated, int preferredScrollSize,
                                            Vector3 laidOutScrollPosition);
    // Money stays visible at 0; everything else shows only while above (or below) 0.
    static bool IsCounterVisible(ResourceType type, int count);

    ~LevelResourceCountersHandler() override;

    // Once per level, when it has loaded: subscribes to the hero's resources and the currencies, builds
    // the counters and shows the current amounts. The island's content comes from its missions set; the
    // location's kind from the play session.
    void Initialize();
    void Initialize(const IslandContent& island);

    // The types of the counters in order; empty before Initialize.
    const std::vector<ResourceType>& CurrentIslandResources() const { return _currentIslandResources; }
    const std::vector<Counter>& Counters() const { return _counters; }
    const ScrollLayout& Layout() const { return _layout; }
    // The outline hiders of the created counters.
    const std::vector<Ref<ui::OutlineScrollHider>>& OutlineMasks() const { return _outlineMasks; }
    bool IsSubscribed() const { return _resourceSubscription != 0 || _currencyConnection.IsConnected(); }

    void OnResourceUpdated(ResourceType type, int count, int previous, const std::string& placement);
    void OnCurrencyChanged(storage::Currency currency, int total, int delta, const std::string& placement);
    void RecalculateSize();

    // Designer data for a list built in code (before Initialize).
    void Setup(std::vector<ResourceType> predefinedCounters, std::vector<ResourceType> forcedResourceTypes,
               std::vector<ResourceType> excludedResourceTypes, Vector3 scrollPosition = {});
    // The views of a list built in code; the scroll view's position is taken at the first Initialize that
    // makes counters.
    void SetViews(scene::ResourceIndicator* resourceCounterTemplate, ScrollRect* scroll,
                  RectTransform* scrollRoot, RectTransform* scrollViewport, RectTransform* contentRoot,
                  Image* mask);

protected:
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Subscribe();
    void Unsubscribe();
    // Copies the template for a created counter under the content root (nothing for a list without one);
    // false, logged, when there is no template.
    bool MakeCounterView(Counter& counter);
    // Removes the copies an earlier Initialize made.
    void DestroyCounterViews();
    void ApplyLayout();

    Ref<scene::ResourceIndicator> _resourceCounterTemplate;
    Ref<ScrollRect> _scroll;
    Ref<RectTransform> _scrollRoot;
    Ref<RectTransform> _scrollViewport;
    Ref<RectTransform> _contentRoot;
    Ref<Image> _mask;
    std::vector<ResourceType> _predefinedCounters;
    std::vector<ResourceType> _forcedResourceTypes;
    std::vector<ResourceType> _excludedResourceTypes;
    Vector3 _scrollPosition{};
    bool _scrollPositionTaken = false;

    std::vector<Counter> _counters;
    std::vector<Ref<ui::OutlineScrollHider>> _outlineMasks;
    std::vector<ResourceType> _currentIslandResources;
    ScrollLayout _layout;
    // The save whose "PlayerStorage" events are subscribed (it may be replaced by a cloud save).
    std::weak_ptr<storage::SaveStorageMembers> _subscribedSave;
    SubscriptionId _resourceSubscription = 0;
    EventConnection _currencyConnection;

public:
    WF_SERIALIZABLE(LevelResourceCountersHandler, WF_FIELD(_resourceCounterTemplate), WF_FIELD(_scroll),
                    WF_FIELD(_scrollRoot), WF_FIELD(_scrollViewport), WF_FIELD(_contentRoot), WF_FIELD(_mask),
                    WF_FIELD(_predefinedCounters), WF_FIELD(_forcedResourceTypes),
                    WF_FIELD(_excludedResourceTypes), WF_FIELD(_scrollPosition))
};

}  // namespace wf::session
