// A game file may not include app code: with the game's include folders this must not compile.
#include "game/Game/ShapeType.h"
#include "app/DriveScript.h"
