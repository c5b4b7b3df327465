#pragma once
// The fog of war over an island or a cave: a fog plane cleared where the hero has walked. The explored
// area is an 8-bit mask kept on the CPU (255 fog, 0 clear), stamped around the hero each frame the hero
// moved, blurred into the view texture the plane shows, and kept between runs as "<persistent>/<scene>.png"
// (a grey PNG of the mask's size, written through a temporary file and a rename, on a pause and when the
// fog is switched off, each time only when the mask changed since it was last written). The packing and
// the write run on the worker pool, one after another in the order asked for, from a snapshot of the mask
// (its pixels are shared with the save and copied by the next stamp); whatever reads or deletes the file
// waits for its writes first, and a write that failed is logged on the main thread a frame later, the
// mask left unsaved for the next save to write. Arenas start fresh
// and never touch the file. In a cave the fog ends for good once the boss has been triggered: the file is
// deleted and the fog object switched off.
//
// The mask is painted only when the point the camera sees the hero at (or a focus point) has moved far
// enough on the mask to clear new pixels: a stamp every few pixels of a walk, plus one exact stamp where
// the hero comes to rest, so a walk clears what stamping every frame would. The view is refreshed only
// when a stamp changed pixels, and the share of clear pixels is counted as they clear.
//
// While the hero is away (its object switched off or gone, as on boat travel or a respawn) the fog only
// waits for it to come back: explored fog is never thrown away for a missing hero. A save file that does
// not decode as a mask of the right size is logged, moved aside and the fog starts whole, never from
// undefined pixels. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/MathTypes.h"
#include "engine/render/GrayImage.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "session/fog/FogStamp.h"
#include "session/fog/IFogOfWarBoss.h"

namespace wf::session {

class GrassAgent;
struct FogMaskSave;

class FogOfWar : public app::Singleton<FogOfWar> {
public:
    static constexpr float RadiusMultiplier = 2.0f;

    // Clears the fog around the target once the fog runs; nothing before.
    void DrawPoint(const Transform& target);
    void SetActive(bool value);
    // The save file: the persistent data folder and the scene's name with ".png".
    const std::filesystem::path& Filename();

    void SetBoss(const IFogOfWarBoss* boss) { _boss = boss; }
    bool HasBoss() const { return Boss() != nullptr; }

    // What the fog shows (watchers and tests): whether it runs, the mask, the view texture, the share of
    // the mask that is clear (below half fog), and whether the mask came from the save file.
    bool WasStarted() const { return _wasStarted; }
    const GrayImage& Mask() const { return *_mask; }
    bool HasMask() const { return _maskTexture != nullptr; }
    const std::shared_ptr<RenderTexture>& ViewTexture() const { return _viewTexture; }
    // The mask texture: each stamp that changed pixels draws the blot texture into it.
    const std::shared_ptr<RenderTexture>& MaskTexture() const { return _maskTexture; }
    float ClearedShare() const;
    bool LoadedFromFile() const { return _loadedFromFile; }
    // Blocks until every fog save still being packed or written has ended, and logs those that failed: the
    // process must not end before they are on disk (the worker pool drops queued jobs at exit).
    static void FinishSaves();
    // How many stamps changed the mask since the fog started (each one refreshes the view once).
    int PaintedStamps() const { return _paintedStamps; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    Routine Run();
    // Stamps around where the camera sees the target on the plane, unless the last stamp lies closer than
    // the painting step on the mask (exact: closer than a hundredth of a pixel). False when skipped.
    bool Reveal(const Transform& target, bool exact);
    // Whether the stamp at (x, z) in world units changed any pixel.
    bool Stamp(float x, float z);
    void RefreshView();
    void CountClearPixels();
    void Save();
    // The saved mask, when the file holds a size x size mask.
    bool Load(int size);
    void DeleteFile();
    void DestroyTextures();
    bool HeroPresent() const;
    const IFogOfWarBoss* Boss() const;

    Ref<MeshRenderer> _renderer;
    std::shared_ptr<Material> _viewMaterial;
    std::shared_ptr<Material> _blurMaterial;
    std::shared_ptr<Texture2D> _blotTexture;
    bool _texturesAutosizeEnabled = true;
    int _maskTextureSize = 1024;
    int _viewTextureSize = 256;
    bool _blurEnabled = true;
    float _blurSize = 4.0f;

    std::filesystem::path _filename;
    std::shared_ptr<Material> _viewMaterialInstance;
    std::shared_ptr<Material> _blurMaterialInstance;
    std::shared_ptr<RenderTexture> _maskTexture;
    std::shared_ptr<RenderTexture> _tempTexture;
    std::shared_ptr<RenderTexture> _viewTexture;
    // Never null. A save shares the pixels instead of copying them (_maskShared): a stamp copies them
    // before it changes any.
    std::shared_ptr<GrayImage> _mask = std::make_shared<GrayImage>();
    bool _maskShared = false;
    Bounds _bounds;
    bool _isArena = false;
    float _radius = 0.0f;
    Vector3 _planePoint;
    Vector3 _planeNormal = Vector3::up;
    float _projection = 1.0f;
    Ref<Transform> _cameraTransform;
    Ref<Transform> _player;
    Vector3 _lastPosition;
    Vector3 _lastCameraForward;
    // The last stamp's centre in mask pixels.
    bool _stamped = false;
    float _stampX = 0.0f;
    float _stampZ = 0.0f;
    // The last stamps made into the mask since it was filled or loaded: the next one looks only at the
    // pixels nearer its centre than theirs (a walk's front, the new edge of a walk back along the trail).
    static constexpr std::size_t kKeptStamps = 256;
    std::vector<FogStamp> _stamps;
    std::size_t _clearPixels = 0;
    // Seconds (unscaled) since the hero or the camera last moved.
    float _stillSeconds = 0.0f;
    static constexpr float kRestSeconds = 0.05f;
    int _paintedStamps = 0;
    // Whether the mask has cleared pixels the file does not hold yet: a pause and the disable step that
    // follows it at exit write the file once, and a fog nobody walked writes nothing.
    bool _unsaved = false;
    // The generation of the file's bytes the mask was last written as or read from (0: none).
    std::uint64_t _writtenGeneration = 0;
    // The last save handed to the writer, until the fog goes.
    std::shared_ptr<FogMaskSave> _lastSave;
    bool _drawPending = false;
    bool _wasStarted = false;
    bool _running = false;
    bool _loadedFromFile = false;
    const IFogOfWarBoss* _boss = nullptr;
    // The scene's boss, when the fog found it among the scene's components (read only while it lives).
    Ref<Component> _sceneBoss;

public:
    WF_SERIALIZABLE(FogOfWar, WF_FIELD(_renderer), WF_FIELD(_viewMaterial), WF_FIELD(_blurMaterial),
                    WF_FIELD(_blotTexture), WF_FIELD(_texturesAutosizeEnabled), WF_FIELD(_maskTextureSize),
                    WF_FIELD(_viewTextureSize), WF_FIELD(_blurEnabled), WF_FIELD(_blurSize))
};

// Hands the positions of up to 64 grass-bending agents to the grass shader every frame: the global
// integer "_NumberOfGrassAgents" and the vector array "_Positions" (each position raised by 1, w 0).
class Grass : public Component {
public:
    static constexpr int ArraySize = 64;

protected:
    void Awake() override;
    void Update() override;

private:
    // The registry's live list of enabled agents, bound at creation.
    const std::vector<GrassAgent*>* _agents = nullptr;
    int _numberOfGrassAgentsId = 0;
    int _positionsId = 0;
    std::vector<Vector4> _positions = std::vector<Vector4>(ArraySize);

public:
    WF_SERIALIZABLE(Grass)
};

}  // namespace wf::session
