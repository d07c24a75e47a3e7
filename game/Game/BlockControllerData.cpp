/*
 * Copies a block's settings between the live component and a plain BlockData record, in both
 * directions. Loading sets the fields, rebuilds the parts, hands the stored points to the parts
 * that now exist, and rebuilds again so that everything derived from those points follows them.
 * Saving reads the fields back and takes the points from the parts themselves, since the block
 * keeps no list of its own.
 */
#include "engine/core/GameObject.h"
#include "game/Game/BlockController.h"
#include "game/Game/ExplodePartsController.h"
#include "game/Game/PivotRotator.h"
#include "game/Game/ShapeMesh.h"

namespace Sparkwell::Game {
using namespace engine;

void BlockController::Load(const BlockData& b) {
    gameObject()->name = b.ObjectName();
    transform()->SetLocalPosition({b.position.x, b.position.y, 0});
    transform()->SetLocalRotation(b.rotation.ZDegrees());
    colorIdx = b.colorIdx;
    mustBeListToWin = b.mustBeListToWin;
    isKinematic = b.isKinematic;
    shape = b.shape;
    circleRadius = b.circleRadius;
    boxSize = b.boxSize;
    useEffector = b.useEffector;
    effectorRadius = b.effectorRadius;
    effectorPower = b.effectorPower;
    useMove = b.useMove;
    direction = b.direction;
    localDirection = b.localDirection;
    useRotation = b.useRotation;
    rotateSpeed = b.rotateSpeed;
    usePivotRotation = b.usePivotRotation;
    pivotRotationSpeed = b.pivotRotateSpeed;
    // The old setups are cleared while they are still in place, because the copies below overwrite
    // them.
    ClearSpikes(topSpikes);
    ClearSpikes(botSpikes);
    ClearSpikes(leftSpikes);
    ClearSpikes(rightSpikes);
    topSpikes = b.topSpikes.GetCopy();
    botSpikes = b.botSpikes.GetCopy();
    leftSpikes = b.leftSpikes.GetCopy();
    rightSpikes = b.rightSpikes.GetCopy();
    useExplode = b.useExplode;
    showTutorialText = b.showTutorialtext;
    tutorialText = b.tutorialText.value_or("");
    tutorialFontSize = b.tutorialFontSize;
    tutorialTextOffset = b.tutorialTextOffset;
    tutorialTextPivot = b.tutorialTextPivot;
    tutorialImage = b.tutorialImage;
    tutorialEffect = b.tutorialEffect;
    doNotRevive = b.doNotRevive;
    // The first pass creates the mesh and the explosion controller that receive the points below;
    // on a new block both are still null here.
    ValidateEntireBlock();
    if (shape == ShapeType::Polygon && shapeMesh) {
        std::vector<Vector3> pts;
        for (Vector2 p : b.polygonPoints) pts.push_back({p.x, p.y, 0});
        shapeMesh->SetPoints(pts);
    }
    // This tests the validated flag, not b.useExplode, because ValidateColor switches exploding
    // off for circles and polygons.
    if (useExplode && explodeController) explodeController->SetPoints(b.explodePoints);
    ToggleEffector(false);
    // The second pass builds collider and dots from the new points. It also gives the body the
    // kinematic flag, which ValidatePivotRotate sets after ValidateColor has already chosen the
    // body type.
    ValidateEntireBlock();
    if (usePivotRotation && pivotRotator) {
        if (pivotRotator->pivot) pivotRotator->pivot->SetLocalPosition(b.pivotPos);
        pivotRotator->Refresh();
    }
}

BlockData BlockController::SaveBlock() const {
    BlockData b;
    b.name = gameObject()->name;
    Vector3 lp = transform()->localPosition();
    b.position = {lp.x, lp.y};
    b.rotation = Data::Quaternion::FromZDegrees(transform()->rotation());
    b.colorIdx = colorIdx;
    b.mustBeListToWin = mustBeListToWin;
    b.isKinematic = isKinematic;
    b.shape = shape;
    b.circleRadius = circleRadius;
    b.boxSize = boxSize;
    // Only a polygon has points to save. Their z is dropped here and comes back as 0 in Load.
    if (shape == ShapeType::Polygon && shapeMesh)
        for (const Vector3& p : shapeMesh->GetPolygonPoints()) b.polygonPoints.push_back({p.x, p.y});
    b.useEffector = useEffector;
    b.effectorRadius = effectorRadius;
    b.effectorPower = effectorPower;
    b.useMove = useMove;
    b.direction = direction;
    b.localDirection = localDirection;
    b.useRotation = useRotation;
    b.rotateSpeed = rotateSpeed;
    b.usePivotRotation = usePivotRotation;
    b.pivotRotateSpeed = pivotRotationSpeed;
    if (usePivotRotation && pivotRotator) b.pivotPos = pivotRotator->pivotPosition;
    b.topSpikes = topSpikes.GetCopy();
    b.botSpikes = botSpikes.GetCopy();
    b.leftSpikes = leftSpikes.GetCopy();
    b.rightSpikes = rightSpikes.GetCopy();
    b.useExplode = useExplode;
    // Null entries are skipped, so the saved list can be shorter than the controller's.
    if (useExplode && explodeController)
        for (auto& p : explodeController->points)
            if (p) b.explodePoints.push_back(p->localPosition());
    b.showTutorialtext = showTutorialText;
    b.tutorialText = tutorialText;
    b.tutorialFontSize = tutorialFontSize;
    b.tutorialTextOffset = tutorialTextOffset;
    b.tutorialTextPivot = tutorialTextPivot;
    b.tutorialImage = tutorialImage;
    b.tutorialEffect = tutorialEffect;
    b.doNotRevive = doNotRevive;
    return b;
}

}  // namespace Sparkwell::Game
