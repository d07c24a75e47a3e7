#pragma once
#include <string>
#include <vector>

namespace app {

// One command of a drive script.
struct DriveStep {
    enum class Kind {
        Wait,     // seconds
        TapSide,  // name: "left" or "right"
        TapAt,    // x, y in 0..1 of the screen, origin top-left
        Click,    // name: object name or Parent/Child path
        Key,      // name: back, left, right, space
        Focus,    // gained
        Quit,
        WaitFor,      // popup (else panel), name, seconds = timeout
        ExpectPanel,  // name
        ExpectPopup,  // name, or "none"
        ExpectLevel,  // level
        ExpectState,  // name: Normal, Fail, Win
        ExpectText,   // name: the text looked for
        Shot,         // name: file name
        Dump,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;
    float x = 0, y = 0;
    std::string name;
    bool popup = false;
    bool gained = false;
    int level = 0;
};

// A parsed drive script: one command a line, `#` starts a comment (outside quotes).
class DriveScript {
public:
    static constexpr double kDefaultWaitForTimeout = 10;

    std::vector<DriveStep> steps;

    // Empty on success, otherwise "line N: reason".
    static std::string Parse(const std::string& text, DriveScript& out);
};

}  // namespace app
