#pragma once
#include "engine/core/Coroutine.h"
#include "game/UI/ImageDataDisplayerBase.h"

namespace Sparkwell::UI {

// ImageDataDisplayer::ImageData (declared ahead so the base can take it).
enum class ImageDataDisplayerData : int {
    Game_BlockProgress = 0,
    Ingame_Star1 = 100,
    Ingame_Star2 = 101,
    Ingame_Star3 = 102,
    Ingame_StarProgress = 103,
};

// The game's image displayer: the three level stars (filled or empty, popping when they change),
// the block-progress bar (filled to lit ÷ all blocks over 0.5 s) and the star-progress bar
// (falling with the jump count towards each star threshold).
//
// Screens: put it on the object of the image it drives, e.g. the second HUD star:
//   ImageDataDisplayer::AddTo(starImage, ImageDataDisplayer::ImageData::Ingame_Star2);
// Bars need a filled image (Image::Type::Filled, Horizontal).
class ImageDataDisplayer : public ImageDataDisplayerBase<ImageDataDisplayerData> {
public:
    using ImageData = ImageDataDisplayerData;

    bool isFilling = false;
    engine::RoutineHandle fillRoutine;

    static ImageDataDisplayer* AddTo(engine::Image* image, ImageData data);

    std::shared_ptr<engine::Sprite> GetSprite() override;
    void OnDataChanged() override;
    void SetupImageSettings() override;
    engine::Routine FillProgress(float preFill, float fill);

    // The star-progress fill for a jump count against the two thresholds (j1 > j2), or none when
    // the bar is left as it is (j ≥ j1).
    static bool StarProgressFill(int jumps, int j1, int j2, float& fill);
    void OnDestroy() override;
};

}  // namespace Sparkwell::UI
