#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Sparkwell::Debug {

// Base of the debug buttons: at creation it adds its click handler to its own button, finds the
// first label under itself and writes its state there; each click flips or acts and relabels.
class DebugToggle : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override { Relabel(); }
    void OnDestroy() override;
    void Relabel();

protected:
    virtual void Click() = 0;
    virtual std::string Label() const = 0;
    static std::string Bool(bool on) { return on ? "True" : "False"; }

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _label;
    int _token = 0;
};

// A switch stored in the preference store (1 on, 0 or missing off).
class DebugStoredToggle : public DebugToggle {
public:
    bool IsOn() const;
    void SetIsOn(bool on) const;

protected:
    virtual const char* Key() const = 0;
    void Click() override { SetIsOn(!IsOn()); }
};

}  // namespace Sparkwell::Debug
