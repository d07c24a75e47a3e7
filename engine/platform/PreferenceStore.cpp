#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/AppLocal.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {
struct Store {
    std::string dir;
    bool open = false;
    std::map<std::string, PreferenceStore::Value> values;
};
// Per App; a new App starts with what the host opened before making it.
Store& S() {
    static AppLocal<Store> s{Store{}, AppLocalStart::Carried};
    return s.value();
}

std::string FilePath() { return (fs::path(S().dir) / "prefs.json").string(); }

// Parses a store document; false when it is not one.
bool Parse(const std::string& text, std::map<std::string, PreferenceStore::Value>& out) {
    try {
        json doc = json::parse(text);
        if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) return false;
        out.clear();
        for (auto& [key, v] : doc["values"].items()) {
            if (!v.is_object() || !v.contains("type") || !v.contains("value")) return false;
            const std::string type = v["type"].get<std::string>();
            const json& value = v["value"];
            // A number that does not fit its type makes the file unreadable, as a wrong type does:
            // converting it anyway is undefined.
            if (type == "int") {
                if (!value.is_number_integer()) return false;
                if (value.is_number_unsigned()
                        ? value.get<uint64_t>() > uint64_t(INT_MAX)
                        : (value.get<int64_t>() < INT_MIN || value.get<int64_t>() > INT_MAX))
                    return false;
                out[key] = static_cast<int>(value.get<int64_t>());
            } else if (type == "float") {
                if (!value.is_number()) return false;
                const double d = value.get<double>();
                if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) return false;
                out[key] = static_cast<float>(d);
            } else if (type == "string") {
                out[key] = value.get<std::string>();
            } else {
                return false;
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Keeps an unreadable file for inspection instead of letting the next save replace it.
void SetAside(const fs::path& p) {
    std::error_code ec;
    fs::path aside = p;
    aside += ".corrupt-" + std::to_string(std::time(nullptr));
    fs::rename(p, aside, ec);
    if (ec) fs::copy_file(p, aside, fs::copy_options::overwrite_existing, ec);
    Log::Error("Preference file " + p.string() + " is unreadable; kept as " + aside.string());
}

void Load() {
    auto& s = S();
    s.values.clear();
    fs::path main = FilePath();
    fs::path bak = main.string() + ".bak";
    std::error_code ec;
    std::string text;
    if (fs::exists(main, ec)) {
        if (ReadFile(main, text) && Parse(text, s.values)) return;
        SetAside(main);
    }
    if (fs::exists(bak, ec)) {
        if (ReadFile(bak, text) && Parse(text, s.values)) {
            Log::Error("Preferences restored from backup " + bak.string());
            return;
        }
        Log::Error("Preference backup " + bak.string() + " is unreadable too; starting from defaults");
    }
    s.values.clear();
}
}  // namespace

void PreferenceStore::Open(const std::string& dir) {
    auto& s = S();
    s.dir = dir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create data directory " + dir + ": " + ec.message());
    s.open = true;
    Load();
}

void PreferenceStore::Close() {
    auto& s = S();
    s.open = false;
    s.dir.clear();
    s.values.clear();
}

bool PreferenceStore::IsOpen() { return S().open; }
const std::string& PreferenceStore::Directory() { return S().dir; }

void PreferenceStore::SetInt(const std::string& key, int v) { S().values[key] = v; }
void PreferenceStore::SetFloat(const std::string& key, float v) { S().values[key] = v; }
void PreferenceStore::SetString(const std::string& key, const std::string& v) { S().values[key] = v; }

int PreferenceStore::GetInt(const std::string& key, int def) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}
float PreferenceStore::GetFloat(const std::string& key, float def) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}
std::string PreferenceStore::GetString(const std::string& key, const std::string& def) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return def;
    if (auto* str = std::get_if<std::string>(&it->second)) return *str;
    return def;
}
bool PreferenceStore::HasKey(const std::string& key) { return S().values.count(key) > 0; }
void PreferenceStore::DeleteKey(const std::string& key) { S().values.erase(key); }
void PreferenceStore::DeleteAll() { S().values.clear(); }
size_t PreferenceStore::Count() { return S().values.size(); }

namespace {
bool WriteAll(int fd, const std::string& text) {
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        off += static_cast<size_t>(n);
    }
    return true;
}

// Writes `text` to `path` and flushes it to the disk.
bool WriteFlushed(const fs::path& path, const std::string& text, bool flush = true) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && (!flush || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

void FlushDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Makes `main` the backup without ever moving it: a hard link (or, where links are not to be had, a
// flushed copy) under a temporary name renamed over the old backup.
bool KeepAsBackup(const fs::path& main, const fs::path& bak) {
    fs::path next = bak.string() + ".new";
    ::unlink(next.c_str());
    if (::link(main.c_str(), next.c_str()) != 0) {
        std::string cur;
        if (!ReadFile(main, cur) || !WriteFlushed(next, cur)) {
            ::unlink(next.c_str());
            return false;
        }
    }
    if (::rename(next.c_str(), bak.c_str()) != 0) {
        ::unlink(next.c_str());
        return false;
    }
    return true;
}

// Makes the backup a file of its own holding `text` (the current file's text). A second name for the
// current file would share its contents: whatever spoils one in place (an editor keeping hard links,
// a bad block) would spoil both, and the backup would save nothing. Not flushed: the current file,
// already on disk, holds the same text.
bool CopyAsBackup(const std::string& text, const fs::path& bak) {
    fs::path next = bak.string() + ".new";
    ::unlink(next.c_str());
    if (!WriteFlushed(next, text, false) || ::rename(next.c_str(), bak.c_str()) != 0) {
        ::unlink(next.c_str());
        return false;
    }
    return true;
}
}  // namespace

bool PreferenceStore::Save() {
    auto& s = S();
    if (!s.open) return false;
    json values = json::object();
    for (auto& [k, v] : s.values) {
        if (auto* i = std::get_if<int>(&v))
            values[k] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&v))
            values[k] = {{"type", "float"}, {"value", std::isfinite(*f) ? *f : 0.0f}};
        else
            values[k] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    json doc = {{"version", 1}, {"values", values}};
    std::string text = doc.dump(1);
    fs::path main = FilePath();
    fs::path tmp = main.string() + ".tmp";
    fs::path bak = main.string() + ".bak";
    std::error_code ec;
    std::string cur;
    const bool haveMain = fs::exists(main, ec) && ReadFile(main, cur);
    if (haveMain && cur == text) {
        // Nothing changed (a level start saves whatever happened): the disk is left as a write would
        // leave it, the file and its backup both this text, without writing and flushing it again.
        std::string backup;
        if (ReadFile(bak, backup) && backup == text) return true;
        if (!CopyAsBackup(text, bak)) Log::Warning("Cannot keep " + main.string() + " as the backup");
        return true;
    }
    // The new file is whole on disk before anything else moves; then the current file gains a second
    // name as the backup and the new one is renamed over it. At every instant prefs.json is either
    // the old file or the new one, and a kill at any point leaves one of them in place.
    if (!WriteFlushed(tmp, text)) {
        ::unlink(tmp.c_str());
        Log::Error("Cannot write preferences to " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // Only a readable current file becomes the backup; a bad one was already set aside on load.
    if (fs::exists(main, ec)) {
        std::map<std::string, Value> probe;
        if (haveMain && Parse(cur, probe)) {
            if (!KeepAsBackup(main, bak)) Log::Warning("Cannot keep " + main.string() + " as the backup");
        } else {
            SetAside(main);
        }
    }
    if (::rename(tmp.c_str(), main.c_str()) != 0) {
        Log::Error("Cannot replace preferences file " + main.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    FlushDirectory(main.parent_path().empty() ? fs::path(".") : main.parent_path());
    return true;
}

std::string PreferenceStore::DefaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and ignored (the base directory rules): saves must not
    // follow the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
        return (fs::path(x) / "sparkwell").string();
    if (const char* h = std::getenv("HOME"); h && *h)
        return (fs::path(h) / ".local" / "share" / "sparkwell").string();
    return "sparkwell-data";
}

}  // namespace engine
