// The document as the data layer's host: its settings and file state reach the data layer while a
// document exists, undo steps reach the controller, and without a document the answers are those of
// no document again.
#include "DocumentTestSupport.h"
#include "TestSupport.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SColumnOptions.h"
#include "data/SUnitConversion.h"
#include "page/GPage.h"
#include "page/table/GUITable.h"

#include <gtest/gtest.h>

#include <memory>

// Sets values on a document or controller, then asks for them back through the data layer:
// GetDataHost(), GetSelectedTableCell() or a column's options. Tests of plain document state build
// a bare GDocument, while those that need undo, preferences, sources or the data world build a
// GApplicationBrain. What GetDataHost() returns depends on whether a document is alive, so the
// scope of these objects is part of each test.
TEST(DocumentDataHost, TheDataLayerReadsTheCurrentDocument) {
    GDocument document(true);
    // Taken after the document exists: with no document GetDataHost() returns a different object,
    // and a reference to that one would not see the settings below.
    GDataHost& host = GetDataHost();
    document.SetNumDerivativePoints(5);
    document.SetNumSmoothingPoints(9);
    document.AddMathConstant(L"g", 9.81, 1, L"m/s^2");
    document.SetSavingWithUserDecimalPoint(true);
    document.SetSaveInProgress(kSavePurposeAutosave);
    document.SetFileIDString(L"file & id");
    EXPECT_EQ(host.GetNumDerivativePoints(), 5);
    EXPECT_EQ(host.GetNumSmoothingPoints(), 9);
    EXPECT_EQ(&host.GetMathConstants(), &document.GetMathConstants());
    SMathConstant g;
    ASSERT_TRUE(host.GetMathConstant(L"g", &g));
    EXPECT_EQ(g.value, 9.81);
    // Pi was not added above, so it is known without the document's doing. The null result pointer
    // asks only whether the name exists.
    EXPECT_TRUE(host.GetMathConstant(GetStringByKey(L"IDSX_PI"), nullptr));
    EXPECT_TRUE(host.IsSavingWithUserDecimalPoint());
    EXPECT_EQ(host.GetSaveMode(), kSavePurposeAutosave);
    EXPECT_EQ(host.GetDocumentFileID(), L"file & id") << "unescaped: the data layer escapes what it writes";

    // Static storage lets the hook count without a capture. The value outlives the test body, so
    // it is set to zero again for a repeated run in one process.
    static uint32_t sCells = 0;
    sCells = 0;
    document.SetSaveProgressHook([](uint32_t cells) { sCells += cells; });
    host.AdvanceSaveProgress(12);
    EXPECT_EQ(sCells, 12u);
    // Set to true first, so that the false read afterwards can only come from the host's call.
    document.SetNoLiveReadoutSettings(true);
    host.ClearNoLiveReadoutSettings();
    EXPECT_FALSE(document.GetNoLiveReadoutSettings());
}

TEST(DocumentDataHost, UndoStepsAndTheTemplateComeFromTheController) {
    StDocumentTexts texts;
    GApplicationBrain app;
    GDataHost& host = GetDataHost();
    // Empties the stack so that the count of 1 below is the step recorded here and nothing from
    // the controller's start.
    app.ClearUndoAndRedo();
    EXPECT_TRUE(host.RecordUndo(L"Sort", true, false));
    ASSERT_EQ(app.GetUndoCount(), 1u);
    EXPECT_EQ(app.GetUndoStack().back().name, L"Sort");
    EXPECT_TRUE(app.GetUndoStack().back().dataIncluded);
    // Both values are tried, so an answer that ignores the preference fails one of the two checks.
    app.GetPreferences()->m_bNewDataSetTemplate = true;
    EXPECT_TRUE(host.UseNewDataSetTemplate());
    app.GetPreferences()->m_bNewDataSetTemplate = false;
    EXPECT_FALSE(host.UseNewDataSetTemplate());
}

TEST(DocumentDataHost, TheLastDocumentToGoLeavesTheAnswersOfNoDocument) {
    // Must be taken before any document is made: this address stands for the state the test
    // expects to return to at its end.
    GDataHost* const none = &GetDataHost();
    auto first = std::make_unique<GDocument>(true);
    GDataHost* const documents = &GetDataHost();
    EXPECT_NE(documents, none);
    {
        // Ends at the closing brace while the first document still lives, which shows that one
        // document's going does not take the host away from the other.
        GDocument second(false);
        EXPECT_EQ(&GetDataHost(), documents);
        EXPECT_FALSE(GetDataHost().RecordUndo(L"Step", true, false)) << "no controller to record it";
    }
    EXPECT_EQ(&GetDataHost(), documents) << "a document is still there";
    first.reset();
    EXPECT_EQ(&GetDataHost(), none);
    // The answer without a document, not a setting left over from one.
    EXPECT_EQ(GetDataHost().GetNumDerivativePoints(), 7);
}

TEST(DocumentDataHost, SelectedTableCellOfTheCurrentPage) {
    GDocument document(true);
    GPage* page = document.GetCurrentPage();
    if (page == nullptr)
        page = document.NewPage();
    ASSERT_NE(page, nullptr);
    // Inserted before the table that gets the cell selection, so it comes first in page order. The
    // last check depends on this.
    auto* other = new GUITable(page);
    page->InsertObject(other);
    auto* table = new GUITable(page);
    page->InsertObject(table);
    STableCellSelection selection;
    selection.m_AnyRows = true;
    // The answer expected below is column 77 and row 4; the 6 appears in neither result.
    selection.m_Columns.push_back({77, {4}, {6}});
    table->SetSelection(selection, 0);

    const auto ask = [](int32_t& row, uint32_t& column) { return GetSelectedTableCell(row, column); };
    // Start values differ from the -1 and 0 expected on failure, so the checks prove that both are
    // written even when the call returns false.
    int32_t row = 0;
    uint32_t column = 1;
    EXPECT_FALSE(ask(row, column)) << "nothing selected";
    EXPECT_EQ(row, -1);
    EXPECT_EQ(column, 0u);
    // The cell selection alone was not enough: the table itself must also be selected on the page.
    table->SetSelected(true);
    EXPECT_TRUE(ask(row, column));
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 77u);
    other->SetSelected(true); // selected first in page order, without a selection of cells
    // The first selected table decides. The search does not go on to the second one, though it is
    // still selected with its cell, and row goes from 4 back to -1.
    EXPECT_FALSE(ask(row, column));
    EXPECT_EQ(row, -1);
}

TEST(DocumentDataHost, ASensorsFirstColumnOffersItsSensorAndConversions) {
    StDocumentTexts texts;
    GApplicationBrain app;
    GKDXBrain* brain = app.GetKDXBrainObject();
    ASSERT_NE(brain, nullptr);
    GKDXSource* source = brain->AddSource(std::make_unique<GKDXSource>(kTypeSourceKDXTessaro, brain));
    GDataSet* run = app.GetDataWorld()->CreateDataSet(L"Run 1");
    GColumn* first = app.GetDataWorld()->AddNewColumn(run->GetName(), L"Temperature");
    GColumn* second = app.GetDataWorld()->AddNewColumn(run->GetName(), L"Rate");
    SCalibrationRecord celsius;
    celsius.m_IDName = L"C";
    celsius.m_PrettyUnits = L"°C";
    SSensorRecord record;
    record.m_IDName = L"TMP";
    record.m_LocalName = L"Temperature";
    record.m_Calibrations = {celsius};
    // °F is listed twice on purpose: the expected names are °F, K, so a repeat is dropped and the
    // order of first appearance kept.
    for (const wchar_t* to : {L"°F", L"K", L"°F"}) {
        SUnitConversion conversion;
        conversion.m_fromUnits = L"°C";
        conversion.m_toUnits = to;
        record.m_UnitConversions.push_back(conversion);
    }
    GKDXSensor* sensor = brain->AddSensor(std::make_unique<GKDXSensor>(record, source->GetID(), 0, celsius));
    // Order matters: the first match is the column that offers the sensor, the second gets no
    // sensor options.
    sensor->SetColumnMatches({{first->GetID(), L""}, {second->GetID(), L""}});

    const SColumnOptions options = first->GetColumnOptions();
    EXPECT_TRUE(options.m_bHasSensor);
    EXPECT_EQ(options.m_sensorName, sensor->GetDisplayName(true, false));
    EXPECT_EQ(options.m_sourceID, static_cast<int32_t>(source->GetID()));
    EXPECT_EQ(options.m_conversionNames, (std::vector<std::wstring>{L"°F", L"K"}));
    EXPECT_FALSE(second->GetColumnOptions().m_bHasSensor) << "only the sensor's first column";
    brain->RemoveSource(source->GetID());
    // Asked anew, since the options copied earlier cannot show the removal.
    EXPECT_FALSE(first->GetColumnOptions().m_bHasSensor) << "the sensor's source is gone";
    EXPECT_TRUE(first->GetColumnOptions().m_conversionNames.empty());
}

TEST(DocumentDataHost, AnEditedPrimaryColumnGivesTheCollectionSettingsItsHeader) {
    StDocumentTexts texts;
    GApplicationBrain app;
    GKDXBrain* brain = app.GetKDXBrainObject();
    ASSERT_NE(brain, nullptr);
    GDataSet* run = app.GetDataWorld()->CreateDataSet(L"Run 1");
    const SColumnHeader edited{L"Volume", L"V", L"mL"};
    // Tags count from 1 and headers from 0: EWE1 gives header 0 and EWE3 header 2. EWE0 and EWE7
    // have no header, so they change nothing and leave a trace. RowIndex goes to the selected
    // event's header, and Time changes nothing without a trace.
    struct {
        const wchar_t* matchTag;
        int32_t eweHeader; // the events-with-entry header it gives, -1 none
        bool selectedEvent;
        bool traced;
    } const cases[] = {
        {L"EWE1", 0, false, false}, {L"EWE3", 2, false, false}, {L"RowIndex", -1, true, false},
        {L"EWE7", -1, false, true}, {L"EWE0", -1, false, true}, {L"Time", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUTF8String(c.matchTag));
        // A reference to the brain's own record, so the edit shows through it. It is reset each
        // round, or a header given by an earlier case would still be there, and then copied for
        // comparison.
        GCollectionRecord& record = brain->GetCollectionRecord();
        record = GCollectionRecord();
        const GCollectionRecord before = record;
        GColumn* column = app.GetDataWorld()->AddNewColumn(run->GetName(), edited.m_name);
        column->m_shortName = edited.m_shortName;
        column->SetUnits(edited.m_units);
        column->m_matchTag = c.matchTag;
        // The name is read back from the column because every round adds another "Volume" to the
        // same data set, and the name it ends up with is the one the header must carry.
        const SColumnHeader given{column->GetName(), edited.m_shortName, edited.m_units};
        // These three are in place before the edit and end with the round, so assertions and
        // traces are counted for one case only.
        StScriptDialogs confirm;
        StRecordAssertions assertions;
        TraceCapture traces;
        const std::vector<uint32_t> ids{column->GetID()};
        app.GetDataWorld()->EditManualColumns(&ids);
        EXPECT_EQ(assertions.Count(), 0u);
        EXPECT_EQ(traces.Text().find(L"names no events-with-entry header") != std::wstring::npos, c.traced);
        // Every header is compared, not just the one expected to change. For EWE3, index 2 must
        // hold the given header and all others their earlier one, so a write to a wrong index
        // fails. With -1 no index matches and all must be unchanged.
        for (uint32_t i = 0; i < GCollectionRecord::kEWEHeaderCount; ++i) {
            const SColumnHeader header = record.GetEWEColumnHeader(i);
            const SColumnHeader expected =
                static_cast<int32_t>(i) == c.eweHeader ? given : before.GetEWEColumnHeader(i);
            EXPECT_EQ(header.m_name, expected.m_name) << i;
            EXPECT_EQ(header.m_shortName, expected.m_shortName) << i;
            EXPECT_EQ(header.m_units, expected.m_units) << i;
        }
        const SColumnHeader expected = c.selectedEvent ? given : before.m_selectedEventHeader;
        EXPECT_EQ(record.m_selectedEventHeader.m_name, expected.m_name);
        EXPECT_EQ(record.m_selectedEventHeader.m_units, expected.m_units);
    }
}
