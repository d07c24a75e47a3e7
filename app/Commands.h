#pragma once
#include "app/CommandLine.h"

namespace app {

// Each returns the process exit code.
int RunPlay(const CommandLine& cl);
int RunSim(const CommandLine& cl);
int RunCheckLevels(const CommandLine& cl);
int RunScreenshot(const CommandLine& cl);
int RunSounds(const CommandLine& cl);
int RunDrive(const CommandLine& cl);
int RunBench(const CommandLine& cl);
int RunEdit(const CommandLine& cl);
// `edit` runs in its own program beside this one (sparkwell-edit: the editor and its panels stay out
// of the game's binary); this replaces the process with it, same arguments. Returns only on failure.
int HandOverToEditor(int argc, char** argv);
inline constexpr const char* kEditorProgram = "sparkwell-edit";

// Shared start-up: resources root, data directory, log file, preference store.
// Returns false (with a message on stderr) when the data directory cannot be used or --level names a
// level that does not ship.
bool SetUpEnvironment(const CommandLine& cl, bool logToFile);

}  // namespace app
