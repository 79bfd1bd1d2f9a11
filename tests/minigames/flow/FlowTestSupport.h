#pragma once
// A flow board of bare cells (no sprites) under one scene object, and paths written as coordinates.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "minigames/flow/Board.h"
#include "minigames/flow/Cell.h"
#include "platform/engine/objects/GameObject.h"

namespace flowtest {

using MiniGames::Flow::Board;
using MiniGames::Flow::Cell;
using MiniGames::Flow::Tube;
using XY = std::pair<int, int>;

struct Grid {
    engine::GameObject* root = nullptr;
    std::unique_ptr<Board> board;

    Grid(int w, int h, int tubes = 1) : board(std::make_unique<Board>(w, h, tubes)) {
        root = engine::GameObject::Create("FlowBoard");
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* go =
                    engine::GameObject::Create("Cell" + std::to_string(x) + std::to_string(y), root->transform());
                auto* cell = go->AddComponent<Cell>();
                cell->Init(x, y, w, h, 640, 640);
                board->Cells[x][y] = cell;
            }
    }
    ~Grid() {
        board.reset();
        engine::GameObject::DestroyImmediate(root);
    }
    Cell* operator()(int x, int y) const { return board->Cells[x][y]; }
    Cell* operator()(XY at) const { return board->Cells[at.first][at.second]; }

    // A tube with jacks at a and b, owned by the board.
    Tube* AddTube(XY a, XY b) {
        board->Tubes.push_back(std::make_shared<Tube>(board.get(), (*this)(a), (*this)(b), engine::Color{1, 0, 0, 1}));
        return board->Tubes.back().get();
    }
    // Press on the first cell, move over the others in turn.
    static void Drag(Tube* t, const std::vector<Cell*>& cells) {
        t->StartPath(cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i) t->AddCellToPath(cells[i]);
    }
    std::vector<Cell*> Cells(const std::vector<XY>& at) const {
        std::vector<Cell*> out;
        for (XY p : at) out.push_back((*this)(p));
        return out;
    }
};

inline std::vector<XY> Coords(const std::vector<Cell*>& cells) {
    std::vector<XY> out;
    for (const Cell* c : cells) out.push_back({c->x, c->y});
    return out;
}

}  // namespace flowtest
