// The description of a stored run's columns in its 33-line text form, and the one format version of
// stored data the program reads.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SRemoteColumnInfo.h"

#include "core/GUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every field away from its default, so that a field read into the wrong place shows.
SRemoteColumnInfo FullRecord() {
    SRemoteColumnInfo record;
    record.m_name = L"Force";
    record.m_shortName = L"F";
    record.m_units = L"N";
    record.m_equation = L"x*4.44822";
    record.m_calibrationType = 1;
    record.m_k0 = -0.25;
    record.m_k1 = 12.5;
    record.m_k2 = 3e-05;
    record.m_extraCalibrationValue = 7.0;
    record.m_bPrecisionDecimal = false;
    record.m_places = 5;
    record.m_bAutomaticPrecision = true;
    record.m_bForceScientific = true;
    record.m_pointInterval = 10;
    record.m_bPointIntervalAuto = true;
    record.m_bTimeColumn = true;
    record.m_bIndependentColumn = true;
    record.m_bDependentColumn = false;
    record.m_bSampleAtZero = true;
    record.m_bZeroAtCollection = true;
    record.m_bComputed = false;
    record.m_bTriggerZero = true;
    record.m_triggerValue = 1.5;
    record.m_gpsRole = 2;
    // Only the last reserved entry is set. The reader test expects entry 8 true and entry 0 false,
    // so a shift by one line or a flag copied to all entries would show.
    record.m_reserved[8] = true;
    return record;
}

std::wstring Written(const SRemoteColumnInfo& record) {
    std::wostringstream out;
    WriteRemoteColumnInfo(out, record);
    return out.str();
}

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::wistringstream in(text);
    // getline drops the line feed and gives no extra empty line after the last one, so "a\nb\n"
    // yields two lines. The count can therefore be compared with kLines directly.
    for (std::wstring line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Puts the ending after the last line too, so joining the result of Lines with the default ending
// gives back the written text exactly.
std::wstring Joined(const std::vector<std::wstring>& lines, const wchar_t* end = L"\n") {
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line + end;
    return text;
}

} // namespace

TEST(RemoteColumnInfo, ThirtyThreeLinesReadBackToTheSameRecord) {
    const SRemoteColumnInfo record = FullRecord();
    const std::wstring text = Written(record);
    const std::vector<std::wstring> lines = Lines(text);
    // ASSERT rather than EXPECT, because the indexing below would run past the vector if lines
    // were missing.
    ASSERT_EQ(lines.size(), SRemoteColumnInfo::kLines);
    EXPECT_EQ(text.back(), L'\n');
    // Indexes count from 0 in the order the fields are set in FullRecord: 3 is the equation, 7 is
    // K2, 9 the decimal precision flag, written as 0 for false, and 23 the GPS role. The nine
    // reserved flags fill 24 to 32, which makes 33.
    EXPECT_EQ(lines[3], L"x*4.44822");
    EXPECT_EQ(lines[7], L"3e-05") << "general notation";
    EXPECT_EQ(lines[9], L"0");
    EXPECT_EQ(lines[23], L"2");

    // Carriage returns before the line feeds are ignored.
    for (const wchar_t* end : {L"\n", L"\r\n"}) {
        std::wistringstream in(Joined(lines, end));
        SRemoteColumnInfo read;
        ASSERT_TRUE(ReadRemoteColumnInfo(in, read));
        EXPECT_EQ(read.m_name, L"Force");
        EXPECT_EQ(read.m_shortName, L"F");
        EXPECT_EQ(read.m_units, L"N");
        EXPECT_EQ(read.m_calibrationType, 1);
        // Exact comparison works here because -0.25, 12.5 and 1.5 have exact binary forms and
        // their short decimal text loses nothing.
        EXPECT_EQ(read.m_k0, -0.25);
        EXPECT_EQ(read.m_k1, 12.5);
        EXPECT_EQ(read.m_triggerValue, 1.5);
        EXPECT_EQ(read.m_places, 5);
        EXPECT_EQ(read.m_pointInterval, 10);
        EXPECT_EQ(read.m_gpsRole, 2);
        EXPECT_FALSE(read.m_bPrecisionDecimal);
        EXPECT_TRUE(read.m_bTriggerZero);
        EXPECT_TRUE(read.m_reserved[8]);
        EXPECT_FALSE(read.m_reserved[0]);
        // Also covers the fields not compared one by one above, such as the equation, K2 and the
        // extra calibration value: one that was lost or moved would change the second text.
        EXPECT_EQ(Written(read), text) << "written again, the same text";
    }
}

TEST(RemoteColumnInfo, LinesThatDoNotReadTakeTheirFallbacks) {
    // Starts from a valid text and spoils six lines in place. The line count stays at 33, so the
    // reader still returns true: its result tells whether the lines were there, not whether their
    // contents could be read.
    std::vector<std::wstring> lines = Lines(Written(FullRecord()));
    const struct {
        size_t line;
        const wchar_t* text;
    } changes[] = {
        {15, L"2"},        // time column flag: only 1 is true
        {16, L"yes"},      // independent column flag: no integer
        {4, L"one"},       // calibration type: no integer reads 0
        {10, L"7 places"}, // places: the integer at the start
        {5, L"-"},         // K0: no number is NaN
        {22, L""},         // trigger value
    };
    for (const auto& change : changes)
        lines[change.line] = change.text;
    std::wistringstream in(Joined(lines));
    SRemoteColumnInfo read;
    ASSERT_TRUE(ReadRemoteColumnInfo(in, read));
    EXPECT_FALSE(read.m_bTimeColumn);
    EXPECT_FALSE(read.m_bIndependentColumn);
    EXPECT_EQ(read.m_calibrationType, 0);
    EXPECT_EQ(read.m_places, 7);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(read.m_k0));
    EXPECT_TRUE(std::isnan(read.m_triggerValue));
    EXPECT_EQ(read.m_k1, 12.5) << "the lines around them read as written";
}

TEST(RemoteColumnInfo, AShortTextReadsWhatItHolds) {
    std::vector<std::wstring> lines = Lines(Written(FullRecord()));
    // Keeps indexes 0 to 19. The last one left is the zero-at-collection flag; the computed flag
    // at index 20 is the first to be missing.
    lines.resize(20);
    std::wistringstream in(Joined(lines));
    SRemoteColumnInfo read;
    EXPECT_FALSE(ReadRemoteColumnInfo(in, read));
    EXPECT_EQ(read.m_name, L"Force");
    EXPECT_TRUE(read.m_bZeroAtCollection) << "line 20 was there";
    EXPECT_FALSE(read.m_bComputed);
    // FullRecord writes 2 for the role, so 0 shows that the value did not come from the text.
    EXPECT_EQ(read.m_gpsRole, 0) << "past the end: the default";

    std::wistringstream empty;
    SRemoteColumnInfo none;
    EXPECT_FALSE(ReadRemoteColumnInfo(empty, none));
}

TEST(RemoteColumnInfo, RealsUseThePointWhateverTheUsersDecimalPoint) {
    // Stays alive to the end of the test, so both the writing and the reading below run with a
    // comma as the user's decimal point.
    StCommaDecimalPoint comma;
    const std::wstring text = Written(FullRecord());
    EXPECT_EQ(Lines(text)[5], L"-0.25");
    std::wistringstream in(text);
    SRemoteColumnInfo read;
    ASSERT_TRUE(ReadRemoteColumnInfo(in, read));
    EXPECT_EQ(read.m_k0, -0.25);
    EXPECT_EQ(read.m_triggerValue, 1.5);
}

TEST(RemoteDataVersion, OnlyVersionOnePointOneIsRead) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        // A part of the text expected in the trace, not the whole of it. The version appears there
        // with one decimal, which is why 1.1000001 is reported as 1.1 and yet refused as too
        // large; infinity gets the same message as NaN.
        double version;
        bool valid;
        const wchar_t* trace;
    } cases[] = {
        {1.1, true, L""},
        {1.0, false, L"1.0 Is too small"},
        {1.2, false, L"1.2 Is too large"},
        {1.1000001, false, L"1.1 Is too large"},
        {0.0, false, L"0.0 Is too small"},
        {nan, false, L"Version Is NAN!"},
        {inf, false, L"Version Is NAN!"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a message from an earlier version cannot satisfy
        // the search.
        TraceCapture trace;
        EXPECT_EQ(GKDXBrain::IsRemoteVersionValid(c.version), c.valid) << c.version;
        if (c.valid)
            EXPECT_TRUE(trace.Text().empty());
        else
            EXPECT_NE(trace.Text().find(c.trace), std::wstring::npos) << trace.Text();
    }
}
