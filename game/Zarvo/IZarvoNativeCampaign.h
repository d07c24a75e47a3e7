#pragma once
#include <string>

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Veltrane::Plugins::Zarvo {

class IZarvoNativeCampaign {
public:
    virtual ~IZarvoNativeCampaign() = default;
    // Draws the location's campaign over `display` as `camera` sees it.
    virtual bool ShowLocation(const std::string& name, const engine::RectTransform* display,
                              const engine::Camera* camera) = 0;
    virtual bool HideLocation(const std::string& name) = 0;
    virtual bool Show(const std::string& name) = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
