#pragma once
// The map screen: a close button over a map view that, when it is created, draws one cell for every map
// marker of the loaded scenes at the marker's place on the ground plane, 19 screen units per world unit
// (x to the right, z upwards; the height is not used). Cells and road pieces are pooled products of two
// typed factories, cells keyed by the marker's type, roads by their shape. The HUD's popup menu opens
// the screen. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"

#include "engine/serialization/Describe.h"
#include "engine/ui/Selectable.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::screens {

// A marker's cell place on the map from its world position: (x, z) x 114 / 6, at depth 0.
Vector3 MapCellPosition(const Vector3& world);

// A map marker of a level scene: its type is the key of the cell the map draws for it.
class MapDescriptor : public scene::TypedFactoryProduct<std::string> {
public:
    using ProductBase = scene::TypedFactoryProduct<std::string>;
    WF_SERIALIZABLE_BASES(MapDescriptor, ProductBase)
};

class UIMapCell : public scene::TypedFactoryProduct<std::string> {
public:
    // A cell of the key from the cell factory at the local place; none (with a logged error) without
    // factory or template.
    static UIMapCell* Create(const std::string& key, float x, float y, float z);

    using ProductBase = scene::TypedFactoryProduct<std::string>;
    WF_SERIALIZABLE_BASES(UIMapCell, ProductBase)
};

class UIMapCellFactory : public scene::TypedFactory<UIMapCellFactory, UIMapCell, std::string> {};

enum class UIMapRoadType : std::int32_t {
    Empty = 0,
    Horizontal = 1,
    Vertical = 2,
    Cross = 3,
    TurlLeftDown = 4,
    TurlRightDown = 5,
    TurlLeftUp = 6,
    TurlRightUp = 7,
    ExitDown = 8,
    ExitUp = 9,
    ExitLeft = 10,
    ExitRight = 11,
    EndDown = 12,
    EndUp = 13,
    EndLeft = 14,
    EndRight = 15
};
WF_ENUM_NAMES(UIMapRoadType, Empty, Horizontal, Vertical, Cross, TurlLeftDown, TurlRightDown, TurlLeftUp,
              TurlRightUp, ExitDown, ExitUp, ExitLeft, ExitRight, EndDown, EndUp, EndLeft, EndRight)

class UIMapRoad : public scene::TypedFactoryProduct<UIMapRoadType> {
public:
    static UIMapRoad* Create(UIMapRoadType type, float x, float y, float z);

    using ProductBase = scene::TypedFactoryProduct<UIMapRoadType>;
    WF_SERIALIZABLE_BASES(UIMapRoad, ProductBase)
};

class UIMapRoadFactory : public scene::TypedFactory<UIMapRoadFactory, UIMapRoad, UIMapRoadType> {};

// The map view: one cell per marker of the loaded scenes, drawn once when the view is created.
class UIMap : public Component {
public:
    void Create();
    int CellCount() const { return _cells; }
    bool Drawn() const { return _created; }

protected:
    void Start() override { Create(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    int _cells = 0;
    bool _created = false;

public:
    WF_SERIALIZABLE(UIMap)
};

class MapScreen : public ui::UIScreen<MapScreen> {
public:
    static constexpr std::string_view kTypeName = "Map.MapScreen";
    UIMap* Map() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Button> _closeButton;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE_DERIVED(MapScreen, ui::UIScreenBase, WF_FIELD(_closeButton))
};

// A button (the HUD's popup menu's) that opens the map screen, once at a time.
class MapScreenButton : public Component {
public:
    void OpenMap();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    SubscriptionId _click = 0;
    bool _opening = false;

public:
    WF_SERIALIZABLE(MapScreenButton, WF_FIELD(_button))
};

}  // namespace wf::screens

extern template class wf::scene::FactoryBase<wf::screens::UIMapCellFactory, wf::screens::UIMapCell>;
extern template class wf::scene::TypedFactory<wf::screens::UIMapCellFactory, wf::screens::UIMapCell,
                                              std::string>;
extern template class wf::scene::FactoryBase<wf::screens::UIMapRoadFactory, wf::screens::UIMapRoad>;
extern template class wf::scene::TypedFactory<wf::screens::UIMapRoadFactory, wf::screens::UIMapRoad,
                                              wf::screens::UIMapRoadType>;
