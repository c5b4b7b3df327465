#pragma once
// Small pieces that draw maps and islands: a chart background whose texture spans the width once and
// repeats down at its own aspect, a road of dots on a chart that fades in and out dot by dot, a minimap
// that scrolls its map image under a fixed marker as the hero walks, and an editor aid that rescales the
// layout of an island's parts. Scenes and screens place them; their operations are bound to scene events
// and editor commands.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace wf::session::travel {

class IslandBackgroundImage : public RawImage {
public:
protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
};

class IslandMapRoadConstructor : public Component {
public:
    int PointCount() const { return static_cast<int>(_roadPoints.size()); }
    float PointFadeDuration() const { return _pointFadeDuration; }

    // Every dot to alpha 1: at once with force, else one after the other in road order.
    void Show(bool force);
    // Every dot to alpha 0: at once with force, else one after the other from the last dot.
    void Hide(bool force);
    void ShowTest() { Show(false); }
    void HideTest() { Hide(false); }

    void SetRoadPoints(std::vector<Image*> points);

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Fade(float alpha, bool force, bool reverse);

    std::vector<Ref<Image>> _roadPoints;
    float _pointFadeDuration = 0.1f;

public:
    WF_SERIALIZABLE(IslandMapRoadConstructor, WF_FIELD(_roadPoints), WF_FIELD(_pointFadeDuration))
};

class MiniMap : public Component {
public:
    // The map's position for the hero and the level's anchor.
    static Vector3 MapPosition(Vector3 hero, Vector3 anchor, float mapScale);

    void SetMap(RectTransform* map) { _map.Reset(map); }
    RectTransform* Map() const { return _map.Get(); }
    bool FollowsHero() const { return _playerTransform && _locationAnchor; }
    // The level's anchor the map is laid out from, once the hero is followed.
    Transform* LocationAnchor() const { return _locationAnchor.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    Routine WaitForHero();

    Ref<RectTransform> _map;
    float _mapScale = 10;
    Ref<Transform> _playerTransform;
    Ref<Transform> _locationAnchor;

public:
    WF_SERIALIZABLE(MiniMap, WF_FIELD(_map), WF_FIELD(_mapScale))
};

// Marks a piece of an island for the island calculator.
class IslandPart : public Component {
public:
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(IslandPart)
};

class IslandCalculator : public Component {
public:
    struct IslandPartRecord {
        Ref<IslandPart> part;
        Vector3 position;
        WF_SERIALIZABLE(IslandPartRecord, WF_FIELD(part), WF_FIELD(position))
    };

    // Records every island part among the children with its world position (the list starts over).
    void CollectIslandParts();
    // Moves each recorded part to its recorded position / source step x target step.
    void MoveIslandParts();
    const std::vector<IslandPartRecord>& IslandParts() const { return _islandParts; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<IslandPartRecord> _islandParts;
    float _sourceStep = 4;
    float _targeteStep = 6;

public:
    WF_SERIALIZABLE(IslandCalculator, WF_FIELD(_islandParts), WF_FIELD(_sourceStep), WF_FIELD(_targeteStep))
};

}  // namespace wf::session::travel
