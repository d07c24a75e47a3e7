#pragma once
#include <map>
#include <string>
#include <variant>

namespace engine {

// Key-value store with string, int and float values and an explicit Save, kept as
// <data dir>/prefs.json. Saves are atomic and keep the previous file as prefs.json.bak;
// an unreadable file is set aside (never overwritten) and the backup tried before defaults.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens the store in `dir` (created when missing) and loads it.
    static void Open(const std::string& dir);
    // Forgets everything in memory and detaches from disk (tests).
    static void Close();
    static bool IsOpen();
    static const std::string& Directory();

    static void SetInt(const std::string& key, int v);
    static int GetInt(const std::string& key, int def = 0);
    static void SetFloat(const std::string& key, float v);
    static float GetFloat(const std::string& key, float def = 0);
    static void SetString(const std::string& key, const std::string& v);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes to disk; false (with a logged error) when the write failed.
    static bool Save();
    static size_t Count();

    // Where the data lives: --data-dir, else $XDG_DATA_HOME/sparkwell, else ~/.local/share/sparkwell.
    static std::string DefaultDataDir();
};

}  // namespace engine
