/*
 * Shows game data on an image in two ways: star kinds swap the sprite by the number of stars
 * collected, and progress kinds set the fill amount. A block progress change starts a coroutine on
 * the action runner, with isFilling and fillRoutine tracking it so it can be replaced or stopped.
 * Star progress is written at once from the jump count.
 */
#include "game/UI/ImageDataDisplayer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/GameLevel.h"
#include "game/Singletons/ActionRunner.h"

namespace Sparkwell::UI {

namespace {
// Smoothstep from a to b, flat at both ends, with t held to 0..1. A t of 0.25 covers 0.15625 of
// the way, and 0.5 covers half.
float SmoothBetween(float a, float b, float t) {
    float u = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * (3 * u * u - 2 * u * u * u);
}

// Zero means the kind is not a star, which callers use as their test.
int StarNumber(ImageDataDisplayerData d) {
    switch (d) {
        case ImageDataDisplayerData::Ingame_Star1:
            return 1;
        case ImageDataDisplayerData::Ingame_Star2:
            return 2;
        case ImageDataDisplayerData::Ingame_Star3:
            return 3;
        default:
            return 0;
    }
}
}  // namespace

ImageDataDisplayer* ImageDataDisplayer::AddTo(engine::Image* image, ImageData data) {
    if (!image) return nullptr;
    engine::GameObject* go = image->gameObject();
    engine::Scene* scene = go->scene();
    // Activation is held so that the new component does not wake before its data kind and image
    // are set; it must be released after both.
    if (scene) scene->HoldActivation();
    auto* d = go->AddComponent<ImageDataDisplayer>();
    d->data = data;
    d->_image = image;
    if (scene) scene->ReleaseActivation();
    return d;
}

std::shared_ptr<engine::Sprite> ImageDataDisplayer::GetSprite() {
    int n = StarNumber(data);
    // Other kinds, or a missing sprite asset set, keep the sprite the image already has.
    if (n == 0) return image() ? image()->sprite : nullptr;
    auto* sprites = Data::SpriteAssets::Instance();
    if (!sprites) return image() ? image()->sprite : nullptr;
    // With 2 stars collected, stars 1 and 2 are filled and star 3 is empty.
    return Data::GameDataBase::PlayerData().starsCollectedInLevel < n ? sprites->starEmpty
                                                                      : sprites->starFilled;
}

void ImageDataDisplayer::OnDataChanged() {
    // The old sprite is kept because the base call may replace it; the pop runs for a star whose
    // sprite really changed.
    std::shared_ptr<engine::Sprite> before = image() ? image()->sprite : nullptr;
    ImageDataDisplayerBase::OnDataChanged();
    if (!image() || StarNumber(data) == 0 || image()->sprite == before) return;
    // The star pops (a pop still running is cut short, so the star always settles at 1).
    engine::Tween::KillTarget(transform());
    // Killing a pop midway leaves the scale in between, so it is reset before the next one takes
    // it as its start.
    transform()->SetLocalScale({1, 1, 1});
    engine::Tween::Scale(transform(), 1.3f, 0.15f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(2, engine::LoopType::Yoyo);
}

// Fewer jumps give a fuller bar. With j1 = 150 and j2 = 100, 0 jumps give 1, 50 give about 0.83,
// 100 give 2/3 and 125 give 0.5. The pieces meet at j2, and each test guarantees a divisor above
// zero. From j1 on it returns false and leaves fill untouched.
bool ImageDataDisplayer::StarProgressFill(int j, int j1, int j2, float& fill) {
    if (j < j2) {
        fill = SmoothBetween(2.0f / 3, 1, 1 - static_cast<float>(j) / j2);
        return true;
    }
    if (j < j1) {
        fill = SmoothBetween(1.0f / 3, 2.0f / 3, 1 - static_cast<float>(j - j2) / (j1 - j2));
        return true;
    }
    return false;
}

void ImageDataDisplayer::SetupImageSettings() {
    engine::Image* img = image();
    if (!img) return;
    Game::GameLevel* level = Game::GameLevel::Current();
    int j1 = level ? level->jumps1Star : 150, j2 = level ? level->jumps2Star : 100;
    if (data == ImageData::Game_BlockProgress) {
        int total = level ? static_cast<int>(level->blocks.size()) : 0;
        // 3 lit blocks of 12 give 0.25; a level without blocks, or no level, gives 0 instead of
        // dividing by zero.
        float a = total > 0 ? static_cast<float>(level->LitBlockCount()) / total : 0;
        // Restarted from where the bar stands, so quick changes never make it jump back.
        if (isFilling) Singletons::ActionRunner::StopSpecificRoutine(fillRoutine);
        fillRoutine = Singletons::ActionRunner::Run(FillProgress(img->fillAmount, a));
    } else if (data == ImageData::Ingame_StarProgress && level) {
        float fill = 0;
        if (StarProgressFill(Data::GameDataBase::PlayerData().jumpCount(), j1, j2, fill))
            img->fillAmount = fill;
    }
}

engine::Routine ImageDataDisplayer::FillProgress(float preFill, float fill) {
    isFilling = true;
    // The routine runs on the action runner; this displayer may be gone when it resumes.
    engine::Ref<ImageDataDisplayer> self = this;
    // Held as a checked reference too, since the image can disappear while the routine waits for
    // the next frame.
    engine::Ref<engine::Image> img = image();
    float t = 0;
    while (t < 1) {
        if (!self || !img) co_return;
        img->fillAmount = preFill + (fill - preFill) * t;
        // Twice the frame time per step makes the fill last about half a second at any frame rate.
        t += 2 * engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (self) self->isFilling = false;
}

void ImageDataDisplayer::OnDestroy() {
    // The action runner owns the routine, so destroying this object would not end it by itself.
    if (isFilling) Singletons::ActionRunner::StopSpecificRoutine(fillRoutine);
}

}  // namespace Sparkwell::UI
