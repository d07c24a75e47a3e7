#pragma once
#include <string>

namespace Sparkwell::UI {

enum class UrlLinks : int { Terms = 0, PrivacyPolicy = 1 };

// The addresses of the publisher's pages. None is configured in this build, so nothing opens.
inline std::string GetUrl(UrlLinks) { return ""; }

}  // namespace Sparkwell::UI
