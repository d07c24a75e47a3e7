/*
 * Parses the command line and hands control to the one function that carries out the chosen
 * command, whose result becomes the exit code. A parse error ends the run with 2, and an exception
 * derived from std::exception with 1.
 */
#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/core/Resources.h"

int main(int argc, char** argv) {
    // With argc at 0 there is no program name to read, so a fixed one is used.
    engine::Resources::SetExecutablePath(argc > 0 ? argv[0] : "sparkwell");
    app::CommandLine cl;
    std::string err = app::CommandLine::Parse(argc, argv, cl);
    if (!err.empty()) {
        std::fprintf(stderr, "sparkwell: %s\n", err.c_str());
        return 2;
    }
    try {
        if (cl.command == "help") {
            std::fputs(app::CommandLine::Usage().c_str(), stdout);
            return 0;
        }
        if (cl.command == "version") {
            std::puts(app::CommandLine::VersionLine().c_str());
            return 0;
        }
        if (cl.command == "sim") return app::RunSim(cl);
        if (cl.command == "check-levels") return app::RunCheckLevels(cl);
        if (cl.command == "screenshot") return app::RunScreenshot(cl);
        if (cl.command == "sounds") return app::RunSounds(cl);
        if (cl.command == "drive") return app::RunDrive(cl);
        if (cl.command == "bench") return app::RunBench(cl);
        if (cl.command == "edit") return app::HandOverToEditor(argc, argv);
        // A command that Parse accepts but no line above matches also ends up here.
        return app::RunPlay(cl);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sparkwell: fatal: %s\n", e.what());
        return 1;
    }
}
