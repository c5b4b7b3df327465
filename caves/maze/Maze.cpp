/*
 * Carves a random maze into a grid by walking from a start cell to unvisited neighbours and
 * backing up over a stack at dead ends. Maze::Generate builds the cells, has Maze::Dig repeat
 * MazeCell::Dig, and takes the cell with the highest Index as the exit. It has to run first, since
 * the grid holds null cells until then. Two neighbours each keep a flag for the wall between them,
 * so both flags change together.
 */
#include "caves/maze/Maze.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/system/Log.h"

namespace wf::caves {

namespace {

constexpr const char* kWall = "██";
constexpr const char* kOpen = "░░";

}  // namespace

MazeCell::MazeCell(Maze& maze, int columnIndex, int rowIndex)
    : _maze(maze), _columnIndex(columnIndex), _rowIndex(rowIndex) {}

MazeCell* MazeCell::NeighborBottom() const {
    return _maze.Cell(_columnIndex, _rowIndex - 1);
}

MazeCell* MazeCell::NeighborTop() const {
    return _maze.Cell(_columnIndex, _rowIndex + 1);
}

MazeCell* MazeCell::NeighborRight() const {
    return _maze.Cell(_columnIndex + 1, _rowIndex);
}

MazeCell* MazeCell::NeighborLeft() const {
    return _maze.Cell(_columnIndex - 1, _rowIndex);
}

int MazeCell::NumberOfWalls() const {
    return int(BottomWall) + int(TopWall) + int(LeftWall) + int(RightWall);
}

bool MazeCell::IsEntering() const {
    return _maze.Entering() == this;
}

bool MazeCell::IsExit() const {
    return _maze.Exit() == this;
}

MazeCell* MazeCell::GetRandomNeighbor() {
    std::vector<MazeCell*> unvisited;
    // The order here decides which neighbour a given draw picks, so changing it changes the mazes.
    for (MazeCell* neighbor : {NeighborBottom(), NeighborTop(), NeighborRight(), NeighborLeft()})
        if (neighbor && !neighbor->Visited) unvisited.push_back(neighbor);
    if (unvisited.empty()) return nullptr;
    return unvisited[static_cast<std::size_t>(_maze.Random().Next(0, static_cast<int>(unvisited.size())))];
}

// Makes one step and returns the new current cell, or null when the walk is over. The caller marks
// the returned cell as visited; otherwise it could be picked again.
MazeCell* MazeCell::Dig() {
    MazeCell* next = GetRandomNeighbor();
    std::vector<MazeCell*>& stack = _maze.Stack();
    if (!next) {
        if (stack.empty()) return nullptr;
        // The dead end itself is on top, so the first pop returns it and the next call returns the
        // cell before it. In a 1 x 2 grid started at row 0 the calls return row 1, row 1, row 0,
        // then null.
        MazeCell* back = stack.back();
        stack.pop_back();
        return back;
    }
    stack.push_back(next);
    next->Index = Index + 1;
    next->CellToStart = this;
    if (next == NeighborBottom()) {
        BottomWall = false;
        next->TopWall = false;
    } else if (next == NeighborTop()) {
        TopWall = false;
        next->BottomWall = false;
    } else if (next == NeighborRight()) {
        RightWall = false;
        next->LeftWall = false;
    } else {
        LeftWall = false;
        next->RightWall = false;
    }
    return next;
}

// A negative size becomes 0 here, since the cast to size_t would turn it into a huge count.
Maze::Maze(Rng random, int width, int height)
    : _random(random), _width(std::max(width, 0)), _height(std::max(height, 0)) {
    _cells.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
}

MazeCell* Maze::Cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= _width || row >= _height) return nullptr;
    // Cells lie column by column: with height 3, column 2 and row 1 give 2 x 3 + 1 = 7. Generate
    // stores them by the same formula.
    return _cells[static_cast<std::size_t>(column) * static_cast<std::size_t>(_height) +
                  static_cast<std::size_t>(row)]
        .get();
}

void Maze::Generate(int startColumn, int startRow) {
    for (int row = 0; row < _height; ++row)
        for (int column = 0; column < _width; ++column)
            _cells[static_cast<std::size_t>(column) * static_cast<std::size_t>(_height) +
                   static_cast<std::size_t>(row)] = std::make_unique<MazeCell>(*this, column, row);
    // The old cells are gone by now, so a MazeCell pointer kept from an earlier Generate is
    // invalid too.
    _entering = nullptr;
    _exit = nullptr;
    if (!Cell(startColumn, startRow)) {
        Debug::LogError(
            Format("Maze: the start ({0}, {1}) lies outside the {2} x {3} grid; nothing is carved.",
                   startColumn, startRow, _width, _height));
        return;
    }
    Dig(startColumn, startRow);
    _exit = _entering;
    // Among cells with the same highest Index the first in column order stays the exit.
    for (int column = 0; column < _width; ++column)
        for (int row = 0; row < _height; ++row)
            if (MazeCell* cell = Cell(column, row); cell->Index > _exit->Index) _exit = cell;
}

void Maze::Dig(int startColumn, int startRow) {
    MazeCell* current = Cell(startColumn, startRow);
    if (!current) return;
    _entering = current;
    _stack.clear();
    current->Visited = true;
    // The start stays at the bottom of the path, so the carving comes back to it and goes on into its
    // other neighbours: a start inside the grid would otherwise leave the cells beyond it walled off.
    _stack.push_back(current);
    while ((current = current->Dig()) != nullptr) current->Visited = true;
    _stack.clear();
}

// Opens every inner wall of a cell that has three or four walls. Earlier openings count for later
// cells: in a 2 x 2 maze carved (0,0), (0,1), (1,1), (1,0), opening (0,0) to the right leaves
// (1,0) with two walls, so it is skipped. Index and the exit stay as Generate set them.
void Maze::RemoveDeadEnds() {
    for (int column = 0; column < _width; ++column) {
        for (int row = 0; row < _height; ++row) {
            MazeCell* cell = Cell(column, row);
            if (!cell || cell->NumberOfWalls() <= 2) continue;
            if (MazeCell* bottom = cell->NeighborBottom(); cell->BottomWall && bottom) {
                cell->BottomWall = false;
                bottom->TopWall = false;
            }
            if (MazeCell* top = cell->NeighborTop(); cell->TopWall && top) {
                cell->TopWall = false;
                top->BottomWall = false;
            }
            if (MazeCell* left = cell->NeighborLeft(); cell->LeftWall && left) {
                cell->LeftWall = false;
                left->RightWall = false;
            }
            if (MazeCell* right = cell->NeighborRight(); cell->RightWall && right) {
                cell->RightWall = false;
                right->LeftWall = false;
            }
        }
    }
}

std::string Maze::ToString() const {
    std::string text;
    auto wall = [](bool up) { return up ? kWall : kOpen; };
    for (int row = _height - 1; row >= 0; --row) {
        std::string top, middle, bottom;
        for (int column = 0; column < _width; ++column) {
            const MazeCell* cell = Cell(column, row);
            if (!cell) continue;
            top += std::string(kWall) + wall(cell->TopWall) + kWall;
            middle +=
                std::string(wall(cell->LeftWall)) + Format("{0:00}", cell->Index) + wall(cell->RightWall);
            bottom += std::string(kWall) + wall(cell->BottomWall) + kWall;
        }
        text += top + "\n" + middle + "\n" + bottom + "\n";
    }
    return text;
}

// Looks only right and up, so a passage shared by two cells counts once. The 2 x 2 maze described
// at RemoveDeadEnds has 3 openings before that call and 4 after it.
int Maze::CountOpenings() const {
    int openings = 0;
    for (int column = 0; column < _width; ++column) {
        for (int row = 0; row < _height; ++row) {
            const MazeCell* cell = Cell(column, row);
            if (!cell) continue;
            if (!cell->RightWall && cell->NeighborRight()) ++openings;
            if (!cell->TopWall && cell->NeighborTop()) ++openings;
        }
    }
    return openings;
}

}  // namespace wf::caves
