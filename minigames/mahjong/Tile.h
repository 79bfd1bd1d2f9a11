#pragma once
// One mahjong tile: a position in half-tile units (a tile covers 2 x 2; x to the right, y upward, layer 0 at
// the bottom), its picture id (-1: none yet) and its place in the drawing order. After its layout is cooked
// the tile knows its left, right, upper and lower neighbours; the lists are computed, never stored.
#include <limits>
#include <memory>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/serial/Serial.h"

class TileVision;

class Tile : public std::enable_shared_from_this<Tile> {
public:
    int x = 0;
    int y = 0;
    int layer = 0;
    int id = -1;
    int orderInLayer = std::numeric_limits<int>::max();
    engine::Ref<TileVision> vision;
    // Non-owning: the layout owns its tiles, and a tile taken off the board keeps its lists for Revive.
    std::vector<Tile*> leftNeis, rightNeis, upNeis, downNeis;

    Tile() = default;
    Tile(int x, int y, int layer) : x(x), y(y), layer(layer) {}
    // Position, id, order and view; the neighbour lists start empty.
    Tile(const Tile& other);  // NOLINT: the layout's copy
    Tile& operator=(const Tile&) = delete;

    int X() const { return x; }
    int Y() const { return y; }
    int Layer() const { return layer; }
    int Id() const { return id; }
    int OrderInLayer() const { return orderInLayer; }
    void SetX(int v) { x = v; }
    void SetY(int v) { y = v; }
    void SetId(int v) { id = v; }
    void SetOrderInLayer(int v) { orderInLayer = v; }
    TileVision* Vision() const { return vision.Get(); }
    void SetVision(TileVision* v);
    const std::vector<Tile*>& LeftNeis() const { return leftNeis; }
    const std::vector<Tile*>& RightNeis() const { return rightNeis; }
    const std::vector<Tile*>& UpNeis() const { return upNeis; }
    const std::vector<Tile*>& DownNeis() const { return downNeis; }

    // This tile is the left neighbour of t: same layer, two units left, rows within one unit.
    bool IsLeftTo(const Tile& t) const;
    bool IsRightTo(const Tile& t) const;
    bool IsTopTo(const Tile& t) const;
    bool IsBottomTo(const Tile& t) const;
    // This tile lies on t: one layer up, within one unit both ways.
    bool IsUpTo(const Tile& t) const;

    // Free to take: nothing on it, and no left or no right neighbour.
    bool IsClickable() const;
    // The deal's free rule: no picture yet, everything on it and every left or every right neighbour dealt.
    bool IsCreatable() const;

    // Takes the tile out of its neighbours' lists (its own stay); with `withVision` its view is deleted.
    void Destroy(bool withVision);
    // Puts the tile back into its neighbours' lists.
    void Revive();
    // Sets the id and has the view show the picture.
    void SetID(int value);
    void Select();
    void Deselect();
    // The touch's release on a free tile selects it in the running game; a press on a blocked one is a
    // wrong tap. Without a running mahjong game both do nothing.
    void OnUp();
    void OnDown();

private:
    void ShowPicture();
    void DeleteVision();

public:
    static void Describe(engine::Schema<Tile>& s);
};
