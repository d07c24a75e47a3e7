// Bytes as a command line (arguments split at NUL): the parser must refuse or accept without fault,
// and a refusal must be one printable line.
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"sparkwell"};
    std::string cur;
    for (size_t i = 0; i < size && args.size() < 32; ++i) {
        if (data[i] == 0) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(data[i]);
        }
    }
    args.push_back(cur);
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    app::CommandLine cl;
    const std::string err = app::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), cl);
    for (unsigned char c : err)
        if (c < 0x20 || c == 0x7F) __builtin_trap();
    if (err.empty() && cl.command != "help" && cl.command != "check-levels" && cl.level != 0 &&
        (cl.level < 1 || cl.level > app::CommandLine::kLevelCount))
        __builtin_trap();
    return 0;
}
