/*
 * Loads a library with dlopen and looks up its functions with dlsym, keeping the handle so that
 * later Open calls return at once.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

bool SharedLibrary::Open(const char* soname, std::string& error) {
    if (handle_) return true;
    // dlopen("") would hand back the program itself.
    if (!soname || !*soname) {
        error = "no library name";
        return false;
    }
    // RTLD_NOW resolves undefined functions here, so an unmet dependency fails the load rather
    // than a later call.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error = std::string("cannot load ") + soname + ": " + (why ? why : "unknown error");
        return false;
    }
    soname_ = soname;
    return true;
}

void* SharedLibrary::Symbol(const char* name, std::string& error) {
    void* p = handle_ ? dlsym(handle_, name) : nullptr;
    if (!p) error = soname_ + " has no " + name;
    return p;
}

}  // namespace engine
