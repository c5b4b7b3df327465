#pragma once
// A grid maze carved depth first from a start cell, for inspection and tools: nothing in a level is laid
// out from it (the arenas come from the cave generator's room sets). Row 0 is the bottom row; "top" is the
// higher row and "right" the higher column. Every cell keeps its distance from the start along the
// carved path; the exit is the first cell, in column-then-row order, of the greatest distance. Plain data
// and logic, no engine objects.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace wf::caves {

class Maze;

class MazeCell {
public:
    MazeCell(Maze& maze, int columnIndex, int rowIndex);

    // Distance from the start along the carved path; 0 for the start.
    int Index = 0;
    // True: the wall is up.
    bool BottomWall = true;
    bool TopWall = true;
    bool LeftWall = true;
    bool RightWall = true;
    MazeCell* CellToStart = nullptr;
    bool Visited = false;

    int ColumnIndex() const { return _columnIndex; }
    int RowIndex() const { return _rowIndex; }

    // The cell at row - 1, row + 1, column + 1 and column - 1; null at the grid's edge.
    MazeCell* NeighborBottom() const;
    MazeCell* NeighborTop() const;
    MazeCell* NeighborRight() const;
    MazeCell* NeighborLeft() const;

    int NumberOfWalls() const;
    bool IsDeadEnd() const { return NumberOfWalls() > 2; }
    bool IsEntering() const;
    bool IsExit() const;

    // One of the unvisited neighbours (gathered bottom, top, right, left), drawn from the maze's source;
    // null when every neighbour was visited.
    MazeCell* GetRandomNeighbor();
    // One carving step: the neighbour carved into, else the cell popped from the maze's path (null when
    // the path is empty).
    MazeCell* Dig();

private:
    Maze& _maze;
    int _columnIndex;
    int _rowIndex;
};

class Maze {
public:
    Maze(Rng random, int width, int height);
    Maze(const Maze&) = delete;
    Maze& operator=(const Maze&) = delete;

    int Height() const { return _height; }
    int Width() const { return _width; }
    // The cell at [column, row]; null outside the grid or before Generate.
    MazeCell* Cell(int column, int row) const;
    MazeCell* Entering() const { return _entering; }
    MazeCell* Exit() const { return _exit; }
    // The carving path: the cells carved into and not yet backed out of, last on top.
    std::vector<MazeCell*>& Stack() { return _stack; }
    Rng& Random() { return _random; }

    // Makes every cell with all its walls up, carves from the start and picks the exit. A start outside
    // the grid carves nothing (the cells stay walled and the exit stays unset).
    void Generate(int startColumn, int startRow);
    // The carving alone, from the start cell of an already made grid.
    void Dig(int startColumn, int startRow);
    // Every cell with more than two walls loses each wall that has a cell behind it (bottom, top, left,
    // right), the neighbour's facing wall with it.
    void RemoveDeadEnds();
    // Each cell as 3 x 3 two-character tiles, the top row of the maze first: "██" corners and walls, "░░"
    // where a wall is down, the cell's distance ("{0:00}") in the middle.
    std::string ToString() const;

    // The walls taken down between two cells of the grid.
    int CountOpenings() const;

private:
    Rng _random;
    int _width;
    int _height;
    // [column * height + row]
    std::vector<std::unique_ptr<MazeCell>> _cells;
    std::vector<MazeCell*> _stack;
    MazeCell* _entering = nullptr;
    MazeCell* _exit = nullptr;
};

}  // namespace wf::caves
