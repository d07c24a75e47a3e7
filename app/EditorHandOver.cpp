/*
 * Replaces the running process with the editor program found beside it, passing the arguments on;
 * it returns, with code 2, only when that fails.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace app {

int HandOverToEditor(int argc, char** argv) {
    // Beside the running binary, as the build and the install both place it.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = argc > 0 ? argv[0] : "sparkwell";
    const std::string editor = (self.parent_path() / kEditorProgram).string();
    std::vector<char*> args{const_cast<char*>(editor.c_str())};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    // execv discards unwritten stdio buffers along with the old program, so pending output is
    // flushed first.
    std::fflush(nullptr);
    ::execv(editor.c_str(), args.data());
    std::fprintf(stderr, "sparkwell: cannot start the editor %s: %s\n", editor.c_str(), std::strerror(errno));
    return 2;
}

}  // namespace app
