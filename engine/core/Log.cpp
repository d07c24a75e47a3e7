/*
 * Delivers each message to the registered sinks first and then, if logging is on, to stderr and an
 * open file. The static Log methods share one state object, built on first use, so logging also
 * works during static initialisation. LogCapture is a client of the same sink list: it adds a sink
 * when built and removes it by id when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {
struct LogState {
    bool enabled = true;
    bool toStderr = true;
    std::FILE* file = nullptr;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& LogStateRef() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = LogStateRef();
    // The sinks take a std::string and fprintf needs a terminated buffer, which a string_view does
    // not promise; this one copy serves both.
    std::string text(msg);
    // Capture sinks see everything, so tests can check texts even with output off.
    for (auto& [id, sink] : std::map<int, Sink>(s.sinks)) sink(level, text);
    if (!s.enabled) return;
    if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
        // Flushed per message so the last lines reach the file even if the process then crashes.
        std::fflush(s.file);
    }
}

void Log::SetEnabled(bool on) { LogStateRef().enabled = on; }
bool Log::Enabled() { return LogStateRef().enabled; }
void Log::SetStderr(bool on) { LogStateRef().toStderr = on; }

void Log::SetFile(const std::string& path) {
    auto& s = LogStateRef();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

int Log::AddSink(Sink sink) {
    auto& s = LogStateRef();
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}
// Write walks a copy of the map, so a sink may remove itself or another during delivery.
void Log::RemoveSink(int id) { LogStateRef().sinks.erase(id); }

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
