/*
 * Turns mouse events into camera moves. Each step reads the cursor through PixelOf and the
 * caller's Unproject. It then either meets the anchor sphere around the look-at point (CursorHit)
 * or takes the point at depth 0 (NearPoint). PressForDrag stores the start position and anchor in
 * DragState; TurnStep, PanStep and DollyStep each measure from that stored anchor and then
 * overwrite it, so every step is relative to the previous event. SteerFlight and ReAim instead
 * turn the line of sight by angles taken from the click's offset from the picture's centre, and
 * write the result into the view boxes.
 */
#include "viewer/logic/Picking.h"

#include "common/Constants.h"
#include "platform/text/Strings.h"
#include "viewer/logic/SceneGeometry.h"

#include <algorithm>
#include <cmath>

using common::Vector3;

namespace viewer {

using common::kRadToDeg;
namespace {

// A dolly moves the eye from at most ten nautical miles away.
constexpr float kFarthestDollyStart = static_cast<float>(10 * common::kFeetPerNauticalMile);

// CursorHit fills every component with RayMissesSphere on a miss, so testing X alone is enough.
bool Missed(const Vector3& v) {
    return v.X == common::RayMissesSphere;
}

// Half the eye-to-target distance, so the eye lies outside the sphere: an eye 2000 ft from the
// target gives a sphere of radius 1000 ft.
double AnchorRadius(const Camera& camera) {
    return 0.5 * common::VecDistance(camera.Eye, camera.Target);
}

// Depth 0 is not above 1, so the renderer reads nothing under the pixel and returns the point at
// depth 0 there.
Vector3 NearPoint(float x, float y, const PictureScale& scale, const Unproject& unproject) {
    const auto [px, py] = PixelOf(x, y, scale);
    float depth = 0;
    return unproject(px, py, depth);
}

} // namespace

// The shift by half the scale width makes the result count from ScaleLeft only for a scale centred
// on 0: at start-up, x = 0 gives pixel 400 (the middle of 800) and x = 10000 gives pixel 0.
std::pair<float, float> PixelOf(float x, float y, const PictureScale& scale) {
    return {std::nearbyint(scale.ScaleXToPixels(x + scale.ScaleWidth / 2)),
            std::nearbyint(scale.ScaleYToPixels(y + scale.ScaleHeight / 2))};
}

Vector3 CursorHit(const Camera& camera, float x, float y, const PictureScale& scale,
                  const Unproject& unproject) {
    return common::IntersectRaySphere(camera.Eye, NearPoint(x, y, scale, unproject), camera.Target,
                                      AnchorRadius(camera));
}

void PressForDrag(DragState& drag, const Camera& camera, float x, float y, const PictureScale& scale,
                  const Unproject& unproject) {
    drag.StartX = x;
    drag.StartY = y;
    drag.Anchor = CursorHit(camera, x, y, scale, unproject);
}

bool TurnStep(DragState& drag, Camera& camera, float x, float y, const PictureScale& scale,
              const Unproject& unproject) {
    const Vector3 hit = CursorHit(camera, x, y, scale, unproject);
    // A miss now or at the stored anchor leaves both the drag state and the camera untouched, so
    // the next event still measures from the old anchor.
    if (Missed(hit) || Missed(drag.Anchor))
        return false;
    // The eye moves by half of (anchor − hit), so capping the difference at 1000 ft keeps each
    // event's move within 500 ft.
    Vector3 delta = common::VecSubtract(drag.Anchor, hit);
    if (common::VecLength(delta) > 1000)
        delta = common::VecScale(common::VecNormalize(delta), 1000);
    camera.Eye = common::VecAdd(camera.Eye, common::VecScale(delta, 0.5F));
    // The clamp comes after the move: an eye pushed down to Z = 3 is raised back to 10 ft.
    camera.Eye.Z = std::max(camera.Eye.Z, 10.0F);
    drag.StartX = x;
    drag.StartY = y;
    drag.Anchor = hit;
    return true;
}

bool PanStep(DragState& drag, Camera& camera, ViewBoxes& boxes, float x, float y, const PictureScale& scale,
             const Unproject& unproject) {
    // Both points are recomputed from the current camera at depth 0, so the shift is the cursor's
    // shift at that depth, multiplied by 10 below.
    const Vector3 now = NearPoint(x, y, scale, unproject);
    const Vector3 before = NearPoint(drag.StartX, drag.StartY, scale, unproject);
    if (now.X == kNoIntersection)
        return false;
    const Vector3 delta = common::VecScale(common::VecSubtract(before, now), 10);
    camera.Eye = common::VecAdd(camera.Eye, delta);
    camera.Target = common::VecAdd(camera.Target, delta);
    // Clearing EyeChosen for the call makes ShowChosenPoint fill the boxes with the look-at point;
    // the user's choice is restored right after.
    const bool eyeChosen = boxes.EyeChosen;
    boxes.EyeChosen = false;
    ShowChosenPoint(camera, boxes, "####0.000");
    boxes.EyeChosen = eyeChosen;
    camera.Eye.Z = std::max(camera.Eye.Z, 10.0F);
    drag.StartX = x;
    drag.StartY = y;
    // Unlike the other steps, the anchor stored here is the depth-0 point, not a sphere hit.
    drag.Anchor = now;
    return true;
}

bool DollyStep(DragState& drag, Camera& camera, float x, float y, const PictureScale& scale,
               const Unproject& unproject) {
    const Vector3 hit = CursorHit(camera, x, y, scale, unproject);
    if (Missed(hit) || Missed(drag.Anchor))
        return false;
    const Vector3 delta = common::VecSubtract(drag.Anchor, hit);
    // The new eye distance from the target is 50·u = min(distance, 60760) + 2·delta.Z. An eye 1000
    // ft away, with the anchor 10 ft above the hit, moves out to 1020 ft along the same line.
    const float s = std::min(common::VecDistance(camera.Eye, camera.Target) / 50, kFarthestDollyStart / 50);
    const float u = delta.Z / 25 + s;
    const Vector3 eye = PointAlongLine(u, camera.Eye, camera.Target, 50);
    // The anchor is updated before the height check, so a rejected step still moves the reference
    // for the next one.
    drag.Anchor = hit;
    if (eye.Z < 5)
        return false;
    camera.Eye = eye;
    return true;
}

void SteerFlight(Camera& camera, ViewBoxes& boxes, float x, float y, const PictureScale& scale, bool openGL) {
    camera.FlySpeed = 1.0F;
    const Vector3 w = common::VecSubtract(camera.Target, camera.Eye);
    const double r = common::VecLength(w);
    double a = 0;
    double e = 0;
    SightAngles(w, a, e);
    // With ScaleHeight negative, a click at the top edge (y = ScaleTop) gives dv = +5 and one at
    // the centre gives 0. Likewise dh runs from −20 at x = ScaleLeft to +20 at ScaleLeft +
    // ScaleWidth.
    const double dv = -5.0 * (y - scale.CentreY()) / (scale.ScaleHeight / 2);
    // For the software picture, 2·ScaleLeft + ScaleWidth − x reflects x across CentreX.
    const float shown = openGL ? x : 2 * scale.ScaleLeft + scale.ScaleWidth - x;
    const double dh = 20.0 * (shown - scale.CentreX()) / (scale.ScaleWidth / 2);
    e += dv;
    if (e <= -90)
        e = -89;
    else if (e >= 90)
        e = 89;
    boxes.ElevAngle = plat::Format(e, "###0");
    a += dh;
    // Adding or removing one turn brings the azimuth back into 0..360 when it has stepped less
    // than a full turn past either end.
    if (a < 0)
        a += 360;
    else if (a >= 360)
        a -= 360;
    boxes.LatAngle = plat::Format(a, "###0");
    // The new target lies at the old eye-target distance (FlySpeed is 1) along the turned course.
    camera.Target = PointFrom(camera.Eye, r * camera.FlySpeed, ViewDirection(a, e));
    if (!boxes.EyeChosen)
        ShowChosenPoint(camera, boxes, "####0.00");
}

void ReAim(Camera& camera, ViewBoxes& boxes, float x, float y, const PictureScale& scale) {
    // k scales the vertical offset by the picture's height-to-width ratio, matching the 4.1 used
    // horizontally.
    const double k = 4.1 * scale.Height / scale.Width;
    const Vector3 w = common::VecSubtract(camera.Target, camera.Eye);
    const double r = std::min(static_cast<double>(common::VecLength(w)), 1e30);
    double a = 0;
    double e = 0;
    SightAngles(w, a, e);
    const double ty = (y - scale.CentreY()) / (scale.ScaleHeight / 2) * k / 2;
    const double tx = (x - scale.CentreX()) / (scale.ScaleWidth / 2) * 4.1 / 2;
    // At the edge x = ScaleLeft + ScaleWidth, tx is 2.05, so the azimuth grows by atan(0.41),
    // about 22.3 degrees.
    a += std::atan(tx / 5) * kRadToDeg;
    e -= std::atan(ty / 5) * kRadToDeg;
    const Vector3 sight = ViewDirection(a, e);
    camera.Target = PointFrom(camera.Eye, r, sight);
    // The ground is met in front of the eye only by a line going down from above it.
    if (camera.Eye.Z > 0 && sight.Z < 0)
        camera.Target = IntersectLinePlane(common::MakeVector(0, 0, 0), common::MakeVector(0, 0, 1),
                                           camera.Eye, camera.Target);
    boxes.X0 = plat::Format(camera.Target.X, "#####0.0000");
    boxes.Y0 = plat::Format(camera.Target.Y, "#####0.0000");
    boxes.Z0 = plat::Format(camera.Target.Z, "#####0.0000");
}

bool ReleaseAnchor(DragState& drag, const Camera& camera, float x, float y, const PictureScale& scale,
                   const Unproject& unproject) {
    const auto [px, py] = PixelOf(x, y, scale);
    // 999 is above 1, so the renderer reads the depth under the pixel. The pixel is clamped into
    // 0..WidthPixels − 1 and 0..HeightPixels − 1 first.
    float depth = 999;
    const Vector3 p = unproject(std::clamp(px, 0.0F, static_cast<float>(scale.WidthPixels - 1)),
                                std::clamp(py, 0.0F, static_cast<float>(scale.HeightPixels - 1)), depth);
    const Vector3 hit = common::IntersectRaySphere(camera.Eye, p, camera.Target, AnchorRadius(camera));
    if (Missed(hit))
        return false;
    drag.Anchor = hit;
    return true;
}

} // namespace viewer
