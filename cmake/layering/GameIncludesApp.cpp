// A game file may not include app code: with the game's include folders this must not compile.
// The allowed include comes first, the forbidden one second.
// clang-format off
#include "game/Game/ShapeType.h"
#include "app/DriveScript.h"
// clang-format on
