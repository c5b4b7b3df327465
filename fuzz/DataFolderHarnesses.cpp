// The files the game reads from its data folder besides the save and the preferences: the run clock's
// record, the fog of war's mask, the baked navigation meshes and the device identifier. Each must end in
// a sound value or be set aside with a logged reason, never stop the start-up.

#include <cstring>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/core/DateTime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/GrayImage.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Files.h"
#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"
#include "tools/wrenfall/GameRunner.h"

namespace wf::fuzz {
namespace {

// The device identifier's file in the data folder.
constexpr const char* kDeviceIdFileName = "device-id";

bool IsDeviceId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A ground of 40 x 40 units with the navigation surface over it.
constexpr const char* kGround = R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "fields": {"m_Size": {"x": 40, "y": 1, "z": 40}}}]},
    {"name": "NavMesh",
     "components": [{"type": "NavMeshSurface", "fields": {"m_Size": {"x": 40, "y": 10, "z": 40}}}]}]})";
constexpr const char* kEntry = "Fuzz-NavMesh";

// The layout of an entry (engine/navigation/NavMeshCache.cpp): "WFNM", the format, the key of what the
// bake takes, the mesh, and an FNV-1a checksum of everything before it.
constexpr std::size_t kKeyAt = 8;
constexpr std::size_t kKeySize = 8;
constexpr std::size_t kChecksumSize = 8;

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

NavMeshSurface* BuildGround() {
    Scene* scene = SceneManager::CreateScene("Fuzz");
    SceneDocument::BuildScene(SceneDocument::Parse(kGround, "ground.json"), *scene, "ground.json");
    const auto surfaces = FindObjectsOfType<NavMeshSurface>();
    if (surfaces.size() != 1) Broken("the harness's ground has no navigation surface");
    return surfaces[0];
}

// The key the ground's bake is kept under: the cache writes it into the entry of a first bake.
std::string GroundKey(NavMeshSurface& surface, const Sandbox& world) {
    static std::optional<std::string> key;
    if (key) return *key;
    NavMeshCache cache({}, world.Data() / "key");
    surface.SetCache(&cache, kEntry);
    surface.BuildNavMesh();
    surface.SetCache(nullptr, {});
    surface.RemoveData();
    const auto bytes = Files::ReadAll(cache.WritePath(kEntry));
    if (!bytes || bytes->size() < kKeyAt + kKeySize + kChecksumSize)
        Broken("the ground's bake kept no entry to take its key from");
    key = bytes->substr(kKeyAt, kKeySize);
    return *key;
}

}  // namespace

void RunClock(Input input) {
    Sandbox world;
    WriteWhole(world.Data() / tools::kRunClockFileName, Text(input));
    NothingEscapes("the run clock", [&] {
        const std::optional<std::int64_t> ended = tools::LastRunEndTicks(world.Data());
        if (!ended) return;
        // A played run on the save starts its clock where the last one ended, runs, and records its end.
        DeviceClock::SetFixedStart(*ended);
        Engine::RunFor(1.0);
        if (DeviceClock::UtcNowTicks() < *ended)
            Broken("the run clock went backwards from the last run's end");
        DeviceClock::UtcNow().ToIsoString();
    });
}

void FogMask(Input input) {
    Sandbox world;
    NothingEscapes("the fog's mask decoder", [&] {
        std::string error;
        const std::optional<GrayImage> image = GrayImage::DecodePng(Text(input), &error);
        if (!image) return;
        if (image->Width() <= 0 || image->Height() <= 0 ||
            image->Pixels().size() != static_cast<std::size_t>(image->Width()) * image->Height())
            Broken("a decoded mask of " + std::to_string(image->Width()) + " x " +
                   std::to_string(image->Height()) + " holds " + std::to_string(image->Pixels().size()) +
                   " pixels");
        // The fog saves what it loaded: the mask must read back the same.
        const std::optional<GrayImage> again = GrayImage::DecodePng(image->EncodePng(), &error);
        if (!again || again->Width() != image->Width() || again->Pixels() != image->Pixels())
            Broken("a decoded mask does not read back after it is saved: " + error);
    });
}

// The input as the ground's baked mesh in the persistent data folder. Its key and checksum are written
// over the input's own (anyone can recompute them), so that the input's mesh is what the cache reads;
// then the mesh is queried as agents query it, and the cache must keep a mesh it can reuse.
void NavMeshCacheEntry(Input input) {
    Sandbox world;
    NavMeshSurface* surface = BuildGround();
    std::string bytes = Text(input);
    if (bytes.size() >= kKeyAt + kKeySize + kChecksumSize) {
        bytes.replace(kKeyAt, kKeySize, GroundKey(*surface, world));
        const std::uint64_t sum = Fnv1a(bytes.substr(0, bytes.size() - kChecksumSize));
        std::memcpy(bytes.data() + bytes.size() - kChecksumSize, &sum, kChecksumSize);
    }
    const auto folder = world.Data() / "NavMesh";
    std::filesystem::create_directories(folder);
    NothingEscapes("the navigation-mesh cache", [&] {
        NavMeshCache cache({}, folder);
        WriteWhole(cache.WritePath(kEntry), bytes);
        surface->SetCache(&cache, kEntry);
        surface->BuildNavMesh();
        surface->SetCache(nullptr, {});
        if (!surface->HasData()) Broken("the ground has no navigation mesh after its cache was read");
        NavMeshHit hit;
        NavMesh::SamplePosition({3, 0, 4}, hit, 5, NavMesh::AllAreas);
        NavMeshPath path;
        NavMesh::CalculatePath({-15, 0, -15}, {15, 0, 15}, NavMesh::AllAreas, path);
        NavMesh::CalculateTriangulation();
        Engine::Tick(Engine::kDefaultFrameTime);
        // Whatever was read, the entry the cache leaves is reused by the next start.
        NavMeshCache next({}, folder);
        surface->SetCache(&next, kEntry);
        surface->BuildNavMesh();
        surface->SetCache(nullptr, {});
        if (next.Reused() != 1) Broken("the navigation-mesh cache left an entry the next start cannot reuse");
    });
}

void DeviceIdFile(Input input) {
    Sandbox world;
    WriteWhole(world.Data() / kDeviceIdFileName, Text(input));
    NothingEscapes("the device identifier", [&] {
        const std::string id = Application::DeviceUniqueIdentifier();
        if (!IsDeviceId(id)) Broken("the device identifier read is not 32 hex digits: " + id);
        // The identifier is kept: the next start reads the same one.
        Application::Reset();
        Application::SetPersistentDataPath(world.Data());
        if (Application::DeviceUniqueIdentifier() != id)
            Broken("the device identifier changed between starts");
    });
}

}  // namespace wf::fuzz
