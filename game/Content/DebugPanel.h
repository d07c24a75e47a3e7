#pragma once

namespace Sparkwell::Content {

// The development build's debug panel on a canvas of its own above every screen. A release build
// builds none of it (and each of its objects would hide itself there anyway).
struct DebugPanel {
    static void Build();
};

}  // namespace Sparkwell::Content
