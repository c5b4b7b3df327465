/*
 * Draws a tiled chart background, fades a road's dots, scrolls a minimap and rescales island
 * layouts. The components work independently of each other. The road runs its fades as a tween
 * sequence identified by its own pointer, while the minimap stays still until its routine has
 * found the hero and the anchor.
 */
#include "travel/MapDisplay.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/VertexHelper.h"
#include "session/location/Location.h"

namespace wf::session::travel {

// ---- background ----

void IslandBackgroundImage::OnPopulateMesh(VertexHelper& vertices) {
    vertices.Clear();
    const Rect rect = GetPixelAdjustedRect();
    // Height over width keeps the texture's tiles square: a 400 x 1000 rect gives 2.5, so v runs
    // from 0 to 2.5. A zero width gives 0 instead of dividing by zero.
    const float aspect = rect.width != 0 ? rect.height / rect.width : 0.0f;
    const Color32 color(GetColor());
    vertices.AddVert(Vector3(rect.xMin(), rect.yMin(), 0), color, Vector2(0, 0));
    vertices.AddVert(Vector3(rect.xMin(), rect.yMax(), 0), color, Vector2(0, aspect));
    vertices.AddVert(Vector3(rect.xMax(), rect.yMax(), 0), color, Vector2(1, aspect));
    vertices.AddVert(Vector3(rect.xMax(), rect.yMin(), 0), color, Vector2(1, 0));
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(2, 3, 0);
}

// ---- road ----

namespace {

void SetAlpha(Image& image, float alpha) {
    Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

}  // namespace

void IslandMapRoadConstructor::SetRoadPoints(std::vector<Image*> points) {
    _roadPoints.clear();
    for (Image* point : points) _roadPoints.emplace_back(point);
}

void IslandMapRoadConstructor::Show(bool force) {
    Fade(1, force, false);
}

void IslandMapRoadConstructor::Hide(bool force) {
    Fade(0, force, true);
}

void IslandMapRoadConstructor::Fade(float alpha, bool force, bool reverse) {
    // Stops the running fade first, even for a forced change, or its next step would overwrite the
    // alphas set here.
    Tweening::Kill(this);
    if (_roadPoints.empty()) return;
    if (force) {
        for (const Ref<Image>& point : _roadPoints)
            if (point) SetAlpha(*point, alpha);
        return;
    }
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    const int count = PointCount();
    for (int i = 0; i < count; ++i) {
        // In reverse with three dots, i = 0 picks index 2. An empty slot is skipped and takes no
        // time in the sequence.
        Ref<Image> point = _roadPoints[reverse ? count - 1 - i : i];
        if (!point) continue;
        // Appended fades run back to back, so three dots at 0.1 s take 0.3 s. Each starts from the
        // dot's current alpha, which lets an interrupted fade continue without a jump.
        sequence.Append(Tweening::To([point] { return point ? point->GetColor().a : 0.0f; },
                                     [point](float value) {
                                         if (point) SetAlpha(*point, value);
                                     },
                                     alpha, _pointFadeDuration));
    }
}

void IslandMapRoadConstructor::OnDestroy() {
    // The sequence is not owned by the component, so it has to be ended here by its id.
    Tweening::Kill(this);
}

// ---- minimap ----

Vector3 MiniMap::MapPosition(Vector3 hero, Vector3 anchor, float mapScale) {
    return Vector3(-(hero.x - anchor.x) * mapScale, -(hero.z - anchor.z) * mapScale, 0);
}

void MiniMap::Start() {
    StartRoutine(WaitForHero());
}

Routine MiniMap::WaitForHero() {
    // The hero may not exist yet when Start runs. Until both references are set, Update returns
    // early.
    co_await Location::WaitForSpawnPlayer();
    Location* location = Location::Instance();
    if (!location) co_return;
    _locationAnchor.Reset(location->Anchor());
    if (PlayerCharacter* hero = location->GetPlayerCharacter()) _playerTransform.Reset(&hero->GetTransform());
}

void MiniMap::Update() {
    if (!_map || !_playerTransform || !_locationAnchor) return;
    _map->GetTransform().SetLocalPosition(
        MapPosition(_playerTransform->Position(), _locationAnchor->Position(), _mapScale));
}

// ---- island calculator ----

void IslandCalculator::CollectIslandParts() {
    _islandParts.clear();
    for (IslandPart* part : GetGameObject().GetComponentsInChildren<IslandPart>(true)) {
        // The search also returns a part on the calculator's own object, which must not be moved
        // with its children.
        if (part->gameObject() == gameObject()) continue;
        _islandParts.push_back({Ref<IslandPart>(part), part->GetTransform().Position()});
    }
}

void IslandCalculator::MoveIslandParts() {
    if (_sourceStep == 0) return;
    // Works from the recorded positions, so repeating it gives the same result: x = 4 with steps 4
    // and 6 gives 6 each time. Collecting again after a move records 6, and the next move gives 9.
    // A parent must come before its child in the list, or moving it would carry the child off its
    // place.
    for (const IslandPartRecord& record : _islandParts)
        if (record.part)
            record.part->GetTransform().SetPosition(record.position / _sourceStep * _targeteStep);
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::IslandBackgroundImage, "IslandBackgroundImage");

WF_COMPONENT(wf::session::travel::IslandMapRoadConstructor, "IslandMapRoadConstructor");

WF_COMPONENT(wf::session::travel::MiniMap, "MiniMap");

WF_COMPONENT(wf::session::travel::IslandPart, "IslandPart");

WF_COMPONENT(wf::session::travel::IslandCalculator, "IslandCalculator");
