/*
 * Builds one random cell in steps that depend on each other: the type, its health from the
 * settings, the content the type allows, and the detail that content needs.
 */
#include "minegame/core/MineMiniGameRandomCell.h"

#include "engine/core/Random.h"

namespace wf::minegame {

using storage::MineMiniGame::Cell;
using storage::MineMiniGame::CellContentType;
using storage::MineMiniGame::CellType;

Cell GenerateCell(const settings::MineMiniGameSettings& settings) {
    Cell cell;
    // The upper bound is exclusive: 0 to 3 gives empty, ground, stone and rock, and leaves out
    // Room, which is 4.
    cell.Type = static_cast<CellType>(Random::Range(0, 4));
    cell.Health = settings.GetCellHealth(cell.Type);
    switch (cell.Type) {
        case CellType::Rock:
            return cell;
        case CellType::Empty:
            cell.ContentType = Random::Value() > 0.9f ? CellContentType::Special : CellContentType::Empty;
            break;
        default:
            cell.ContentType = static_cast<CellContentType>(Random::Range(0, 5));
            // Two of the five draws thus end as no content.
            if (cell.ContentType == CellContentType::Special) cell.ContentType = CellContentType::Empty;
            break;
    }
    if (cell.ContentType == CellContentType::Special)
        cell.SpecialContentType =
            static_cast<settings::MineMiniGame::SpecialContentType>(Random::Range(0, 3));
    else if (cell.ContentType == CellContentType::Resource)
        cell.ResourceType = settings::ResourceType::Gold;
    return cell;
}

}  // namespace wf::minegame
