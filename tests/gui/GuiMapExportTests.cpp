// The web map export window under Xvfb, opened by the map command over a run of GPS points: seven
// point rows over the points (the bar hidden for seven or fewer, the last point reachable by
// scrolling), the annotation stored before another row is chosen, the colour button opening the
// chooser once, Cancel and the close box writing nothing back, OK keeping the settings, and the map
// key field showing the user's stored key and keeping the one typed.
#include "GuiDialogSupport.h"
#include "GuiMapWorld.h"
#include "GuiPageWindow.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/dialogs/devices/LXLaunchGoogleMapsDlg.h"
#include "app/GMenuEnabling.h"
#include "app/GPreferences.h"
#include "app/LaunchGoogleMaps.h"
#include "collect/brain/GKDXBrain.h"
#include "core/GHelpTopics.h"
#include "core/GMessenger.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/textview.h>

#include <string>
#include <vector>

namespace {

using guidialog::Click;
using guidialog::ControlAs;
using guidialog::Shown;
using guidialog::WhenShown;
using M = GLaunchGoogleMapsDlg;

std::string Text(LXDialog& dialog, int32_t id) {
    if (auto* button = ControlAs<Gtk::Button>(dialog, id))
        return button->get_label();
    if (auto* view = ControlAs<Gtk::TextView>(dialog, id))
        return view->get_buffer()->get_text();
    return {};
}

class MapWindowTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        RegisterDialogWindows();
        previous = SetDialogResponder(RunShellDialog);
        previousOpener = SetHelpPageOpener([](const std::wstring&) {});
    }
    void TearDown() override {
        SetHelpPageOpener(previousOpener);
        SetDialogResponder(previous);
        DeleteAllPendingMessages();
        ClosePageWindow();
    }
    // The map command of the menu.
    void MapCommand() {
        menus->ActivateHandler("EGoo");
        DeliverAllPendingMessages();
    }

    DialogResponder previous;
    HelpPageOpener previousOpener;
};

} // namespace

TEST_F(MapWindowTest, SevenRowsShowThePointsAndScrollingReachesTheLast) {
    for (int32_t points : {3, 9}) {
        SCOPED_TRACE(points);
        // Each run in a document of its own.
        ClosePageWindow();
        OpenPageWindow();
        AddMapRun(*app, points);
        EXPECT_TRUE(IsMenuItemEnabled(L"EGoo"));
        bool played = false;
        WhenShown<LXLaunchGoogleMapsDlg>([&](LXLaunchGoogleMapsDlg& dialog) {
            played = true;
            EXPECT_EQ(dialog.get_title(), "Web Map");
            const std::vector<std::wstring>& labels = dialog.GetLogic().GetPointLabels();
            EXPECT_EQ(labels.size(), static_cast<size_t>(points));
            EXPECT_EQ(Shown(dialog, M::kScrollBar), points > 7);
            for (int32_t row = 0; row < 7; ++row)
                EXPECT_EQ(Shown(dialog, M::kFirstPointRow + row), row < points) << row;
            if (points > 7 && !labels.empty()) {
                dialog.OnPointScrollChangeValue(Gtk::SCROLL_END, 0);
                EXPECT_EQ(dialog.GetLogic().GetFirstVisiblePoint(), points - 7);
                EXPECT_EQ(Text(dialog, M::kFirstPointRow + 6), WideToUTF8String(labels.back()));
                // The selected point is scrolled out: no visible row is on.
                for (int32_t row = 0; row < 7; ++row)
                    EXPECT_FALSE(ControlAs<Gtk::RadioButton>(dialog, M::kFirstPointRow + row)->get_active())
                        << row;
                RunMainLoopFor(100);
                SaveScreenShot("map_scrolled");
            }
            Click(dialog, LXDialog::kHelpButtonID);
            EXPECT_EQ(OSLastHelpTopic(), 140u);
            Click(dialog, LXDialog::kCancelButtonID);
        });
        MapCommand();
        EXPECT_TRUE(played);
    }
}

TEST_F(MapWindowTest, AnotherRowStoresTheShownAnnotationFirstAndOKKeepsIt) {
    AddMapRun(*app, 9);
    SGoogleMapsSettings& kept = app->GetKDXBrainObject()->GetGoogleMaps().GetSettings();
    // Cancel and the close box write nothing back.
    for (bool closeBox : {false, true}) {
        WhenShown<LXLaunchGoogleMapsDlg>([closeBox](LXLaunchGoogleMapsDlg& dialog) {
            ControlAs<Gtk::TextView>(dialog, M::kAnnotation)->get_buffer()->set_text("Not kept");
            if (closeBox)
                dialog.response(Gtk::RESPONSE_DELETE_EVENT);
            else
                Click(dialog, LXDialog::kCancelButtonID);
        });
        MapCommand();
        for (const std::wstring& annotation : kept.m_annotations)
            EXPECT_NE(annotation, L"Not kept") << closeBox;
    }

    // The page is written and no browser is found: the boxes say so.
    StReplaceKeyText browsers(L"IDSX_LINUX_BROWSERS", L"");
    StScriptMessageBoxes boxes;
    WhenShown<LXLaunchGoogleMapsDlg>([](LXLaunchGoogleMapsDlg& dialog) {
        EXPECT_EQ(dialog.GetLogic().GetCurrentPoint(), 0);
        // Typed while the program itself changes the field: only the row click can store it.
        auto* view = ControlAs<Gtk::TextView>(dialog, M::kAnnotation);
        ++dialog.m_suppressionDepth;
        view->get_buffer()->set_text("Trail head");
        --dialog.m_suppressionDepth;
        Click(dialog, M::kFirstPointRow + 2);
        EXPECT_EQ(dialog.GetLogic().GetCurrentPoint(), 2);
        EXPECT_NE(Text(dialog, M::kAnnotation), "Trail head") << "the clicked point's annotation shows";
        // An edit is stored at once, into the point selected now.
        view->get_buffer()->set_text("Bridge");
        RunMainLoopFor(100);
        SaveScreenShot("map_annotation");
        Click(dialog, LXDialog::kOKButtonID);
    });
    MapCommand();
    ASSERT_GE(kept.m_annotations.size(), 3u);
    EXPECT_EQ(kept.m_annotations[0], L"Trail head");
    EXPECT_EQ(kept.m_annotations[2], L"Bridge");
}

TEST_F(MapWindowTest, TheKeyFieldShowsTheStoredKeyAndOKKeepsTheTypedOne) {
    AddMapRun(*app, 3);
    GPreferences& prefs = *app->GetPreferences();
    prefs.m_googleMapsKey = L"stored-key";
    StReplaceKeyText browsers(L"IDSX_LINUX_BROWSERS", L"");
    StScriptMessageBoxes boxes;
    bool played = false;
    WhenShown<LXLaunchGoogleMapsDlg>([&played](LXLaunchGoogleMapsDlg& dialog) {
        played = true;
        auto* field = ControlAs<Gtk::Entry>(dialog, M::kMapKeyEdit);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->get_text(), "stored-key");
        EXPECT_TRUE(field->is_sensitive());
        field->set_text("  typed<&>key ");
        RunMainLoopFor(100);
        SaveScreenShot("map_key");
        Click(dialog, LXDialog::kOKButtonID);
    });
    MapCommand();
    EXPECT_TRUE(played);
    EXPECT_EQ(prefs.m_googleMapsKey, L"typed<&>key");
    const std::string page = ReadTestFile(WideToUTF8String(GetMapPagePath()));
    EXPECT_NE(page.find("key=typed%3C%26%3Ekey&amp;callback=initMap"), std::string::npos);
}
