#pragma once
// The parts a cell of the mine's window is drawn from, each chosen by its key: the centre (the material,
// broken once damaged, with or without a resource look), the sides that join it to like neighbours, the
// room piece, the resource and the chest lying in it (outside when the cell is open, inside otherwise).
// A part whose key names nothing is not drawn.

#include "settings/SettingsEnums.h"
#include "storage/save/MineMiniGameContainer.h"

namespace wf::minegame {

struct MineMiniGameCellParts {
    enum class Content { Empty, Resource };
    enum class State { Solid, Broken };
    enum class SideType { Inside, Outside };

    settings::MineMiniGame::CellType centreType = settings::MineMiniGame::CellType::Empty;
    Content centreContent = Content::Empty;
    State centreState = State::Solid;
    settings::MineMiniGame::CellType sideType = settings::MineMiniGame::CellType::Empty;
    storage::MineMiniGame::CellSideType sides;
    storage::MineMiniGame::RoomType room = storage::MineMiniGame::RoomType::Empty;
    settings::ResourceType resource = settings::ResourceType::None;
    settings::MineMiniGame::SpecialContentType special = settings::MineMiniGame::SpecialContentType::Empty;
    SideType contentSide = SideType::Inside;

    bool HasCentre() const { return centreType != settings::MineMiniGame::CellType::Empty; }
    bool HasSide() const { return sideType != settings::MineMiniGame::CellType::Empty; }

    // The keys of a cell whose type has `fullHealth` hits, joined to its neighbours by `sides`.
    static MineMiniGameCellParts Of(const storage::MineMiniGame::Cell& cell, int fullHealth,
                                    storage::MineMiniGame::CellSideType sides);
};

}  // namespace wf::minegame
