#pragma once
#include <string>

namespace Sparkwell::Data {

// Names the alerts of the localisation table. No value has a name, so an alert's entry is
// named by the value's decimal number: AlertTypes{0} is the entry "0".
enum class AlertTypes : int {};

inline std::string AlertTypeName(AlertTypes type) { return std::to_string(static_cast<int>(type)); }

}  // namespace Sparkwell::Data
