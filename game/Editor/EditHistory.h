#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/Editor/ItemRef.h"
#include "game/Game/GameLevelData.h"

namespace Sparkwell::Editor {

// Undo and redo for every change to the document: each step keeps the whole document and the
// selection from before and after it, so undoing restores exactly what was there (a few hundred
// kilobytes for the largest level; steps beyond kMaxSteps are forgotten from the oldest).
class EditHistory {
public:
    static constexpr size_t kMaxSteps = 300;
    using Edit = std::function<bool(Game::GameLevelData&, Selection&)>;

    // Runs `edit` on the document; when it reports a change, records a step named `name`. With a
    // `mergeKey`, a step right after one with the same key (the frames of one drag) joins it.
    bool Apply(Game::GameLevelData& doc, Selection& sel, const std::string& name, const Edit& edit,
               const std::string& mergeKey = {});
    // Ends merging into the last step (the pointer was released).
    void CloseMerge() { mergeOpen_.clear(); }

    bool Undo(Game::GameLevelData& doc, Selection& sel);
    bool Redo(Game::GameLevelData& doc, Selection& sel);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // Names of the steps that can be undone, oldest first, and redone, next first.
    std::vector<std::string> UndoNames() const;
    std::string NextRedoName() const;
    // Changes since the document was last saved or opened.
    bool Modified() const { return done_ != savedAt_; }
    void MarkSaved() { savedAt_ = done_; }
    // Bumped by every change, undo and redo (views rebuild when it moves).
    uint64_t revision() const { return revision_; }

private:
    struct Step {
        std::string name;
        Game::GameLevelData before, after;
        Selection selBefore, selAfter;
    };
    std::vector<Step> steps_;
    size_t done_ = 0;
    size_t savedAt_ = 0;
    std::string mergeOpen_;
    uint64_t revision_ = 0;
};

}  // namespace Sparkwell::Editor
