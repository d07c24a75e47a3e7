#pragma once

namespace Sparkwell::Singletons {

// True in development builds (the test build and `play --dev`), where singletons narrate what
// they find, create and load.
#ifdef SPARKWELL_DEVELOPMENT
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

}  // namespace Sparkwell::Singletons
