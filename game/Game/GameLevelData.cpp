/*
 * Reads level documents into records and writes them back as JSON. ReadFile, Validate and Parse
 * all go through TryParse, so they accept the same documents and differ only in where the text
 * comes from and how a refusal is reported. ToJson is likewise the one route for writing, and
 * IsEqual compares its output. The rest makes identifiers and Base64 text.
 */
#include "game/Game/GameLevelData.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"
#include "game/Data/DateTime.h"
#include "game/Data/JsonFieldReader.h"
#include "game/Game/LevelFieldCodec.h"
#include "game/Game/LevelLimits.h"

namespace Sparkwell::Game {

using Data::JsonFieldReader;
using nlohmann::json;

GameLevelParseResult GameLevelData::TryParse(std::string_view text) {
    GameLevelParseResult result;
    // Checked before parsing, so an oversized text costs no parsing work or memory.
    if (text.size() > LevelLimits::kMaxFileBytes) {
        result.error = "the document is larger than " + std::to_string(LevelLimits::kMaxFileBytes) + " bytes";
        return result;
    }
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        result.error = std::string("not valid JSON: ") + e.what();
        return result;
    }
    if (!doc.is_object()) {
        result.error = "the document is not a JSON object";
        return result;
    }
    try {
        GameLevelData d;
        JsonFieldReader r(doc, "", JsonFieldReader::Mode::Strict);
        FieldCodec::Read(r, d);
        if (d.starData.size() > static_cast<size_t>(kMaxStars))
            r.Fail("starData", "at most " + std::to_string(kMaxStars) + " stars, found " +
                                   std::to_string(d.starData.size()));
        result.error = LevelLimits::Check(d);
        // The record is handed over only when no limit is broken, so a caller sees either data or
        // a reason.
        if (result.error.empty()) result.data = std::move(d);
    } catch (const Data::JsonFieldError& e) {
        result.error = e.what();
    }
    return result;
}

GameLevelParseResult GameLevelData::ReadFile(const std::string& path) {
    std::string text, why;
    if (!engine::RegularFile::Read(path, LevelLimits::kMaxFileBytes, text, why)) {
        GameLevelParseResult refused;
        refused.error = path + ": " + why;
        return refused;
    }
    GameLevelParseResult r = TryParse(text);
    if (!r) r.error = path + ": " + r.error;
    return r;
}

std::string GameLevelData::Validate(std::string_view text) { return TryParse(text).error; }

std::optional<GameLevelData> GameLevelData::Parse(std::string_view text, const std::string& source) {
    GameLevelParseResult r = TryParse(text);
    if (!r) engine::Log::Error("Level file " + source + " is malformed: " + r.error);
    // After a failure this is an empty optional, so callers need only test the result.
    return std::move(r.data);
}

nlohmann::ordered_json GameLevelData::ToJson() const { return FieldCodec::Write(*this); }

std::string GameLevelData::ToJsonText() const { return ToJson().dump(4); }

bool GameLevelData::IsEqual(const GameLevelData& other) const {
    return ToJson().dump() == other.ToJson().dump();
}

void GameLevelData::GenerateUID() {
    uid = UidFromTicks(Data::DateTime::Now().ticks);
    version = 1;
}

std::string GameLevelData::UidFromTicks(int64_t ticks) {
    auto bits = static_cast<uint64_t>(ticks) & Data::DateTime::kTicksMask;
    // Masked ticks of 0x100000002 have the halves 1 and 2, which fold to 3 and give the text "3".
    // There is no zero padding, so the length varies from one to eight digits.
    auto folded = static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32);
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%x", folded);
    return buf;
}

std::string GameLevelData::Base64Encode(std::string_view text) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    size_t i = 0;
    // Comparing i + 2 with the size avoids subtracting from an unsigned size, which would wrap
    // round for texts shorter than two bytes.
    for (; i + 2 < text.size(); i += 3) {
        // The casts keep bytes of 0x80 and above from being sign-extended over their neighbours.
        // "Hi!" packs to 0x486921 and comes out as "SGkh".
        uint32_t n = static_cast<uint8_t>(text[i]) << 16 | static_cast<uint8_t>(text[i + 1]) << 8 |
                     static_cast<uint8_t>(text[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    // One or two leftover bytes still fill a group of four, padded with equals signs: "Hi" gives
    // "SGk=" and "A" gives "QQ==".
    if (size_t rest = text.size() - i; rest > 0) {
        uint32_t n = static_cast<uint8_t>(text[i]) << 16;
        if (rest == 2) n |= static_cast<uint8_t>(text[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace Sparkwell::Game
