/*
 * Resolves the chosen link on click and ignores an empty result.
 */
#include "game/UI/ButtonUrl.h"

#include "engine/platform/Device.h"

namespace Sparkwell::UI {

void ButtonUrl::OnClick() {
    const std::string url = GetUrl(urlToOpen);
    if (!url.empty()) engine::Device::OpenURL(url);
}

}  // namespace Sparkwell::UI
