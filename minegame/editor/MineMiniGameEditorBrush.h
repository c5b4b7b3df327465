#pragma once
// What the mine level editor paints with: the editing layer and the values a press writes into a cell.
// The cell layer writes a cell's type, health and room; the other layers write its content.

#include <cstdint>
#include <string>

#include "engine/serialization/Enum.h"
#include "settings/MineMiniGameSettings.h"
#include "settings/SettingsEnums.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

enum class MineMiniGameEditorLayerType : std::int32_t {
    Cell = 0,
    Resource = 1,
    SpecialContent = 2,
    ResourceGroup = 3
};
WF_ENUM_NAMES(MineMiniGameEditorLayerType, Cell, Resource, SpecialContent, ResourceGroup)

// A plain value; every member zero or empty at construction.
struct MineMiniGameEditorBrush {
    MineMiniGameEditorLayerType LayerType = MineMiniGameEditorLayerType::Cell;
    storage::MineMiniGame::CellType CellType = storage::MineMiniGame::CellType::Empty;
    settings::ResourceType ResourceType = static_cast<settings::ResourceType>(0);
    storage::MineMiniGame::CellContentType CellContentType = storage::MineMiniGame::CellContentType::Empty;
    storage::MineMiniGame::SpecialContentType SpecialContentType =
        storage::MineMiniGame::SpecialContentType::Empty;
    std::string ResourceGroup;
    storage::MineMiniGame::RoomType RoomType = storage::MineMiniGame::RoomType::Empty;

    bool operator==(const MineMiniGameEditorBrush&) const = default;

    // The brushes of the palette's buttons.
    static MineMiniGameEditorBrush ForCellType(storage::MineMiniGame::CellType type);
    static MineMiniGameEditorBrush ForRoomType(storage::MineMiniGame::RoomType room);
    static MineMiniGameEditorBrush ForResource(settings::ResourceType type);
    static MineMiniGameEditorBrush ForSpecialContent(storage::MineMiniGame::SpecialContentType special);
    static MineMiniGameEditorBrush ForResourceGroup(const std::string& group);

    // The button's name: the cell type ("Stone"), "Room" and the room, "Resource", "Special" or "Group"
    // and the value.
    std::string Name() const;

    // The cell as a press of this brush leaves it; health comes from the mine's settings.
    storage::MineMiniGame::Cell Apply(const storage::MineMiniGame::Cell& cell,
                                      const settings::MineMiniGameSettings& settings) const;
};

}  // namespace wf::minegame
