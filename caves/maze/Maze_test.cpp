// The maze: depth-first carving from a start cell into a tree of cells, the exit at the first cell of the
// greatest distance, dead ends opened, and the text rendering.
#include "caves/maze/Maze.h"

#include <gtest/gtest.h>

#include <string>

namespace wf::caves {
namespace {

TEST(MazeTest, AOneByOneMazeIsItsOwnExitWithEveryWallUp) {
    Maze maze(Rng(7), 1, 1);
    maze.Generate(0, 0);
    ASSERT_NE(maze.Entering(), nullptr);
    EXPECT_EQ(maze.Exit(), maze.Entering());
    EXPECT_TRUE(maze.Entering()->IsExit());
    EXPECT_EQ(maze.Entering()->NumberOfWalls(), 4);
    EXPECT_EQ(maze.ToString(), "██████\n██00██\n██████\n");
    // Nothing lies behind its walls, so opening dead ends changes nothing.
    maze.RemoveDeadEnds();
    EXPECT_EQ(maze.Entering()->NumberOfWalls(), 4);
}

TEST(MazeTest, ACarvedMazeIsATreeOverEveryCellWhereverItStarts) {
    struct Case {
        int width, height, column, row, seed;
    };
    // The middle starts carve on both sides of the start: the carving comes back to it.
    for (const Case& c : {Case{3, 1, 1, 0, 1}, Case{1, 5, 0, 2, 2}, Case{5, 4, 0, 0, 3}, Case{6, 7, 3, 3, 4},
                          Case{2, 2, 1, 1, 5}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Maze maze(Rng(c.seed), c.width, c.height);
        maze.Generate(c.column, c.row);
        int visited = 0;
        for (int column = 0; column < c.width; ++column) {
            for (int row = 0; row < c.height; ++row) {
                const MazeCell* cell = maze.Cell(column, row);
                ASSERT_NE(cell, nullptr);
                visited += cell->Visited;
                if (cell->IsEntering()) {
                    EXPECT_EQ(cell->Index, 0);
                    EXPECT_EQ(cell->CellToStart, nullptr);
                    continue;
                }
                // The way back to the start is one cell shorter at every step.
                ASSERT_NE(cell->CellToStart, nullptr);
                EXPECT_EQ(cell->CellToStart->Index, cell->Index - 1);
                // The exit is the farthest cell.
                EXPECT_LE(cell->Index, maze.Exit()->Index);
            }
        }
        EXPECT_EQ(visited, c.width * c.height);
        EXPECT_EQ(maze.CountOpenings(), c.width * c.height - 1);
        EXPECT_TRUE(maze.Stack().empty());
    }
}

TEST(MazeTest, TheSameSeedSizeAndStartGiveTheSameMaze) {
    Maze first(Rng(42), 8, 6);
    first.Generate(0, 0);
    Maze second(Rng(42), 8, 6);
    second.Generate(0, 0);
    EXPECT_EQ(first.ToString(), second.ToString());
    EXPECT_EQ(first.Exit()->ColumnIndex(), second.Exit()->ColumnIndex());
    EXPECT_EQ(first.Exit()->RowIndex(), second.Exit()->RowIndex());
    Maze other(Rng(43), 8, 6);
    other.Generate(0, 0);
    EXPECT_NE(first.ToString(), other.ToString());
}

TEST(MazeTest, TheRenderingDrawsTheTopRowFirstWithOpenWallsAndDistances) {
    // Two cells side by side: the start at the left, carved into the right one.
    Maze row(Rng(1), 2, 1);
    row.Generate(0, 0);
    EXPECT_EQ(row.ToString(),
              "████████████\n"
              "██00░░░░01██\n"
              "████████████\n");
    EXPECT_EQ(row.Exit(), row.Cell(1, 0));

    // Two cells on top of each other, started at the top: the top row is written first.
    Maze column(Rng(1), 1, 2);
    column.Generate(0, 1);
    EXPECT_EQ(column.ToString(),
              "██████\n██00██\n██░░██\n"
              "██░░██\n██01██\n██████\n");
}

TEST(MazeTest, TheExitIsTheFirstFarthestCellInColumnThenRowOrder) {
    // From the middle of a 3 x 1 row both ends lie one step away; the left end comes first.
    Maze maze(Rng(9), 3, 1);
    maze.Generate(1, 0);
    EXPECT_EQ(maze.Cell(0, 0)->Index, 1);
    EXPECT_EQ(maze.Cell(2, 0)->Index, 1);
    EXPECT_EQ(maze.Exit(), maze.Cell(0, 0));
}

TEST(MazeTest, OpeningDeadEndsLeavesNoCellWithMoreThanTwoWallsBesideTheEdge) {
    Maze maze(Rng(11), 7, 5);
    maze.Generate(0, 0);
    int deadEnds = 0;
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 5; ++row) deadEnds += maze.Cell(column, row)->IsDeadEnd();
    ASSERT_GT(deadEnds, 0);
    const int before = maze.CountOpenings();
    maze.RemoveDeadEnds();
    EXPECT_GT(maze.CountOpenings(), before);
    for (int column = 0; column < 7; ++column) {
        for (int row = 0; row < 5; ++row) {
            const MazeCell* cell = maze.Cell(column, row);
            EXPECT_FALSE(cell->IsDeadEnd()) << column << ", " << row;
            // Walls are taken down on both sides.
            if (const MazeCell* right = cell->NeighborRight()) {
                EXPECT_EQ(cell->RightWall, right->LeftWall);
            }
            if (const MazeCell* top = cell->NeighborTop()) {
                EXPECT_EQ(cell->TopWall, top->BottomWall);
            }
        }
    }
}

TEST(MazeTest, NeighboursStopAtTheEdgeAndAStartOutsideCarvesNothing) {
    Maze maze(Rng(3), 2, 2);
    maze.Generate(5, 0);
    EXPECT_EQ(maze.Entering(), nullptr);
    EXPECT_EQ(maze.Exit(), nullptr);
    const MazeCell* corner = maze.Cell(0, 0);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->NeighborBottom(), nullptr);
    EXPECT_EQ(corner->NeighborLeft(), nullptr);
    EXPECT_EQ(corner->NeighborTop(), maze.Cell(0, 1));
    EXPECT_EQ(corner->NeighborRight(), maze.Cell(1, 0));
    EXPECT_EQ(corner->NumberOfWalls(), 4);
    EXPECT_EQ(maze.Cell(2, 0), nullptr);
}

}  // namespace
}  // namespace wf::caves
