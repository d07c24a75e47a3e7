#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
using LevelEndLayout = GameDrive;
}  // namespace

// After a loss the level end shows how far the level got, a word of encouragement and a booster for
// a video; none of them may hide another (the encouragement once sat under the booster card).
TEST_F(LevelEndLayout, TheLossFaceShowsEveryPartApart) {
    Steps(std::string("wait-for panel Menu\n") + kIntoLevel1 + kLoseLevel1 +
          "wait 4\nexpect text \"别放弃\"\n");
    engine::GameObject* popup = engine::Scene::current()->Find("GameEnded");
    ASSERT_TRUE(popup);
    engine::Transform* lost = popup->transform()->Find("Frame/Window/Content/Lost");
    ASSERT_TRUE(lost && lost->gameObject()->activeInHierarchy());
    std::vector<std::pair<std::string, engine::Rect>> parts;
    for (engine::Transform* child : lost->children())
        if (child->gameObject()->activeInHierarchy())
            if (auto* rt = child->gameObject()->GetComponent<engine::RectTransform>())
                parts.emplace_back(child->gameObject()->name, rt->worldRect());
    ASSERT_GE(parts.size(), 4u) << "progress, bar, encouragement and the booster offer";
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const engine::Rect &a = parts[i].second, &b = parts[j].second;
            bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                         a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
            EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
        }
}
