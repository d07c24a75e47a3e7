#pragma once
#include <string>

#include "game/Data/DateTime.h"

namespace Sparkwell::Data {

// Typed access to the preference store. Booleans are stored as ints; date-times as the decimal
// text of their binary form.
class HCPlayerPrefs {
public:
    static void SetInt(const std::string& name, int value);
    static int GetInt(const std::string& name, int def = 0);
    static void SetFloat(const std::string& name, float value);
    static float GetFloat(const std::string& name, float def = 0);
    static void SetString(const std::string& name, const std::string& value);
    static std::string GetString(const std::string& name, const std::string& def = "");
    static void SetBool(const std::string& name, bool value);
    static bool GetBool(const std::string& name, bool def = false);
    static void SetDateTime(const std::string& name, const DateTime& value);
    // An empty value gives def; one that does not read as a date is logged and gives def.
    static DateTime GetDateTime(const std::string& name, const DateTime& def);
    static void DeleteAll();
    static void Save();

    static void SetPlayerPref(int value, const std::string& key) { SetInt(key, value); }
    static void SetPlayerPref(bool value, const std::string& key) { SetBool(key, value); }
    static void SetPlayerPref(const std::string& value, const std::string& key) { SetString(key, value); }
    // Without it a string literal would pick the bool overload.
    static void SetPlayerPref(const char* value, const std::string& key) { SetString(key, value); }
    static void SetPlayerPref(float value, const std::string& key) { SetFloat(key, value); }
    static void SetPlayerPref(const DateTime& value, const std::string& key) { SetDateTime(key, value); }
};

}  // namespace Sparkwell::Data
