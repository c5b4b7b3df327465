#pragma once
// What a building paid in stages is made of: parts whose visibility follows the number of stages bought
// (and the deposit of the stage under way), and actions that run when a stage is bought (rewards dropped
// at the hero, an event for missions, an effect at one of the building's renderers, analytics).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/RefSerializer.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/CustomVfxType.h"
#include "settings/ResourceSet.h"

namespace wf::economy {

class MultyStageUnlockableByResource;

// ---- parts ----

class MultyStageProductPartBase : public Component {
public:
    // stage: the stages bought; resourceCount: what the stage under way holds so far.
    virtual void UpdateVisibility(int stage, int resourceCount) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// Shown from one stage up to (not including) another.
class MultyStageProductPart : public MultyStageProductPartBase {
public:
    void UpdateVisibility(int stage, int resourceCount) override;
    void SetStages(int showStage, int hideStage) {
        _showStage = showStage;
        _hideStage = hideStage;
    }

private:
    int _showStage = 0;
    int _hideStage = 0;

public:
    WF_SERIALIZABLE(MultyStageProductPart, WF_FIELD(_showStage), WF_FIELD(_hideStage))
};

// Scaffolding: shown on the layers below the stage's place in its cycle of layers, or once the stage
// under way holds more than the part's amount.
class MultyStageProductConstructionPart : public MultyStageProductPartBase {
public:
    void UpdateVisibility(int stage, int resourceCount) override;
    void Setup(int layer, int layersCount, int resourceCount) {
        _layer = layer;
        _layersCount = layersCount;
        _resourceCount = resourceCount;
    }

private:
    int _layer = 0;
    int _layersCount = 1;
    int _resourceCount = 2147483647;

public:
    WF_SERIALIZABLE(MultyStageProductConstructionPart, WF_FIELD(_layer), WF_FIELD(_layersCount),
                    WF_FIELD(_resourceCount))
};

// ---- actions ----

class MultyStageBuildingAction : public Component {
public:
    // stage: the number of stages bought now (1 after the first).
    virtual void StageCompleted(int stage) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// Drops the rewards of the stage at the hero.
class MultyStageBuildingResourceRewardAction : public MultyStageBuildingAction {
public:
    static constexpr std::string_view kDefaultPlacement = "multy_stage_build_reward";

    struct Reward {
        settings::ResourceSet ResourceSet;
        int Stage = 0;
        WF_SERIALIZABLE(Reward, WF_FIELD(ResourceSet), WF_FIELD(Stage))
    };

    void StageCompleted(int stage) override;
    void SetRewards(std::vector<Reward> rewards) { _rewards = std::move(rewards); }

private:
    std::string _placement{kDefaultPlacement};
    std::vector<Reward> _rewards;

public:
    WF_SERIALIZABLE(MultyStageBuildingResourceRewardAction, WF_FIELD(_placement), WF_FIELD(_rewards))
};

// Tells missions that a building went up a stage.
class MultyStageUpgradeEventAction : public MultyStageBuildingAction {
public:
    // (building, stages bought)
    static inline Event<MultyStageUnlockableByResource*, int> OnMultistageBuildingUpgrade;

    void StageCompleted(int stage) override;
    void SetBuilding(MultyStageUnlockableByResource* building);

private:
    Ref<MultyStageUnlockableByResource> _building;

public:
    WF_SERIALIZABLE(MultyStageUpgradeEventAction, WF_FIELD(_building))
};

// An effect at the renderer of the stage (the first for stage 1, the last for every later one beyond).
class MultyStageVfxAction : public MultyStageBuildingAction {
public:
    void StageCompleted(int stage) override;
    // Where the effect of a renderer plays: the centre of its mesh's bounds, else its position.
    static Vector3 EffectPoint(const Renderer& renderer);
    const std::vector<Ref<Renderer>>& Renderers() const { return _renderers; }
    scene::CustomVfxType VfxType() const { return _vfxType; }
    void Setup(std::vector<Ref<Renderer>> renderers, scene::CustomVfxType vfxType) {
        _renderers = std::move(renderers);
        _vfxType = vfxType;
    }

private:
    std::vector<Ref<Renderer>> _renderers;
    scene::CustomVfxType _vfxType = scene::CustomVfxType::None;

public:
    WF_SERIALIZABLE(MultyStageVfxAction, WF_FIELD(_renderers), WF_FIELD(_vfxType, ser::EnumAsName()))
};

// The big monument is built in iterations of parts: stage s reports part (s - 1) mod n + 1 of iteration
// (s - 1) div n + 1.
class BigMonumentAnalyticsHandler : public MultyStageBuildingAction {
public:
    void StageCompleted(int stage) override;
    void SetIterationPartsCount(int count) { _iterationPartsCount = count; }

private:
    int _iterationPartsCount = 20;

public:
    WF_SERIALIZABLE(BigMonumentAnalyticsHandler, WF_FIELD(_iterationPartsCount))
};

}  // namespace wf::economy
