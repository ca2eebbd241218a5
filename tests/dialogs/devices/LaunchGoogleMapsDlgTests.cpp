// The map-export dialog's logic over the in-memory control store, on the application's own data
// world: the column pop-ups, the point rows and their annotations, what the check boxes enable, the
// automatic range, the map key field and the checks of OK.
#include "TestSupport.h"
#include "ValueColumn.h"

#include "app/GApplicationBrain.h"
#include "collect/gps/SGoogleMapsSettings.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "dialogs/devices/GLaunchGoogleMapsDlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using D = GLaunchGoogleMapsDlg;
// Handed to AddColumn as a cell value. A column made up of this value alone has no valid value, so
// the line pop-up leaves it out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs the dialog logic without a window: the control store stands in for the dialog, and the
// tests set control state there and then call the handler a user's action would reach. fApp is
// declared first, so the data world exists before the constructor body makes the data set in it,
// and it outlives the other members.
class LaunchGoogleMapsDialog : public ::testing::Test {
protected:
    // An id must be added here before a test can use it, because Control() dereferences whatever
    // the store finds for the id without checking it.
    LaunchGoogleMapsDialog() : fDialog(OSNewDialogStore()) {
        for (int32_t id : {D::kLatitudePopup, D::kLongitudePopup, D::kLineColorPopup, D::kLineColumnPopup,
                           D::kMarkerOptionsPopup, D::kValueColumnPopup})
            OSAddControl(fDialog, id, EControlKind::kPopup);
        for (int32_t id :
             {D::kDrawLineCheck, D::kSingleColorRadio, D::kLineColumnRadio, D::kSmoothCheck,
              D::kAutoScaleRadio, D::kManualScaleRadio, D::kMarkersCheck, D::kOpenAnnotationsCheck})
            OSAddControl(fDialog, id, EControlKind::kTriState);
        // The point rows have consecutive ids, so row k is kFirstPointRow + k. The tests rely on
        // this to address a row by its position.
        for (int32_t k = 0; k < D::kPointRows; ++k)
            OSAddControl(fDialog, D::kFirstPointRow + k, EControlKind::kTriState);
        for (int32_t id : {D::kAnnotation, D::kInfoText, D::kMinimumEdit, D::kMaximumEdit, D::kMinimumText,
                           D::kMaximumText, D::kLineColumnText, D::kDisplayText, D::kValueColumnText,
                           D::kAnnotationGroup, D::kMapKeyEdit, D::kMapKeyText, D::kMapKeyHint})
            OSAddControl(fDialog, id, EControlKind::kText);
        OSAddControl(fDialog, D::kLineColorSwatch, EControlKind::kColorButton);
        OSAddControl(fDialog, D::kScrollBar, EControlKind::kScrollBar);
        OSAddControl(fDialog, D::kOKButton, EControlKind::kButton);
        // The set's name becomes the prefix of the pop-up entries, as in "Run 1|Lat".
        fSet = fApp.GetDataWorld()->CreateDataSet(L"Run 1");
    }
    ~LaunchGoogleMapsDialog() override { OSDeleteDialogStore(fDialog); }

    // Returns the live state, not a copy, so tests write through it as well. Writing calls no
    // handler: the dialog notices the change when a handler next runs.
    SControlState& Control(int32_t id) { return *OSControlState(fDialog, id); }
    // NaN marks an empty cell.
    GColumn* AddColumn(const std::wstring& name, const std::vector<double>& values) {
        return AddValueColumn(fSet, name, values);
    }
    // Latitude, longitude, a line column and a value column of n points.
    void AddRun(int32_t n) {
        // Point i gets latitude 45 + 0.01 i, longitude 6 + 0.01 i and speed i. With n = 3 the
        // speeds are 0, 1 and 2, which gives the automatic range of 0 to 2 that the OK test
        // expects.
        std::vector<double> lat, lng, line;
        for (int32_t i = 0; i < n; ++i) {
            lat.push_back(45.0 + i * 0.01);
            lng.push_back(6.0 + i * 0.01);
            line.push_back(i);
        }
        fLatitude = AddColumn(L"Lat", lat);
        fLongitude = AddColumn(L"Long", lng);
        fLine = AddColumn(L"Speed", line);
        // The settings refer to columns by ID. Speed serves as both line and value column, so a
        // test that needs another choice must overwrite the ID after this call and before Open().
        fSettings.m_latitudeColumnID = fLatitude->GetID();
        fSettings.m_longitudeColumnID = fLongitude->GetID();
        fSettings.m_lineColumnID = fLine->GetID();
        fSettings.m_valueColumnID = fLine->GetID();
    }
    // The dialog works on fSettings itself, so tests read its results, such as the annotations,
    // from there. It may be opened again after the settings change, as the OK test does.
    void Open() { fDlg.Initialize(fDialog, &fSettings); }
    // Collects the texts from top to bottom and skips hidden rows, so the result is shorter than
    // kPointRows when there are few points and empty when there are none.
    std::vector<std::wstring> ShownRows() {
        std::vector<std::wstring> rows;
        for (int32_t k = 0; k < D::kPointRows; ++k)
            if (Control(D::kFirstPointRow + k).shown)
                rows.push_back(Control(D::kFirstPointRow + k).text);
        return rows;
    }
    void SetText(int32_t id, const std::wstring& text) { Control(id).text = text; }

    GApplicationBrain fApp;
    SPlatformDialog* fDialog;
    GDataSet* fSet = nullptr;
    GColumn* fLatitude = nullptr;
    GColumn* fLongitude = nullptr;
    GColumn* fLine = nullptr;
    SGoogleMapsSettings fSettings;
    GLaunchGoogleMapsDlg fDlg;
};

} // namespace

TEST_F(LaunchGoogleMapsDialog, OpensOnTheChosenColumnsWithOneLabelAndAnnotationPerPoint) {
    AddRun(3);
    GColumn* empty = AddColumn(L"Empty", {kNaN, kNaN, kNaN});
    // A value in the middle row alone, so that the annotation of point 1 must mention the column
    // and that of point 0 must not.
    AddColumn(L"Note", {kNaN, 7, kNaN});
    fSettings.m_valueColumnID = empty->GetID();
    fSettings.m_lineColumnID = empty->GetID(); // no valid value: not listed
    Open();
    // Entries follow the order in which the columns were made. "Empty" was made between Speed and
    // Note and is missing here.
    const std::vector<std::wstring> valid = {L"Run 1|Lat", L"Run 1|Long", L"Run 1|Speed", L"Run 1|Note"};
    EXPECT_EQ(Control(D::kLatitudePopup).items, valid);
    EXPECT_EQ(Control(D::kLatitudePopup).popupIndex, 0);
    EXPECT_EQ(Control(D::kLongitudePopup).popupIndex, 1);
    EXPECT_EQ(Control(D::kLineColumnPopup).popupIndex, 0)
        << "a column without values selects the first entry";
    EXPECT_EQ(Control(D::kValueColumnPopup).items.size(), 5u) << "every column";
    // The value pop-up lists Lat, Long, Speed, Empty and Note, so the column without values keeps
    // its place at index 3 and can be selected.
    EXPECT_EQ(Control(D::kValueColumnPopup).popupIndex, 3);
    EXPECT_EQ(Control(D::kLineColorPopup).items.size(), 48u) << "Custom and the standard colours";

    ASSERT_EQ(fDlg.GetPointLabels().size(), 3u);
    ASSERT_EQ(fSettings.m_annotations.size(), 3u);
    EXPECT_EQ(ShownRows(), fDlg.GetPointLabels());
    EXPECT_FALSE(Control(D::kScrollBar).shown);
    EXPECT_TRUE(Control(D::kFirstPointRow).checked);
    EXPECT_FALSE(Control(D::kFirstPointRow + 1).checked);
    // The label holds the row number and both coordinates; the annotation adds the other columns'
    // non-empty cells.
    const std::wstring& label = fDlg.GetPointLabels()[1];
    // Row numbers in labels count from one: the point at index 1 is row 2.
    EXPECT_NE(label.find(L"2"), std::wstring::npos);
    EXPECT_NE(label.find(fLatitude->GetCellText(1, false)), std::wstring::npos);
    EXPECT_NE(label.find(fLongitude->GetCellText(1, false)), std::wstring::npos);
    const std::wstring& annotation = fSettings.m_annotations[1];
    // A position of 0 means the annotation begins with the whole label, not merely that it
    // contains it.
    EXPECT_EQ(annotation.find(label), 0u);
    EXPECT_NE(annotation.find(L"Note"), std::wstring::npos) << annotation;
    EXPECT_NE(annotation.find(L"Speed"), std::wstring::npos);
    EXPECT_EQ(annotation.find(L"Empty"), std::wstring::npos) << annotation;
    EXPECT_EQ(fSettings.m_annotations[0].find(L"Note"), std::wstring::npos);
    EXPECT_EQ(Control(D::kAnnotation).text, fSettings.m_annotations[0]);
    EXPECT_EQ(Control(D::kInfoText).text, GetStringByKey(L"IDSX_GOOGLE_MAPS_INFO_TEXT_SELECT"));
    EXPECT_TRUE(Control(D::kOKButton).enabled);
}

TEST_F(LaunchGoogleMapsDialog, APairWithoutCommonRowsShowsNoRowAndAllowsNoOK) {
    // Each row has one coordinate and lacks the other. A point needs both in the same row, so two
    // usable columns still give no point.
    fLatitude = AddColumn(L"Lat", {45, kNaN});
    fLongitude = AddColumn(L"Long", {kNaN, 6});
    fSettings.m_latitudeColumnID = fLatitude->GetID();
    fSettings.m_longitudeColumnID = fLongitude->GetID();
    fSettings.m_lineColumnID = fLatitude->GetID();
    fSettings.m_valueColumnID = fLatitude->GetID();
    Open();
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_TRUE(fSettings.m_annotations.empty());
    EXPECT_EQ(Control(D::kInfoText).text, GetStringByKey(L"IDSX_GOOGLE_MAPS_INFO_TEXT_NOTHING_THERE"));
    EXPECT_EQ(Control(D::kAnnotation).text, L"");
    EXPECT_FALSE(Control(D::kAnnotation).enabled);
    EXPECT_FALSE(Control(D::kOKButton).enabled);

    StScriptMessageBoxes boxes;
    // OnOK makes its own check for points and does not rely on the button being disabled.
    EXPECT_FALSE(fDlg.OnOK());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_GOOGLE_MAPS_NO_POINTS_ERROR"));
}

TEST_F(LaunchGoogleMapsDialog, ManyPointsScrollAndEditedAnnotationsStayUntilTheColumnsChange) {
    AddRun(10);
    // Two cells against ten longitudes: only rows 0 and 1 have both coordinates, so choosing this
    // column later leaves two points.
    GColumn* other = AddColumn(L"Lat 2", {50, 50.1});
    Open();
    ASSERT_EQ(fDlg.GetPointLabels().size(), 10u);
    EXPECT_TRUE(Control(D::kScrollBar).shown);
    // The maximum is the index of the last point, not the highest reachable position. With a page
    // of 7 the view can start no later than 9 - 7 + 1 = 3.
    EXPECT_EQ(Control(D::kScrollBar).scrollMaximum, 9);
    EXPECT_EQ(Control(D::kScrollBar).scrollPage, 7);

    // Scrolled past its end: the last point in the seventh row.
    Control(D::kScrollBar).scrollPosition = 50;
    // The position of 50 is brought back to 3, so the seven rows show points 3 to 9.
    fDlg.OnScroll();
    EXPECT_EQ(fDlg.GetFirstVisiblePoint(), 3);
    EXPECT_EQ(ShownRows().back(), fDlg.GetPointLabels()[9]);

    // An edited annotation is kept when another point is chosen.
    SetText(D::kAnnotation, L"camp site");
    // The argument is a row on screen, not a point: row 6 with first visible point 3 selects point
    // 9. The field's text is first stored for point 0, which is still the current point although
    // it has scrolled out of view.
    fDlg.OnPointRow(6);
    EXPECT_EQ(fSettings.m_annotations[0], L"camp site");
    EXPECT_EQ(fDlg.GetCurrentPoint(), 9);
    EXPECT_TRUE(Control(D::kFirstPointRow + 6).checked);
    EXPECT_EQ(Control(D::kAnnotation).text, fSettings.m_annotations[9]);

    // Another latitude column rebuilds every label and annotation.
    OSSetPopupIndex(fDialog, D::kLatitudePopup, 3);
    ASSERT_EQ(Control(D::kLatitudePopup).items[3], L"Run 1|Lat 2");
    fDlg.ResetControls();
    EXPECT_EQ(fSettings.m_latitudeColumnID, other->GetID());
    EXPECT_EQ(fDlg.GetPointLabels().size(), 2u);
    EXPECT_EQ(fSettings.m_annotations.size(), 2u);
    EXPECT_EQ(fSettings.m_annotations[0].find(L"camp site"), std::wstring::npos);
    EXPECT_EQ(fDlg.GetFirstVisiblePoint(), 0);
}

TEST_F(LaunchGoogleMapsDialog, TheCheckBoxesAndMarkerChoiceEnableAndShowTheirControls) {
    AddRun(3);
    Open();
    // The marker controls follow the markers box. The colour pop-up needs a line in a single
    // colour, the column pop-up a line not in a single colour. OK needs markers or a line, so the
    // last row, with neither, disables it.
    const struct {
        bool markers, line, single;
        bool annotation, colour, column, ok;
    } cases[] = {
        {true, false, false, true, false, false, true},
        {false, true, true, false, true, false, true},
        {false, true, false, false, false, true, true},
        {false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.markers << c.line << c.single);
        Control(D::kMarkersCheck).checked = c.markers;
        Control(D::kDrawLineCheck).checked = c.line;
        // The two boxes above were changed without a handler. This call sets the colour choice and
        // also brings the enabled states up to date with all three.
        fDlg.OnSingleColor(c.single);
        EXPECT_EQ(Control(D::kMarkerOptionsPopup).enabled, c.annotation);
        EXPECT_EQ(Control(D::kAnnotation).enabled, c.annotation);
        EXPECT_EQ(Control(D::kLineColorPopup).enabled, c.colour);
        EXPECT_EQ(Control(D::kLineColumnPopup).enabled, c.column);
        EXPECT_EQ(Control(D::kMinimumEdit).enabled, false) << "autoscaled";
        EXPECT_EQ(Control(D::kOKButton).enabled, c.ok);
    }
    // The last case left the line off and the single colour unset, so turning the line on gives
    // the coloured line that the range fields need besides the manual scale.
    Control(D::kDrawLineCheck).checked = true;
    fDlg.OnManualScale();
    EXPECT_TRUE(Control(D::kMinimumEdit).enabled) << "a typed range on a coloured line";

    for (int32_t option : {0, 1, 2}) {
        OSSetPopupIndex(fDialog, D::kMarkerOptionsPopup, option);
        fDlg.OnMarkerOptions();
        EXPECT_EQ(fSettings.m_markerOptions, option);
        EXPECT_EQ(Control(D::kValueColumnPopup).shown, option == 2);
        EXPECT_EQ(Control(D::kValueColumnText).shown, option == 2);
    }

    fDlg.OnHelp();
    EXPECT_EQ(OSLastHelpTopic(), 140u);
}

TEST_F(LaunchGoogleMapsDialog, OKChecksTheRangeWheneverTheLineIsDrawn) {
    AddRun(3);
    GColumn* flat = AddColumn(L"Flat", {4, 4, 4});
    // The text the application uses for a missing number, typed below as a range limit. It must
    // outlive the table, which keeps pointers into it.
    const std::wstring nan = GetStringByKey(L"IDSX_NOT_A_NUMBER");
    const struct {
        const char* what;
        bool single;
        const wchar_t* minimum;
        const wchar_t* maximum;
        const wchar_t* message; // null: accepted
        int32_t focus;
    } cases[] = {
        {"single colour, not-a-number range", true, nan.c_str(), nan.c_str(),
         L"IDSX_GOOGLE_MAPS_DRAW_LINE_MIN_ERROR", D::kMinimumEdit},
        {"maximum not a number", false, L"1", L"x", L"IDSX_GOOGLE_MAPS_DRAW_LINE_MAX_ERROR", D::kMaximumEdit},
        {"the same number twice", false, L"3", L"3", L"IDSX_GOOGLE_MAPS_DRAW_LINE_MINMAX_ERROR",
         D::kMinimumEdit},
        {"minimum above maximum", false, L"5", L"3", L"IDSX_GOOGLE_MAPS_DRAW_LINE_MINMAX_ERROR",
         D::kMinimumEdit},
        {"minimum below maximum", false, L"-1", L"2.5", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fSettings.m_autoScale = false;
        fSettings.m_drawLine = true;
        fSettings.m_singleColor = c.single;
        // Opening fills the range fields from the settings, so the typed texts must be set after
        // it.
        Open();
        SetText(D::kMinimumEdit, c.minimum);
        SetText(D::kMaximumEdit, c.maximum);
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fDlg.OnOK(), c.message == nullptr);
        if (c.message != nullptr) {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(c.message));
            // Besides the message, a refused OK puts the focus on the field to correct; for a
            // wrong order of the two limits that is the minimum.
            EXPECT_EQ(OSFocusedControl(fDialog), c.focus);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(fSettings.m_minimum, -1.0);
            EXPECT_EQ(fSettings.m_maximum, 2.5);
        }
    }

    // An automatic range over equal values is refused as an empty range.
    fSettings.m_lineColumnID = flat->GetID();
    fSettings.m_autoScale = true;
    fSettings.m_singleColor = false;
    fSettings.m_smooth = false;
    Open();
    EXPECT_EQ(fSettings.m_minimum, 4.0);
    EXPECT_EQ(fSettings.m_maximum, 4.0);
    StScriptMessageBoxes boxes;
    EXPECT_FALSE(fDlg.OnOK());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_GOOGLE_MAPS_DRAW_LINE_MINMAX_ERROR"));

    // The automatic range follows the line column chosen, shown with nine significant figures.
    OSSetPopupIndex(fDialog, D::kLineColumnPopup, 2);
    ASSERT_EQ(Control(D::kLineColumnPopup).items[2], L"Run 1|Speed");
    // Reads the chosen column from the pop-up, stores its ID and recomputes the range. Speed runs
    // from 0 to 2, so the OK that was refused above now succeeds.
    fDlg.UpdateLineRange();
    EXPECT_EQ(fSettings.m_lineColumnID, fLine->GetID());
    EXPECT_EQ(fSettings.m_minimum, 0.0);
    EXPECT_EQ(fSettings.m_maximum, 2.0);
    EXPECT_EQ(Control(D::kMaximumEdit).text, FormatNumber(2.0, 9, 2));
    EXPECT_TRUE(fDlg.OnOK());
}

TEST_F(LaunchGoogleMapsDialog, TheKeyFieldShowsTheRecordsKeyAndOKKeepsWhatWasTyped) {
    AddRun(3);
    // Characters with a meaning in HTML, to show that the field receives the key unescaped.
    fSettings.m_mapKey = L"AIza-shown<&>\"";
    Open();
    EXPECT_EQ(Control(D::kMapKeyEdit).text, L"AIza-shown<&>\"") << "shown as it stands";
    EXPECT_TRUE(Control(D::kMapKeyEdit).enabled);

    // The limit is inclusive: a key of exactly this length is accepted and one more character is
    // refused.
    const std::wstring longest(kMaxMapKeyLength, L'k');
    const struct {
        std::wstring typed;
        bool accepted;
        std::wstring kept;
    } cases[] = {
        {L"  AIza_typed-1 \t\r\n", true, L"AIza_typed-1"},
        {L"a\"b'<c>&d", true, L"a\"b'<c>&d"},
        {L" \t ", true, L""},
        {L"", true, L""},
        {L" " + longest + L" ", true, longest},
        {longest + L"k", false, L"unchanged"},
    };
    for (const auto& c : cases) {
        // The first 20 characters keep the longest keys out of the failure output. Shorter texts,
        // the empty one included, are taken whole.
        SCOPED_TRACE(WideToUTF8String(c.typed.substr(0, 20)));
        // A known value before each OK shows whether it was replaced. An empty field overwrites it
        // with an empty key, while a key that is too long leaves it as it was.
        fSettings.m_mapKey = L"unchanged";
        SetText(D::kMapKeyEdit, c.typed);
        StScriptMessageBoxes boxes;
        EXPECT_EQ(fDlg.OnOK(), c.accepted);
        EXPECT_EQ(fSettings.m_mapKey, c.kept);
        if (c.accepted) {
            EXPECT_TRUE(boxes.Requests().empty());
        } else {
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_GOOGLE_MAPS_KEY_TOO_LONG"));
            EXPECT_EQ(OSFocusedControl(fDialog), D::kMapKeyEdit);
        }
    }
}
