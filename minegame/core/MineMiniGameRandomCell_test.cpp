/*
 * Draws many random cells and checks, for each cell type, that exactly the allowed content kinds
 * turn up and that health follows the settings.
 */
#include "minegame/core/MineMiniGameRandomCell.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/serialization/Serialization.h"

namespace wf::minegame {
namespace {

using storage::MineMiniGame::Cell;
using storage::MineMiniGame::CellContentType;
using storage::MineMiniGame::CellType;

TEST(MineMiniGameRandomCell, CellsTakeTheirTypesHealthAndOnlyTheContentTheirTypeAllows) {
    settings::MineMiniGameSettings settings;
    ser::FromJsonText(
        R"({"_cellHealthValues": [{"_type": "Ground", "_count": 1}, {"_type": "Stone", "_count": 2},
                                                {"_type": "Rock", "_count": 4}]})",
        settings);
    Random::InitState(3);
    // Collects the content kinds seen for each type, so the checks after the loop catch both a
    // forbidden kind and one that never appears.
    std::map<CellType, std::set<CellContentType>> contents;
    // The rarest pair is a chest in an empty cell: one type in four times one chance in ten is 1
    // in 40, or about 50 of the 2000 draws.
    for (int i = 0; i < 2000; ++i) {
        const Cell cell = GenerateCell(settings);
        contents[cell.Type].insert(cell.ContentType);
        EXPECT_EQ(cell.Health, settings.GetCellHealth(cell.Type));
        EXPECT_FALSE(cell.ResourceGroup.has_value());
        if (cell.ContentType == CellContentType::Resource) {
            EXPECT_EQ(cell.ResourceType, settings::ResourceType::Gold);
            // The amount stays zero, since the generator picks only the kind of resource.
            EXPECT_EQ(cell.Count, 0);
        }
    }
    EXPECT_EQ(contents.size(), 4u) << "empty, ground, stone and rock";
    EXPECT_EQ(contents[CellType::Rock], std::set<CellContentType>{CellContentType::Empty});
    EXPECT_EQ(contents[CellType::Empty],
              (std::set<CellContentType>{CellContentType::Empty, CellContentType::Special}));
    const std::set<CellContentType> solid{CellContentType::Empty, CellContentType::Resource,
                                          CellContentType::Tool, CellContentType::ResourceGroup};
    EXPECT_EQ(contents[CellType::Ground], solid) << "a chest drawn in the ground becomes no content";
    EXPECT_EQ(contents[CellType::Stone], solid);
}

}  // namespace
}  // namespace wf::minegame
