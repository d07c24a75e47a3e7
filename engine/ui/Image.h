#pragma once
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite, or a plain colour without one, stretched over the rectangle. Filled images show
// the fillAmount fraction of it: a horizontal or vertical bar, or a clock-hand sweep (Radial360)
// from fillOrigin, clockwise or not. An image with no sprite and alpha 0 draws nothing and is
// still a raycast target: an invisible touch area.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values, by fill method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = RadialTop;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's texels.
    void SetNativeSize();
    // The triangles in the rectangle's local space.
    void BuildMesh(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, Color color) const;
    void Draw(UiDrawContext& ctx) const override;

private:
    Rect DrawingRect() const;
};

}  // namespace engine
