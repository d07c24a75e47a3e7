// An engine file may not include game code: with the engine's include folders this must not compile.
// The allowed include comes first, the forbidden one second.
// clang-format off
#include "engine/core/Math.h"
#include "game/Game/ShapeType.h"
// clang-format on
