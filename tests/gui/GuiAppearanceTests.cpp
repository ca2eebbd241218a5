// The three text appearance windows under Xvfb, run through their launcher: each kind builds its own
// window, Transparent shows the dark grey swatch and comes back transparent, equal text and background
// colours are refused, and a cancelled colour chooser leaves the colour undecided as it was.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetColorButton.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleText1ColorDlg.h"
#include "Linux/gtk/dialogs/pages/LXAppearanceSimpleTextDlg.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXColor.h"
#include "core/OSDialogs.h"
#include "page/STextAppearance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

using namespace guidialog;

namespace {

// Fixture for the appearance launcher: besides the main window and the responder it registers the
// dialog windows, so that OSAppearanceDialog can build the window for a kind. TearDown puts the
// earlier responder back.
class AppearanceTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override { SetDialogResponder(previous); }

    // A record of the analysis boxes: every font setting decided, black text on white.
    static STextAppearance Record() {
        STextAppearance record;
        record.m_fontName = L"Sans";
        record.m_fontSize = 12;
        record.m_bTextColorSet = true;
        // Text and background must differ here, 46 against 0, or OK would be refused with the
        // same-colour message in the tests that expect it to succeed.
        record.m_textColor = GetStandardColor(46);
        record.m_bBackgroundSet = true;
        record.m_backgroundColor = GetStandardColor(0);
        return record;
    }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
};

// Compares the three colour channels and nothing else the two values may hold.
bool SameRGB(const GXColor& a, const GXColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST_F(AppearanceTest, EachKindBuildsItsOwnWindow) {
    struct Case {
        int32_t kind;
        // A reference is enough, as type_info objects live until the program ends.
        const std::type_info& window;
        bool background;
        // Null where no picture is wanted, as for kind 7, which shows the same window as kind 0.
        const char* shot;
    };
    // Kind 7 lies outside 0 to 2 and is expected to fall back to the window of kind 0.
    const Case cases[] = {{0, typeid(LXAppearanceDlg), true, "appearance"},
                          {1, typeid(LXAppearanceSimpleTextDlg), true, "appearance-simple-text"},
                          {2, typeid(LXAppearanceSimpleText1ColorDlg), false, "appearance-one-colour"},
                          {7, typeid(LXAppearanceDlg), true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        STextAppearance record = Record();
        std::string shown;
        // Starts as the opposite of the expected value, so the case fails if the callback does not
        // run.
        bool background = !c.background;
        // Waits for the base class, which also catches the windows derived from it; typeid on the
        // reference then gives the type actually built.
        WhenShown<LXAppearanceDlg>([&](LXAppearanceDlg& d) {
            shown = typeid(d).name();
            // Control 1380 is the background list, which the one-colour window does not have.
            background = d.GetControlWidget(1380) != nullptr;
            if (c.shot)
                SaveScreenShot(c.shot);
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(OSAppearanceDialog(c.kind, record));
        EXPECT_EQ(shown, c.window.name());
        EXPECT_EQ(background, c.background);
        // An OK without changes must hand the font settings back as they came.
        EXPECT_EQ(record.m_fontName, L"Sans");
        EXPECT_EQ(record.m_fontSize, 12);
    }
}

TEST_F(AppearanceTest, TransparentShowsDarkGreyAndComesBackTransparent) {
    STextAppearance record = Record();
    GXColor swatch;
    WhenShown<LXAppearanceDlg>([&](LXAppearanceDlg& d) {
        ControlAs<Gtk::ComboBox>(d, 1380)->set_active(0); // Transparent
        // Read straight after the choice: set_active emits the change signal before it returns, so
        // the swatch has already followed.
        swatch = ControlAs<LXWidgetColorButton>(d, 1382)->GetColor();
        Click(d, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(OSAppearanceDialog(0, record));
    EXPECT_TRUE(SameRGB(swatch, GetStandardColor(44)));
    // Transparent counts as a decided background, so both flags are set; the grey belongs to the
    // swatch.
    EXPECT_TRUE(record.m_bBackgroundSet);
    EXPECT_TRUE(record.m_bBackgroundTransparent);
}

TEST_F(AppearanceTest, EqualTextAndBackgroundColoursAreRefused) {
    STextAppearance record = Record();
    // Takes the place of real message boxes and records what was asked, so the refusal does not
    // wait for a user.
    StScriptMessageBoxes boxes;
    bool openAfterOK = false;
    WhenShown<LXAppearanceDlg>([&](LXAppearanceDlg& d) {
        // The text list: Custom, then the standard colours; row 1 is standard colour 0, the background.
        ControlAs<Gtk::ComboBox>(d, 1379)->set_active(1);
        Click(d, LXDialog::kOKButtonID);
        // Noted before Cancel, because the refused OK has to leave the window open. Cancel then
        // ends the run, which is why the launcher answers false.
        openAfterOK = d.get_visible();
        Click(d, LXDialog::kCancelButtonID);
    });
    EXPECT_FALSE(OSAppearanceDialog(1, record));
    EXPECT_TRUE(openAfterOK);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].message, GetStringByKey(L"IDSX_SAME_COLOR_ERROR"));
}

TEST_F(AppearanceTest, ACancelledChooserLeavesTheColoursFlagAsItWas) {
    struct Case {
        const char* name;
        bool chooserOK;
        bool set; // the text colour's flag after OK
    };
    const Case cases[] = {{"cancelled", false, false}, {"confirmed", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STextAppearance record = Record();
        // False means undecided; the window must keep it so unless a colour is confirmed.
        record.m_bTextColorSet = false; // the boxes differ in their colour
        int chooserRuns = 0;
        const ColorChooser before = SetColorChooser([&](GXColor& color) {
            ++chooserRuns;
            color = GetStandardColor(3);
            return c.chooserOK;
        });
        WhenShown<LXAppearanceDlg>([&](LXAppearanceDlg& d) {
            Click(d, 1381);
            Click(d, LXDialog::kOKButtonID);
        });
        EXPECT_TRUE(OSAppearanceDialog(2, record));
        SetColorChooser(before);
        // One run in both cases: the click opens the chooser once and OK does not open it again.
        EXPECT_EQ(chooserRuns, 1);
        EXPECT_EQ(record.m_bTextColorSet, c.set);
        if (c.set)
            EXPECT_TRUE(SameRGB(record.m_textColor, GetStandardColor(3)));
    }
}

} // namespace
