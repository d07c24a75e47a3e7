#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/PolyPoint.h"
#include "game/Game/ShapeType.h"

namespace engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Sprite;
class Transform;
}  // namespace engine

namespace Sparkwell::Game {

// The filled shape of a circle or polygon block, drawn as a generated mesh at the block's origin.
class ShapeMesh : public engine::Behaviour {
public:
    std::vector<PolyPoint> points;
    ShapeType shape = ShapeType::Polygon;
    float radius = 0.5f;

    engine::Ref<engine::MeshFilter> mf;
    engine::Ref<engine::MeshRenderer> mr;

    // The corners' local positions in outline order.
    std::vector<engine::Vector3> GetPolygonPoints();
    // circlePartitions + 1 points clockwise from the top; the last repeats the first.
    static std::vector<engine::Vector3> GetCirclePoints(float radius);
    std::shared_ptr<engine::Mesh> GetMesh() const;
    std::shared_ptr<engine::Mesh> GetMesh(const std::vector<engine::Vector3>& pts) const;
    // Half the side of the shape's bounding square.
    float GetSize();
    void SetupCircle(float newRadius);
    void SetupPolygon();
    void UpdateMesh();
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);
    // Colour `color` of the block palette.
    void SetColor(int color);
    void SetColor(engine::Color color);
    // Makes the corners match `p`; the caller rebuilds the mesh.
    void SetPoints(const std::vector<engine::Vector3>& p);
    engine::Transform* CreatePoint();

    void Awake() override { FillPointsFromChildren(); }

private:
    void FillPointsFromChildren();
    engine::MeshRenderer* renderer();
    engine::MeshFilter* filter();
};

}  // namespace Sparkwell::Game
