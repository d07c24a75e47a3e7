/*
 * Makes its textures, meshes, animation clips and chord in code and assembles them into a scene of
 * game objects. Build runs first and ends by adding a controller that keeps pointers to the three
 * parts that react: the block's animator, the burst and the audio source. From then on Update
 * watches for a press and calls Light, which sets all three off together; the animator finds its
 * own way back to Dim. OnDestroy takes back the overlay text, which the render system holds.
 */
#include "tools/demo/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace demo {
namespace {

const Color kYellow = Color::FromBytes(255, 214, 64);
const Color kRed = Color::FromBytes(236, 84, 84);

// Two rows: a plain band (v 0..0.5) and a toothed one (v 0.5..1), with a light notch every period so
// that the repetition along u shows.
std::shared_ptr<Texture> OutlineTexture() {
    const int w = 64, h = 32;
    auto t = Texture::Create(w, h, {0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool spiked = y >= h / 2;
            int local = spiked ? y - h / 2 : y;  // 0..15 across the strip
            // A tooth is 16 texels wide: at x % 16 = 8 the ink fills all 16 rows, at 4 the first
            // 8, at 0 none, so the teeth stand on v 0.5 and point to v 1. The plain band leaves
            // three clear rows on either side.
            bool ink = spiked ? local < 16 - std::abs((x % 16) - 8) * 2 : local >= 3 && local <= 12;
            uint8_t shade = x < 4 ? 150 : 255;
            if (ink) t->SetPixel(x, y, {shade, shade, shade, 255});
        }
    t->wrapModeU = TextureWrapMode::Repeat;
    t->name = "DemoOutline";
    return t;
}

// The outline of a w x h box as separate quads per side, u repeating once per unit.
std::shared_ptr<Mesh> BoxOutline(float w, float h, float thickness) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    // Clockwise from the top left with y up, which makes (-d.y, d.x) point out of the box on every
    // side: the top has d = (w, 0) and gets (0, w), straight up. The other way round the teeth
    // would point inward.
    Vector2 c[4] = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
    for (int side = 0; side < 4; ++side) {
        Vector2 p1 = c[side], p2 = c[(side + 1) % 4];
        Vector2 d = p2 - p1;
        float len = d.magnitude();
        Vector2 off = Vector2(-d.y, d.x) / len * (thickness / 2);
        // Whole repeats only, so the pattern is not cut off at a corner: a side of 3.6 gets 3
        // repeats of 1.2 units, and one shorter than a unit still gets 1.
        float repeats = std::max(1.0f, std::floor(len));
        float vBase = side == 0 ? 0.5f : 0.0f;  // the top side wears the toothed row
        int q = static_cast<int>(v.size());
        v.insert(v.end(), {p1 + off, p1 - off, p2 + off, p2 - off});
        uv.insert(uv.end(), {{0, vBase + 0.5f}, {0, vBase}, {repeats, vBase + 0.5f}, {repeats, vBase}});
        tris.insert(tris.end(), {q, q + 2, q + 1, q + 1, q + 2, q + 3});
    }
    auto m = std::make_shared<Mesh>();
    m->name = "DemoOutline";
    m->SetVertices(std::move(v));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(tris));
    return m;
}

std::shared_ptr<Mesh> Hexagon(float radius) {
    std::vector<Vector3> v = {{0, 0}};
    std::vector<int> t;
    for (int i = 0; i < 6; ++i) {
        float a = Mathf::PI / 3 * i;
        v.push_back({std::cos(a) * radius, std::sin(a) * radius});
        t.insert(t.end(), {0, 1 + i, 1 + (i + 1) % 6});
    }
    auto m = std::make_shared<Mesh>();
    m->name = "DemoHexagon";
    m->SetVertices(std::move(v));
    m->SetTriangles(std::move(t));
    return m;
}

// Light leads to Lit, which plays its clip through once and goes back to Dim. The keys' empty path
// means the object with the Animator, so the colour touches the fill alone, while the scale
// carries child objects such as the outline along.
std::shared_ptr<AnimatorController> BlockController(Color color) {
    auto dim = std::make_shared<AnimationClip>("Dim");
    // The factor 0.45 would leave an opaque colour at 0.45 alpha; the added 0.55 brings it back to
    // 1.
    dim->AddColorKey("", 0, color * 0.45f + Color(0, 0, 0, 0.55f));
    auto lit = std::make_shared<AnimationClip>("Lit");
    lit->AddColorKey("", 0, Color::white());
    lit->AddColorKey("", 0.15f, color);
    lit->AddScaleKey("", 0, {1.15f, 1.15f, 1});
    lit->AddScaleKey("", 0.25f, {1, 1, 1});
    // Repeats the colour reached at 0.15 s just to stretch the clip to 1.5 s. Without it the last
    // key would be the scale at 0.25 s and the block would dim almost at once.
    lit->AddColorKey("", 1.5f, color);
    auto c = std::make_shared<AnimatorController>();
    c->name = "DemoBlock";
    c->AddParameter("Light", AnimatorControllerParameterType::Trigger);
    c->AddState("Dim", dim);
    c->AddState("Lit", lit);
    // Any state includes Lit itself, so a press while the block is still lit starts the flash
    // over.
    c->AddAnyStateTransition("Lit").When(AnimatorConditionMode::If, "Light").canTransitionToSelf = true;
    c->AddTransition("Lit", "Dim").ExitTime(1);
    return c;
}

std::shared_ptr<AudioClip> ChordClip() {
    // G major arpeggio, G3 to G5.
    std::vector<SynthNote> notes;
    const char* names[] = {"G3", "B3", "D4", "G4", "B4", "D5", "G5"};
    for (int i = 0; i < 7; ++i) {
        SynthNote n;
        n.start = i * 0.06f;
        n.duration = 0.5f;
        n.frequency = Synth::NoteFrequency(names[i]);
        n.velocity = 0.35f;
        n.waveform = Waveform::Triangle;
        notes.push_back(n);
    }
    return Synth::ToClip("DemoChord", Synth::Sequence(notes));
}

}  // namespace

DemoScene* DemoScene::Build() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the view height: 16 units in all, and 9 across in a 540 x 960 window, which is the size
    // of the ambient box.
    cam->orthographicSize = 8;
    cam->backgroundColor = Color::FromBytes(18, 20, 34);

    // Mesh block: hexagon fill with a box outline strip around it.
    GameObject* block = GameObject::Create("MeshBlock");
    block->transform()->SetPosition({0, 1.5f});
    auto fillMesh = Hexagon(1.6f);
    block->AddComponent<MeshFilter>()->SetMesh(fillMesh);
    auto* fill = block->AddComponent<MeshRenderer>();
    fill->SetSortingLayerName("Blocks");
    fill->material().color = kYellow;
    auto* anim = block->AddComponent<Animator>();
    anim->SetController(BlockController(kYellow));

    GameObject* outline = GameObject::Create("Outline", block->transform());
    outline->AddComponent<MeshFilter>()->SetMesh(BoxOutline(3.6f, 3.2f, 0.5f));
    auto* outlineRenderer = outline->AddComponent<MeshRenderer>();
    outlineRenderer->SetSortingLayerName("Blocks");
    // Draws over the fill, since the two overlap: the hexagon's corners reach 1.6 from the centre
    // and the strip's inner edge lies at 1.8 - 0.25 = 1.55.
    outlineRenderer->sortingOrder = 1;
    outlineRenderer->material().mainTexture = OutlineTexture();

    // Sprite block below it, tiled.
    auto tileTex = Texture::Create(16, 16, Color32::From(kRed));
    for (int i = 0; i < 16; ++i)
        tileTex->SetPixel(i, 15, {255, 255, 255, 255}), tileTex->SetPixel(0, i, {255, 255, 255, 255});
    GameObject* wall = GameObject::Create("SpriteBlock");
    wall->transform()->SetPosition({0, -4.5f});
    auto* sr = wall->AddComponent<SpriteRenderer>();
    // 16 texels per unit make the sprite one unit square, so the 6 x 1 area holds six whole tiles.
    sr->SetSprite(Sprite::Create(tileTex, 16));
    sr->drawMode = SpriteDrawMode::Tiled;
    sr->size = {6, 1};
    sr->SetSortingLayerName("Blocks");

    // Label.
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({0, 5.5f});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "点亮所有方块";
    text->fontSize = 10;
    text->characterSize = 0.8f;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = Color::white();
    text->SetSortingLayerName("UI");
    auto pulse = std::make_shared<AnimationClip>("Pulse", true);
    pulse->AddScaleKey("", 0, {1, 1, 1});
    pulse->AddScaleKey("", 1, {1.08f, 1.08f, 1});
    pulse->AddScaleKey("", 2, {1, 1, 1});
    auto pulseCtl = std::make_shared<AnimatorController>();
    pulseCtl->AddState("Pulse", pulse);
    label->AddComponent<Animator>()->SetController(pulseCtl);

    // Burst shaped like the block, and a slow ambient drift.
    GameObject* fx = GameObject::Create("LightUpFX", block->transform());
    auto* burst = fx->AddComponent<ParticleSystem>();
    // Waits for Light: it neither starts by itself nor loops, and with a rate of 0 its particles
    // come only from Emit.
    burst->main.playOnAwake = false;
    burst->main.loop = false;
    burst->main.duration = 0.5f;
    burst->main.startLifetime = MinMaxCurve(0.5f, 1.1f);
    burst->main.startSpeed = MinMaxCurve(0.5f, 3);
    burst->main.startSize = MinMaxCurve(0.12f, 0.3f);
    burst->main.startColor = kYellow;
    burst->main.gravityModifier = 0.3f;
    // In world space, particles already out keep their course while the block's pop scales this
    // child object.
    burst->main.simulationSpace = ParticleSystemSimulationSpace::World;
    burst->emission.rateOverTime = 0;
    burst->shape.shapeType = ParticleSystemShapeType::Mesh;
    burst->shape.mesh = fillMesh;
    burst->colorOverLifetime.enabled = true;
    burst->renderer()->SetSortingLayerName("FX");

    GameObject* ambient = GameObject::Create("Ambient");
    auto* drift = ambient->AddComponent<ParticleSystem>();
    drift->main.startLifetime = 6;
    drift->main.startSpeed = 0.3f;
    drift->main.startSize = MinMaxCurve(0.05f, 0.12f);
    drift->main.startColor = MinMaxGradient(Color(0.5f, 0.6f, 1, 0.5f), Color(1, 1, 1, 0.8f));
    // With a life of 6 s this settles at about 48 particles, each drifting 1.8 units.
    drift->emission.rateOverTime = 8;
    drift->shape.shapeType = ParticleSystemShapeType::Box;
    drift->shape.scale = {9, 16, 0};
    drift->colorOverLifetime.enabled = true;
    drift->colorOverLifetime.start = Color::white();
    drift->renderer()->SetSortingLayerName("Background");

    GameObject* root = GameObject::Create("Demo");
    auto* demo = root->AddComponent<DemoScene>();
    // Plain pointers to parts on other objects: Light tests them only for null, so the parts must
    // last as long as the controller.
    demo->block_ = anim;
    demo->burst_ = burst;
    demo->chord_ = root->AddComponent<AudioSource>();
    demo->chord_->playOnAwake = false;
    demo->chord_->clip = ChordClip();
    demo->chord_->SetVolume(0.7f);

    // A screen-space line of help text, as the UI canvas would draw it.
    if (RenderSystem* rs = RenderSystem::Ensure()) {
        // The lambda captures nothing, so drawing does not depend on the controller; the id is
        // kept for OnDestroy.
        demo->overlay_ = rs->AddOverlay([](DrawList& ui) {
            static std::shared_ptr<Font> font = Font::Default();
            float size = Screen::height() / 40.0f;
            ui.DrawText(font.get(), size, "空格：点亮方块    F11：全屏    Esc：退出",
                        Vector2{Screen::width() * 0.5f, size * 1.5f}, Color(1, 1, 1, 0.75f),
                        TextAnchor::LowerCenter);
        });
    }
    return demo;
}

void DemoScene::Light() {
    ++lightCount_;
    if (block_) block_->SetTrigger("Light");
    if (burst_) {
        burst_->Play();
        burst_->Emit(80);
    }
    if (chord_) chord_->Play();
}

// Both tests hold only in the frame of the press, so holding the key lights the block once.
void DemoScene::Update() {
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetMouseButtonDown()) Light();
}

// Without this the help line would go on being drawn after the scene is gone. The App or its
// render system may already have ended by then, hence the two checks.
void DemoScene::OnDestroy() {
    if (App* app = App::current())
        if (auto* rs = app->GetSystem<RenderSystem>()) rs->RemoveOverlay(overlay_);
}

}  // namespace demo
