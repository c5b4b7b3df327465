#pragma once
// One cell of the mine's window in the view's space (column x at local x, row y at local depth -y),
// assembled from typed pooled parts under its root and covered by a fog layer. A redraw swaps a part only
// when its key changes: the old part goes back to its factory and a new one comes when the key asks for
// one. The fog shades a cell the player cannot reach, at once or blending over half a second; its colour
// is written as "_MainColor" to the cell's own copy of the fog material.

#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "minegame/field/MineMiniGameCellParts.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

// The factories a cell takes its parts from; a missing one draws none of its parts.
struct MineMiniGameCellPartFactories {
    MineMiniGameCellCenterPartFactory* center = nullptr;
    MineMiniGameCellSidePartFactory* side = nullptr;
    MineMiniGameCellRoomFactory* room = nullptr;
    MineMiniGameCellResourceFactory* resource = nullptr;
    MineMiniGameCellSpecialContentFactory* specialContent = nullptr;
    MineMiniGameCellBackgroundFactory* background = nullptr;
};

class MineMiniGameCellFactory;

class MineMiniGameCell : public scene::FactoryProduct {
public:
    static inline const int _MainColor = Shader::PropertyToID("_MainColor");
    static constexpr float FogTime = 0.5f;

    // A cell from the factory, drawn at once (no fog blend); null (logged) without a template.
    static MineMiniGameCell* Create(MineMiniGameCellFactory& factory,
                                    const MineMiniGameCellPartFactories& parts, int x, int y,
                                    const storage::MineMiniGame::Cell& data,
                                    storage::MineMiniGame::Container& container);

    // Places the cell at (x, y), swaps the parts whose keys changed and shades it when out of reach.
    void SetData(int x, int y, const storage::MineMiniGame::Cell& data,
                 storage::MineMiniGame::Container& container, bool softFog);
    void SetFog(bool value, bool soft);

    const MineMiniGameCellPartKeys& Keys() const { return _keys; }
    Color FogColor() const { return _fogColor; }
    MineMiniGameCellCenterPart* Center() const { return _center.Get(); }
    MineMiniGameCellSidePart* Side() const { return _side.Get(); }
    MineMiniGameCellRoom* Room() const { return _room.Get(); }
    MineMiniGameCellResource* Resource() const { return _resource.Get(); }
    MineMiniGameCellSpecialContent* SpecialContent() const { return _specialContent.Get(); }
    MineMiniGameCellBackground* Background() const { return _background.Get(); }

    // Sets up a cell made in code.
    void SetViews(Transform* root, MeshRenderer* fog) {
        _root.Reset(root);
        _fog.Reset(fog);
    }

    void Destroy() override;

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Returns the held part to its factory when its key differs from the wanted one; true when the cell
    // then holds no part, so one is to be made.
    template <class TPart, class TKey>
    static bool NeedRecreatePart(Ref<TPart>& part, const TKey& key);
    template <class TFactory, class TPart, class TKey>
    void SetPart(TFactory* factory, Ref<TPart>& part, const TKey& key, bool wanted, Transform* parent,
                 bool drop);
    void WriteFog(Color color);
    Routine SetFogRoutine(Color target);

    Ref<Transform> _root;
    Ref<MeshRenderer> _fog;
    Color _shadeColor{0, 0, 0, 0.6f};
    std::shared_ptr<Material> _fogPropertyBlock;
    RoutineHandle _setFogRoutine;
    Color _fogColor{0, 0, 0, 0};
    MineMiniGameCellPartFactories _factories;
    MineMiniGameCellPartKeys _keys;

    Ref<MineMiniGameCellCenterPart> _center;
    Ref<MineMiniGameCellSidePart> _side;
    Ref<MineMiniGameCellRoom> _room;
    Ref<MineMiniGameCellResource> _resource;
    Ref<MineMiniGameCellSpecialContent> _specialContent;
    Ref<MineMiniGameCellBackground> _background;

public:
    WF_SERIALIZABLE(MineMiniGameCell, WF_FIELD(_root), WF_FIELD(_fog), WF_FIELD(_shadeColor))
};

class MineMiniGameCellFactory : public scene::Factory<MineMiniGameCellFactory, MineMiniGameCell> {};

}  // namespace wf::minegame
