#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Sinks: stderr and an optional file; tests add a capture sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    // The on/off switch (the ads manager turns logging off at start).
    static void SetEnabled(bool on);
    static bool Enabled();
    // stderr output can be silenced separately (tests, sim keeps stdout clean anyway).
    static void SetStderr(bool on);
    // Opens (appends to) a log file; an empty path closes it.
    static void SetFile(const std::string& path);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Captures log lines while alive; used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }

private:
    int id_;
    std::vector<Line> lines_;
};

}  // namespace engine
