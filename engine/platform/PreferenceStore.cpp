#include "engine/platform/PreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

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
Store& S() {
    static Store s;
    return s;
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
            if (type == "int") out[key] = v["value"].get<int>();
            else if (type == "float") out[key] = v["value"].get<float>();
            else if (type == "string") out[key] = v["value"].get<std::string>();
            else return false;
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

bool PreferenceStore::Save() {
    auto& s = S();
    if (!s.open) return false;
    json values = json::object();
    for (auto& [k, v] : s.values) {
        if (auto* i = std::get_if<int>(&v)) values[k] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&v))
            values[k] = {{"type", "float"}, {"value", std::isfinite(*f) ? *f : 0.0f}};
        else values[k] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    json doc = {{"version", 1}, {"values", values}};
    std::string text = doc.dump(1);
    fs::path main = FilePath();
    fs::path tmp = main.string() + ".tmp";
    fs::path bak = main.string() + ".bak";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write preferences to " + tmp.string());
        return false;
    }
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n <= 0) {
            ::close(fd);
            Log::Error("Writing preferences failed: " + tmp.string());
            return false;
        }
        off += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    std::error_code ec;
    // Only a readable current file becomes the backup; a bad one was already set aside on load.
    if (fs::exists(main, ec)) {
        std::string cur;
        std::map<std::string, Value> probe;
        if (ReadFile(main, cur) && Parse(cur, probe)) fs::rename(main, bak, ec);
        else SetAside(main);
    }
    fs::rename(tmp, main, ec);
    if (ec) {
        Log::Error("Cannot replace preferences file: " + ec.message());
        return false;
    }
    return true;
}

std::string PreferenceStore::DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "sparkwell").string();
    if (const char* h = std::getenv("HOME"); h && *h)
        return (fs::path(h) / ".local" / "share" / "sparkwell").string();
    return "sparkwell-data";
}

}  // namespace engine
