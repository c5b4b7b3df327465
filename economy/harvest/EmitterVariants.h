#pragma once
// The emitters that change one or more steps of the standard one: grass cut in one hit per part height,
// a farm tree whose fixed total is split over its parts, a trash heap that one hit clears away, and the
// dig hole whose drops come from the fossil hole controller.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/harvest/ResourceEmitter.h"
#include "engine/render/Renderer.h"
#include "settings/ResourceEmitterParameters.h"

namespace wf::economy {

// Grass: 100 health (or 25 a part with part-based health), drawn by its height, which falls with health;
// one-step grass stays full height until it is cut down completely. It drops once per hit whatever its
// parts and never turns golden.
class GrassResourceEmitter : public ResourceEmitter {
public:
    static constexpr float DefaultGrassHeight = 2.1f;
    static constexpr float kRegrowTime = 1.5f;

    float Height() const { return _height; }
    // Sets the shader value "_GrassHeight" in the grass's own property block and gives the block to its
    // renderer: patches that share a material each show their own height.
    void SetHeight(float height);
    Vector3 Bend() const { return _bend; }
    float InitialHealth() const override;

    void SetOneStepHeight(bool value) { _oneStepHeight = value; }
    void SetPartBasedHealth(bool value) { _partBasedHealth = value; }
    void SetMeshRenderer(Renderer* renderer) { _meshRenderer.Reset(renderer); }

protected:
    void Initialize() override;
    Routine UpdateViewRoutine(Ref<ResourceCollector> collector, float delay, BrokenCallback broken,
                              std::function<void()> updated) override;
    void Revived(ResourceCollector* /*collector*/) override {}

private:
    void SetBend(Vector3 bend);
    Routine PushRoutine(Ref<ResourceCollector> collector);

    void ApplyPropertyBlock();

    Ref<Renderer> _meshRenderer;
    bool _oneStepHeight = false;
    bool _partBasedHealth = false;
    int _grassHeight = Shader::PropertyToID("_GrassHeight");
    int _grainAgentDirection = Shader::PropertyToID("_GrainAgentDirection");
    MaterialPropertyBlock _materialPropertyBlock;
    float _height = 1.0f;
    Vector3 _bend = Vector3::zero;

public:
    WF_SERIALIZABLE_DERIVED(GrassResourceEmitter, ResourceEmitter, WF_FIELD(_meshRenderer),
                            WF_FIELD(_oneStepHeight), WF_FIELD(_partBasedHealth))
};

// A farm tree: every broken part drops the total divided by the parts (the remainder from none),
// whatever the tool's power. The farm plot gives it its growing settings.
class FarmTreeResourceEmitter : public ResourceEmitter {
public:
    static constexpr int kDefaultTotal = 10;

    void ApplySettings(const settings::SpecialResourceEmitterSettings* settings);
    int TotalResourceAmount() const { return _totalResourceAmount; }
    void SetTotalResourceAmount(int total) { _totalResourceAmount = total; }

protected:
    std::vector<Resource*> DropContents(Vector3 position, int count, const std::string& placement) override;

private:
    const settings::SpecialResourceEmitterSettings* _settings = nullptr;
    int _totalResourceAmount = kDefaultTotal;

public:
    WF_SERIALIZABLE_DERIVED(FarmTreeResourceEmitter, ResourceEmitter, WF_FIELD(_totalResourceAmount))
};

// A trash heap of a home room: health 49, so the hero's hit of 25 leaves 24, stored as 0; it drops
// nothing, puffs and punches at each hit, and shrinks away and switches off when cleared.
class TrashResourceEmitter : public BaseResourceEmitter {
public:
    static constexpr float kHealth = 49.0f;

    float InitialHealth() const override { return kHealth; }
    const settings::ResourceEmitterSettings* ResourceEmitterSettings() override { return &_settings; }
    // Every renderer of the heap takes the light look while its room is open, the dark one while it is
    // locked (its home room calls this until the room is cleaned).
    void UpdateView(bool roomAvailable);
    const std::string& LightMaterial() const { return _lightMaterial; }
    const std::string& DarkMaterial() const { return _darkMaterial; }

protected:
    void Awake() override;
    std::vector<Resource*> DropContents(Vector3, int, const std::string&) override { return {}; }
    std::vector<Resource*> DropEventContents(Vector3, int, ResourceCollector&, const std::string&) override {
        return {};
    }

private:
    void Punch();
    void Removed();

    std::string _lightMaterial;
    std::string _darkMaterial;
    settings::ResourceEmitterSettings _settings =
        settings::ResourceEmitterSettings::Create(settings::ResourceType::None, kHealth, 10.0f, false, false);
    std::map<Transform*, Vector3> _defaultPartScales;
    std::vector<Ref<Renderer>> _renderers;
    bool _renderersFound = false;
    EventConnection _hitConnection;
    EventConnection _removedConnection;

public:
    WF_SERIALIZABLE_DERIVED(TrashResourceEmitter, BaseResourceEmitter, WF_FIELD(_lightMaterial),
                            WF_FIELD(_darkMaterial))
};

// A dig hole: dug standing still, back after the settings' hole respawn time. Each broken part gives the
// ads service its chance at an interstitial, counts one dug hole in the save and drops what the fossil
// hole controller gives, whatever the shovel's power.
class ResourceHoleEmitter : public BaseResourceEmitter {
public:
    static constexpr const char* Placement = "collect_drop";
    static constexpr int kDevelopmentDrops = 20;

    const settings::ResourceEmitterSettings* ResourceEmitterSettings() override;
    // Runs the hole's drop kDevelopmentDrops times at its place (a development aid; nothing calls it).
    void Drop();

protected:
    std::vector<Resource*> DropContents(Vector3 position, int count, const std::string& placement) override;
    std::vector<Resource*> DropEventContents(Vector3, int, ResourceCollector&, const std::string&) override {
        return {};
    }

private:
    std::optional<settings::ResourceEmitterSettings> _resourceEmitterSettings;

public:
    WF_SERIALIZABLE_DERIVED(ResourceHoleEmitter, BaseResourceEmitter)
};

}  // namespace wf::economy
