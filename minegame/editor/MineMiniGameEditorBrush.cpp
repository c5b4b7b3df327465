/*
 * Makes the brushes of the mine editor's palette and applies them to cells. Each factory fills in
 * one layer's value and leaves the others neutral; Apply then copies either the type, health and
 * room or the whole content into a cell, depending on the layer.
 */
#include "minegame/editor/MineMiniGameEditorBrush.h"

namespace wf::minegame {

namespace Mine = storage::MineMiniGame;
using Layer = MineMiniGameEditorLayerType;

namespace {

// The shared start of the content brushes. The type and resource are None until a factory sets
// them; Apply does not read the cell type on these layers, but brush equality does.
MineMiniGameEditorBrush ContentBrush(Layer layer) {
    MineMiniGameEditorBrush brush;
    brush.LayerType = layer;
    brush.CellType = Mine::CellType::None;
    brush.ResourceType = settings::ResourceType::None;
    return brush;
}

}  // namespace

MineMiniGameEditorBrush MineMiniGameEditorBrush::ForCellType(Mine::CellType type) {
    MineMiniGameEditorBrush brush;
    brush.LayerType = Layer::Cell;
    brush.CellType = type;
    brush.ResourceType = settings::ResourceType::None;
    return brush;
}

MineMiniGameEditorBrush MineMiniGameEditorBrush::ForRoomType(Mine::RoomType room) {
    MineMiniGameEditorBrush brush = ForCellType(Mine::CellType::Room);
    brush.RoomType = room;
    return brush;
}

MineMiniGameEditorBrush MineMiniGameEditorBrush::ForResource(settings::ResourceType type) {
    MineMiniGameEditorBrush brush = ContentBrush(Layer::Resource);
    brush.ResourceType = type;
    // A brush for None writes empty content, so it works as an eraser; the special content and
    // group brushes do the same for their empty values.
    brush.CellContentType =
        type != settings::ResourceType::None ? Mine::CellContentType::Resource : Mine::CellContentType::Empty;
    return brush;
}

MineMiniGameEditorBrush MineMiniGameEditorBrush::ForSpecialContent(Mine::SpecialContentType special) {
    MineMiniGameEditorBrush brush = ContentBrush(Layer::SpecialContent);
    brush.SpecialContentType = special;
    brush.CellContentType = special != Mine::SpecialContentType::Empty ? Mine::CellContentType::Special
                                                                       : Mine::CellContentType::Empty;
    return brush;
}

MineMiniGameEditorBrush MineMiniGameEditorBrush::ForResourceGroup(const std::string& group) {
    MineMiniGameEditorBrush brush = ContentBrush(Layer::ResourceGroup);
    // Replaces the None from ContentBrush, so a cell painted with a group carries resource type 0.
    brush.ResourceType = static_cast<settings::ResourceType>(0);
    brush.ResourceGroup = group;
    brush.CellContentType =
        !group.empty() ? Mine::CellContentType::ResourceGroup : Mine::CellContentType::Empty;
    return brush;
}

std::string MineMiniGameEditorBrush::Name() const {
    switch (LayerType) {
        case Layer::Cell:
            return CellType == Mine::CellType::Room ? "Room" + ser::NameOrNumber(RoomType)
                                                    : ser::NameOrNumber(CellType);
        case Layer::Resource:
            return "Resource" + ser::NameOrNumber(ResourceType);
        case Layer::SpecialContent:
            return "Special" + ser::NameOrNumber(SpecialContentType);
        case Layer::ResourceGroup:
            return "Group" + ResourceGroup;
    }
    // Reached only when the layer holds a value outside the four enumerators.
    return ser::NameOrNumber(LayerType);
}

// Works on a copy and leaves the given cell alone, so the caller can keep it for undo. The amount
// is not written by any layer: a gold cell with Count 3 painted as stone, or with another
// resource, still has 3.
Mine::Cell MineMiniGameEditorBrush::Apply(const Mine::Cell& cell,
                                          const settings::MineMiniGameSettings& settings) const {
    Mine::Cell painted = cell;
    if (LayerType == Layer::Cell) {
        painted.Type = CellType;
        painted.Health = settings.GetCellHealth(CellType);
        painted.RoomType = RoomType;
        return painted;
    }
    painted.ContentType = CellContentType;
    // The content members are written together, so painting a group over a chest also removes the
    // chest's kind.
    painted.ResourceType = ResourceType;
    painted.SpecialContentType = SpecialContentType;
    // An empty name becomes no group at all, which is how a cell without a group is stored.
    painted.ResourceGroup = ResourceGroup.empty() ? std::nullopt : std::optional<std::string>(ResourceGroup);
    return painted;
}

}  // namespace wf::minegame
