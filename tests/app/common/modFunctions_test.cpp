/*
 * Tests the common text and number helpers: delimited fields, file titles and folders, padding, a
 * positive angle, bounded rounding, decibels to amplitude, length text with unit suffixes, and the
 * text-box conversion and guard. GetDelimitedField and CountDelimitedFields trim the caller's
 * string in place. Text, widths or paths past 255 characters make several helpers throw
 * plat::OverflowError, while GetDelimitedField returns empty instead. Out-of-range results also
 * throw plat::OverflowError.
 */
#include "common/modFunctions.h"

#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <string>

using namespace common;

namespace {

// `n` is the field number as GetDelimitedField takes it.
struct FieldCase {
    const char* text;
    int n;
    const char* delimiter;
    const char* expected;
};

// A run of delimiters separates like one, and outer spaces are trimmed first ("  x y  ", 2 gives
// "y"). Leading delimiters give odd field 1 results: "\t\t\t1.0\t2.0" gives "\t". A single leading
// delimiter leaves the text unsplit (",abc" and "\t5.25"). Field 5 of "abc" gives the whole text,
// while field 0, or a field after a trailing delimiter, gives "". Spaces inside a field are kept
// (" 859").
TEST(GetDelimitedField, FieldsAsTheReadersNumberThem) {
    const FieldCase cases[] = {
        {"\t\t\t1.0\t2.0", 1, "\t", "\t"},
        {"\t\t\t1.0\t2.0", 2, "\t", "1.0"},
        {"\t\t\t1.0\t2.0", 3, "\t", "2.0"},
        {"a  b", 1, " ", "a"},
        {"a  b", 2, " ", "b"},
        {"a,", 2, ",", ""},
        {"a,b,c", 3, ",", "c"},
        {"a,,b", 2, ",", "b"},
        {"  x y  ", 2, " ", "y"},
        {"abc", 5, ",", "abc"},
        {"", 1, ",", ""},
        {"0.0   1.5   -2.0", 3, " ", "-2.0"},
        {"Pt.C, 0, 859, 100", 3, ",", " 859"},
        // The only delimiter is the first character: field 1 is the whole text.
        {",abc", 1, ",", ",abc"},
        {"\t5.25", 2, "\t", "\t5.25"},
        {"a,b", 0, ",", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(GetDelimitedField(text, c.n, c.delimiter), c.expected) << '"' << c.text << "\" " << c.n;
    }
}

TEST(GetDelimitedField, TrimsTheCallersText) {
    std::string text = "  a b  ";
    GetDelimitedField(text, 1, " ");
    EXPECT_EQ(text, "a b");
    std::string count = "  a,b  ";
    EXPECT_EQ(CountDelimitedFields(count, ","), 2);
    EXPECT_EQ(count, "a,b");
}

// A field within the first 255 characters is found. One starting at 261 gives "" from
// GetDelimitedField, while GetDelimitedString throws. GetDelimitedString still returns an early
// field of a 303-character text.
TEST(GetDelimitedField, PositionsBeyond255) {
    std::string near = std::string(250, 'a') + ",b";
    EXPECT_EQ(GetDelimitedField(near, 2, ","), "b");
    std::string full = std::string(252, 'a') + ",bc";
    ASSERT_EQ(full.size(), 255U);
    EXPECT_EQ(GetDelimitedField(full, 2, ","), "bc");

    std::string far = std::string(260, 'a') + ",b";
    EXPECT_EQ(GetDelimitedField(far, 2, ","), "");
    EXPECT_THROW(GetDelimitedString(far, 2, ","), plat::OverflowError);
    std::string early = "a,b" + std::string(300, 'c');
    EXPECT_EQ(GetDelimitedString(early, 1, ","), "a");
}

// Leading delimiters are skipped and repeats count once, but a trailing one adds a field: "a,"
// gives 2, while ",,a,,b," gives 3. Empty text counts as one field.
TEST(CountDelimitedFields, LeadingAndRepeatedDelimiters) {
    const std::pair<const char*, int> commas[] = {{"word", 1}, {"a,,b", 2},  {"", 1},       {"a,", 2},
                                                  {",a", 1},   {"a,b,c", 3}, {",,a,,b,", 3}};
    for (const auto& [text, n] : commas) {
        std::string t = text;
        EXPECT_EQ(CountDelimitedFields(t, ","), n) << '"' << text << '"';
    }
    std::string tabs = "\t\t\t1.0\t2.0";
    EXPECT_EQ(CountDelimitedFields(tabs, "\t"), 2);
    std::string card2 = "\t\t\t0.000\t-100.000\t6.000\t3.000\t0.700\t1000.000";
    EXPECT_EQ(CountDelimitedFields(card2, "\t"), 6);
}

// The title drops the folder and everything from the name's first dot ("site.rev2.inp" gives
// "site"). Dots in folders are ignored. The folder drops the last separator, so a file at the root
// or with no folder gives "". A 267-character path throws in both.
TEST(FileNames, TitleAndFolder) {
    const std::pair<const char*, const char*> titles[] = {{"/runs/site1.inp", "site1"},
                                                          {"site.rev2.inp", "site"},
                                                          {"/my.runs/a", "a"},
                                                          {"noext", "noext"},
                                                          {"/runs/", ""},
                                                          {"", ""}};
    for (const auto& [path, title] : titles)
        EXPECT_EQ(FileTitleNoExt(path), title) << path;
    const std::pair<const char*, const char*> folders[] = {
        {"/runs/a.inp", "/runs"}, {"x/y/z.inp", "x/y"}, {"a.inp", ""}, {"/a.inp", ""}, {"", ""}};
    for (const auto& [path, folder] : folders)
        EXPECT_EQ(FolderOfPath(path), folder) << path;
    const std::string deep = "/" + std::string(260, 'd') + "/a.inp";
    EXPECT_THROW(FileTitleNoExt(deep), plat::OverflowError);
    EXPECT_THROW(FolderOfPath(deep), plat::OverflowError);
}

// Empty text stays empty at any width. Longer text keeps its first characters for either padding.
// Text or a width of 256 throws.
TEST(Padding, FixedWidths) {
    EXPECT_EQ(PadLeft("1.5", 10), "       1.5");
    EXPECT_EQ(PadLeft("", 10), "");
    EXPECT_EQ(PadRight("", 10), "");
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadRight("abcdef", 3), "abc");
    EXPECT_EQ(PadLeft("abcdef", 3), "abc");
    EXPECT_EQ(PadLeft("1234567890", 10), "1234567890");
    EXPECT_EQ(PadLeft("x", 0), "");
    EXPECT_THROW(PadLeft(std::string(256, 'x'), 10), plat::OverflowError);
    EXPECT_THROW(PadRight("x", 256), plat::OverflowError);
}

// The first argument is the x part and the second the y part, with the result in [0, 2π). (0, 0)
// gives π/2, and (1, -1) gives 2π − π/4 = 5.4977871429.
TEST(Atan2Pos, AngleInZeroToTwoPi) {
    const double cases[][3] = {
        {0, 0, 1.5707963265}, {0, 1, 1.5707963265},   {0, -1, 4.7123889795}, {-1, 0, 3.141592653}, {1, 0, 0},
        {1, 1, 0.7853981634}, {-1, -1, 3.9269908168}, {1, -1, 5.4977871429}, {-1, 1, 2.3561944898}};
    for (const auto& c : cases)
        EXPECT_NEAR(Atan2Pos(c[0], c[1]), c[2], 1e-9) << c[0] << ", " << c[1];
}

// CeilLong throws once the ceiling leaves the 32-bit range: 2147483647.5 rounds up to 2^31.
// FloorInt keeps to −32768..32767, so −32768.1 floors to −32769 and throws.
TEST(WholeNumbers, CeilLongAndFloorInt) {
    const std::pair<double, int> ceilings[] = {{1, 1},   {1.2, 2}, {-1.2, -1},
                                               {-1, -1}, {0, 0},   {2147483646.5, 2147483647}};
    for (const auto& [x, n] : ceilings)
        EXPECT_EQ(CeilLong(x), n) << x;
    EXPECT_THROW(CeilLong(2147483647.5), plat::OverflowError);
    EXPECT_THROW(CeilLong(-2147483649.0), plat::OverflowError);

    const std::pair<double, int> floors[] = {
        {1.7, 1}, {-1.2, -2}, {32767.9, 32767}, {-32768, -32768}, {-0.5, -1}};
    for (const auto& [x, n] : floors)
        EXPECT_EQ(FloorInt(x), n) << x;
    EXPECT_THROW(FloorInt(32768), plat::OverflowError);
    EXPECT_THROW(FloorInt(-32768.1), plat::OverflowError);
}

// The factor is a·10^(−dB/40). For example, 6 dB gives 10^(−0.15) = 0.7079458, and −40 dB gives
// 10.
TEST(DbToAmplitude, HalfTheDecibelsAsAFieldRatio) {
    EXPECT_NEAR(DbToAmplitude(1, 6), 0.7079458, 1e-7);
    EXPECT_NEAR(DbToAmplitude(2, 0), 2.0, 1e-7);
    EXPECT_NEAR(DbToAmplitude(1, -40), 10.0, 1e-5);
    EXPECT_NEAR(DbToAmplitude(0.5, 3), 0.5 * 0.8413951, 1e-7);
}

struct LengthCase {
    const char* text;
    std::uint8_t unit;
    const char* expected;
};

// Converts in place. Letters are lower-cased ("1E3" gives "1e3"). Empty text gives "0.00" in every
// unit, and unit 3 throws invalid_argument. A suffix converts into the chosen unit: "1n" in metres
// gives 1851.96. Text whose number overflows ("1e999m") is left as it is.
TEST(ConvertLengthText, SuffixesAndUnits) {
    const LengthCase cases[] = {
        {"", UnitFeet, "0.00"},
        {"", UnitMetres, "0.00"},
        {"", UnitNauticalMiles, "0.00"},
        {"7", UnitFeet, "7.0"},
        {"5", UnitMetres, "5.0"},
        {"a", UnitFeet, "a"},
        {"100m", UnitFeet, "328.08"},
        {"100M", UnitFeet, "328.08"},
        {"1n", UnitFeet, "6076.0"},
        {"12.5f", UnitFeet, "12.5"},
        {"250", UnitFeet, "250"},
        {"100f", UnitMetres, "30.48"},
        {"1E3", UnitFeet, "1e3"},
        {"ABC", UnitFeet, "abc"},
        {"1n", UnitMetres, "1851.96"},
        {"6076f", UnitNauticalMiles, "1.0"},
        {"1852m", UnitNauticalMiles, "1.0"},
        {"2m", UnitMetres, "2.0"},
        {"-3m", UnitFeet, "-9.84"},
        {"10fm", UnitFeet, "10.0"},
        {"x5f", UnitFeet, "0.0"},
        {"2m", UnitFeet, "6.56"},
        {"1e999m", UnitFeet, "1e999m"},
        {"0.001m", UnitFeet, "0.0"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ConvertLengthText(text, c.unit);
        EXPECT_EQ(text, c.expected) << '"' << c.text << "\" unit " << int(c.unit);
    }
    std::string text = "5";
    EXPECT_THROW(ConvertLengthText(text, 3), std::invalid_argument);
}

// ConvertedBoxText trims before converting. GuardedNumericText keeps readable text exactly, spaces
// included, and turns unreadable text, unit suffixes and overflowing exponents into "0". Correctly
// placed thousands commas stay, while other commas are dropped ("12,5" gives "125").
TEST(TextBoxSteps, ConversionAndGuardOnText) {
    EXPECT_EQ(ConvertedBoxText("  100m ", UnitFeet), "328.08");
    EXPECT_EQ(ConvertedBoxText("   ", UnitFeet), "0.00");
    EXPECT_EQ(ConvertedBoxText(" 7 ", UnitFeet), "7.0");

    const std::pair<const char*, const char*> guards[] = {
        {" 12 ", " 12 "},
        {"abc", "0"},
        {"", "0"},
        {"   ", "0"},
        {"1,000", "1,000"},
        {"1e3", "1e3"},
        {"12abc", "0"},
        {"-0.5", "-0.5"},
        {"1e999", "0"},
        {"100m", "0"},
        // A comma out of its place shows the number it reads as; thousands groups stay.
        {"12,5", "125"},
        {" -1,2 ", " -12 "},
        {"1,0000", "10000"},
        {"12,345.5", "12,345.5"},
        {"1,234,567", "1,234,567"},
        {"1234,567", "1234567"},
        {"12,5e2", "125e2"}};
    for (const auto& [text, guarded] : guards)
        EXPECT_EQ(GuardedNumericText(text), guarded) << '"' << text << '"';
}

} // namespace
