#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// Orthographic 2D camera. It looks along +z from its transform's position (and turns with its z
// rotation); orthographicSize is half the visible height in world units, the visible width follows
// the screen's aspect. Screen points are pixels of the game screen, origin bottom-left; viewport
// points run 0..1. The z of a screen or viewport point is the distance in front of the camera.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color(0.07f, 0.08f, 0.13f, 1);
    // Among several cameras, the lowest depth is main when none is tagged "MainCamera".
    float depth = 0;
    // World units the picture is moved by when drawn (screen shake). Only drawing sees it: the
    // conversions below, culling and everything game code reads ignore it.
    Vector2 renderOffset{};

    // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; null when none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // World (x, y) to screen pixels, and back.
    Matrix2D worldToScreenMatrix() const;
    Matrix2D screenToWorldMatrix() const { return worldToScreenMatrix().Inverse(); }
    // worldToScreenMatrix as drawn: with renderOffset applied.
    Matrix2D renderMatrix() const;
    // The axis-aligned world rectangle the camera sees (its bounding box when rotated).
    Rect worldViewRect() const;

private:
    float halfHeight() const { return orthographicSize > 1e-4f ? orthographicSize : 1e-4f; }
};

}  // namespace engine
