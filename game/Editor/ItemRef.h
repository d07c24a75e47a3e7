#pragma once
#include <compare>
#include <vector>

namespace Sparkwell::Editor {

// What a level holds that can be picked on the canvas.
enum class ItemKind { Player, Block, Wall, Star, Zone };

// One picked item: its kind and its index in the document's list of that kind (0 for the player).
struct ItemRef {
    ItemKind kind = ItemKind::Player;
    int index = 0;
    auto operator<=>(const ItemRef&) const = default;
};

// Which list of points of an item is meant: a polygon's outline, an exploding block's cut points,
// a zone's outline.
enum class PointList { Polygon, Explode, Zone };

struct PointRef {
    ItemRef item;
    PointList list = PointList::Polygon;
    int index = 0;
    auto operator<=>(const PointRef&) const = default;
};

struct Selection {
    std::vector<ItemRef> items;  // sorted, no repeats
    std::vector<PointRef> points;
    bool operator==(const Selection&) const = default;
    bool Has(ItemRef r) const;
    void Set(std::vector<ItemRef> refs);
    void Toggle(ItemRef r);
    void Clear() { items.clear(), points.clear(); }
};

}  // namespace Sparkwell::Editor
