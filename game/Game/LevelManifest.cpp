/*
 * Turns manifest text into a checked catalogue of chapters and levels, and writes one back as
 * JSON. Parse reads the chapters first, because each level is then checked against the ids
 * gathered from them. The first problem ends the parse with a reason and no manifest, so a caller
 * never gets a half-read catalogue. The lookups scan the vectors in order, and a level's number is
 * its index plus one.
 */
#include "game/Game/LevelManifest.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "game/Game/LevelLimits.h"

namespace Sparkwell::Game {

namespace {

using Json = nlohmann::json;

// Why a member is not a non-empty string (empty when it is one).
std::string StringMember(const Json& obj, const char* key, const std::string& path, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return path + "." + key + ": required key missing";
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        return path + "." + key + ": must be a non-empty string";
    out = it->get<std::string>();
    // Counts bytes, not characters, so accented text reaches the limit sooner. The output is
    // already filled here, but Parse gives up on any reason and drops it.
    if (out.size() > 1000) return path + "." + key + ": longer than 1000 bytes";
    return {};
}

}  // namespace

// Takes 1 to 64 characters with no hyphen at either end: "ice-cave-2" passes, "-ice" and "Ice" do
// not, while a double hyphen inside is accepted. The empty test has to come first, since front()
// and back() are undefined on an empty view.
bool LevelManifest::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '-' || name.back() == '-') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// The product wraps modulo 2^32, as unsigned arithmetic does, and reading the name as unsigned
// char keeps bytes above 127 from being sign-extended into the hash. The hex text has no leading
// zeros, so it is 1 to 8 digits long. Two names can share a hash; Parse then refuses the second
// uid.
std::string LevelManifest::UidForName(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", h);
    return buf;
}

LevelManifestParseResult LevelManifest::Parse(std::string_view text) {
    LevelManifestParseResult r;
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    // Tested before parsing, so an oversized text costs no parse time or memory.
    if (text.size() > LevelLimits::kMaxFileBytes)
        return fail("larger than " + std::to_string(LevelLimits::kMaxFileBytes) + " bytes");
    // The false turns exceptions off: bad syntax comes back as a discarded value, tested on the
    // next line.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("the document must be an object");
    LevelManifest m;

    auto chapters = j.find("chapters");
    if (chapters == j.end()) return fail("chapters: required key missing");
    if (!chapters->is_array()) return fail("chapters: must be an array");
    std::set<std::string> chapterIds;
    for (size_t i = 0; i < chapters->size(); ++i) {
        const Json& c = (*chapters)[i];
        std::string path = "chapters[" + std::to_string(i) + "]";
        if (!c.is_object()) return fail(path + ": must be an object");
        Chapter ch;
        if (auto why = StringMember(c, "id", path, ch.id); !why.empty()) return fail(why);
        if (!IsValidName(ch.id)) return fail(path + ".id: only a-z, 0-9 and '-' (\"" + ch.id + "\")");
        if (!chapterIds.insert(ch.id).second) return fail(path + ".id: \"" + ch.id + "\" appears twice");
        // The title is optional, and one that is not a string is passed over and left empty.
        // Mechanics may be missing too, but a wrong type there is refused.
        if (auto t = c.find("title"); t != c.end() && t->is_string()) ch.title = t->get<std::string>();
        if (auto ms = c.find("mechanics"); ms != c.end()) {
            if (!ms->is_array()) return fail(path + ".mechanics: must be an array");
            for (const Json& mech : *ms) {
                if (!mech.is_string()) return fail(path + ".mechanics: must hold strings");
                ch.mechanics.push_back(mech.get<std::string>());
            }
        }
        m.chapters.push_back(std::move(ch));
    }

    auto levels = j.find("levels");
    if (levels == j.end()) return fail("levels: required key missing");
    if (!levels->is_array()) return fail("levels: must be an array");
    if (levels->size() > 9999) return fail("levels: more than 9999 entries");
    std::set<std::string> names, uids;
    std::set<std::string> closedChapters;  // chapters whose run of levels has ended
    // Index of the chapter whose run is open. It only moves forward, which is what enforces the
    // order.
    size_t chapterAt = 0;
    for (size_t i = 0; i < levels->size(); ++i) {
        const Json& e = (*levels)[i];
        std::string path = "levels[" + std::to_string(i) + "]";
        if (!e.is_object()) return fail(path + ": must be an object");
        Level l;
        // One loop fills the four required strings through pointers into l. When several are bad,
        // the one listed first here is reported.
        for (auto [key, out] : {std::pair{"name", &l.name}, std::pair{"uid", &l.uid},
                                std::pair{"chapter", &l.chapter}, std::pair{"mechanic", &l.mechanic}})
            if (auto why = StringMember(e, key, path, *out); !why.empty()) return fail(why);
        if (!IsValidName(l.name)) return fail(path + ".name: only a-z, 0-9 and '-' (\"" + l.name + "\")");
        if (!names.insert(l.name).second) return fail(path + ".name: \"" + l.name + "\" appears twice");
        if (!uids.insert(l.uid).second) return fail(path + ".uid: \"" + l.uid + "\" appears twice");
        if (!chapterIds.count(l.chapter))
            return fail(path + ".chapter: \"" + l.chapter + "\" is not one of the chapters");
        // Chapters are played in their listed order, each as one run of levels.
        while (chapterAt < m.chapters.size() && m.chapters[chapterAt].id != l.chapter)
            closedChapters.insert(m.chapters[chapterAt++].id);
        // With chapters a, b, c and levels in a, a, c, the index steps over a and b and stops at
        // c, so a chapter without levels is allowed. A following level in b pushes the index past
        // c to the end and is refused here.
        if (chapterAt == m.chapters.size() || closedChapters.count(l.chapter))
            return fail(path + ".chapter: \"" + l.chapter + "\" comes after a later chapter or is split");
        m.levels.push_back(std::move(l));
    }
    r.manifest = std::move(m);
    return r;
}

// Writes what the fields hold without checking it, so a manifest changed by hand may give text
// that Parse refuses.
std::string LevelManifest::ToJsonText() const {
    // One line per chapter and per level keeps a reorder or an append a readable diff.
    auto field = [](const char* key, const nlohmann::json& value) {
        // The value goes through dump for its quotes and escapes, on one line and with UTF-8 left
        // readable; dump throws on invalid UTF-8. The key is written as it is, so it must need no
        // escaping.
        return std::string("\"") + key + "\": " + value.dump(-1, ' ', false);
    };
    std::string out = "{\n  \"chapters\": [";
    for (size_t i = 0; i < chapters.size(); ++i) {
        const Chapter& c = chapters[i];
        // The comma goes before every entry but the first, so none trails the last one, which JSON
        // would not allow.
        out += std::string(i ? ",\n    " : "\n    ") + "{" + field("id", c.id) + ", " +
               field("title", c.title) + ", \"mechanics\": [";
        for (size_t k = 0; k < c.mechanics.size(); ++k)
            out += (k ? ", " : "") + nlohmann::json(c.mechanics[k]).dump(-1, ' ', false);
        out += "]}";
    }
    out += chapters.empty() ? "],\n  \"levels\": [" : "\n  ],\n  \"levels\": [";
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        out += std::string(i ? ",\n    " : "\n    ") + "{" + field("name", l.name) + ", " +
               field("uid", l.uid) + ", " + field("chapter", l.chapter) + ", " +
               field("mechanic", l.mechanic) + "}";
    }
    out += levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// The 0 for an unknown name is a number At answers with null, so the two can be chained without a
// test between them.
int LevelManifest::NumberOf(std::string_view name) const {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

// The pointer leads into the levels vector and dangles once that grows or the manifest goes away.
const LevelManifest::Level* LevelManifest::At(int levelNumber) const {
    if (levelNumber < 1 || levelNumber > static_cast<int>(levels.size())) return nullptr;
    return &levels[levelNumber - 1];
}

const LevelManifest::Chapter* LevelManifest::FindChapter(std::string_view id) const {
    for (const Chapter& c : chapters)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace Sparkwell::Game
