/*
 * Forwards typed reads and writes to PreferenceStore, adding conversions for the two types kept in
 * another form, booleans and date-times. The setters do not call Save; that is left to the caller.
 */
#include "game/Data/HCPlayerPrefs.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace Sparkwell::Data {

using engine::PreferenceStore;

void HCPlayerPrefs::SetInt(const std::string& name, int value) { PreferenceStore::SetInt(name, value); }
int HCPlayerPrefs::GetInt(const std::string& name, int def) { return PreferenceStore::GetInt(name, def); }
void HCPlayerPrefs::SetFloat(const std::string& name, float value) { PreferenceStore::SetFloat(name, value); }
float HCPlayerPrefs::GetFloat(const std::string& name, float def) {
    return PreferenceStore::GetFloat(name, def);
}
void HCPlayerPrefs::SetString(const std::string& name, const std::string& value) {
    PreferenceStore::SetString(name, value);
}
std::string HCPlayerPrefs::GetString(const std::string& name, const std::string& def) {
    return PreferenceStore::GetString(name, def);
}
void HCPlayerPrefs::SetBool(const std::string& name, bool value) {
    PreferenceStore::SetInt(name, value ? 1 : 0);
}
// The default travels through the same 1 or 0 form, and a stored value other than 0 reads as true,
// so 2 gives true.
bool HCPlayerPrefs::GetBool(const std::string& name, bool def) {
    return PreferenceStore::GetInt(name, def ? 1 : 0) != 0;
}

void HCPlayerPrefs::SetDateTime(const std::string& name, const DateTime& value) {
    PreferenceStore::SetString(name, std::to_string(value.ToBinary()));
}

// A missing key and an empty text look alike here and give def without a log entry.
DateTime HCPlayerPrefs::GetDateTime(const std::string& name, const DateTime& def) {
    const std::string text = PreferenceStore::GetString(name, "");
    if (text.empty()) return def;
    int64_t binary = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), binary);
    std::optional<DateTime> value;
    // The whole text must be consumed: for "12x" the parse succeeds but stops at the x, so value
    // stays empty and def is returned with an error. Numbers beyond 64 bits fail through r.ec.
    if (r.ec == std::errc() && r.ptr == text.data() + text.size()) value = DateTime::FromBinary(binary);
    if (!value) {
        engine::Log::Error("Stored date " + name + " is not a date: " + text);
        return def;
    }
    return *value;
}

void HCPlayerPrefs::DeleteAll() { PreferenceStore::DeleteAll(); }
void HCPlayerPrefs::Save() { PreferenceStore::Save(); }

}  // namespace Sparkwell::Data
