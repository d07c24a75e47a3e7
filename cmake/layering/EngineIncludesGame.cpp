// An engine file may not include game code: with the engine's include folders this must not compile.
#include "engine/core/Math.h"
#include "game/Game/ShapeType.h"
