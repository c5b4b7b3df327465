/*
 * Projects the markers found in the scenes onto a flat map and runs the screen around it, from the
 * button that opens it to the one that closes it. UIMap::Create sends a marker's position through
 * MapCellPosition and takes a cell for its type from the factory. MapScreenButton shows a screen
 * only if the layout has none and no request of its own is pending. Click handlers capture a raw
 * this, so they are added in Awake and removed in OnDestroy.
 */
#include "screens/map/MapScreen.h"

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::screens {

namespace {

template <class TProduct>
void PlaceAt(TProduct* product, float x, float y, float z) {
    // A failed take arrives here as null and is passed on to the caller of Create.
    if (product) product->GetTransform().SetLocalPosition(Vector3(x, y, z));
}

}  // namespace

Vector3 MapCellPosition(const Vector3& world) {
    // World (6, 0, -12) gives x = 684 / 6 = 114 and y = -1368 / 6 = -228.
    return Vector3(world.x * 114.0f / 6.0f, world.z * 114.0f / 6.0f, 0);
}

UIMapCell* UIMapCell::Create(const std::string& key, float x, float y, float z) {
    UIMapCell* cell = economy::TakeProduct<UIMapCellFactory>("UIMapCell.Create", key);
    PlaceAt(cell, x, y, z);
    return cell;
}

UIMapRoad* UIMapRoad::Create(UIMapRoadType type, float x, float y, float z) {
    UIMapRoad* road = economy::TakeProduct<UIMapRoadFactory>("UIMapRoad.Create", type);
    PlaceAt(road, x, y, z);
    return road;
}

void UIMap::Create() {
    // Start calls this as well, so a view already drawn by hand must not get a second set of
    // cells.
    if (_created) return;
    _created = true;
    for (MapDescriptor* marker : FindObjectsOfType<MapDescriptor>()) {
        const Vector3 place = MapCellPosition(marker->GetTransform().Position());
        // A marker that got no cell is not counted.
        if (UIMapCell::Create(marker->Type(), place.x, place.y, place.z)) ++_cells;
    }
}

void MapScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _click = _closeButton->onClick.Subscribe([this] { Close(); });
}

void MapScreen::OnDestroy() {
    if (_closeButton && _click) _closeButton->onClick.Unsubscribe(_click);
    UIScreen::OnDestroy();
}

UIMap* MapScreen::Map() const {
    return GetGameObject().GetComponentInChildren<UIMap>(true);
}

void MapScreenButton::Awake() {
    if (_button) _click = _button->AddOnClick([this] { OpenMap(); });
}

void MapScreenButton::OnDestroy() {
    if (_button && _click) _button->RemoveOnClick(_click);
}

void MapScreenButton::OpenMap() {
    // The flag covers the time in which FindScreen cannot find the requested screen yet.
    if (_opening || ui::UIScreenLayout::FindScreen<MapScreen>()) return;
    _opening = true;
    // The button may be gone when the screen answers, hence a checked Ref.
    Ref<MapScreenButton> self(this);
    auto done = [self] {
        if (self) self->_opening = false;
    };
    // Whichever callback comes first lowers the flag.
    MapScreen::Show([done](ui::NoValue) { done(); }, false, {}, [done](MapScreen&) { done(); });
}

}  // namespace wf::screens

// The header declares these instantiations extern, so they must be defined once here.
template class wf::scene::FactoryBase<wf::screens::UIMapCellFactory, wf::screens::UIMapCell>;
template class wf::scene::TypedFactory<wf::screens::UIMapCellFactory, wf::screens::UIMapCell, std::string>;
template class wf::scene::FactoryBase<wf::screens::UIMapRoadFactory, wf::screens::UIMapRoad>;
template class wf::scene::TypedFactory<wf::screens::UIMapRoadFactory, wf::screens::UIMapRoad,
                                       wf::screens::UIMapRoadType>;

WF_COMPONENT(wf::screens::MapDescriptor, "MapDescriptor");
WF_COMPONENT(wf::screens::UIMapCell, "UIMapCell");
WF_COMPONENT(wf::screens::UIMapCellFactory, "UIMapCellFactory");
WF_COMPONENT(wf::screens::UIMapRoad, "UIMapRoad");
WF_COMPONENT(wf::screens::UIMapRoadFactory, "UIMapRoadFactory");
WF_COMPONENT(wf::screens::UIMap, "UIMap");
WF_COMPONENT(wf::screens::MapScreen, "MapScreen");
WF_COMPONENT(wf::screens::MapScreenButton, "MapScreenButton");
