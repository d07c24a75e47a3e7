#pragma once
#include <string>

namespace engine {

// A system library opened on first need rather than linked: libraries that only some commands use
// (sound, network, image files) then cost the others neither start-up time nor mapped memory.
// An opened library stays loaded for the life of the process.
class SharedLibrary {
public:
    // False with the reason in `error` when it cannot be loaded.
    bool Open(const char* soname, std::string& error);
    // Points `fn` at the library's function `name`; false with the reason in `error` when missing.
    template <typename F>
    bool Bind(const char* name, F& fn, std::string& error) {
        fn = reinterpret_cast<F>(Symbol(name, error));
        return fn != nullptr;
    }
    bool isOpen() const { return handle_ != nullptr; }

private:
    void* Symbol(const char* name, std::string& error);
    void* handle_ = nullptr;
    std::string soname_;
};

}  // namespace engine
