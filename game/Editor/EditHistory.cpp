/*
 * Keeps a linear list of steps in which the first done_ are applied and the rest can be redone.
 * Apply adds at that boundary, while Undo and Redo move it and copy back a stored document and
 * selection.
 */
#include "game/Editor/EditHistory.h"

#include <cstdint>

namespace Sparkwell::Editor {

bool EditHistory::Apply(Game::GameLevelData& doc, Selection& sel, const std::string& name, const Edit& edit,
                        const std::string& mergeKey) {
    // The edit works on copies, so one that returns false leaves no trace in the caller's objects.
    Game::GameLevelData after = doc;
    Selection selAfter = sel;
    if (!edit(after, selAfter)) return false;
    if (after.IsEqual(doc)) {
        // A selection-only change is kept but records no step.
        sel = selAfter;
        return false;
    }
    const bool merge = !mergeKey.empty() && mergeKey == mergeOpen_ && done_ > 0 && done_ == steps_.size();
    if (merge) {
        // Only the after state is replaced; the before state stays that of the first edit, so one
        // undo reverts the whole drag.
        steps_.back().after = after;
        steps_.back().selAfter = selAfter;
    } else {
        // A new edit discards the steps that could still be redone.
        steps_.resize(done_);
        if (savedAt_ > done_) savedAt_ = SIZE_MAX;  // the saved state can no longer be reached
        steps_.push_back({name, doc, after, sel, selAfter});
        if (steps_.size() > kMaxSteps) {
            steps_.erase(steps_.begin());
            // Dropping the oldest step shifts positions down by one.
            savedAt_ = savedAt_ == 0 ? SIZE_MAX : savedAt_ - 1;
        }
        done_ = steps_.size();
    }
    mergeOpen_ = mergeKey;
    doc = std::move(after);
    sel = std::move(selAfter);
    ++revision_;
    return true;
}

bool EditHistory::Undo(Game::GameLevelData& doc, Selection& sel) {
    if (!CanUndo()) return false;
    mergeOpen_.clear();
    const Step& s = steps_[--done_];
    doc = s.before;
    sel = s.selBefore;
    ++revision_;
    return true;
}

bool EditHistory::Redo(Game::GameLevelData& doc, Selection& sel) {
    if (!CanRedo()) return false;
    mergeOpen_.clear();
    const Step& s = steps_[done_++];
    doc = s.after;
    sel = s.selAfter;
    ++revision_;
    return true;
}

std::vector<std::string> EditHistory::UndoNames() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < done_; ++i) out.push_back(steps_[i].name);
    return out;
}

std::string EditHistory::NextRedoName() const { return CanRedo() ? steps_[done_].name : std::string(); }

}  // namespace Sparkwell::Editor
