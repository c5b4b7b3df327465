/*
 * Builds a mine cell out of factory-made parts and keeps it in step with the mine's data. Create
 * takes a cell from its factory, hands it the part factories and calls SetData, which also serves
 * for later redraws. SetData turns the data into keys, lets SetPart compare each key with the part
 * held, and ends with the fog. The fog colour last written stays in the cell, so that a blend can
 * start from it.
 */
#include "minegame/field/MineMiniGameCell.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;

MineMiniGameCell* MineMiniGameCell::Create(MineMiniGameCellFactory& factory,
                                           const MineMiniGameCellPartFactories& parts, int x, int y,
                                           const Mine::Cell& data, Mine::Container& container) {
    MineMiniGameCell* cell = nullptr;
    try {
        cell = factory.Create(nullptr);
    } catch (const std::invalid_argument& e) {
        Debug::LogError(std::string("The mine's cell factory has no cell: ") + e.what());
        return nullptr;
    }
    // The factories must be in place before SetData, which makes the parts through them.
    cell->_factories = parts;
    cell->SetData(x, y, data, container, false);
    return cell;
}

void MineMiniGameCell::Awake() {
    // The cell's own copy of the fog material, so that one cell's shade touches no other.
    if (_fog) {
        std::shared_ptr<Material> shared = _fog->SharedMaterial();
        _fogPropertyBlock = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        _fog->SetMaterials({_fogPropertyBlock});
    }
}

void MineMiniGameCell::Destroy() {
    // A blend still running must not go on writing the fog once the cell has been given up.
    if (_setFogRoutine.IsRunning()) StopRoutine(_setFogRoutine);
    FactoryProduct::Destroy();
}

template <class TPart, class TKey>
bool MineMiniGameCell::NeedRecreatePart(Ref<TPart>& part, const TKey& key) {
    if (part && !(part->Type() == key)) {
        part->Destroy();
        part.Reset(nullptr);
    }
    return !part;
}

template <class TFactory, class TPart, class TKey>
void MineMiniGameCell::SetPart(TFactory* factory, Ref<TPart>& part, const TKey& key, bool wanted,
                               Transform* parent, bool drop) {
    // The key check comes first because it also gives back an outdated part; when no new part is
    // wanted, the cell is then left without one.
    if (!NeedRecreatePart(part, key) || !wanted || !factory) return;
    TPart* made = nullptr;
    try {
        made = factory->Create(key, parent);
    } catch (const std::invalid_argument&) {
        // The factory has logged the key it has no template for; the cell is drawn without that part.
        return;
    }
    made->GetTransform().SetLocalPosition(Vector3(0, 0, 0));
    if (drop) PlayCellContentDrop(made->GetTransform());
    part.Reset(made);
}

void MineMiniGameCell::SetData(int x, int y, const Mine::Cell& data, Mine::Container& container,
                               bool softFog) {
    GetTransform().SetLocalPosition(Vector3(static_cast<float>(x), 0, -static_cast<float>(y)));
    const settings::GameSettings* game = settings::GameSettings::Instance();
    // Without settings the full health counts as 1, and a cell with full health 1 is not drawn as
    // damaged.
    const int fullHealth = game ? game->GetMineMiniGameSettings().GetCellHealth(data.Type) : 1;
    _keys = MineMiniGameCellPartKeys::Of(data, fullHealth, container.CalculateCellSides(x, y));
    Transform* root = _root ? _root.Get() : &GetTransform();
    SetPart(_factories.center, _center, _keys.center, _keys.HasCenter(), root, false);
    SetPart(_factories.side, _side, _keys.side, _keys.HasSide(), root, false);
    SetPart(_factories.room, _room, _keys.room, _keys.HasRoom(), root, false);
    // Only a newly made part drops. When a cell is opened its content key turns from Inside to
    // Outside, so the resource is made anew and falls in; a redraw with the same key leaves it
    // lying still.
    SetPart(_factories.resource, _resource, _keys.resource, _keys.HasResource(), root,
            _keys.resource.SideType == CellContentSideType::Outside);
    SetPart(_factories.specialContent, _specialContent, _keys.specialContent, _keys.HasSpecialContent(), root,
            _keys.specialContent.SideType == CellContentSideType::Outside);
    // The key is constant, so the background is made once and kept; it hangs on the cell itself,
    // not on the root.
    SetPart(_factories.background, _background, MineMiniGameCellBackgroundType::Default, true,
            &GetTransform(), false);
    SetFog(!container.IsAvailable(x, y), softFog);
}

void MineMiniGameCell::SetFog(bool value, bool soft) {
    // Two blends at once would overwrite each other's colour each frame.
    if (_setFogRoutine.IsRunning()) StopRoutine(_setFogRoutine);
    const Color target = value ? _shadeColor : Color(0, 0, 0, 0);
    if (!soft || !GetGameObject().ActiveInHierarchy()) {
        WriteFog(target);
        return;
    }
    _setFogRoutine = StartRoutine(SetFogRoutine(target));
}

void MineMiniGameCell::WriteFog(Color color) {
    _fogColor = color;
    if (_fogPropertyBlock) _fogPropertyBlock->SetColor(_MainColor, color);
}

Routine MineMiniGameCell::SetFogRoutine(Color target) {
    // Starting from the colour now shown lets a blend that cuts off another go on without a jump.
    const Color from = _fogColor;
    float t = 0;
    while (t < 1) {
        // With a FogTime of 0.5 s, a 0.1 s frame adds 0.2 to t.
        t += Time::UnscaledDeltaTime() / FogTime;
        WriteFog(Color::Lerp(from, target, std::min(t, 1.0f)));
        co_await NextFrame{};
    }
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameCell, "MineMiniGameCell");
WF_COMPONENT(wf::minegame::MineMiniGameCellFactory, "MineMiniGameCellFactory");
