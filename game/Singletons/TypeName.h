#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

namespace Sparkwell::Singletons {

// Full name of a type with '.' between its namespaces ("Sparkwell.Data.ObjectPool").
std::string FullTypeName(const std::type_info& type);
// The last '.'-piece of a full name, ignoring dots inside template arguments ("ObjectPool").
std::string ShortTypeName(std::string_view fullName);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(FullTypeName<T>());
}

}  // namespace Sparkwell::Singletons
