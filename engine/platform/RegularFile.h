#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Reads files named by the user (a level file, a folder's entries): only regular files, and only up
// to a size, so that a device (/dev/zero), a FIFO or a folder gives an error at once instead of a
// hang or a read without end.
class RegularFile {
public:
    // The whole file into `out`; false with a short reason ("not a regular file", "larger than
    // 33554432 bytes", the system's message) in `error`. Symbolic links are followed.
    static bool Read(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);
};

}  // namespace engine
