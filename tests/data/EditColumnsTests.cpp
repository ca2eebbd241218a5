// Editing columns through their dialogs: merging the columns' settings into one record, the dialog
// each kind of column opens, and what OK and Cancel leave behind.

#include "TestApplication.h"
#include "TestSupport.h"

#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "data/GCalcColumnSource.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataSource.h"
#include "data/GDataWorld.h"
#include "data/SCalcColumnDlgOptions.h"
#include "data/SColumnOptions.h"

#include "ColumnDialogTestTexts.h"
#include "DataSetTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The application, recording the application messages it receives.
class RecordingBrain : public TestApplication {
public:
    // The message is recorded before the base class handles it, so messages sent while it is being
    // handled come later in the list.
    int32_t Message(int32_t messageID, void* data) override {
        fMessages.push_back(messageID);
        return TestApplication::Message(messageID, data);
    }
    std::vector<int32_t> fMessages;
};

// The dialog record carries the column IDs as doubles. A double holds every 32-bit ID exactly, so
// converting back loses nothing.
std::vector<uint32_t> IDsOf(const std::vector<double>& numbers) {
    return std::vector<uint32_t>(numbers.begin(), numbers.end());
}

// The tests call the world's Edit methods, and a scripted dialog stands in for the user: it
// receives a pointer to the options record, may change it, and returns true for OK or false for
// Cancel. Most tests copy the record on entry to check how the columns' settings were merged, then
// look at the columns, the undo text and the application's messages.
class EditColumnsTest : public ::testing::Test {
protected:
    // The texts are loaded once for all tests of the fixture and cleared afterwards, so that later
    // suites do not find them. The tests compare undo texts literally and so depend on them.
    static void SetUpTestSuite() { LoadColumnDialogTestTexts(); }
    static void TearDownTestSuite() { ClearStringTable(); }

    // The application builds its own data world.
    EditColumnsTest() : world(app.GetDataWorld()) {}
    // The world belongs to the application, which is still alive here because members are
    // destroyed only after this body has run.
    ~EditColumnsTest() override {
        sources.clear(); // sources go before the columns they name
        world->DeleteAllDataSets();
    }

    GDataSet* NewSet(const std::wstring& name) { return world->CreateDataSet(name); }

    // The short name is the same as the name, and broadcasts are enabled last, once the name and
    // units are in place.
    GColumn* Add(GDataSet* set, const std::wstring& name, const std::wstring& units = L"") {
        auto* column = new GColumn(set);
        column->SetName(name, false);
        column->m_shortName = name;
        set->AddColumn(column, false);
        column->SetUnits(units);
        column->Message(kMsgEnableBroadcasts, nullptr);
        return column;
    }

    // A column computed by a source of the type (a calculated-column source gets the equation).
    GColumn* AddComputed(GDataSet* set, const std::wstring& name, int32_t type,
                         const std::wstring& equation = L"") {
        // The column has to exist first, since a calculated-column source needs its ID as the
        // output.
        GColumn* column = Add(set, name);
        if (type == kTypeSourceCalcColumn) {
            auto source = std::make_unique<GCalcColumnSource>(set);
            source->SetEquationString(equation);
            source->m_outputColumnID = column->GetID();
            sources.push_back(std::move(source));
        } else {
            // Other types get a plain GDataSource that carries only the type number; it has no
            // equation and no output column.
            sources.push_back(std::make_unique<GDataSource>(type, set));
        }
        // The ID is read from the list because the local pointer to a calculated-column source was
        // emptied when it was moved there.
        column->m_dataSourceID = sources.back()->GetID();
        return column;
    }

    std::wstring UndoText() const { return app.GetUndoMenuText(); }

    // This member must stay ahead of the world pointer: members are initialised in the order of
    // declaration, and the pointer is fetched from the application.
    RecordingBrain app;
    GDataWorld* world;
    std::vector<std::unique_ptr<GStdObject>> sources;
};

TEST_F(EditColumnsTest, ManualColumnsShareOneRecord) {
    GDataSet* run = NewSet(L"Run 1");
    GColumn* a = Add(run, L"A", L"m");
    GColumn* b = Add(run, L"B", L"m");
    // The two columns differ in precision and in being editable but share their units, so the
    // merged record must show both outcomes.
    a->m_precision = 2;
    b->m_precision = 3;
    b->m_bUserEditable = false;

    SColumnOptions seen;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        auto* options = std::any_cast<SColumnOptions*>(record);
        // The copy is taken before the change, so it shows the record as the dialog would first
        // display it.
        seen = *options;
        options->m_displayOptions.m_bForceScientific = true; // the one setting the user touches
        return true;
    });
    const std::vector<uint32_t> ids{a->GetID(), b->GetID()};
    world->EditManualColumns(&ids);

    ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSManualColumnDialog"});
    EXPECT_TRUE(seen.m_bEdit);
    // The flags with "Use" in their name tell whether a setting applies to all the columns. The
    // names differ, so they are off and OK leaves the names alone.
    EXPECT_FALSE(seen.m_bUseName);
    EXPECT_FALSE(seen.m_bUseShortName);
    EXPECT_TRUE(seen.m_bUseUnits);
    // Precisions of 2 and 3 have no common value, so the flag is off, and both are found unchanged
    // after OK.
    EXPECT_FALSE(seen.m_displayOptions.m_bUsePrecision);
    EXPECT_TRUE(seen.m_displayOptions.m_bUseForceScientific);
    // One column that is not editable is enough to make the merged value false.
    EXPECT_FALSE(seen.m_bUserEditable);
    EXPECT_FALSE(seen.m_displayOptions.m_bUserEditable);
    EXPECT_FALSE(seen.m_bGenerateValues);
    EXPECT_TRUE(seen.m_bEnableGenerate);  // same data set
    EXPECT_TRUE(seen.m_bEnableProtected); // units convertible: neither column offers conversions
    EXPECT_EQ(IDsOf(seen.m_dialogNumbers), ids);

    EXPECT_EQ(a->GetName(), L"A");
    EXPECT_EQ(b->GetName(), L"B");
    EXPECT_EQ(a->m_precision, 2);
    EXPECT_EQ(b->m_precision, 3);
    EXPECT_TRUE(a->m_bForceScientific && b->m_bForceScientific);
    EXPECT_EQ(UndoText(), L"Undo Column Options");
    // The selection is fetched once before the edit. After OK the browser is rebuilt before the
    // selection is set again, and nothing else is sent.
    EXPECT_EQ(app.fMessages,
              (std::vector<int32_t>{kMsgAppGetSelection, kMsgAppRebuildDataBrowser, kMsgAppSetSelection}));
}

TEST_F(EditColumnsTest, MergedFlagsOfManualColumns) {
    GDataSet* one = NewSet(L"Run 1");
    GDataSet* two = NewSet(L"Run 2");
    GColumn* a = Add(one, L"A", L"°C");
    GColumn* b = Add(one, L"B", L"°C");
    GColumn* c = Add(two, L"C", L"°F");
    GColumn* errorX = Add(two, L"X");
    GColumn* errorY = Add(two, L"Y");
    // The two error columns are different on purpose: the flag for them stays on all the same,
    // unlike those for units or precision.
    a->SetErrorColumnID(errorX->GetID());
    b->SetErrorColumnID(errorY->GetID());

    struct Case {
        const char* what;
        std::vector<GColumn*> columns;
        bool sameDataSet;
        bool useUnits;
        bool useErrorColumn;
    };
    // After the columns come the expected values for same data set, units and error column. A
    // single column does not count as sharing a data set, so value generation is off for it.
    const Case cases[] = {
        {"one column", {a}, false, true, true},
        {"same data set, error columns differ", {a, b}, true, true, true},
        {"different data sets and units", {a, c}, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SColumnOptions seen;
        StScriptDialogs dialogs([&](const std::string&, std::any record) {
            seen = *std::any_cast<SColumnOptions*>(record);
            // Cancelling lets each case start from unchanged columns.
            return false;
        });
        std::vector<uint32_t> ids;
        for (GColumn* column : k.columns)
            ids.push_back(column->GetID());
        world->EditManualColumns(&ids);
        EXPECT_EQ(seen.m_bEnableGenerate, k.sameDataSet);
        EXPECT_EQ(seen.m_bUseUnits, k.useUnits);
        EXPECT_EQ(seen.m_displayOptions.m_bUseErrorColumn, k.useErrorColumn);
    }
    // Cancelled: no undo step, nothing after the selection was fetched.
    EXPECT_EQ(app.fMessages, std::vector<int32_t>(3, kMsgAppGetSelection));
    // Only the absence of this step is checked, as the menu may show an earlier one.
    EXPECT_EQ(UndoText().find(L"Column Options"), std::wstring::npos);

    // Confirmed as it stands: both columns take the first one's error column.
    StScriptDialogs confirm;
    const std::vector<uint32_t> ids{a->GetID(), b->GetID()};
    world->EditManualColumns(&ids);
    // The record carried the first column's error column with its flag on, so OK writes it to
    // both, and the second column loses its own.
    EXPECT_EQ(a->m_errorColumnID, errorX->GetID());
    EXPECT_EQ(b->m_errorColumnID, errorX->GetID());
}

TEST_F(EditColumnsTest, CalculatedColumnsShareOneRecord) {
    GDataSet* run = NewSet(L"Run 1");
    Add(run, L"A");
    Add(run, L"B");
    // The equations differ only in their factor, which is enough to keep them from being merged.
    GColumn* c1 = AddComputed(run, L"C1", kTypeSourceCalcColumn, L"\"A\"*2");
    GColumn* c2 = AddComputed(run, L"C2", kTypeSourceCalcColumn, L"\"A\"*3");
    auto* source1 = dynamic_cast<GCalcColumnSource*>(c1->GetDataSource());

    SCalcColumnDlgOptions seen;
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
        seen = *options;
        // Flag and value are set together, since the flag decides whether the units are written to
        // the columns.
        options->m_bUseUnits = true;
        options->m_units = L"N";
        return true;
    });
    const std::vector<uint32_t> ids{c1->GetID(), c2->GetID()};
    world->EditCalculatedColumns(&ids);

    EXPECT_TRUE(seen.m_bEdit);
    EXPECT_TRUE(seen.m_bSameDataSet);
    EXPECT_FALSE(seen.m_bUseEquation);
    EXPECT_FALSE(seen.m_bUseName);
    EXPECT_EQ(seen.m_editedColumnIDs, ids);
    EXPECT_EQ(c1->GetUnits(), L"N");
    EXPECT_EQ(c2->GetUnits(), L"N");
    // The equation flag was off, so editing the units of both columns must not copy one equation
    // over the other.
    EXPECT_EQ(source1->GetEquationString(), L"\"A\"*2");
    EXPECT_EQ(UndoText(), L"Undo Column Options");
    EXPECT_EQ(app.fMessages,
              (std::vector<int32_t>{kMsgAppGetSelection, kMsgAppRebuildDataBrowser, kMsgAppSetSelection}));

    // A new equation keeps the links: the source hears its column and its new input.
    SCalcColumnDlgOptions single;
    StScriptDialogs newEquation([&](const std::string&, std::any record) {
        // Only the equation is changed here; with a single column there is nothing to merge.
        std::any_cast<SCalcColumnDlgOptions*>(record)->m_equation = L"\"B\"+1";
        return true;
    });
    world->EditColumn(&ids[0]);
    EXPECT_EQ(source1->GetEquationString(), L"\"B\"+1");
    EXPECT_TRUE(source1->IsListener(c1->GetID()));
    // The old equation used A. This link to B can only come from the new one, so it shows that the
    // inputs were connected again.
    EXPECT_TRUE(run->GetColumnByName(L"B")->IsListener(source1->GetID()));
    EXPECT_TRUE(run->IsListener(source1->GetID()));
}

TEST_F(EditColumnsTest, ComputedColumnWithoutCalculationSourceIsStillApplied) {
    GDataSet* run = NewSet(L"Run 1");
    // The source is a plain GDataSource, so the column counts as computed although there is no
    // equation behind it.
    GColumn* spectrum = AddComputed(run, L"FFT", kTypeSourceFFT);
    StScriptDialogs dialogs([](const std::string&, std::any record) {
        std::any_cast<SCalcColumnDlgOptions*>(record)->m_units = L"Hz";
        return true;
    });
    StRecordAssertions assertions;
    const std::vector<uint32_t> ids{spectrum->GetID()};
    // The method is called directly because EditColumns would send an FFT column to a different
    // dialog.
    world->EditCalculatedColumns(&ids);
    EXPECT_EQ(spectrum->GetUnits(), L"Hz");
    // The missing calculation source is reported once, but the units above were still applied.
    // This is an ASSERT because the next line reads the first entry.
    ASSERT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(assertions.Failures()[0].function, "EditCalculatedColumns");
}

TEST_F(EditColumnsTest, FFTAndHistogramColumns) {
    GDataSet* run = NewSet(L"Run 1");
    GColumn* spectrum = AddComputed(run, L"FFT", kTypeSourceFFT);
    GColumn* bins = AddComputed(run, L"Bins", kTypeSourceHistogram);
    // Both settings are changed on one column only, so the record shows which of them is compared.
    spectrum->m_bForceScientific = true;
    spectrum->m_precision = 4;
    // One listener is attached to both columns, so its count is the total for the two.
    RecordingListener listener;
    spectrum->AddListener(listener.GetID());
    bins->AddListener(listener.GetID());

    SColumnDisplayOptions seen;
    StScriptDialogs dialogs([&](const std::string&, std::any record) {
        auto* options = std::any_cast<SColumnDisplayOptions*>(record);
        seen = *options;
        options->m_pointStyle = 5;
        return true;
    });
    const std::vector<uint32_t> ids{spectrum->GetID(), bins->GetID()};
    world->EditColumns(&ids);

    ASSERT_EQ(dialogs.Names(), std::vector<std::string>{"OSFFTHistColumnOptionsDialog"});
    EXPECT_TRUE(seen.m_bUseForceScientific); // not compared on this road
    // The precisions differ, so the flag is off and the 4 set above survives OK.
    EXPECT_FALSE(seen.m_bUsePrecision);
    EXPECT_EQ(spectrum->m_pointStyle, 5);
    EXPECT_EQ(bins->m_pointStyle, 5);
    EXPECT_EQ(spectrum->m_precision, 4);
    // Each changed column broadcasts message 84 once, which makes two.
    EXPECT_EQ(listener.Count(84), 2);
    EXPECT_EQ(UndoText(), L"Undo Column Options");
    EXPECT_TRUE(app.fMessages.empty()); // no selection record on this road
}

TEST_F(EditColumnsTest, EachKindOpensItsOwnDialog) {
    GDataSet* run = NewSet(L"Run 1");
    GColumn* manual = Add(run, L"A");
    GColumn* calculated = AddComputed(run, L"C", kTypeSourceCalcColumn, L"\"A\"*2");

    std::vector<std::vector<uint32_t>> edited;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        // The record's type depends on the dialog, and casting to the wrong one would throw, so
        // the name is checked first.
        if (name == "OSManualColumnDialog")
            edited.push_back(IDsOf(std::any_cast<SColumnOptions*>(record)->m_dialogNumbers));
        else
            edited.push_back(std::any_cast<SCalcColumnDlgOptions*>(record)->m_editedColumnIDs);
        // Every dialog is cancelled; the test is about which one opens and with which columns.
        return false;
    });
    StRecordAssertions assertions;
    // The calculated column is first and the manual one last, so the order of the dialogs shows
    // that the selection's order is not followed. The unknown ID between them must not stop the
    // rest.
    const std::vector<uint32_t> ids{calculated->GetID(), 99999, manual->GetID()};
    world->EditColumns(&ids);
    // The columns are sorted by kind, and the manual ones are edited before the calculated ones.
    EXPECT_EQ(dialogs.Names(),
              (std::vector<std::string>{"OSManualColumnDialog", "OSCalculatedColumnDialog"}));
    EXPECT_EQ(edited, (std::vector<std::vector<uint32_t>>{{manual->GetID()}, {calculated->GetID()}}));
    EXPECT_EQ(assertions.Count(), 1u); // the ID that names no column

    // One column goes by its kind; an ID of no column is reported and opens nothing.
    const uint32_t none = 99999;
    world->EditColumn(&none);
    // The recorder is still the one from above, so this is the earlier report plus one new one.
    EXPECT_EQ(assertions.Count(), 2u);
    world->EditColumn(&ids[2]);
    EXPECT_EQ(dialogs.Names().back(), "OSManualColumnDialog");
    EXPECT_EQ(dialogs.Names().size(), 3u);
    // A null list opens nothing. The count stays at three: two dialogs from the mixed selection
    // and one from the single manual column.
    world->EditColumns(nullptr);
    world->EditManualColumns(nullptr);
    EXPECT_EQ(dialogs.Names().size(), 3u);
}

} // namespace
