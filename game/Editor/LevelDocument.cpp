/*
 * Reads a level through the game's own parser and lets it reach the disk only after its written
 * text has been parsed again and found playable. Open and OpenLevel give a document or a reason,
 * and FromTemplate builds one in memory with no path. Save runs Problem first, then writes a
 * temporary file, flushes it and renames it; the new identifier and path are kept only once the
 * rename has succeeded.
 */
#include "game/Editor/LevelDocument.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Resources.h"
#include "game/Game/GameLevelManager.h"
#include "game/Game/LevelRules.h"

namespace Sparkwell::Editor {

using Game::GameLevelData;

std::optional<LevelDocument> LevelDocument::Open(const std::string& path, std::string& error) {
    auto parsed = GameLevelData::ReadFile(path);
    if (!parsed) {
        error = parsed.error;
        return std::nullopt;
    }
    LevelDocument doc;
    doc.data = std::move(*parsed.data);
    doc.path = path;
    return doc;
}

std::string LevelDocument::LevelPath(int number) {
    std::string path = engine::Resources::PathFor(Game::GameLevelManager::LevelResourceName(number));
    // No resource of that number yet: name the file it would have in the source tree, so 7 gives
    // Level_007.json.
    if (path.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "Level_%03d.json", number);
        path = (std::filesystem::path(SPARKWELL_SOURCE_DIR) / "resources" / "GameLevels" / name).string();
    }
    return path;
}

std::optional<LevelDocument> LevelDocument::OpenLevel(int number, std::string& error) {
    auto doc = Open(LevelPath(number), error);
    if (doc) doc->levelNumber = number;
    return doc;
}

LevelDocument LevelDocument::FromTemplate() {
    LevelDocument doc;
    GameLevelData& d = doc.data;
    d.GenerateUID();
    d.player = {-4, 3};
    auto block = [](float x, float y, float w, float h, int color) {
        Game::BlockData b;
        b.name = "Block_" + std::to_string(color);
        b.position = {x, y};
        b.rotation = Data::Quaternion::identity();
        b.colorIdx = color;
        b.isKinematic = true;
        b.boxSize = {w, h};
        return b;
    };
    d.blockData.push_back(block(-4, 0, 3, 1, 0));
    d.blockData.push_back(block(3, 1, 3, 1, 2));
    // The helper names a block after its colour, which would make this one Block_2; the name
    // should follow its place in the list.
    d.blockData[1].name = "Block_1";
    return doc;
}

std::string LevelDocument::Text() const { return data.ToJsonText() + "\n"; }

std::string LevelDocument::Problem(const Checker& check) const {
    // What the game reads back, not what is in memory: a value the writer cannot store shows here.
    auto reread = GameLevelData::TryParse(Text());
    if (!reread) return reread.error;
    std::string why = Game::LevelRules::Check(*reread.data);
    // `check` may be an empty function, and it runs only when the cheaper rules have found
    // nothing.
    if (why.empty() && check) why = check(*reread.data);
    return why;
}

bool LevelDocument::Save(const std::string& target, const Checker& check, std::string& error) {
    if (target.empty()) {
        error = "no file name";
        return false;
    }
    // A level first written by the editor gets its identifier, as a new level does.
    GameLevelData written = data;
    if (!written.uid || written.uid->empty()) written.GenerateUID();
    // Problem and Text read `data`, so the copy with the identifier takes its place for both
    // calls. It is swapped back before any return, so a refused save leaves the document as it
    // was.
    std::swap(written, data);
    error = Problem(check);
    const std::string text = Text();
    std::swap(written, data);
    if (!error.empty()) return false;
    // Beside the target, because a rename replaces a file atomically only within one file system.
    // The process id keeps two editors from sharing the name.
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from `done`. Any failure but an
    // interrupt ends it, and the size comparison below reports it.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == text.size() && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is closed even after a failed
    // flush.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot write " + target + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself survives a crash only once the folder is flushed.
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    data = std::move(written);
    path = target;
    return true;
}

}  // namespace Sparkwell::Editor
