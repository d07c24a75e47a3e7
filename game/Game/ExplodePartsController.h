#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/Edge.h"

namespace engine {
class Transform;
}

namespace Sparkwell::Game {

class BlockController;

// The splitter of an exploding box: cut points, the polygons they cut the box into, and one waiting
// fragment block per polygon.
class ExplodePartsController : public engine::Behaviour {
public:
    using Polygon = std::vector<engine::Vector3>;

    engine::Ref<engine::Transform> partsPivot;
    std::vector<engine::Ref<BlockController>> parts;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Vector2 size{};
    std::vector<Polygon> allPolys;

    void SetPoints(const std::vector<engine::Vector2>& p);
    void SetSize(engine::Vector2 v, int colorIdx);
    void SetExplosionParts();
    // One edge per usable cut point, in order.
    std::vector<Edge> GetEdges() const;
    void GetPoints();
    // From the cut point along the ray from the centre to the boundary; side -1 when there is none.
    engine::Vector2 GetIntersectionPoint(engine::Vector2 point, int& side) const;
    engine::Vector2 GetCornerPoint(int corner) const;
    void AddEdge(const Edge& edge1, const Edge& edge2);
    void AddEdges(Polygon& polygon, const Edge& edge1, const Edge& edge2) const;
    engine::Transform* CreatePoint();
};

}  // namespace Sparkwell::Game
