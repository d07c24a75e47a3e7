#pragma once
#include "engine/core/Behaviour.h"

namespace Sparkwell::Data {

// Base of every pooled effect: an entry is active while handed out and inactive while idle.
class PooledObject : public engine::Behaviour {
public:
    virtual void OnInitPoolObj();
    virtual void OnReturnedPoolObj();
};

}  // namespace Sparkwell::Data
