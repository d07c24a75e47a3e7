#include "game/Game/BlockData.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Game {

namespace W = Data::JsonFieldWriter;

std::string BlockData::ObjectName() const { return name && !name->empty() ? *name : std::string("Block"); }

BlockData BlockData::ForSaving() const {
    BlockData b = *this;
    if (shape != ShapeType::Polygon) b.polygonPoints.clear();
    if (!useExplode) b.explodePoints.clear();
    if (!usePivotRotation) b.pivotPos = {};
    b.topSpikes = topSpikes.GetCopy();
    b.botSpikes = botSpikes.GetCopy();
    b.leftSpikes = leftSpikes.GetCopy();
    b.rightSpikes = rightSpikes.GetCopy();
    return b;
}

namespace {
void ReadSpikes(Data::JsonFieldReader& r, const char* key, SpikeSetup& out) {
    if (!r.Has(key)) return r.Fail(r.PathOf(key), "required key missing");
    if (auto sub = r.Object(key)) out.Read(*sub);
}
}  // namespace

void BlockData::Read(Data::JsonFieldReader& r) {
    r.String("name", name);
    r.Vector2("position", position);
    r.Quaternion("rotation", rotation);
    r.Int("colorIdx", colorIdx);
    r.Bool("mustBeListToWin", mustBeListToWin);
    r.Bool("isKinematic", isKinematic);
    r.Enum("shape", shape, IsValidShapeType, "ShapeType");
    r.Float("circleRadius", circleRadius);
    r.Vector2("boxSize", boxSize);
    r.Vector2List("polygonPoints", polygonPoints);
    r.Bool("useEffector", useEffector);
    r.Float("effectorRadius", effectorRadius);
    r.Float("effectorPower", effectorPower);
    r.Bool("useMove", useMove);
    r.Vector2("direction", direction);
    r.Bool("localDirection", localDirection);
    r.Bool("useRotation", useRotation);
    r.Float("rotateSpeed", rotateSpeed);
    r.Bool("usePivotRotation", usePivotRotation);
    r.Float("pivotRotateSpeed", pivotRotateSpeed);
    r.Vector3("pivotPos", pivotPos);
    ReadSpikes(r, "topSpikes", topSpikes);
    ReadSpikes(r, "botSpikes", botSpikes);
    ReadSpikes(r, "leftSpikes", leftSpikes);
    ReadSpikes(r, "rightSpikes", rightSpikes);
    r.Bool("useExplode", useExplode);
    r.Vector2List("explodePoints", explodePoints);
    r.Bool("showTutorialtext", showTutorialtext);
    r.String("tutorialText", tutorialText);
    r.Float("tutorialFontSize", tutorialFontSize);
    r.Vector2("tutorialTextOffset", tutorialTextOffset);
    r.Vector2("tutorialTextPivot", tutorialTextPivot);
    r.Enum("tutorialImage", tutorialImage, IsValidTutorialImages, "TutorialImages");
    r.Enum("tutorialEffect", tutorialEffect, IsValidTutorialEffect, "TutorialEffect");
    r.Bool("doNotRevive", doNotRevive);

    if (shape == ShapeType::Polygon) {
        if (!r.Has("polygonPoints")) {
            r.Fail(r.PathOf("polygonPoints"), "required for a Polygon block");
        } else if (polygonPoints.size() < 3) {
            r.Fail(r.PathOf("polygonPoints"),
                   "a polygon needs at least 3 points, found " + std::to_string(polygonPoints.size()));
        }
    }
    if (useExplode && !r.Has("explodePoints"))
        r.Fail(r.PathOf("explodePoints"), "required for an exploding block");
}

nlohmann::ordered_json BlockData::ToJson() const {
    nlohmann::ordered_json j;
    j["name"] = W::String(name);
    j["position"] = W::Vector2(position);
    j["rotation"] = W::Quaternion(rotation);
    j["colorIdx"] = colorIdx;
    j["mustBeListToWin"] = mustBeListToWin;
    j["isKinematic"] = isKinematic;
    j["shape"] = static_cast<int>(shape);
    j["circleRadius"] = W::Float(circleRadius);
    j["boxSize"] = W::Vector2(boxSize);
    j["polygonPoints"] = W::Vector2List(polygonPoints);
    j["useEffector"] = useEffector;
    j["effectorRadius"] = W::Float(effectorRadius);
    j["effectorPower"] = W::Float(effectorPower);
    j["useMove"] = useMove;
    j["direction"] = W::Vector2(direction);
    j["localDirection"] = localDirection;
    j["useRotation"] = useRotation;
    j["rotateSpeed"] = W::Float(rotateSpeed);
    j["usePivotRotation"] = usePivotRotation;
    j["pivotRotateSpeed"] = W::Float(pivotRotateSpeed);
    j["pivotPos"] = W::Vector3(pivotPos);
    j["topSpikes"] = topSpikes.ToJson();
    j["botSpikes"] = botSpikes.ToJson();
    j["leftSpikes"] = leftSpikes.ToJson();
    j["rightSpikes"] = rightSpikes.ToJson();
    j["useExplode"] = useExplode;
    j["explodePoints"] = W::Vector2List(explodePoints);
    j["showTutorialtext"] = showTutorialtext;
    j["tutorialText"] = W::String(tutorialText);
    j["tutorialFontSize"] = W::Float(tutorialFontSize);
    j["tutorialTextOffset"] = W::Vector2(tutorialTextOffset);
    j["tutorialTextPivot"] = W::Vector2(tutorialTextPivot);
    j["tutorialImage"] = static_cast<int>(tutorialImage);
    j["tutorialEffect"] = static_cast<int>(tutorialEffect);
    j["doNotRevive"] = doNotRevive;
    return j;
}

}  // namespace Sparkwell::Game
