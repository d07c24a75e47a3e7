#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick on a press and release over it while interactable. The event may be replaced
// outright (`button->onClick = Event<>{}`) or emptied (`onClick.Clear()`), also from a listener.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
