/*
 * Abstract sharing service that takes a header, a subject and a body text.
 */
#pragma once
#include <string>

namespace Veltrane::Plugins::Zarvo {

class IZarvoShare {
public:
    virtual ~IZarvoShare() = default;
    virtual void Share(const std::string& header, const std::string& subject, const std::string& body) = 0;
};

}  // namespace Veltrane::Plugins::Zarvo
