// Calculated columns in documents: a derivative saved with its base column opens, computes the rows
// it had, and saves again to the same bytes; handheld elements only in a save for the handheld.
#include "DocumentOpenSaveTests.h"

#include "core/GMessenger.h"
#include "core/GTextUtils_Convert.h"
#include "data/GCalcColumnSource.h"
#include "data/GDataWorld.h"

namespace {

constexpr const char* kFixture = "documents/calc_columns.ckdx";

// The build's own date and time, which every save writes, left out of the comparison.
std::string WithoutBuildTime(std::string text) {
    // Only the text between the two tags is cut and the tags stay, so a save that lacks the
    // element still differs from one that has it. A text without both tags, or with the closing
    // one first, comes back unchanged.
    const std::string open = "<ApplicationBuildDateTime>", close = "</ApplicationBuildDateTime>";
    const size_t from = text.find(open), to = text.find(close);
    if (from != std::string::npos && to != std::string::npos && to > from)
        text.erase(from + open.size(), to - from - open.size());
    return text;
}

class CalcColumnDocumentTest : public DocumentFilesTest {
protected:
    // Run 1 with Time, Gate and the calculated column Speed, the derivative of Gate.
    void BuildDocument() {
        GDataSet* set = app.world->CreateDataSet(L"Run 1");
        // Twelve rows half a unit apart: Time runs from 0 to 5.5 and Gate is 0.25 * i * i, the
        // square of Time. At i = 4 Time is 2 and Gate is 4.
        for (const wchar_t* name : {L"Time", L"Gate"}) {
            auto* column = new GColumn(set);
            column->SetName(name, false);
            for (int i = 0; i < 12; ++i)
                column->AppendValue(name[0] == L'T' ? 0.5 * i : 0.25 * i * i);
            set->AddColumn(column, false);
        }
        // The equation names Gate alone; the saved text checked below carries Time as the second
        // argument.
        speed = set->NewColumnFromNames(L"Speed", L"v", L"m/s", L"derivative(\"Gate\")");
        DeliverAllPendingMessages();
        SendMessageToID(speed->m_dataSourceID, 489, nullptr);
        doc.SetModified(true);
    }
    GColumn* speed = nullptr;
};

TEST_F(CalcColumnDocumentTest, SaveOpenSaveIsByteIdenticalAndRowsFollow) {
    BuildDocument();
    // Taken before any save or open, as the reference for the reopened column. The vectors are
    // compared value by value, and a NaN equals nothing, so one NaN row would fail the comparison.
    const std::vector<double> rows = speed->GetValuesWithNANs();
    ASSERT_EQ(rows.size(), 12u);
    ASSERT_TRUE(SaveTo(PathOf("first.ckdx")));
    const std::string first = ReadTestFile(folder + "/first.ckdx");
    EXPECT_NE(first.find("<CalcEquation>derivative(\"Gate\", \"Time\")</CalcEquation>"), std::string::npos);
    EXPECT_EQ(first.find("CalcFunction"), std::string::npos) << "handheld elements only for the handheld";
    const std::string fixture = ReadTestFile(FixturePath(kFixture));

    // From here the test works on the fixture, not on first.ckdx. The fixture must therefore hold
    // the same data as BuildDocument makes: a change to the rows or the equation there needs a new
    // fixture too.
    ASSERT_TRUE(Open(Wide(FixturePath(kFixture))));
    DeliverAllPendingMessages();
    // Set and column are looked up by name in the opened document, since speed points into the one
    // built before.
    GDataSet* set = app.world->GetDataSetByID(app.world->GetDataSetID(L"Run 1"));
    ASSERT_NE(set, nullptr);
    GColumn* reopened = set->GetColumnByName(L"Speed");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetValuesWithNANs(), rows);
    ASSERT_TRUE(SaveTo(PathOf("calc_columns.ckdx")));
    EXPECT_EQ(WithoutBuildTime(ReadTestFile(folder + "/calc_columns.ckdx")), WithoutBuildTime(fixture));
}

TEST_F(CalcColumnDocumentTest, AHandheldSaveDescribesKnownShapes) {
    BuildDocument();
    auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectByID(speed->m_dataSourceID));
    ASSERT_NE(source, nullptr);
    GFileRef target(PathOf("handheld.ckdx"));
    bool saved = false;
    doc.SaveCurrentFileAs(kSavePurposeHandheld, 0, &target, L"", false, &saved);
    ASSERT_TRUE(saved);
    const std::string text = ReadTestFile(folder + "/handheld.ckdx");
    GDataSet* set = dynamic_cast<GDataSet*>(speed->GetParent());
    // The IDs come from the live columns, in the order of the equation's arguments, Gate before
    // Time. A space follows each ID, the last one too: IDs 12 and 11 would give "12 11 ".
    const std::string inputs = std::to_string(set->GetColumnByName(L"Gate")->GetID()) + " " +
                               std::to_string(set->GetColumnByName(L"Time")->GetID()) + " ";
    EXPECT_NE(text.find("<CalcFunction>derivative()</CalcFunction>"), std::string::npos) << text;
    EXPECT_NE(text.find("<CalcFunctionColumnArray>" + inputs + "</CalcFunctionColumnArray>"),
              std::string::npos);
    EXPECT_NE(text.find("<CalcFunctionUserParameterArray></CalcFunctionUserParameterArray>"),
              std::string::npos);
}

} // namespace
