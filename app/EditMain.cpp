// sparkwell-edit: the level editor's own program, started by `sparkwell edit` with its arguments.
#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/core/Resources.h"

int main(int argc, char** argv) {
    engine::Resources::SetExecutablePath(argc > 0 ? argv[0] : app::kEditorProgram);
    app::CommandLine cl;
    std::string err = app::CommandLine::Parse(argc, argv, cl);
    // RunEdit does not look at the command, so any other one has to be turned away here.
    if (err.empty() && cl.command != "edit") err = "this program only runs `sparkwell edit`";
    if (!err.empty()) {
        std::fprintf(stderr, "sparkwell: %s\n", err.c_str());
        return 2;
    }
    try {
        // An exception that escapes becomes a message and exit code 1, while 2 stands for
        // arguments or files that cannot be used.
        return app::RunEdit(cl);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sparkwell: fatal: %s\n", e.what());
        return 1;
    }
}
