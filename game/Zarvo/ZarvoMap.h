#pragma once
#include <nlohmann/json.hpp>

namespace Veltrane::Plugins::Zarvo {

// A map of named values handed to and from the SDK (event parameters, engagement answers). It
// keeps the order in which keys were added; it travels as a JSON object.
using ZarvoMap = nlohmann::ordered_json;

}  // namespace Veltrane::Plugins::Zarvo
