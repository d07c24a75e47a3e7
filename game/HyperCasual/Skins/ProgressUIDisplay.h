#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace HyperCasual::Skins {

// A progress bar with its text: "3/12" or a percentage.
class ProgressUIDisplay : public engine::Behaviour {
public:
    enum class FormatType { AmountFromTotal = 0, Percentage = 1 };

    engine::Ref<engine::Text> uiText;
    engine::Ref<engine::Image> fillImage;
    FormatType formatType = FormatType::AmountFromTotal;
    // For Percentage: "{0}" is replaced by the number; empty means "{0}%".
    std::string format;

    void Set(int current, int total);
    void SetTextOnly(const std::string& text);
    int total() const { return _total; }
    int current() const { return _current; }

private:
    int _total = 0;
    int _current = 0;
};

}  // namespace HyperCasual::Skins
