/*
 * Runs the digitiser's calibration and digitising as a state machine over clicks on a picture.
 * StartCalibration or NewPicture move to state 1, where AcceptRange must validate the four range
 * texts before any click counts. Releases then place LL, UL, LR and UR in states 1..4; the fourth
 * release checks that the quadrilateral is convex and either enters state 5 or restarts at LL. In
 * state 5 each release inside the quadrilateral is mapped to ground coordinates and written into
 * the next grid row.
 */
#include "ground/digitise/logic/DigSession.h"

#include <algorithm>
#include <array>

#include "ground/digitise/logic/PointsGrid.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"
#include "viewer/logic/SceneGeometry.h"

namespace digitise {
namespace {

// The texts must follow Prompt's order, since PromptText indexes them by the enum's value.
constexpr std::array<std::string_view, 7> kPromptTexts = {
    "Press Digitize To Begin....", "Enter The Limits And Press Go....", "Digitize Lower Left Limit",
    "Digitize Upper Left Limit",   "Digitize Lower Right Limit",        "Digitize Upper Right Limit",
    "Ready To Digitize...."};

// A range text as a Single; false when it is empty, not numeric, or beyond a Single.
bool ReadSingle(const std::string& text, float& value) {
    // Empty and non-numeric texts are refused before CSng, and its overflow is caught, so no
    // exception leaves this function.
    if (text.empty() || !plat::IsNumeric(text))
        return false;
    try {
        value = plat::CSng(text);
    } catch (const plat::OverflowError&) {
        return false;
    }
    return true;
}

} // namespace

std::string_view PromptText(Prompt prompt) {
    return kPromptTexts[static_cast<std::size_t>(prompt)];
}

RangeCheck CheckRange(const RangeTexts& texts) {
    RangeCheck check;
    GroundRange& r = check.range;
    // Each text is paired with the field it fills; the order matches kFieldErrors, so the first
    // failing field names the message and later fields stay unread.
    const std::array<std::pair<const std::string*, float*>, 4> fields = {
        {{&texts.XMin, &r.XMin}, {&texts.XMax, &r.XMax}, {&texts.YMin, &r.YMin}, {&texts.YMax, &r.YMax}}};
    constexpr std::array<std::string_view, 4> kFieldErrors = {
        "Error in Min X Value....", "Error in Max X Value....", "Error in Min Y Value....",
        "Error in Max Y Value...."};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!ReadSingle(*fields[i].first, *fields[i].second)) {
            check.message = kFieldErrors[i];
            return check;
        }
    }
    // Equality is tested as a zero Single difference, after both values are read.
    if (r.XMax - r.XMin == 0.0F)
        check.message = "Min X and Max X cannot be equal....";
    else if (r.YMax - r.YMin == 0.0F)
        check.message = "Min Y and Max Y cannot be equal....";
    return check;
}

Prompt DigSession::CurrentPrompt() const {
    // State 1 shows the Range prompt until the range is accepted, then LowLeft.
    if (digState_ == 1 && !paramsAccepted_)
        return Prompt::Range;
    constexpr std::array<Prompt, 6> kByState = {Prompt::Idle,     Prompt::LowLeft, Prompt::UpLeft,
                                                Prompt::LowRight, Prompt::UpRight, Prompt::ReadyToDig};
    // The clamp maps a state below 0 to Idle and one above 5 to ReadyToDig.
    return kByState[static_cast<std::size_t>(std::clamp(digState_, 0, 5))];
}

bool DigSession::StartCalibration() {
    if (digState_ != 0)
        return false;
    digState_ = 1;
    paramsAccepted_ = false;
    keepPoints_ = false;
    return true;
}

bool DigSession::NewPicture() {
    if (digState_ == 0 || !paramsAccepted_)
        return false;
    digState_ = 1;
    paramsAccepted_ = false;
    // keepPoints_ makes the next AcceptRange leave the grid and NextRow alone, so the new sheet's
    // points follow the old ones.
    keepPoints_ = true;
    return true;
}

std::string DigSession::AcceptRange(const RangeTexts& texts, plat::GridModel& points) {
    RangeCheck check = CheckRange(texts);
    if (!check.message.empty())
        return check.message;
    range_ = check.range;
    // A fresh calibration empties the grid and restarts at row 1.
    if (!keepPoints_) {
        ResetPoints(points);
        nextRow_ = 1;
    }
    keepPoints_ = false;
    paramsAccepted_ = true;
    return {};
}

common::Vector3* DigSession::PendingCorner() {
    switch (digState_) {
    case 1:
        return &corners_.LL;
    case 2:
        return &corners_.UL;
    case 3:
        return &corners_.LR;
    case 4:
        return &corners_.UR;
    default:
        return nullptr;
    }
}

bool DigSession::MouseMove(int button, const common::Vector3& p) {
    if (button != 1 || !paramsAccepted_)
        return false;
    common::Vector3* corner = PendingCorner();
    if (corner == nullptr)
        return false;
    *corner = p;
    return true;
}

Release DigSession::MouseUp(const common::Vector3& p, plat::GridModel& points) {
    if (!paramsAccepted_ || digState_ == 0)
        return Release::Ignored;
    // PendingCorner is non-null only in states 1..4; state 5 falls through to digitising.
    if (common::Vector3* corner = PendingCorner()) {
        *corner = p;
        // LL, UL and LR each advance to the next corner; the UR release closes the quadrilateral.
        if (digState_ < 4) {
            ++digState_;
            return Release::Corner;
        }
        // Slot 0 stays empty because IsConvexPolygon copies the last point into it; the order LL,
        // UL, UR, LR goes round the quadrilateral.
        std::array<common::Vector3, 5> pts{{{}, corners_.LL, corners_.UL, corners_.UR, corners_.LR}};
        if (IsConvexPolygon(pts)) {
            digState_ = 5;
            return Release::Ready;
        }
        // A failed shape restarts at LL with the range still accepted; the old corners stay until
        // they are overwritten.
        digState_ = 1;
        return Release::NotConvex;
    }
    // Rows fill from NextRow, which starts at 1, so the grid's row 0 is never written.
    if (nextRow_ > points.Rows() - 1)
        return Release::GridFull;
    if (!viewer::PointInPolygon(p.X, p.Y, {corners_.LL, corners_.UL, corners_.UR, corners_.LR}))
        return Release::Ignored;
    lastGround_ = MapImageToGround(p, range_, corners_);
    points.SetTextMatrix(nextRow_, 0, plat::Format(lastGround_.X, kPointFormat));
    points.SetTextMatrix(nextRow_, 1, plat::Format(lastGround_.Y, kPointFormat));
    points.Select(nextRow_, 0);
    ++nextRow_;
    return Release::Point;
}

} // namespace digitise
