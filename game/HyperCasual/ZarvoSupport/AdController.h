#pragma once
#include "engine/core/AppLocal.h"

namespace engine {
class RectTransform;
}

namespace HyperCasual::ZarvoSupport {

// Keeps screens clear of the banner.
class AdController {
public:
    static inline engine::AppLocal<bool> isBannerVisible{false};
    // Raises the rectangle's lower anchor above the banner: to (screen height / 11, whole
    // pixels) / screen height while a banner shows, else to 0. The horizontal anchor stays.
    static void SetBannerAdArea(engine::RectTransform* rect);
};

}  // namespace HyperCasual::ZarvoSupport
