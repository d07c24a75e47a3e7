/*
 * Builds readable dotted type names from the runtime type information and cuts them down to their
 * last piece.
 */
#include "game/Singletons/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Sparkwell::Singletons {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with
    // std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string ShortTypeName(std::string_view fullName) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        // In "A.Pool<B.C>" the second dot is at depth 1 and is skipped, giving "Pool<B.C>".
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == '.' && depth == 0)
            start = i + 1;
    }
    return std::string(fullName.substr(start));
}

}  // namespace Sparkwell::Singletons
