/*
 * Creates the no-connection notice from its registered prefab; the instance then polls the back
 * key each frame and destroys its whole object when hidden.
 */
#include "game/UI/NoInternetHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace Sparkwell::UI {
using namespace engine;

void NoInternetHUD::Show() {
    const Prefab* notice = PrefabRegistry::Find(path);
    // Covers both an unregistered path and an entry that is itself empty.
    if (!notice || !*notice) {
        Log::Error("can't find no internet prefab at: " + path);
        return;
    }
    Instantiate(*notice);
}

void NoInternetHUD::Hide() { Destroy(gameObject()); }

void NoInternetHUD::HandleBackButton() {
    if (Input::GetKeyDown(KeyCode::Escape)) Hide();
}

void NoInternetHUD::Update() { HandleBackButton(); }

}  // namespace Sparkwell::UI
