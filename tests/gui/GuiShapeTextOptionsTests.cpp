// The options windows of ovals and rectangles, text annotations and text boxes under Xvfb, opened by
// the page's own option edits: objects that differ come back untouched with every flag still off, a
// cancelled colour chooser decides nothing, the shape window's title and help follow the kind, and
// the justification radios, the Transparent entry and the right-Y box behave as the user sees them.
#include "GuiObjectOptionsWorld.h"

#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/LXWidgetFontButton.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/pages/LXOvalAndRectOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXTextAnnotOptionsDlg.h"
#include "Linux/gtk/dialogs/pages/LXTextOptionsDlg.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "page/shapes/GUIOval.h"
#include "page/shapes/GUIRect.h"
#include "page/text/GUITextEdit.h"

#include <gtest/gtest.h>
#include <gtkmm/comboboxtext.h>

#include <functional>
#include <string>
#include <vector>

using namespace guidialog;
using namespace objectoptions;

namespace {

using S = GOvalAndRectOptionsDlg;
using A = GTextAnnotationOptionsDlg;
using T = GTextOptionsDlg;

bool SameRGB(const GXColor& a, const GXColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// GTK gives -1 when no row is chosen, which is how a popup shows that the objects disagree.
int ActiveRow(LXDialog& d, int32_t id) {
    return ControlAs<Gtk::ComboBox>(d, id)->get_active_row_number();
}

// Serves check boxes and radio buttons alike, since both derive from Gtk::ToggleButton.
bool On(LXDialog& d, int32_t id) {
    return ControlAs<Gtk::ToggleButton>(d, id)->get_active();
}

// False stands for the mixed state, which get_active alone couldn't tell from a plain on or off.
bool Definite(LXDialog& d, int32_t id) {
    return ControlAs<LXWidgetTriStateCheck>(d, id)->IsDefinite();
}

// Lets the main loop run first, so that pending layout and drawing are done before the picture is
// taken. Called from inside a dialog callback, while the window is still open.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

// Builds pairs of objects whose options differ in known ways. The values are derived from the
// index, 0 or 1, so the tests can work out what each object should still hold after the dialog.
class ShapeTextOptionsTest : public ObjectOptionsWorld {
protected:
    // Two ovals that differ in thickness, edge colour and content colour and transparency.
    std::vector<GUIObject*> TwoDifferentOvals() {
        std::vector<GUIObject*> ovals;
        for (int i = 0; i < 2; ++i) {
            auto* oval = Add<GUIOval>();
            // Starts from the oval's own options, so that only the fields set below differ between
            // the two.
            SGUIOvalAndRectDlgOptions options = oval->GetSGUIOvalDlgOptions();
            options.m_thickness = 1 + i;
            options.m_edgeColor = GetStandardColor(3 + i);
            options.m_contentColor = GetStandardColor(10 + i);
            options.m_bContentTransparent = i == 1;
            oval->SetSGUIOvalDlgOptions(options);
            ovals.push_back(oval);
        }
        return ovals;
    }
    // Fills the text options shared by text boxes and annotations. The index must be 0 or 1, as it
    // is also the justification: 0 is left and 1 is centred.
    static void Differ(SGUITextDlgOptions& text, int i) {
        text.m_justification = i;
        text.m_bMakeAllTextVisible = i == 0;
        text.m_fontName = i == 0 ? L"Sans" : L"Serif";
        text.m_backgroundColor = GetStandardColor(20 + i);
        // Both are opaque, so the backgrounds differ by colour alone and not by one of them being
        // transparent.
        text.m_bTransparent = false;
    }
    std::vector<GUIObject*> TwoDifferentTexts() {
        std::vector<GUIObject*> texts;
        for (int i = 0; i < 2; ++i) {
            auto* text = Add<GUITextEdit>();
            SGUITextDlgOptions options = text->GetSGUITextDlgOptions();
            Differ(options, i);
            text->SetSGUITextDlgOptions(options);
            texts.push_back(text);
        }
        return texts;
    }
    // Two annotations that differ in their text options and their edge; without arrowheads they have
    // no pointer or axis of their own to differ in.
    std::vector<GUIObject*> TwoDifferentAnnotations() {
        std::vector<GUIObject*> annotations;
        for (int i = 0; i < 2; ++i) {
            auto* annotation = Add<GUITextAnnotation>();
            SGUITextAnnotationDlgOptions options = annotation->GetSGUITextAnnotationDlgOptions();
            // An annotation keeps its text options in a nested record, so the same helper serves
            // here.
            Differ(options.m_text, i);
            options.m_thickness = 1 + i;
            options.m_edgeColor = GetStandardColor(5 + i);
            options.m_bShowEdge = i == 0;
            annotation->SetSGUITextAnnotationDlgOptions(options);
            annotations.push_back(annotation);
        }
        return annotations;
    }
};

// ---- Several objects that differ: everything shows as no choice and OK decides nothing.

TEST_F(ShapeTextOptionsTest, ObjectsThatDifferConfirmedUntouchedComeBackWithEveryFlagOff) {
    {
        SCOPED_TRACE("ovals");
        const std::vector<GUIObject*> ovals = TwoDifferentOvals();
        std::vector<SGUIOvalAndRectDlgOptions> before;
        // The values are copied before the dialog runs, as the edit below works on these same
        // ovals.
        for (GUIObject* o : ovals)
            before.push_back(static_cast<GUIOval*>(o)->GetSGUIOvalDlgOptions());
        // The callback has to be registered before the edit is started: EditOvalOptions returns
        // only once the window has been answered, and it is this callback that presses OK.
        WhenShown<LXOvalAndRectOptionsDlg>([&](LXOvalAndRectOptionsDlg& d) {
            for (int32_t id : {S::kThicknessPopup, S::kEdgeColorPopup, S::kContentColorPopup})
                EXPECT_EQ(ActiveRow(d, id), -1) << id;
            Shoot("oval-options-mixed");
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(page->EditOvalOptions(ovals));
        EXPECT_FALSE(shapeRecord.m_bSetThickness || shapeRecord.m_bSetEdgeColor || shapeRecord.m_bSetContent);
        // The record still carries a thickness, 1 from the first oval, but with its flag off that
        // value must not reach the second oval, which keeps 2.
        EXPECT_EQ(shapeRecord.m_thickness, before[0].m_thickness) << "no thickness chosen keeps the first's";
        for (size_t i = 0; i < ovals.size(); ++i) {
            const SGUIOvalAndRectDlgOptions now = static_cast<GUIOval*>(ovals[i])->GetSGUIOvalDlgOptions();
            // Checked per object, because a value wrongly applied to all would leave the first
            // oval looking right and show only on the second.
            EXPECT_EQ(now.m_thickness, before[i].m_thickness) << i;
            EXPECT_TRUE(SameRGB(now.m_edgeColor, before[i].m_edgeColor)) << i;
            EXPECT_TRUE(SameRGB(now.m_contentColor, before[i].m_contentColor)) << i;
            EXPECT_EQ(now.m_bContentTransparent, before[i].m_bContentTransparent) << i;
        }
    }
    {
        SCOPED_TRACE("text boxes");
        const std::vector<GUIObject*> texts = TwoDifferentTexts();
        WhenShown<LXTextOptionsDlg>([&](LXTextOptionsDlg& d) {
            // One radio left on would claim a justification that just one of the two boxes has.
            for (int32_t id : {T::kLeftRadio, T::kCenterRadio, T::kRightRadio})
                EXPECT_FALSE(On(d, id)) << id;
            EXPECT_FALSE(Definite(d, T::kMakeAllVisibleBox));
            EXPECT_EQ(ActiveRow(d, T::kBackgroundPopup), -1);
            // With Sans and Serif selected together the button can't name one font, so it shows
            // the resource text for an undecided font instead.
            EXPECT_EQ(std::string(ControlAs<LXWidgetFontButton>(d, T::kFontButton)->get_font_name()),
                      WideToUTF8String(GetStringByKey(L"IDSX_LINUX_FONT_INDETERMINATE")));
            Shoot("text-options-mixed");
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(page->EditTextOptions(texts));
        EXPECT_FALSE(textRecord.m_bSetJustification || textRecord.m_bSetMakeAllTextVisible ||
                     textRecord.m_bSetFontName || textRecord.m_bSetBackground);
        // The expected values are those Differ gave out: justification 0 and 1, Sans and Serif,
        // standard colours 20 and 21.
        for (size_t i = 0; i < texts.size(); ++i) {
            const SGUITextDlgOptions now = static_cast<GUIText*>(texts[i])->GetSGUITextDlgOptions();
            EXPECT_EQ(now.m_justification, int32_t(i));
            EXPECT_EQ(now.m_fontName, i == 0 ? L"Sans" : L"Serif");
            EXPECT_TRUE(SameRGB(now.m_backgroundColor, GetStandardColor(20 + int32_t(i))));
        }
    }
    {
        SCOPED_TRACE("annotations");
        const std::vector<GUIObject*> annotations = TwoDifferentAnnotations();
        WhenShown<LXTextAnnotOptionsDlg>([&](LXTextAnnotOptionsDlg& d) {
            for (int32_t id : {A::kLeftRadio, A::kCenterRadio, A::kRightRadio})
                EXPECT_FALSE(On(d, id)) << id;
            EXPECT_FALSE(Definite(d, A::kShowEdgeBox));
            for (int32_t id : {A::kBackgroundPopup, A::kEdgeColorPopup, A::kThicknessPopup})
                EXPECT_EQ(ActiveRow(d, id), -1) << id;
            Shoot("text-annotation-options-mixed");
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(page->EditTextAnnotationOptions(annotations));
        const SGUITextAnnotationDlgOptions& r = annotationRecord;
        // The text flags sit in the nested record and the edge flags in the annotation's own, so
        // both levels are checked.
        EXPECT_FALSE(r.m_text.m_bSetJustification || r.m_text.m_bSetFontName || r.m_text.m_bSetBackground);
        EXPECT_FALSE(r.m_bSetThickness || r.m_bSetEdgeColor || r.m_bSetShowEdge);
        for (size_t i = 0; i < annotations.size(); ++i) {
            const SGUITextAnnotationDlgOptions now =
                static_cast<GUITextAnnotation*>(annotations[i])->GetSGUITextAnnotationDlgOptions();
            EXPECT_EQ(now.m_thickness, 1 + int32_t(i));
            EXPECT_TRUE(SameRGB(now.m_edgeColor, GetStandardColor(5 + int32_t(i))));
            EXPECT_EQ(now.m_bShowEdge, i == 0);
        }
    }
}

// ---- The colour chooser decides a colour only when it is confirmed.

TEST_F(ShapeTextOptionsTest, OnlyAConfirmedColourChooserDecidesAColourTheObjectsDisagreeOn) {
    // One way of reaching the colour chooser: the window, the control to use and the flag that
    // tells whether a colour was decided.
    struct Case {
        const char* name;
        const char* dialog;
        int32_t control;
        int32_t customRow; // the popup row of Custom, or -1: a click on the swatch
        std::function<bool()> decided;
    };
    // These are declared outside the loop because the decided functions hold references to them.
    // Each round assigns new contents to the same objects, which keeps those references valid.
    SGUIOvalAndRectDlgOptions shape;
    SGUITextAnnotationDlgOptions annotation;
    SGUITextDlgOptions text;
    // The row of Custom depends on the popup: it is 1 where Transparent comes first, as for
    // content and background, and 0 for the annotation's edge colour.
    const Case cases[] = {
        {"oval edge swatch", "OSOvalAndRectOptionsDialog", S::kEdgeColorSwatch, -1,
         [&] { return shape.m_bSetEdgeColor; }},
        {"oval content Custom", "OSOvalAndRectOptionsDialog", S::kContentColorPopup, 1,
         [&] { return shape.m_bSetContent; }},
        {"annotation background swatch", "OSTextAnnotationOptionsDialog", A::kBackgroundSwatch, -1,
         [&] { return annotation.m_text.m_bSetBackground; }},
        {"annotation edge Custom", "OSTextAnnotationOptionsDialog", A::kEdgeColorPopup, 0,
         [&] { return annotation.m_bSetEdgeColor; }},
        {"text background swatch", "OSTextOptionsDialog", T::kBackgroundSwatch, -1,
         [&] { return text.m_bSetBackground; }},
        {"text background Custom", "OSTextOptionsDialog", T::kBackgroundPopup, 1,
         [&] { return text.m_bSetBackground; }},
    };
    for (const Case& c : cases)
        for (const bool confirmed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (confirmed ? ", confirmed" : ", cancelled"));
            shape = {};
            // A flag that is off on the way in tells the window that the objects disagree, so it
            // must come back on only through a confirmed choice.
            shape.m_bSetEdgeColor = shape.m_bSetContent = false;
            annotation = {};
            annotation.m_text.m_bSetBackground = annotation.m_bSetEdgeColor = false;
            text = {};
            text.m_bSetBackground = false;
            int chooserRuns = 0;
            // Replaces the real chooser with one that answers at once. It changes the colour even
            // when it reports a cancel, so a window that ignored the return value would be
            // noticed.
            const ColorChooser before = SetColorChooser([&](GXColor& color) {
                ++chooserRuns;
                color = GetStandardColor(7);
                return confirmed;
            });
            // Picking the Custom row from code acts like the user's choice, because set_active
            // emits the change signal. OK is pressed in each case, also after a cancelled chooser.
            auto play = [&](LXDialog& d) {
                if (c.customRow < 0)
                    Click(d, c.control);
                else
                    ControlAs<Gtk::ComboBox>(d, c.control)->set_active(c.customRow);
                Click(d, LXDialog::kOKButtonID);
            };
            // Holds a pointer and not a copy, so the dialog writes its answer into the record that
            // decided reads. The pointer's type has to fit the window named in the case.
            std::any record;
            if (std::string(c.dialog) == "OSOvalAndRectOptionsDialog") {
                WhenShown<LXOvalAndRectOptionsDlg>(play);
                record = &shape;
            } else if (std::string(c.dialog) == "OSTextAnnotationOptionsDialog") {
                WhenShown<LXTextAnnotOptionsDlg>(play);
                record = &annotation;
            } else {
                WhenShown<LXTextOptionsDlg>(play);
                record = &text;
            }
            EXPECT_TRUE(AnswerDialog(c.dialog, record));
            // The earlier chooser is put back within the round, as the replacement refers to
            // locals that end with it.
            SetColorChooser(before);
            // Exactly one run: none would mean the control didn't open the chooser, and two that a
            // single action opened it twice.
            EXPECT_EQ(chooserRuns, 1);
            EXPECT_EQ(c.decided(), confirmed);
        }
}

// ---- The shape window's title and help page follow the kind of shape.

TEST_F(ShapeTextOptionsTest, TheShapeWindowIsTitledAndHelpedForItsKind) {
    struct Case {
        bool rectangle;
        const wchar_t* title;
        uint32_t help;
        const char* shot;
    };
    // Both kinds share one window class and one record type; m_bIsRectangle alone selects the
    // title and the help page.
    const Case cases[] = {{false, L"IDSX_OVAL_OPTIONS", 13, "oval-options"},
                          {true, L"IDSX_RECTANGLE_OPTIONS", 14, "rectangle-options"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        SGUIOvalAndRectDlgOptions record;
        record.m_bIsRectangle = c.rectangle;
        record.m_thickness = 2;
        record.m_bContentTransparent = true;
        std::string title;
        uint32_t help = 0;
        GXColor content;
        // Title, swatch colour and help topic are copied out while the window exists, and compared
        // after it has closed.
        WhenShown<LXOvalAndRectOptionsDlg>([&](LXOvalAndRectOptionsDlg& d) {
            title = d.get_title();
            content = ControlAs<LXWidgetColorButton>(d, S::kContentColorSwatch)->GetColor();
            EXPECT_EQ(ActiveRow(d, S::kContentColorPopup), 0) << "Transparent";
            // The rows of this popup match the thickness, so 2 is shown as row 2 and choosing row
            // 5 below has to come back as a thickness of 5.
            EXPECT_EQ(ActiveRow(d, S::kThicknessPopup), 2);
            Shoot(c.shot);
            // Help leaves the window open, which is why the thickness can still be changed and OK
            // pressed afterwards.
            Click(d, LXDialog::kHelpButtonID);
            help = OSLastHelpTopic();
            ControlAs<Gtk::ComboBox>(d, S::kThicknessPopup)->set_active(5);
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(AnswerDialog("OSOvalAndRectOptionsDialog", &record));
        EXPECT_EQ(title, WideToUTF8String(GetStringByKey(c.title)));
        EXPECT_EQ(help, c.help);
        // A transparent content has no colour of its own to show, so the swatch is expected to
        // hold standard colour 44.
        EXPECT_TRUE(SameRGB(content, GetStandardColor(44)));
        EXPECT_TRUE(record.m_bContentTransparent);
        // The changed popup turns its flag on, while the untouched content stays transparent.
        EXPECT_TRUE(record.m_bSetThickness);
        EXPECT_EQ(record.m_thickness, 5);
    }
}

// ---- Justification radios: a click leaves exactly the clicked one on.

TEST_F(ShapeTextOptionsTest, AJustificationClickLeavesOnlyThatRadioOn) {
    struct Case {
        const char* name;
        std::vector<int32_t> radios; // left, centre, right
        bool annotation;
    };
    // The position in each list is also the justification value, so radios[1] stands for 1,
    // centred.
    const Case cases[] = {{"text", {T::kLeftRadio, T::kCenterRadio, T::kRightRadio}, false},
                          {"annotation", {A::kLeftRadio, A::kCenterRadio, A::kRightRadio}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SGUITextAnnotationDlgOptions annotation;
        SGUITextDlgOptions plain;
        // Refers to the text options of whichever record the window is given, so that the checks
        // at the end serve both cases.
        SGUITextDlgOptions& record = c.annotation ? annotation.m_text : plain;
        record.m_justification = 0;
        std::vector<bool> after;
        auto play = [&](LXDialog& d) {
            EXPECT_TRUE(On(d, c.radios[0]));
            Click(d, c.radios[1]);
            // Read after the click and before OK, while the controls still exist. The radio that
            // was on at the start has to have gone off by itself.
            for (int32_t id : c.radios)
                after.push_back(On(d, id));
            Click(d, LXDialog::kOKButtonID);
        };
        if (c.annotation) {
            WhenShown<LXTextAnnotOptionsDlg>(play);
            EXPECT_TRUE(AnswerDialog("OSTextAnnotationOptionsDialog", &annotation));
        } else {
            WhenShown<LXTextOptionsDlg>(play);
            EXPECT_TRUE(AnswerDialog("OSTextOptionsDialog", &plain));
        }
        EXPECT_EQ(after, (std::vector<bool>{false, true, false}));
        EXPECT_TRUE(record.m_bSetJustification);
        EXPECT_EQ(record.m_justification, 1);
    }
}

// ---- Text boxes: Transparent comes back transparent in dark grey; Help shows the text page.

TEST_F(ShapeTextOptionsTest, ATransparentTextStaysTransparentAndHelpShowsTheTextPage) {
    SGUITextDlgOptions record;
    record.m_bTransparent = true;
    // Starts from colour 41 on purpose: the check for 44 at the end then shows that the window
    // replaced the colour and didn't just hand the old one back.
    record.m_backgroundColor = GetStandardColor(41);
    uint32_t help = 0;
    WhenShown<LXTextOptionsDlg>([&](LXTextOptionsDlg& d) {
        // Transparent is the first entry, so row 0 is expected whatever colour the record holds.
        EXPECT_EQ(ActiveRow(d, T::kBackgroundPopup), 0);
        Shoot("text-options");
        Click(d, LXDialog::kHelpButtonID);
        help = OSLastHelpTopic();
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(AnswerDialog("OSTextOptionsDialog", &record));
    EXPECT_EQ(help, T::kHelpPage);
    EXPECT_TRUE(record.m_bTransparent);
    EXPECT_TRUE(SameRGB(record.m_backgroundColor, GetStandardColor(44)));
}

// ---- Annotations: the right-Y box as the record's owner flags say; Help shows the annotation page.

TEST_F(ShapeTextOptionsTest, TheRightYAxisBoxShowsAsTheOwnerAllows) {
    struct Case {
        bool ownerIsGraph, graphHasRightY;
        bool visible, sensitive;
    };
    // In a graph the box is visible, and can be used only if there is a right Y axis. Outside a
    // graph it is hidden, whatever the second flag says, and isn't greyed out as well.
    const Case cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ownerIsGraph) + std::to_string(c.graphHasRightY));
        SGUITextAnnotationDlgOptions record;
        record.m_arrowheads.m_bOwnerIsGraph = c.ownerIsGraph;
        record.m_arrowheads.m_bGraphHasRightYAxis = c.graphHasRightY;
        record.m_arrowheadCount = 12; // beyond the list: no row, and it stays
        // Seeded with the opposite of what is expected, so the checks fail if the callback never
        // runs.
        bool visible = !c.visible, sensitive = !c.sensitive;
        uint32_t help = 0;
        WhenShown<LXTextAnnotOptionsDlg>([&](LXTextAnnotOptionsDlg& d) {
            Gtk::Widget* box = d.GetControlWidget(A::kRightYAxisBox);
            visible = box->get_visible();
            sensitive = box->is_sensitive();
            EXPECT_EQ(ActiveRow(d, A::kArrowheadPopup), -1);
            // Only the case with the box visible and usable is worth a picture; the others would
            // overwrite it under the same name.
            if (c.ownerIsGraph && c.graphHasRightY)
                Shoot("text-annotation-options");
            Click(d, LXDialog::kHelpButtonID);
            help = OSLastHelpTopic();
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(AnswerDialog("OSTextAnnotationOptionsDialog", &record));
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(sensitive, c.sensitive);
        EXPECT_EQ(help, A::kHelpPage);
        // A count of 12 has no row in the popup, so OK must not replace it with some row's value.
        EXPECT_EQ(record.m_arrowheadCount, 12);
    }
}

// ---- Right-justified captions end at the right edge of their place.

TEST_F(ShapeTextOptionsTest, RightJustifiedCaptionsEndAtTheRightOfTheirPlace) {
    // Measures the pixels between the end of the caption's text and the right edge of the space
    // its label was given. Justification by itself only lines up the lines of a text with each
    // other, so the position is measured as well.
    auto rightGap = [](LXDialog& d) {
        auto* label = ControlAs<Gtk::Label>(d, LXTextOptionsDlg::kColorCaption);
        EXPECT_EQ(label->get_justify(), Gtk::JUSTIFY_RIGHT);
        int x = 0, y = 0;
        // The offsets say where the layout is drawn, in the same coordinates as the allocation,
        // while the Pango extents are relative to the layout. Both are therefore added up to find
        // the end of the text.
        label->get_layout_offsets(x, y);
        Pango::Rectangle ink, logical;
        label->get_layout()->get_pixel_extents(ink, logical);
        const Gtk::Allocation place = label->get_allocation();
        // For a place at 10 that is 100 wide and text from 60 that is 49 wide, the gap is 110 -
        // 109 = 1.
        return place.get_x() + place.get_width() - (x + logical.get_x() + logical.get_width());
    };
    // -1 lies outside the accepted range, so a callback that never ran fails the test.
    int textGap = -1, annotationGap = -1;
    SGUITextDlgOptions text;
    WhenShown<LXTextOptionsDlg>([&](LXTextOptionsDlg& d) {
        textGap = rightGap(d);
        // The window is only measured, so it is cancelled, and AnswerDialog has to report that
        // with false.
        Click(d, LXDialog::kCancelButtonID);
    });
    EXPECT_FALSE(AnswerDialog("OSTextOptionsDialog", &text));
    SGUITextAnnotationDlgOptions annotation;
    WhenShown<LXTextAnnotOptionsDlg>([&](LXTextAnnotOptionsDlg& d) {
        annotationGap = rightGap(d);
        Click(d, LXDialog::kCancelButtonID);
    });
    EXPECT_FALSE(AnswerDialog("OSTextAnnotationOptionsDialog", &annotation));
    for (int gap : {textGap, annotationGap}) {
        // A negative gap would mean that the text runs past its place; up to 3 pixels are allowed
        // as slack at the right.
        EXPECT_GE(gap, 0);
        EXPECT_LE(gap, 3);
    }
}

} // namespace
