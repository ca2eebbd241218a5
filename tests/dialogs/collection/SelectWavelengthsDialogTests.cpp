// The spectrometer's wavelength dialog logic on a hosted spectrum graph.

#include "graph/GraphTestSupport.h"

#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "dialogs/collection/GSelectWavelengthsDlg.h"
#include "page/draw/GXMouseEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using T = GSelectWavelengthsDlg;

// Drives the wavelength dialog by calling its handlers directly, with controls held in memory and
// a laid-out graph standing behind them. The constructor adds the controls and a graph with fixed
// axes; Open then fills the record and hands store, record and graph to the dialog. From there a
// test sets a control or builds a mouse event, calls the matching handler, and reads the outcome
// from the same record, the control states and the dialog's scroll position. Changing a control's
// state runs no handler by itself, so each simulated action is followed by an explicit call.
class SelectWavelengthsDialog : public ::testing::Test {
protected:
    SelectWavelengthsDialog() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {T::kFullSpectrum, T::kTimeBased, T::kEventsWithEntry, T::kRanges})
            OSAddControl(fDialog, id, EControlKind::kButton);
        for (int32_t n = 0; n < T::kVisibleCheckBoxes; ++n)
            OSAddControl(fDialog, T::kFirstCheckBox + n, EControlKind::kButton);
        for (int32_t id : {T::kSummary, T::kEventName, T::kEventShortName, T::kEventUnits, T::kGraph,
                           T::kOKButton, T::kSelectionControl})
            OSAddControl(fDialog, id, EControlKind::kText);
        OSAddControl(fDialog, T::kScroll, EControlKind::kScrollBar);
        GDataSet* run = fWorld.AddDataSet(L"Spectrum", true);
        fGraph = fWorld.AddGraph();
        GColumn* x = fWorld.AddColumn(run, L"Wavelength", L"nm", {400, 700});
        GColumn* y = fWorld.AddColumn(run, L"Absorbance", L"", {0, 1});
        fGraph->SetXColumn(x->GetID(), true);
        fGraph->AddYColumn(y->GetID(), x->GetID());
        // The axes are pinned to 400 to 700 nm and 0 to 1, so a test knows which data points lie
        // inside them: (650, 0.5) does, (650, 1.5) does not. The layout comes last, once columns
        // and limits are set.
        fGraph->SetXAxisMin(400.0, true);
        fGraph->SetXAxisMax(700.0, true);
        fGraph->SetYAxisMin(0.0, true, true);
        fGraph->SetYAxisMax(1.0, true, true);
        fWorld.LayOut(fGraph);
    }
    ~SelectWavelengthsDialog() override { OSDeleteDialogStore(fDialog); }
    // The state pointer is dereferenced unchecked, so an id must have been added in the
    // constructor before a test asks for it.
    SControlState& C(int32_t id) { return *OSControlState(fDialog, id); }

    // n wavelengths from 400 nm in steps of 10, the spectrum peaking at peak (NaN where not finite).
    void Open(size_t n, int32_t mode, size_t peak = 3) {
        // The series and column names are replaced here, but wavelengths, labels and flags below
        // are appended. A test that opens twice must therefore assign a fresh record first, or the
        // lists grow to different lengths.
        fRecord.m_series = {{}, {}};
        fRecord.m_columnNames = {L"Wavelength", L"Absorbance"};
        for (size_t i = 0; i < n; ++i) {
            // Index and wavelength convert by 400 + 10 * i: index 7 is 470 nm, index 21 is 610 nm.
            const double wavelength = 400.0 + 10.0 * static_cast<double>(i);
            fRecord.m_wavelengths.push_back(wavelength);
            fRecord.m_labels.push_back(std::to_wstring(static_cast<int>(wavelength)) + L" nm");
            fRecord.m_series[0].push_back(wavelength);
            fRecord.m_series[1].push_back(i == peak ? 0.9 : 0.1);
            fRecord.m_selected.push_back(false);
            fRecord.m_selectable.push_back(true);
        }
        fRecord.m_mode = mode;
        fRecord.m_eventColumnName = L"Concentration";
        // The dialog works on this very record, so tests can change a flag or a reading after Open
        // and the next handler sees it.
        fDlg.Initialize(fDialog, &fRecord, fGraph);
    }
    // Builds the release in page coordinates by running the data point through both graph
    // conversions; a y above 1 gives a point outside the axes.
    GXMouseEvent ReleaseAt(double wavelength, double y) {
        GXMouseEvent event;
        event.kind = GXMouseEvent::kUp;
        event.point =
            fGraph->LocalToPagePoint(fGraph->DataPointToPagePoint(GRealPoint(wavelength, y), false));
        return event;
    }
    std::vector<size_t> Selected() const {
        std::vector<size_t> chosen;
        for (size_t i = 0; i < fRecord.m_selected.size(); ++i)
            if (fRecord.m_selected[i])
                chosen.push_back(i);
        return chosen;
    }

    GraphWorld fWorld;
    GUIGraphCartesian* fGraph = nullptr;
    SPlatformDialog* fDialog;
    SWavelengthSelection fRecord;
    GSelectWavelengthsDlg fDlg;
};

} // namespace

TEST_F(SelectWavelengthsDialog, FewerThanTwentyWavelengthsHideTheSurplusBoxes) {
    Open(12, 0);
    // Twelve wavelengths run from 400 to 510 nm, so box 11 is the last one used and box 12 the
    // first one hidden.
    EXPECT_TRUE(C(T::kFirstCheckBox + 11).shown);
    EXPECT_EQ(C(T::kFirstCheckBox + 11).text, L"510 nm");
    EXPECT_FALSE(C(T::kFirstCheckBox + 12).shown);
    EXPECT_FALSE(C(T::kOKButton).enabled) << "time based needs a wavelength";
    // Nothing is scrolled yet, so box 2 stands for wavelength index 2, 420 nm.
    fDlg.OnWavelengthCheckBox(2);
    EXPECT_EQ(Selected(), std::vector<size_t>{2});
    EXPECT_TRUE(C(T::kOKButton).enabled);
    ASSERT_NE(fGraph->GetWavelengthSelection(), nullptr);
    EXPECT_EQ(fGraph->GetWavelengthSelection()->m_selected, fRecord.m_selected) << "the graph marks them";
}

TEST_F(SelectWavelengthsDialog, ADragTakesEverySelectableWavelengthInsideAndAClickTheNearest) {
    // Thirty wavelengths exceed the twenty boxes, which leaves 30 - 20 = 10 as the furthest scroll
    // position.
    Open(30, 0);
    fRecord.m_selectable[5] = false;
    fDlg.OnScrollWavelengths();
    // The rectangle covers indices 4 to 7. Index 5 was made unselectable above, which leaves 4, 6
    // and 7.
    fGraph->SetSelectionRect(GRect(440.0, 0.0, 470.0, 1.0), false); // 440 to 470 nm, both ends
    fDlg.HandleHostedPageElementMouseEvent(ReleaseAt(455.0, 0.5), fGraph);
    EXPECT_EQ(Selected(), (std::vector<size_t>{4, 6, 7}));
    EXPECT_EQ(fDlg.GetFirstVisible(), 4) << "scrolled to the first one taken";
    EXPECT_FALSE(C(T::kFirstCheckBox + 5 - fDlg.GetFirstVisible()).enabled) << "450 nm is not selectable";

    // With an empty selection rectangle the next release counts as a click rather than the end of
    // a drag.
    fGraph->SetSelectionRect(GRect(), false);
    fRecord.m_series[1][20] = std::numeric_limits<double>::quiet_NaN(); // 600 nm measured nothing
    // 600 nm is only 1 away but has no reading, so it is passed over; 610 is 9 away and 590 is 11,
    // hence index 21. The click adds to the earlier picks instead of replacing them.
    fDlg.HandleHostedPageElementMouseEvent(ReleaseAt(601.0, 0.5), fGraph);
    EXPECT_EQ(Selected(), (std::vector<size_t>{4, 6, 7, 21})) << "the nearest measured one, 610 nm";
    // Index 21 was already in view with 4 to 23 showing. The view still moves to the pick and is
    // held at the limit of 10.
    EXPECT_EQ(fDlg.GetFirstVisible(), 10) << "scrolled so that it shows, the last twenty";
    // Outside the axes: nothing; a press is no pick.
    fDlg.HandleHostedPageElementMouseEvent(ReleaseAt(650.0, 1.5), fGraph);
    // Same kind of point inside the axes as a valid click; only the event kind differs, so an
    // unchanged count shows that a press is ignored.
    GXMouseEvent press = ReleaseAt(650.0, 0.5);
    press.kind = GXMouseEvent::kDown;
    fDlg.HandleHostedPageElementMouseEvent(press, fGraph);
    EXPECT_EQ(Selected().size(), 4u);
}

TEST_F(SelectWavelengthsDialog, FullSpectrumKeepsOnlyThePeak) {
    // The peak sits at index 7, away from the boxes ticked next, so the result cannot be a
    // leftover of those ticks.
    Open(10, 0, 7);
    fDlg.OnWavelengthCheckBox(1);
    fDlg.OnWavelengthCheckBox(2);
    C(T::kFullSpectrum).checked = true;
    fDlg.OnFullSpectrum();
    EXPECT_EQ(Selected(), std::vector<size_t>{7});
    EXPECT_FALSE(C(T::kGraph).enabled);
    EXPECT_TRUE(C(T::kOKButton).enabled);
    // Going back to time based keeps the peak selected; the earlier picks 1 and 2 do not return.
    fDlg.OnTimeBased();
    EXPECT_EQ(Selected(), std::vector<size_t>{7});
    EXPECT_TRUE(fDlg.OnOK());
    EXPECT_EQ(fRecord.m_mode, 0);
}

TEST_F(SelectWavelengthsDialog, OKWarnsAboutTooManyColumnsAndNeedsTheEntryName) {
    struct Case {
        const char* what;
        bool ranges;
        // Both cases tick the same twelve neighbours, 400 to 510 nm. Only the ranges box differs,
        // and it turns twelve columns into one.
        bool accepted;
    } cases[] = {{"twelve single wavelengths", false, false}, {"twelve neighbours as one range", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fRecord = SWavelengthSelection();
        Open(20, 0);
        for (int32_t n = 0; n < 12; ++n)
            fDlg.OnWavelengthCheckBox(n);
        C(T::kRanges).checked = c.ranges;
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fDlg.OnOK(), c.accepted);
        EXPECT_EQ(boxes.Requests().size(), c.accepted ? 0u : 1u);
        if (!c.accepted)
            EXPECT_NE(boxes.Requests()[0].message.find(L"12"), std::wstring::npos);
    }

    fRecord = SWavelengthSelection();
    // Mode 1 takes an event entry. A wavelength is ticked first, so the empty name is what makes
    // OK refuse.
    Open(5, 1);
    fDlg.OnWavelengthCheckBox(0);
    C(T::kEventName).text = L"";
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(fDlg.OnOK());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(OSFocusedControl(fDialog), T::kEventName);
}

TEST_F(SelectWavelengthsDialog, AnUnevenRecordIsCutToItsCommonLength) {
    // Three labels and flags against two wavelengths: the shortest list decides, so the labels are
    // cut to two.
    fRecord.m_labels = {L"a", L"b", L"c"};
    fRecord.m_wavelengths = {400, 410};
    fRecord.m_selected = {false, false, false};
    fRecord.m_selectable = {true, true, true};
    fRecord.m_series = {{400, 410}}; // one series only
    TraceCapture traces;
    fDlg.Initialize(fDialog, &fRecord, fGraph);
    EXPECT_EQ(fRecord.m_labels.size(), 2u);
    C(T::kFullSpectrum).checked = true;
    fDlg.OnFullSpectrum(); // no measured series: no peak, no assertion
    EXPECT_TRUE(Selected().empty());
}
