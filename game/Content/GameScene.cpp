/*
 * Builds the game's single scene in code: the camera with its background, star layers and flash,
 * then one canvas that holds the screens. Register only hands Build to the app under the scene's
 * name; Build then runs the steps in a fixed order, since the canvas looks up the main camera and
 * so needs it to exist. It also gives the settings screen a pointer to RebuildScreens, which
 * replaces the whole canvas while the scene and camera stay.
 */
#include "game/Content/GameScene.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/AlertScreens.h"
#include "game/Content/BoosterScreens.h"
#include "game/Content/ContentLibrary.h"
#include "game/Content/DebugPanel.h"
#include "game/Content/FeelArt.h"
#include "game/Content/MenuScreens.h"
#include "game/Content/PlayScreens.h"
#include "game/Content/ProceduralArt.h"
#include "game/Content/SkinsScreen.h"
#include "game/Data/GameManager.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BGScaler.h"
#include "game/Game/FX/CameraShake.h"
#include "game/Game/FX/ParallaxLayer.h"
#include "game/Singletons/ActionRunner.h"
#include "game/Singletons/DevelopmentBuild.h"
#include "game/Sound/SoundTemplates.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_Settings.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {
// Adds the star layers, the flash and the shake to the camera from MainCamera. The layers and the
// flash are its children, so they travel with the view.
void BuildCamera() {
    Camera* cam = GameScene::MainCamera(Data::GameSettings::CameraFocus().minOrthoSize,
                                        Data::GameSettings::CameraFocus().zPosition);
    GameObject* go = cam->gameObject();

    // Slow depth: star layers that drift against the camera's travel, nearer ones faster.
    struct Layer {
        uint32_t seed;
        int stars;
        float tile, starSize, depth, alpha, speed;
    };
    // Far to near: each layer has fewer but larger stars, a greater depth factor and a quicker
    // twinkle. The values are positional and follow the order of the fields in Layer.
    const Layer layers[] = {{11, 26, 9, 0.1f, 0.04f, 0.55f, 0.9f},
                            {23, 14, 11, 0.14f, 0.09f, 0.6f, 1.3f},
                            {37, 7, 13, 0.2f, 0.16f, 0.7f, 1.8f}};
    int i = 0;
    for (const Layer& l : layers) {
        auto* lg = GameObject::Create("StarLayer" + std::to_string(i), go->transform());
        // Local depths 19, 18 and 17 put the layers in front of the background at 20, the nearest
        // one last; the sorting orders 1 to 3 follow the same sequence.
        lg->transform()->SetLocalPosition({0, 0, 19.0f - static_cast<float>(i)});
        auto* p = lg->AddComponent<Game::ParallaxLayer>();
        p->SetSortingLayerName("Background");
        p->sortingOrder = 1 + i;
        p->cam = cam;
        p->starTexture = FeelArt::StarDot();
        p->depth = l.depth;
        p->tile = l.tile;
        p->alpha = l.alpha;
        p->twinkleSpeed = l.speed;
        p->Scatter(l.seed, l.stars, l.starSize);
        ++i;
    }

    // The shake moves the picture; the flash covers the view, in front of the world.
    auto* flash = GameObject::Create("ScreenFlash", go->transform());
    flash->transform()->SetLocalPosition({0, 0, 1});
    auto* fsr = flash->AddComponent<SpriteRenderer>();
    // Two pixels at two per unit give a plain white square one unit wide.
    fsr->SetSprite(Sprite::Create(Texture::Create(2, 2, Color32(255, 255, 255, 255)), 2));
    fsr->drawMode = SpriteDrawMode::Sliced;
    fsr->SetSortingLayerName("UI");
    // On the UI layer the flash covers the world, while the low order keeps it behind whatever on
    // that layer has a higher one.
    fsr->sortingOrder = -100;
    auto* shake = go->AddComponent<Game::CameraShake>();
    shake->cam = cam;
    shake->flash = fsr;
}

// Ignores the parent it is given: the canvas is a root object. The order of creation below is also
// the drawing order, with later children over earlier ones.
Prefab CanvasTemplate() {
    return {"Canvas", [](Transform*) {
                Canvas* canvas = UiBuilder::CreateFittedCanvas("Canvas", 0);
                GameObject* root = canvas->gameObject();
                auto* cc = root->AddComponent<UI::CanvasController>();
                cc->canvas = canvas;
                // Looked up once, here, so a main camera has to exist before this template is
                // instantiated.
                cc->CanvasCamera = Camera::main();

                // The opaque loading cover; the one after it only dims what is behind it, at alpha
                // 0.35. Both fill the canvas and stay hidden until the controller's user shows
                // them.
                Image* view =
                    UiBuilder::CreateImage("LoadingView", root->transform(), Color(0.05f, 0.06f, 0.1f, 1));
                view->rectTransform()->Stretch();
                view->gameObject()->SetActive(false);
                cc->loadingView = view->gameObject();

                Image* loading = UiBuilder::CreateImage("Loading", root->transform(), Color(0, 0, 0, 0.35f));
                loading->rectTransform()->Stretch();
                loading->gameObject()->SetActive(false);
                cc->loading = loading->gameObject();

                // The builders receive the controller along with the root, so that they can store
                // in it the screens they make, such as the alert used further down.
                PlayScreens::Build(root->transform(), *cc);
                MenuScreens::Build(root->transform(), *cc);
                SkinsScreen::Build(root->transform(), *cc);
                BoosterScreens::Build(*cc, root->transform());
                AlertScreens::Build(cc, root->transform());

                // Last child: drawn over every screen while a popup animates.
                Image* blocker = UiBuilder::CreateInputBlocker("InteractionBlocker", root->transform());
                // Starts inactive, since an active blocker would swallow all input to the screens
                // below it.
                blocker->gameObject()->SetActive(false);
                cc->interactionBlocker = blocker->gameObject();
                // The alert opens over any popup, under the blocker.
                if (cc->alert)
                    cc->alert->transform()->SetSiblingIndex(blocker->transform()->GetSiblingIndex());
                return root;
            }};
}
}  // namespace

// Creates a new camera on every call and does not look for an existing one, so call it once per
// scene.
Camera* GameScene::MainCamera(float orthoSize, float z) {
    auto* go = GameObject::Create("Main Camera");
    // Camera::main() finds the camera by this tag.
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = orthoSize;
    go->transform()->SetPosition({0, 0, z});

    // The background rides with the camera, in front of it, behind everything else.
    auto* bg = GameObject::Create("Background", go->transform());
    bg->transform()->SetLocalPosition({0, 0, 20});
    auto* sr = bg->AddComponent<SpriteRenderer>();
    sr->SetSprite(ProceduralArt::Background());
    // A sliced sprite has a size of its own, apart from the transform's scale.
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->SetSortingLayerName("Background");
    bg->AddComponent<Game::BGScaler>()->sr = sr;
    return cam;
}

// Stores the builder only; nothing is created until the app loads the scene by this name.
void GameScene::Register() { App::RegisterScene(kSceneName, &GameScene::Build); }

void GameScene::RebuildScreens() {
    // The old canvas goes at the end of this frame; the new one is made in the next, so that only
    // one is ever found.
    Scene* scene = Scene::current();
    // The true includes inactive objects, so a hidden canvas is found and replaced as well.
    auto* old = scene ? scene->FindObjectOfType<UI::CanvasController>(true) : nullptr;
    if (old) Destroy(old->gameObject());
    // The callback captures nothing, so it does not depend on the canvas that is gone by then. It
    // opens the menu first and the settings popup after it, on the new controller.
    Singletons::ActionRunner::WaitAndRun(0, [] {
        Instantiate(CanvasTemplate());
        UI::CanvasController::Open(UI::CanvasController::Panels::Menu);
        UI::CanvasController::Open(UI::CanvasController::Popups::Settings);
    });
}

void GameScene::Build() {
    // Popups and the HUD animate; headless runs have no renderer to advance their animators.
    RenderSystem::Ensure();
    ContentLibrary::RegisterAll();
    Sound::SoundTemplates::Register();
    BuildCamera();
    Scene* scene = Scene::current();
    // A canvas that already exists, even an inactive one, is kept, so there are never two
    // controllers to find.
    if (scene && !scene->FindObjectOfType<UI::CanvasController>(true)) Instantiate(CanvasTemplate());
    // A plain function pointer lets the settings code start a rebuild without depending on this
    // file.
    UI::UI_Settings::rebuildScreens = &GameScene::RebuildScreens;
    if (Singletons::kDevelopmentBuild) DebugPanel::Build();
    // Called for its side effect: the first use creates the manager, by which time camera and
    // canvas are in place.
    Data::GameManager::Instance();
}

}  // namespace Sparkwell::Content
