/*
 * Keeps each antenna column's shown feed magnitudes and phases in step with a stored base in
 * BaseFeeds, the feeds before the column's attenuation and phase adjust. A shown magnitude is its
 * base times 10^(-(dB/2)/20) for the AntAtten dB, and a shown phase is its base plus AntPhaseAdj,
 * wrapped once into range. When a feed box is left with a new entry, MagnitudeLeft or PhaseLeft
 * turn the shown values into the base, reset both adjusts to "0" and re-show the other feeds.
 * RecoverBaseFeeds derives bases from a record by undoing its adjusts, and
 * ApplyTransmitterModification shifts or scales one feed across all three columns in the model,
 * the texts and the base together.
 */
#include "editors/logic/FeedRules.h"

#include "common/BoxValue.h"
#include "common/modFunctions.h"
#include "platform/text/Strings.h"

#include <cmath>
#include <limits>

using namespace common;
using namespace shell;

namespace editors {

namespace {

ColumnTexts& MagBoxes(AntennaPanelTexts& t, FeedKind f) {
    return Column(t, Feed(f).magnitude);
}

ColumnTexts& PhaseBoxes(AntennaPanelTexts& t, FeedKind f) {
    return Column(t, Feed(f).phase);
}

// Each feed's base magnitudes and phases, indexed by FeedKind.
struct BaseFeedFields {
    std::array<double, 3> BaseFeeds::*magnitude;
    std::array<float, 3> BaseFeeds::*phase;
};
// The entries must follow FeedKind's numeric order (CSB, SBO, CLR), because BaseMag and BasePhase
// index this table by static_cast of the kind.
constexpr std::array<BaseFeedFields, 3> kBaseFeedFields{{
    {&BaseFeeds::BaseCSBMag, &BaseFeeds::BaseCSBPhase},
    {&BaseFeeds::BaseSBOMag, &BaseFeeds::BaseSBOPhase},
    {&BaseFeeds::BaseCLRMag, &BaseFeeds::BaseCLRPhase},
}};

std::array<double, 3>& BaseMag(BaseFeeds& b, FeedKind f) {
    return b.*kBaseFeedFields[static_cast<std::size_t>(f)].magnitude;
}

std::array<float, 3>& BasePhase(BaseFeeds& b, FeedKind f) {
    return b.*kBaseFeedFields[static_cast<std::size_t>(f)].phase;
}

// The other two feeds of a column, in the order the panel refreshes them after an entry in a feed,
// indexed by that feed's FeedKind.
constexpr std::array<std::array<FeedKind, 2>, 3> kOtherFeeds{{
    {FeedKind::CLR, FeedKind::SBO},
    {FeedKind::CLR, FeedKind::CSB},
    {FeedKind::SBO, FeedKind::CSB},
}};

const std::array<FeedKind, 2>& OtherFeeds(FeedKind f) {
    return kOtherFeeds[static_cast<std::size_t>(f)];
}

constexpr std::array<FeedKind, 3> kAllFeeds{FeedKind::CSB, FeedKind::SBO, FeedKind::CLR};

// DbToAmplitude, held within the single range: a product beyond it is clamped, not converted.
float Amplitude(double value, double dB) {
    const float db = ToSingle(dB);
    // The factor is computed in double after dB is rounded to a Single; e.g. dB = 6 gives
    // 10^(-0.15) ≈ 0.708, so a value of 2 would show about 1.416.
    const double product = value * std::pow(10.0, -(double{db} / 2.0) / 20.0);
    if (std::fabs(product) > std::numeric_limits<float>::max())
        return ToSingle(product);
    return DbToAmplitude(value, db);
}

} // namespace

std::string FeedPatternText(double value) {
    // The pattern gives at least one integer digit and one to three decimals, e.g. 0.70794 shows
    // "0.708" and 2 shows "2.0".
    return plat::Format(ToSingle(value), "####0.0##");
}

std::string FeedGeneralText(float value) {
    // rfind with position 0 is a prefix test: "0.5" becomes ".5" and "-0.5" becomes "-.5"; other
    // texts are returned as the platform wrote them.
    std::string text = plat::GeneralText(value);
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return text;
}

// With 2 antennas the text of index 2 is copied into index 1; with 1 antenna index 0 fills both
// others; any other count leaves the boxes as they are.
void MirrorHiddenColumns(ColumnTexts& boxes, std::uint8_t numAnts) {
    if (numAnts == 2) {
        boxes[1] = boxes[2];
    } else if (numAnts == 1) {
        boxes[1] = boxes[0];
        boxes[2] = boxes[0];
    }
}

float AdjustedMagnitude(double base, double dB) {
    // A zero attenuation skips the conversion and returns the base only narrowed to a Single.
    if (dB == 0)
        return ToSingle(base);
    const float m = Amplitude(base, dB);
    return m < 0 ? 0.0F : m;
}

float AdjustedPhase(float base, double adj) {
    // A zero adjust returns the base untouched, without the wrap below.
    if (adj == 0)
        return base;
    float p = ToSingle(adj + base);
    // Only one wrap is applied: base 350 + adjust 20 = 370 gives 10, and base 10 + adjust -30 =
    // -20 gives 340.
    if (p > 359)
        p = ToSingle(p - 360.0);
    else if (p < 0)
        p = ToSingle(p + 360.0);
    return p;
}

// All three magnitudes are recomputed from the base, never from the shown texts, so repeated calls
// with the same attenuation do not compound.
void ApplyAttenuation(AntennaPanelTexts& texts, const BaseFeeds& base, AntennaRec& rec, int col) {
    const auto i = static_cast<std::size_t>(col);
    const double d = common::BoxValue(texts.AntAtten[i]);
    rec.CLRMag = AdjustedMagnitude(base.BaseCLRMag[i], d);
    rec.CSBMag = AdjustedMagnitude(base.BaseCSBMag[i], d);
    rec.SBOMag = AdjustedMagnitude(base.BaseSBOMag[i], d);
    texts.AntCLRMag[i] = FeedPatternText(rec.CLRMag);
    texts.AntCSBMag[i] = FeedPatternText(rec.CSBMag);
    texts.AntSBOMag[i] = FeedPatternText(rec.SBOMag);
}

// Like ApplyAttenuation, each phase is rebuilt from its base, so the adjust is never added twice.
void ApplyPhaseAdjust(AntennaPanelTexts& texts, const BaseFeeds& base, AntennaRec& rec, int col) {
    const auto i = static_cast<std::size_t>(col);
    const double p = common::BoxValue(texts.AntPhaseAdj[i]);
    rec.CLRPhase = AdjustedPhase(base.BaseCLRPhase[i], p);
    rec.CSBPhase = AdjustedPhase(base.BaseCSBPhase[i], p);
    rec.SBOPhase = AdjustedPhase(base.BaseSBOPhase[i], p);
    texts.AntCLRPhase[i] = FeedPatternText(rec.CLRPhase);
    texts.AntCSBPhase[i] = FeedPatternText(rec.CSBPhase);
    texts.AntSBOPhase[i] = FeedPatternText(rec.SBOPhase);
}

void MagnitudeLeft(AntennaPanelTexts& texts, BaseFeeds& base, int col, FeedKind f,
                   std::string_view textAtFocus) {
    const auto i = static_cast<std::size_t>(col);
    const std::string& text = MagBoxes(texts, f)[i];
    // Unchanged since focus: a box tabbed through does not rebase anything.
    if (text == textAtFocus)
        return;
    const float expected = Amplitude(BaseMag(base, f)[i], common::BoxValue(texts.AntAtten[i]));
    // A text that merely shows what base and attenuation already give, compared as Singles, is not
    // an entry either.
    if (expected == ToSingle(common::BoxValue(text)))
        return;
    // The entry is taken as the base as typed, which holds because the attenuation is reset to "0"
    // below.
    BaseMag(base, f)[i] = TextNumber(text);
    // The phases keep what they show; with their adjust reset to "0" that is their base now.
    if (common::BoxValue(texts.AntPhaseAdj[i]) != 0) {
        for (FeedKind g : kAllFeeds)
            BasePhase(base, g)[i] = ToSingle(common::BoxValue(PhaseBoxes(texts, g)[i]));
    }
    // The reset must follow the reads of AntAtten and AntPhaseAdj above, which still need the old
    // adjusts.
    ResetFeedAdjust(texts, col);
    // With the attenuation now 0 the other two feeds show their bases; the edited feed keeps the
    // text as typed.
    for (FeedKind g : OtherFeeds(f))
        MagBoxes(texts, g)[i] = FeedPatternText(BaseMag(base, g)[i]);
}

void PhaseLeft(AntennaPanelTexts& texts, BaseFeeds& base, int col, FeedKind f, std::string_view textAtFocus) {
    const auto i = static_cast<std::size_t>(col);
    const std::string& text = PhaseBoxes(texts, f)[i];
    if (text == textAtFocus)
        return;
    const float s = ToSingle(common::BoxValue(text));
    // True when the old base is not lost in adding it to s as a Single, so a zero base gives
    // false.
    const bool baseWasSet = ToSingle(s + BasePhase(base, f)[i]) != s;
    BasePhase(base, f)[i] = s;
    // With no earlier base and no phase adjust the entry is simply the base, and the other boxes
    // need no change.
    if (!baseWasSet && common::BoxValue(texts.AntPhaseAdj[i]) == 0)
        return;
    // The magnitudes keep what they show; with their attenuation reset to "0" that is their base.
    if (common::BoxValue(texts.AntAtten[i]) != 0) {
        for (FeedKind g : kAllFeeds)
            BaseMag(base, g)[i] = TextNumber(MagBoxes(texts, g)[i]);
    }
    // Both adjusts are reset after the magnitude bases were read from the shown texts, which still
    // carried the attenuation.
    ResetFeedAdjust(texts, col);
    for (FeedKind g : OtherFeeds(f))
        PhaseBoxes(texts, g)[i] = FeedPatternText(BasePhase(base, g)[i]);
}

void ResetFeedAdjust(AntennaPanelTexts& texts, int col) {
    const auto i = static_cast<std::size_t>(col);
    texts.AntAtten[i] = "0";
    texts.AntPhaseAdj[i] = "0";
}

// Reads all three columns whatever the number of antennas, taking each shown text as its base.
void StoreBaseFeeds(const AntennaPanelTexts& texts, BaseFeeds& base) {
    for (std::size_t i = 0; i < 3; ++i) {
        base.BaseCSBMag[i] = TextNumber(texts.AntCSBMag[i]);
        base.BaseCSBPhase[i] = ToSingle(common::BoxValue(texts.AntCSBPhase[i]));
        base.BaseSBOMag[i] = TextNumber(texts.AntSBOMag[i]);
        base.BaseSBOPhase[i] = ToSingle(common::BoxValue(texts.AntSBOPhase[i]));
        base.BaseCLRMag[i] = TextNumber(texts.AntCLRMag[i]);
        base.BaseCLRPhase[i] = ToSingle(common::BoxValue(texts.AntCLRPhase[i]));
    }
}

void RecoverBaseFeeds(BaseFeeds& base, int col, const AntennaRec& rec) {
    const auto i = static_cast<std::size_t>(col);
    // An attenuation so large that its factor vanishes leaves nothing to undo.
    const double gain = std::pow(10.0, -(double{rec.Atten} / 2.0) / 20.0);
    // !(gain > 0) also catches a NaN gain; e.g. Atten 6 gives gain ≈ 0.708, so a CSBMag of 0.708
    // recovers a base of 1.
    const double undo = rec.Atten == 0 || !(gain > 0) || std::isinf(gain) ? 1.0 : gain;
    base.BaseCSBMag[i] = rec.CSBMag / undo;
    base.BaseSBOMag[i] = rec.SBOMag / undo;
    base.BaseCLRMag[i] = rec.CLRMag / undo;
    // The phase adjust is subtracted with no wrap, so the base may fall outside 0..360.
    base.BaseCSBPhase[i] = rec.PhaseAdj == 0 ? rec.CSBPhase : ToSingle(rec.CSBPhase - rec.PhaseAdj);
    base.BaseSBOPhase[i] = rec.PhaseAdj == 0 ? rec.SBOPhase : ToSingle(rec.SBOPhase - rec.PhaseAdj);
    base.BaseCLRPhase[i] = rec.PhaseAdj == 0 ? rec.CLRPhase : ToSingle(rec.CLRPhase - rec.PhaseAdj);
}

void ApplyTransmitterModification(TransmitterBox box, AntennaPanelTexts& texts, BaseFeeds& base,
                                  ModelVariables& model) {
    // The CSB/SBO phase box adds its value to every column's SBO phase, in the model's antennas
    // 1..3 and in the texts and base.
    if (box == TransmitterBox::CSBSBOPhase) {
        const float s = ToSingle(common::BoxValue(texts.CSBSBOPhase));
        for (int k = 1; k <= 3; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            float p = ToSingle(common::BoxValue(texts.AntSBOPhase[i]) + s);
            // This wrap uses >= 359, so a sum of exactly 359 becomes -1.
            if (p >= 359)
                p = ToSingle(p - 360.0);
            model.Ant(k).SBOPhase = p;
            texts.AntSBOPhase[i] = FeedGeneralText(p);
            // The base keeps the column's phase adjust out: shown phase minus AntPhaseAdj.
            base.BaseSBOPhase[i] = ToSingle(p - common::BoxValue(texts.AntPhaseAdj[i]));
        }
        return;
    }
    const bool clr = box == TransmitterBox::CLRPowerAdjust;
    // The power adjust is halved like an attenuation, e.g. 6 gives h = 3 and a factor of about
    // 0.708.
    const float h = ToSingle(common::BoxValue(clr ? texts.CLRPowerAdjust : texts.SBOPowerAdj) / 2);
    const double gain = std::pow(10.0, -h / 20.0);
    ColumnTexts& shown = clr ? texts.AntCLRMag : texts.AntSBOMag;
    std::array<double, 3>& baseMag = clr ? base.BaseCLRMag : base.BaseSBOMag;
    for (int k = 1; k <= 3; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // Every column's shown magnitude is scaled by the same factor and clamped at 0 before it
        // reaches the model.
        float m = ToSingle(ToSingle(common::BoxValue(shown[i])) * gain);
        if (m < 0)
            m = 0;
        (clr ? model.Ant(k).CLRMag : model.Ant(k).SBOMag) = m;
        shown[i] = FeedGeneralText(m);
        // The base is scaled by the same factor, so a later attenuation change starts from the
        // rescaled feed.
        baseMag[i] = baseMag[i] * gain < 0 ? 0.0 : baseMag[i] * gain;
    }
}

} // namespace editors
