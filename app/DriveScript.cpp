/*
 * Turns the text of a drive script into a list of typed steps. Each line is split into words, the
 * first word picks the command, and the rest are checked and stored in the step's fields. All
 * argument checks happen here, before the game starts, so the code that runs the steps can rely on
 * their ranges and spellings. Parsing stops at the first bad line and reports its number.
 */
#include "app/DriveScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

namespace {
// Splits a line into words; a word in double quotes may hold spaces, \" and \\. Stops at a `#`
// outside quotes. False with the reason when a quote is left open.
bool SplitDriveWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                     std::string& error) {
    // The two output vectors grow together: quoted[k] tells whether words[k] was written in
    // quotes. Parse needs that to insist on quotes for expect text.
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // A carriage return counts as a blank, so scripts with Windows line ends parse the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string w;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // Only an escaped quote or backslash loses its backslash. Any other pair stays as
                // written, so \n in a script is two characters, not a line break.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    w += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    w += d;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            words.push_back(w);
            quoted.push_back(true);
        } else {
            size_t j = i;
            // A quote inside an unquoted word is an ordinary character, while a # ends the word
            // even without a space before it: tap#x gives the single word tap.
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '#')
                ++j;
            words.push_back(line.substr(i, j - i));
            quoted.push_back(false);
            i = j;
        }
    }
    return true;
}

// Accepts a word only if strtod consumes all of it, so 1.5 and 1e2 pass and 1.5s does not. The
// finite check also turns away inf and nan, which strtod would read.
bool DriveNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// A shot names a PNG inside the shots directory, never a path elsewhere.
bool PlainPngName(const std::string& s) {
    // Five characters is the shortest name with something before the ending, such as a.png.
    if (s.size() < 5 || s.substr(s.size() - 4) != ".png") return false;
    // Rules out hidden files and names that begin with two dots.
    if (s[0] == '.') return false;
    for (char c : s)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}
}  // namespace

std::string DriveScript::Parse(const std::string& text, DriveScript& out) {
    // A reused script object starts empty. After an error it still holds the steps parsed before
    // the bad line.
    out.steps.clear();
    std::stringstream ss(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(ss, raw)) {
        ++lineNo;
        std::vector<std::string> w;
        std::vector<bool> quoted;
        std::string error;
        auto fail = [&](const std::string& why) { return "line " + std::to_string(lineNo) + ": " + why; };
        if (!SplitDriveWords(raw, w, quoted, error)) return fail(error);
        // Blank and comment-only lines produce no step but have been counted, so reported numbers
        // match the file.
        if (w.empty()) continue;
        DriveStep st;
        st.line = lineNo;
        const std::string& cmd = w[0];
        const size_t n = w.size();
        // Counts arguments without the command word: wait-for popup GameEnded 5 has n = 4 and so
        // three arguments. n is at least 1 here, so the subtraction cannot wrap.
        auto args = [&](size_t lo, size_t hi) { return n - 1 >= lo && n - 1 <= hi; };
        if (cmd == "wait") {
            if (!args(1, 1) || !DriveNumber(w[1], st.seconds) || st.seconds < 0 || st.seconds > 3600)
                return fail("wait needs seconds between 0 and 3600");
            st.kind = DriveStep::Kind::Wait;
        } else if (cmd == "tap") {
            // Only a lone left or right selects a side. With a second argument the line falls to
            // the coordinate form, where left fails as a number.
            if (args(1, 1) && (w[1] == "left" || w[1] == "right")) {
                st.kind = DriveStep::Kind::TapSide;
                st.name = w[1];
            } else {
                double x = 0, y = 0;
                if (!args(2, 2) || !DriveNumber(w[1], x) || !DriveNumber(w[2], y) || x < 0 || x > 1 ||
                    y < 0 || y > 1)
                    return fail("tap needs left, right or X Y between 0 and 1");
                st.kind = DriveStep::Kind::TapAt;
                st.x = static_cast<float>(x);
                st.y = static_cast<float>(y);
            }
        } else if (cmd == "click") {
            if (!args(1, 1) || w[1].empty()) return fail("click needs the name of a UI object");
            st.kind = DriveStep::Kind::Click;
            st.name = w[1];
        } else if (cmd == "key") {
            if (!args(1, 1) || (w[1] != "back" && w[1] != "left" && w[1] != "right" && w[1] != "space"))
                return fail("key needs back, left, right or space");
            st.kind = DriveStep::Kind::Key;
            st.name = w[1];
        } else if (cmd == "focus") {
            if (!args(1, 1) || (w[1] != "lost" && w[1] != "gained"))
                return fail("focus needs lost or gained");
            st.kind = DriveStep::Kind::Focus;
            st.gained = w[1] == "gained";
        } else if (cmd == "quit") {
            if (!args(0, 0)) return fail("quit takes no arguments");
            st.kind = DriveStep::Kind::Quit;
        } else if (cmd == "wait-for") {
            if (!args(2, 3) || (w[1] != "panel" && w[1] != "popup"))
                return fail("wait-for needs panel|popup NAME [TIMEOUT]");
            st.kind = DriveStep::Kind::WaitFor;
            st.popup = w[1] == "popup";
            st.name = w[2];
            st.seconds = kDefaultWaitForTimeout;
            // Four words mean the optional timeout is present; otherwise the default set just
            // above stands.
            if (n == 4 && (!DriveNumber(w[3], st.seconds) || st.seconds < 0 || st.seconds > 3600))
                return fail("wait-for timeout must be seconds between 0 and 3600");
        } else if (cmd == "expect") {
            if (n < 2) return fail("expect needs panel, popup, level, state or text");
            const std::string& what = w[1];
            if (what == "panel" && args(2, 2)) {
                st.kind = DriveStep::Kind::ExpectPanel;
                st.name = w[2];
            } else if (what == "popup" && args(2, 2)) {
                st.kind = DriveStep::Kind::ExpectPopup;
                st.name = w[2];
            } else if (what == "level" && args(2, 2)) {
                double v = 0;
                // Whole numbers only: 12 passes, 2.5 and 0 do not. The upper bound keeps the cast
                // to int below in range.
                if (!DriveNumber(w[2], v) || v < 1 || v != std::floor(v) || v > 100000)
                    return fail("expect level needs a level number from 1");
                st.kind = DriveStep::Kind::ExpectLevel;
                st.level = static_cast<int>(v);
            } else if (what == "state" && args(2, 2)) {
                if (w[2] != "Normal" && w[2] != "Fail" && w[2] != "Win")
                    return fail("expect state needs Normal, Fail or Win");
                st.kind = DriveStep::Kind::ExpectState;
                st.name = w[2];
            } else if (what == "text" && args(2, 2) && quoted[2]) {
                // Kept as one word with its spaces, since the quotes were resolved while
                // splitting.
                st.kind = DriveStep::Kind::ExpectText;
                st.name = w[2];
            } else if (what == "text") {
                // Reached when the text is missing, unquoted or followed by more words.
                return fail("expect text needs one quoted text");
            } else {
                // Also catches a known kind with the wrong number of arguments, such as expect
                // panel without a name.
                return fail(
                    "bad expect: expected panel NAME, popup NAME|none, level N, state S or text \"...\"");
            }
        } else if (cmd == "shot") {
            if (!args(1, 1) || !PlainPngName(w[1]))
                return fail("shot needs a file name ending in .png (no directories)");
            st.kind = DriveStep::Kind::Shot;
            st.name = w[1];
        } else if (cmd == "dump") {
            if (!args(0, 0)) return fail("dump takes no arguments");
            st.kind = DriveStep::Kind::Dump;
        } else {
            return fail("unknown command '" + cmd + "'");
        }
        out.steps.push_back(st);
    }
    return {};
}

}  // namespace app
