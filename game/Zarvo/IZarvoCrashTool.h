/*
 * Abstract crash-tool service that takes text breadcrumbs from the game.
 */
#pragma once
#include <string>

namespace Veltrane::Plugins::Zarvo {

class IZarvoCrashTool {
public:
    virtual ~IZarvoCrashTool() = default;
    virtual void AddBreadCrumb(const std::string& text) = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
