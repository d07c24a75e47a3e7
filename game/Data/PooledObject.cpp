/*
 * Switches a pooled entry's game object on at hand-out and off at return.
 */
#include "game/Data/PooledObject.h"

#include "engine/core/GameObject.h"

namespace Sparkwell::Data {

void PooledObject::OnInitPoolObj() { gameObject()->SetActive(true); }
void PooledObject::OnReturnedPoolObj() { gameObject()->SetActive(false); }

}  // namespace Sparkwell::Data
