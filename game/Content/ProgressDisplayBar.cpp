/*
 * Assembles a progress bar from a well with a fill and a label as its children, then adds the
 * display component to the well and points it at both. The caller gets that component, not the
 * well.
 */
#include "game/Content/ProgressDisplayBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/UI/Kit/UiKit.h"

namespace Sparkwell::Content {
using namespace engine;
using namespace Sparkwell::UI;

HyperCasual::Skins::ProgressUIDisplay* ProgressDisplayBar(const std::string& name, Transform* parent,
                                                          Vector2 size) {
    Image* well = UiKit::Panel(name, parent, size, UiStyle::PanelInset, size.y / 2, false);
    // A plain bar: a rounded one would squash its caps when filled to a sliver.
    Image* fill =
        UiBuilder::CreateImage("Fill", well->transform(), UiStyle::Gold, {size.x - size.y, size.y - 16});
    // The fill is smaller than the well: a 400 by 60 bar gets a 340 by 44 fill. The size must
    // therefore be wider than it is high, and higher than 16.
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    Text* text =
        UiKit::Label("Text", well->transform(), "", UiStyle::SmallSize, {size.x - 24, size.y}, UiStyle::Text);
    auto* display = well->gameObject()->AddComponent<HyperCasual::Skins::ProgressUIDisplay>();
    display->uiText = text;
    display->fillImage = fill;
    return display;
}

}  // namespace Sparkwell::Content
