#include "minegame/field/MineMiniGameCellParts.h"

namespace wf::minegame {

namespace {

namespace Mine = storage::MineMiniGame;
using settings::ResourceType;
using settings::MineMiniGame::CellType;
using settings::MineMiniGame::SpecialContentType;

// Contents drawn with the resource look of the centre: chests, the common fossil, the ancient coin, the
// three tools and the hat.
bool LooksLikeResource(const Mine::Cell& cell) {
    if (cell.ContentType == Mine::CellContentType::Special)
        return cell.SpecialContentType == SpecialContentType::Chest ||
               cell.SpecialContentType == SpecialContentType::AncientChest;
    if (cell.ContentType != Mine::CellContentType::Resource) return false;
    const int type = static_cast<int>(cell.ResourceType);
    return cell.ResourceType == ResourceType::FossilCommon || cell.ResourceType == ResourceType::KtulhuCoin ||
           (type >= static_cast<int>(ResourceType::MineMiniGameToolDrill) &&
            type <= static_cast<int>(ResourceType::HalloweenHat));
}

}  // namespace

MineMiniGameCellParts MineMiniGameCellParts::Of(const Mine::Cell& cell, int fullHealth,
                                                Mine::CellSideType sides) {
    MineMiniGameCellParts parts;
    const bool damaged = cell.Health < fullHealth && fullHealth > 1 && cell.Health > 0;
    const bool open = cell.Type == CellType::Empty || cell.Type == CellType::Room;
    parts.centreType = cell.Type == CellType::Room ? CellType::Empty : cell.Type;
    parts.centreContent = LooksLikeResource(cell) ? Content::Resource : Content::Empty;
    parts.centreState = damaged ? State::Broken : State::Solid;
    parts.sideType = damaged || cell.Type == CellType::Room || cell.Type == CellType::DynamiteBox
                         ? CellType::Empty
                         : cell.Type;
    if (parts.HasSide()) parts.sides = sides;
    parts.room = cell.RoomType;
    if (cell.ContentType == Mine::CellContentType::Resource) parts.resource = cell.ResourceType;
    if (cell.ContentType == Mine::CellContentType::Special) parts.special = cell.SpecialContentType;
    parts.contentSide = open ? SideType::Outside : SideType::Inside;
    return parts;
}

}  // namespace wf::minegame
