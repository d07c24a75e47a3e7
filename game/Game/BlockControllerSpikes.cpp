/*
 * Keeps a block's spike strips in step with its shape and spike settings. ValidateSpikes() is the
 * entry point: it fits strips to the sides of a box or removes them, then runs the polygon and
 * circle passes, which clear their own parts when the shape is not theirs. Strips already present
 * are reused and missing ones cloned from the templates, so repeated calls adjust the block
 * instead of piling up parts. A circle has no setup of its own and borrows topSpikes.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/Data/GameSettings.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"
#include "game/Game/BlockControllerParts.h"
#include "game/Game/DestroyPart.h"
#include "game/Game/PolyPoint.h"
#include "game/Game/ShapeMesh.h"
#include "game/Game/SpikeController.h"
#include "game/Game/SpikeRoundController.h"

namespace Sparkwell::Game {
using namespace engine;

// Limits both ends to 0..1, the fractions of a side that a strip covers. A minimum above the
// maximum wins: 0.7 and 0.4 become 0.7 and 0.7, a strip of length 0 rather than a negative one.
void BlockController::ValidateSpikeRanges(SpikeSetup& setup) {
    setup.maxRange = std::clamp(setup.maxRange, 0.0f, 1.0f);
    setup.minRange = std::clamp(setup.minRange, 0.0f, 1.0f);
    if (setup.minRange > setup.maxRange) setup.maxRange = setup.minRange;
}

// Drops the strip but keeps useSpikes and a clamped range, because a circle still reads both from
// topSpikes.
void BlockController::ClearSpikes(SpikeSetup& setup) {
    if (setup.spikes) DestroyPart(setup.spikes->gameObject());
    setup.spikes = nullptr;
    ValidateSpikeRanges(setup);
}

void BlockController::ValidateSpikes(SpikeSetup& setup, bool vertical, Vector2 position,
                                     const std::string& name) {
    if (!setup.useSpikes) {
        ClearSpikes(setup);
        return;
    }
    if (!setup.spikes) {
        Data::TemplateAssets* t = Data::TemplateAssets::Instance();
        GameObject* go = t && t->spikes ? Instantiate(t->spikes, transform()) : nullptr;
        setup.spikes = go ? go->GetComponent<SpikeController>() : nullptr;
    }
    // Done before the early return, so the stored range is valid even when no strip could be made.
    ValidateSpikeRanges(setup);
    if (!setup.spikes) return;
    const auto& bs = Data::GameSettings::Block();
    float usable = (vertical ? boxSize.y : boxSize.x) - 2 * bs.polySpikesGraceArea;
    if (usable < 0) {
        Log::Warning("Block " + gameObject()->name + ": side too short for spikes");
        usable = 0;
    }
    float length = usable * (setup.maxRange - setup.minRange);
    // The centre moves by half the part trimmed at the start minus half the part trimmed at the
    // end. With usable 10 and a range of 0.2 to 1, the length is 8 and the shift 1, so the strip
    // spans -3 to 5.
    float shift = usable * setup.minRange / 2 - usable * (1 - setup.maxRange) / 2;
    setup.spikes->Setup(vertical ? Vector2(length, bs.spikeColliderThickness)
                                 : Vector2(bs.spikeColliderThickness, length));
    Vector2 p = position + (vertical ? Vector2(0, shift) : Vector2(shift, 0));
    setup.spikes->transform()->SetLocalPosition({p.x, p.y, 0});
    setup.spikes->gameObject()->name = name;
}

// Moves both ends inwards by the grace area: length 10 and grace 1 give the points at 0.1 and 0.9.
// The length must not be 0; ValidatePolySpikes skips edges no longer than twice the grace area
// before calling.
std::vector<Vector2> BlockController::AddSpikePoses(Vector2 a, Vector2 b) {
    const float g = Data::GameSettings::Block().polySpikesGraceArea;
    float len = (b - a).magnitude();
    return {Vector2::Lerp(a, b, g / len), Vector2::Lerp(a, b, 1 - g / len)};
}

void BlockController::SetupPolySpikes(int, Vector2 a, Vector2 b, SpikeController* spike) {
    if (!spike) return;
    const auto& bs = Data::GameSettings::Block();
    Vector2 d = a - b;
    float len = d.magnitude();
    Vector2 n = d / len;
    Vector2 q(-n.y, n.x);
    spike->Setup({len, bs.spikeColliderThickness});
    // Offsets the strip along -q, which points left when going from a to b: for a = (0, 0) and b =
    // (2, 0), q is (0, -1). With corners listed clockwise, left is the outer side.
    Vector2 p = (a + b) * 0.5f - q * (bs.spikeThickness * 0.5f - bs.spikeColliderThickness * 0.5f);
    spike->transform()->SetLocalPosition({p.x, p.y, 0});
    spike->transform()->SetLocalRotation(std::atan2(n.y, n.x) * Mathf::Rad2Deg);
}

void BlockController::ValidateSpikes() {
    const auto& bs = Data::GameSettings::Block();
    if (shape == ShapeType::Box) {
        const float k = bs.spikeThickness * 0.5f - bs.spikeColliderThickness * 0.5f;
        const float w = boxSize.x, h = boxSize.y;
        ValidateSpikes(topSpikes, false, {0, k + h / 2}, "SpikesTop");
        ValidateSpikes(botSpikes, false, {0, -(k + h / 2)}, "SpikesBot");
        ValidateSpikes(leftSpikes, true, {-(k + w / 2), 0}, "SpikesLeft");
        ValidateSpikes(rightSpikes, true, {k + w / 2, 0}, "SpikesRight");
    } else {
        ClearSpikes(topSpikes);
        ClearSpikes(botSpikes);
        ClearSpikes(leftSpikes);
        ClearSpikes(rightSpikes);
    }
    ValidatePolySpikes();
    ValidateCircleSpikes();
}

void BlockController::ValidatePolySpikes() {
    std::vector<const PolyPoint*> corners;
    if (shape == ShapeType::Polygon && shapeMesh)
        for (const PolyPoint& p : shapeMesh->points)
            if (p.point) corners.push_back(&p);
    if (corners.empty()) {
        for (auto& s : polySpikes)
            if (s) DestroyPart(s->gameObject());
        polySpikes.clear();
        return;
    }
    // The list is rebuilt from the parts found on the block, so strips it had lost track of are
    // reused or trimmed below.
    polySpikes.clear();
    for (SpikeController* s : OwnParts<SpikeController>()) polySpikes.push_back(s);

    const float g = Data::GameSettings::Block().polySpikesGraceArea;
    std::vector<Vector2> poses;
    auto edge = [&](const PolyPoint& a, const PolyPoint& b) {
        if (!a.addSpikes || !b.addSpikes) return;
        Vector2 pa = a.point->localPosition(), pb = b.point->localPosition();
        if ((pb - pa).magnitude() <= 2 * g) {
            Log::Warning("Block " + gameObject()->name + ": polygon edge too short for spikes; skipped");
            return;
        }
        for (Vector2 p : AddSpikePoses(pa, pb)) poses.push_back(p);
    };
    for (size_t i = 0; i + 1 < corners.size(); ++i) edge(*corners[i], *corners[i + 1]);
    edge(*corners.back(), *corners.front());

    // Two poses make one strip. Four corners that want spikes give 4 edges, 8 poses and 4 strips;
    // if one corner opts out, both edges at it fall away and 2 strips remain.
    const size_t strips = poses.size() / 2;
    Data::TemplateAssets* t = Data::TemplateAssets::Instance();
    while (polySpikes.size() < strips && t && t->spikes) {
        GameObject* go = Instantiate(t->spikes, transform());
        auto* s = go ? go->GetComponent<SpikeController>() : nullptr;
        if (!s) break;
        polySpikes.push_back(s);
    }
    while (polySpikes.size() > strips) {
        DestroyPart(polySpikes.back()->gameObject());
        polySpikes.pop_back();
    }
    // After the trim there are no more strips than pose pairs, so 2 * i + 1 stays in range; there
    // are fewer when cloning stopped early.
    for (size_t i = 0; i < polySpikes.size(); ++i)
        SetupPolySpikes(static_cast<int>(i), poses[2 * i], poses[2 * i + 1], polySpikes[i].get());
}

void BlockController::ValidateCircleSpikes() {
    if (shape == ShapeType::Circle && topSpikes.useSpikes) {
        if (!spikesRound) spikesRound = GetComponent<SpikeRoundController>();
        if (!FindOrClonePart(spikesRound, &Data::TemplateAssets::spikesRound)) return;
        // An arc on the block's own object is not reset, since that would move the block itself.
        if (spikesRound->gameObject() != gameObject()) {
            spikesRound->transform()->SetLocalPosition({});
            spikesRound->transform()->SetLocalRotation(0);
        }
        spikesRound->SetMesh(circleRadius, topSpikes);
        return;
    }
    if (spikesRound) {
        // An arc on the block's own object goes alone; one on a child takes its object with it.
        if (spikesRound->gameObject() == gameObject()) {
            Destroy(spikesRound.get());
        } else {
            DestroyPart(spikesRound->gameObject());
        }
    }
    spikesRound = nullptr;
}

}  // namespace Sparkwell::Game
