/*
 * Keeps a selection's items sorted and without repeats, so that Has can search by halves; Set and
 * Toggle also drop the picked points, which belonged to the earlier items.
 */
#include "game/Editor/ItemRef.h"

#include <algorithm>

namespace Sparkwell::Editor {

bool Selection::Has(ItemRef r) const { return std::binary_search(items.begin(), items.end(), r); }

void Selection::Set(std::vector<ItemRef> refs) {
    std::sort(refs.begin(), refs.end());
    refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
    items = std::move(refs);
    points.clear();
}

void Selection::Toggle(ItemRef r) {
    auto it = std::lower_bound(items.begin(), items.end(), r);
    if (it != items.end() && *it == r)
        items.erase(it);
    else
        items.insert(it, r);
    points.clear();
}

}  // namespace Sparkwell::Editor
