#include "session/fog/FogOfWar.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>

#include "engine/async/MainThread.h"
#include "engine/async/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/system/Application.h"
#include "engine/system/FileWriteQueue.h"
#include "engine/system/Files.h"
#include "engine/system/Log.h"
#include "scene/registries/MultiInstanceBehaviour.h"
#include "session/camera/GameplayCamera.h"
#include "session/fog/FogStamp.h"
#include "session/fog/GrassAgent.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"

namespace wf::session {

// One save of a mask handed to the writer. The worker fills in how it ended and sets `ended` last; the main
// thread reads the outcome only after that.
struct FogMaskSave {
    std::filesystem::path path;
    std::shared_ptr<const GrayImage> mask;
    std::uint64_t generation = 0;
    // The same fog's earlier save, still in flight when this one was asked for with nothing cleared
    // since: this one writes the same mask only if that one failed, as a save after a failed one does.
    std::shared_ptr<FogMaskSave> retryOf;
    // Whether the file holds the mask afterwards, and as which bytes; or why not.
    bool written = false;
    std::string png;
    std::string error;
    std::atomic<bool> ended{false};
    // Taken in by the main thread (SettleFogSaves).
    bool settled = false;
};

namespace {

const int kBlurSizeId = Shader::PropertyToID("_BlurSize");
const int kTargetTexelSizeId = Shader::PropertyToID("_TargetTexelSize");

std::shared_ptr<RenderTexture> MakeR8(int size) {
    auto texture = std::make_shared<RenderTexture>(
        RenderTextureDescriptor{size, size, 0, RenderTextureFormat::R8, 1, false});
    return texture;
}

// Without a persistent data folder the fog lives in memory only: its file would land in whatever folder the
// process happens to run in.
bool HasDataFolder() {
    return !Application::PersistentDataPath().empty();
}

// The file last written or read, as its bytes: a level left and entered again in the same run (into a
// house and out) takes its mask from here instead of decoding the file it just wrote, as long as the file
// still holds exactly those bytes. The fog hands its mask over when it goes away still matching the file
// (nothing cleared since), and takes it back on the next read: one level's mask at most, never copied.
// Each write or read counts a new generation, so that only the fog whose mask the bytes hold hands one
// over. Main thread only, as the fog is.
// A write still under way counts its generation when it is queued, with no bytes yet: they are taken in
// once it has ended, in the order the writes were queued, and a failed write leaves none.
struct WrittenMask {
    std::filesystem::path path;
    std::string png;
    std::shared_ptr<GrayImage> mask;
    std::uint64_t generation = 0;
};

WrittenMask& LastWritten() {
    static WrittenMask last;
    return last;
}

// Records the bytes the file now holds for the given path; returns their generation.
std::uint64_t Remember(const std::filesystem::path& path, std::string png) {
    WrittenMask& last = LastWritten();
    last.path = path;
    last.png = std::move(png);
    last.mask.reset();
    return ++last.generation;
}

// Every fog file's writes, one after another on the worker pool. The jobs are awaited: a simulated run's
// wait for the pool after each frame covers them.
FileWriteQueue& FogWrites() {
    static FileWriteQueue queue([](std::function<void()> job) { ThreadPool::Enqueue(std::move(job)); });
    return queue;
}

// The saves queued and not yet taken in, oldest first.
std::deque<std::shared_ptr<FogMaskSave>>& QueuedSaves() {
    static std::deque<std::shared_ptr<FogMaskSave>> saves;
    return saves;
}

// Takes in the saves whose writes have ended, in the order queued: the bytes the file now holds, or the
// failure, logged here on the main thread.
void SettleFogSaves() {
    auto& queued = QueuedSaves();
    while (!queued.empty() && queued.front()->ended.load(std::memory_order_acquire)) {
        const std::shared_ptr<FogMaskSave> save = std::move(queued.front());
        queued.pop_front();
        save->settled = true;
        WrittenMask& last = LastWritten();
        if (save->written) {
            // Copied: a retry of this save may still read them on the worker.
            if (last.generation == save->generation && last.path == save->path) last.png = save->png;
        } else if (!save->error.empty()) {
            Debug::LogError("FogOfWar: the explored fog could not be saved to '" + save->path.string() +
                            "': " + save->error);
        }
    }
}

// Blocks until the path's writes have ended and takes in every ended one, so that the file and LastWritten
// agree before the file is read or deleted.
void WaitForFogWrites(const std::filesystem::path& path) {
    FogWrites().WaitFor(path);
    SettleFogSaves();
}

}  // namespace

const std::filesystem::path& FogOfWar::Filename() {
    if (_filename.empty()) {
        const Scene* scene = GetGameObject().GetScene();
        _filename = Application::PersistentDataPath() / ((scene ? scene->Name() : std::string()) + ".png");
    }
    return _filename;
}

void FogOfWar::SetActive(bool value) {
    GetGameObject().SetActive(value);
}

void FogOfWar::Start() {
    StartRoutine(Run());
}

Routine FogOfWar::Run() {
    co_await NextFrame{};
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings || !settings->FogOfWar()) {
        SetActive(false);
        co_return;
    }
    Location* location = Location::Instance();
    _isArena = location && location->IsArena();
    _radius = settings->GetFogOfWarPlayerRadius(_isArena);

    _bounds = _renderer ? _renderer->WorldBounds() : Bounds(GetTransform().Position(), Vector3::zero);
    int maskSize = _maskTextureSize;
    int viewSize = _viewTextureSize;
    if (_texturesAutosizeEnabled) {
        const bool large = std::max(_bounds.size().x, _bounds.size().z) > 220.0f;
        maskSize = large ? 2048 : 1024;
        viewSize = large ? 1024 : 512;
    }
    maskSize = std::max(maskSize, 1);
    viewSize = std::max(viewSize, 1);
    _maskTexture = MakeR8(maskSize);
    _tempTexture = MakeR8(viewSize);
    _viewTexture = MakeR8(viewSize);
    _loadedFromFile = Load(maskSize);
    // A mask that did not load starts as whole fog.
    if (_loadedFromFile) {
        CountClearPixels();
    } else {
        _mask = std::make_shared<GrayImage>(maskSize, maskSize, 255);
        _maskShared = false;
        _clearPixels = 0;
    }
    _stamped = false;
    _stamps.clear();
    _paintedStamps = 0;
    _unsaved = false;

    _viewMaterialInstance = std::make_shared<Material>(_viewMaterial ? *_viewMaterial : Material());
    _viewMaterialInstance->SetMainTexture(_viewTexture);
    if (_renderer) _renderer->SetSharedMaterial(_viewMaterialInstance);
    _blurMaterialInstance = std::make_shared<Material>(_blurMaterial ? *_blurMaterial : Material());
    _blurMaterialInstance->SetFloat(kBlurSizeId, _blurSize);
    _blurMaterialInstance->SetFloat(kTargetTexelSizeId, 1.0f / float(viewSize));
    if (!_viewMaterial || !_blurMaterial)
        Debug::LogWarning("FogOfWar: no view or blur material is set; the fog clears with plain ones.");
    if (!_blotTexture)
        Debug::LogWarning("FogOfWar: no blot texture is set; the mask is cleared without drawing one.");
    RefreshView();

    co_await Location::WaitForSpawnPlayer();
    location = Location::Instance();
    if (location && location->GetPlayerCharacter())
        _player.Reset(&location->GetPlayerCharacter()->GetTransform());
    if (GameplayCamera* camera = GameplayCamera::Instance(); camera && camera->GetCamera())
        _cameraTransform.Reset(&camera->GetCamera()->GetTransform());
    if (_player) _lastPosition = _player->Position();
    if (_cameraTransform) _lastCameraForward = _cameraTransform->Forward();
    _planePoint = GetTransform().Position();
    _planeNormal = GetTransform().Up();
    _projection = _cameraTransform ? Vector3::Dot(_cameraTransform->Up(), _planeNormal) : 1.0f;
    if (!_boss) {
        if (const Scene* scene = GetGameObject().GetScene())
            for (const auto& root : scene->Roots())
                if (IFogOfWarBoss* found = root->GetComponentInChildren<IFogOfWarBoss>(true)) {
                    _sceneBoss.Reset(dynamic_cast<Component*>(found));
                    break;
                }
    }
    _drawPending = true;
    _wasStarted = true;
    _running = true;
}

const IFogOfWarBoss* FogOfWar::Boss() const {
    if (_boss) return _boss;
    return _sceneBoss ? ComponentAs<IFogOfWarBoss>(_sceneBoss.Get()) : nullptr;
}

bool FogOfWar::HeroPresent() const {
    return _player && _player->GetGameObject().ActiveInHierarchy();
}

void FogOfWar::Update() {
    if (!_running) return;
    if (const IFogOfWarBoss* boss = Boss(); boss && boss->BossTriggered()) {
        _running = false;
        DeleteFile();
        DestroyTextures();
        SetActive(false);
        return;
    }
    if (!HeroPresent()) {
        // The hero is away (boat travel, a respawn): keep what was explored and follow the hero the
        // location has once it is back.
        Location* location = Location::Instance();
        PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
        if (!hero || !hero->GetGameObject().ActiveInHierarchy()) return;
        _player.Reset(&hero->GetTransform());
        _drawPending = true;
    }
    const Vector3 position = _player->Position();
    bool moved = false;
    if ((position - _lastPosition).SqrMagnitude() >= 1e-10f) {
        _lastPosition = position;
        moved = true;
    }
    // A turned camera sees the hero at another point of the plane.
    if (_cameraTransform) {
        const Vector3 forward = _cameraTransform->Forward();
        if ((forward - _lastCameraForward).SqrMagnitude() >= 1e-10f) {
            _lastCameraForward = forward;
            moved = true;
        }
    }
    if (moved) {
        _drawPending = true;
        _stillSeconds = 0.0f;
    } else {
        _stillSeconds += Time::UnscaledDeltaTime();
    }
    if (_drawPending) {
        // While the hero walks a stamp waits for the painting step; once it has stood still for a while
        // (longer than the frames without a physics step in the middle of a walk) the last stretch is
        // stamped exactly.
        const bool exact = _stillSeconds >= kRestSeconds;
        if (Reveal(*_player, exact) || exact) _drawPending = false;
    }
}

void FogOfWar::DrawPoint(const Transform& target) {
    if (!_wasStarted || !_maskTexture) return;
    Reveal(target, true);
}

bool FogOfWar::Reveal(const Transform& target, bool exact) {
    Vector3 point = target.Position();
    if (_cameraTransform) {
        const Vector3 direction = _cameraTransform->Forward();
        const float facing = Vector3::Dot(direction, _planeNormal);
        if (std::fabs(facing) > 1e-6f) {
            const float distance = Vector3::Dot(_planePoint - point, _planeNormal) / facing;
            if (distance >= 0) point = point + direction * distance;
        }
    }
    const float spanX = _bounds.size().x, spanZ = _bounds.size().z;
    if (spanX <= 0 || spanZ <= 0 || _mask->Empty()) return false;
    const float size = float(_mask->Width());
    const float cx = (_bounds.max().x - point.x) / spanX * size,
                cz = (_bounds.max().z - point.z) / spanZ * size;
    if (_stamped) {
        // A sixteenth of the stamp's radius: the edge of the cleared trail then strays from that of a
        // stamp every frame by well under a pixel.
        const float radius = _radius * RadiusMultiplier * 0.5f / std::max(spanX, spanZ) * size;
        const float step = exact ? 0.01f : std::max(1.0f, radius / 16.0f);
        const float dx = cx - _stampX, dz = cz - _stampZ;
        if (dx * dx + dz * dz < step * step) return false;
    }
    _stamped = true;
    _stampX = cx;
    _stampZ = cz;
    if (Stamp(point.x, point.z)) {
        // The pixels are worked out above; the mask texture gets the designer's blot drawn for the stamp.
        if (_blotTexture) Graphics::Blit(_blotTexture, _maskTexture);
        ++_paintedStamps;
        _unsaved = true;
        RefreshView();
    }
    return true;
}

// The mask's pixels cover the plane's bounds mirrored on both axes: column 0 is the bounds' largest x,
// row 0 their largest z. The stamp is a round blot, clear in its inner half and fading out to its rim,
// radius × 2 wide and that over the camera's tilt deep, so that it looks round through the camera.
bool FogOfWar::Stamp(float x, float z) {
    const float spanX = _bounds.size().x, spanZ = _bounds.size().z;
    if (spanX <= 0 || spanZ <= 0 || _mask->Empty()) return false;
    const float width = _radius * RadiusMultiplier;
    const float projection = std::fabs(_projection) > 1e-3f ? std::fabs(_projection) : 1.0f;
    const float depth = width / projection;
    const float size = float(_mask->Width());
    const FogStamp stamp{(_bounds.max().x - x) / spanX * size, (_bounds.max().z - z) / spanZ * size,
                         width * 0.5f / spanX * size, depth * 0.5f / spanZ * size};
    if (_maskShared) {
        // A save still holds these pixels.
        _mask = std::make_shared<GrayImage>(*_mask);
        _maskShared = false;
    }
    const FogStampResult result = StampFog(*_mask, stamp, _stamps);
    if (_stamps.size() == kKeptStamps) _stamps.erase(_stamps.begin());
    _stamps.push_back(stamp);
    _clearPixels += result.newlyClear;
    return result.changed;
}

void FogOfWar::RefreshView() {
    if (!_maskTexture || !_viewTexture) return;
    if (_blurEnabled && _blurMaterialInstance) {
        Graphics::Blit(_maskTexture, _tempTexture, _blurMaterialInstance.get(), 0);
        Graphics::Blit(_tempTexture, _viewTexture, _blurMaterialInstance.get(), 1);
    } else {
        Graphics::Blit(_maskTexture, _viewTexture);
    }
}

float FogOfWar::ClearedShare() const {
    if (_mask->Empty()) return 0.0f;
    return float(_clearPixels) / float(_mask->Pixels().size());
}

void FogOfWar::CountClearPixels() {
    // Clear is below 128: a byte whose top bit is off. Eight bytes at a time, each byte's verdict (0 or
    // 1) summed in its own lane of a word for up to 255 words, then the lanes added up.
    constexpr std::uint64_t kTopBits = 0x8080808080808080ull, kLowHalves = 0x00FF00FF00FF00FFull;
    const std::vector<std::uint8_t>& pixels = _mask->Pixels();
    const std::size_t size = pixels.size();
    std::size_t clear = 0, at = 0;
    while (at + 8 <= size) {
        std::uint64_t lanes = 0;
        for (int n = 0; n < 255 && at + 8 <= size; ++n, at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, pixels.data() + at, sizeof word);
            lanes += (~word & kTopBits) >> 7;
        }
        const std::uint64_t pairs = (lanes & kLowHalves) + ((lanes >> 8) & kLowHalves);
        clear += std::size_t((pairs * 0x0001000100010001ull) >> 48);
    }
    for (; at < size; ++at) clear += pixels[at] < 128 ? 1u : 0u;
    _clearPixels = clear;
}

void FogOfWar::Save() {
    if (_isArena || !_maskTexture || !HasDataFolder()) return;
    SettleFogSaves();
    if (_lastSave && _lastSave->settled && !_lastSave->written) _unsaved = true;  // it failed: try again
    const bool inFlight = _lastSave && !_lastSave->settled;
    if (!_unsaved && !inFlight) return;
    auto save = std::make_shared<FogMaskSave>();
    save->path = Filename();
    if (_unsaved) {
        save->mask = _mask;
        _maskShared = true;
        _writtenGeneration = save->generation = Remember(save->path, std::string());
    } else {
        save->mask = _lastSave->mask;
        save->generation = _lastSave->generation;
        save->retryOf = _lastSave;
    }
    _unsaved = false;
    _lastSave = save;
    QueuedSaves().push_back(save);
    FogWrites().Write(
        save->path,
        [save](std::string* error) -> std::optional<std::string> {
            if (save->retryOf && save->retryOf->written) {
                save->png = save->retryOf->png;
                return std::nullopt;  // the file already holds this mask
            }
            std::string png = save->mask->EncodePng();
            if (png.empty()) {
                *error = "the mask could not be packed";
                return std::nullopt;
            }
            return png;
        },
        [save](QueuedWriteResult result) {
            save->written = result.status != QueuedWriteStatus::Failed;
            if (result.status == QueuedWriteStatus::Written) save->png = std::move(result.data);
            save->error = std::move(result.error);
            save->ended.store(true, std::memory_order_release);
            MainThreadContext::Post([] { SettleFogSaves(); });
        });
}

void FogOfWar::FinishSaves() {
    FogWrites().Finish();
    SettleFogSaves();
}

bool FogOfWar::Load(int size) {
    if (_isArena || !_maskTexture || !HasDataFolder()) return false;
    const std::filesystem::path& path = Filename();
    WaitForFogWrites(path);
    if (!Files::Exists(path)) return false;
    std::string error;
    std::optional<std::string> data = Files::ReadAll(path, &error);
    std::shared_ptr<GrayImage> image;
    WrittenMask& last = LastWritten();
    if (data && last.path == path && *data == last.png && last.mask && last.mask->Width() == size &&
        last.mask->Height() == size) {
        image = std::move(last.mask);
    } else if (data) {
        // The decoder refuses any other size before it allocates the pixels a header claims.
        if (auto decoded = GrayImage::DecodePng(*data, size, size, &error))
            image = std::make_shared<GrayImage>(std::move(*decoded));
    }
    if (!image) {
        // Kept aside for a look, never read again; the next save writes a sound file in its place.
        std::string asideError;
        const auto aside = Files::MoveAside(path, &asideError);
        Debug::LogError("FogOfWar: the saved fog '" + path.string() + "' is unreadable (" + error +
                        "); the fog starts whole" +
                        (aside ? ", the file is kept as '" + aside->string() + "'." : "."));
        return false;
    }
    // After the wait only the main thread's own records (an earlier fog's last save) may share the pixels.
    _maskShared = image.use_count() > 1;
    _mask = std::move(image);
    _writtenGeneration = Remember(path, std::move(*data));
    return true;
}

void FogOfWar::DeleteFile() {
    if (_isArena || !HasDataFolder()) return;
    WaitForFogWrites(Filename());
    if (WrittenMask& last = LastWritten(); last.path == Filename()) {
        last.path.clear();
        last.png.clear();
        last.mask.reset();
        ++last.generation;  // nothing to hand over for a file that is gone
    }
    std::string error;
    if (!Files::Delete(Filename(), &error))
        Debug::LogError("FogOfWar: the saved fog '" + Filename().string() +
                        "' could not be deleted: " + error);
}

void FogOfWar::DestroyTextures() {
    _maskTexture.reset();
    _tempTexture.reset();
    _viewTexture.reset();
    _viewMaterialInstance.reset();
    _blurMaterialInstance.reset();
}

void FogOfWar::OnDisable() {
    _wasStarted = false;
    _running = false;
    Save();
}

void FogOfWar::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void FogOfWar::OnDestroy() {
    // The mask still holds what the file was last seen to hold: kept for the next read of the file.
    WrittenMask& last = LastWritten();
    if (_writtenGeneration != 0 && _writtenGeneration == last.generation && !_unsaved && !_mask->Empty()) {
        last.mask = std::move(_mask);
        _mask = std::make_shared<GrayImage>();
    }
    DestroyTextures();
}

void Grass::Awake() {
    _agents = &GrassAgent::GetInstances();
    _numberOfGrassAgentsId = Shader::PropertyToID("_NumberOfGrassAgents");
    _positionsId = Shader::PropertyToID("_Positions");
}

void Grass::Update() {
    if (!_agents) return;
    const int count = std::min(int(_agents->size()), ArraySize);
    for (int i = 0; i < count; ++i) {
        const Vector3 p = (*_agents)[std::size_t(i)]->GetTransform().Position();
        _positions[std::size_t(i)] = Vector4(p.x, p.y + 1.0f, p.z, 0.0f);
    }
    Shader::SetGlobalInt(_numberOfGrassAgentsId, count);
    if (count > 0) Shader::SetGlobalVectorArray(_positionsId, _positions);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::FogOfWar, "FogOfWar");
WF_COMPONENT(wf::session::Grass, "Grass");
WF_COMPONENT(wf::session::GrassAgent, "GrassAgent");
