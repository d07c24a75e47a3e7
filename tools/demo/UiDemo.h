#pragma once

namespace demo {

// Builds a panel exercising the UI toolkit on its own canvas in the current scene: a button, a
// toggle, a radial countdown ring, a 50-row scrolling list and a numeric field. Works with mouse
// and touch; nothing else needs to be set up.
void BuildUiDemo();

}  // namespace demo
