// The handheld interface's two sensor-setup windows, each built for a handheld and for a mini
// interface on the scripted device library: the controls each form enters, the channel buttons and
// the drops they take, what the device decides (the picture, the title, the mini's hidden controls,
// Identify), the about text asked once per showing, the library's version line, the small form's
// fonts, the controls EnableControls switches, the built-in sensors' handlers, the interface picture
// and the sensor catalogues the logic hands in.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "Linux/gtk/LXKDXOmbrixInterfaceWindowDlg.h"
#include "Linux/gtk/LXKDXOmbrixInterfaceWindowSmallDlg.h"
#include "Linux/gtk/LXWidgetSensorList.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXOmbrixMiniSource.h"
#include "collect/GKDXOmbrixSource.h"
#include "collect/GKDXSensor.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSServices.h"
#include "devices/standin/QuinIO.h"
#include "dialogs/GKDXInterfaceCreator.h"
#include "dialogs/GKDXOmbrixInterface.h"

#include "GuiInterfaceWindowSensors.h"
#include "TestSupport.h"

#include <gtkmm/menu.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

using namespace guidialog;

namespace {

using Controls = LXKDXOmbrixWindowControls;

enum class EForm { kNormal, kSmall };

// The controls of both forms, and of each form alone.
std::set<int32_t> ExpectedIDs(EForm form) {
    std::set<int32_t> ids = {2163, 2782, 2156, 2195, 2630, 2196, 2643, 2591, 2589, 2639, 2640, 2153};
    for (int32_t n = 1; n <= 6; ++n)
        ids.insert({2632 + n, 1424 + n, 2336 + n, 2453 + n});
    if (form == EForm::kNormal)
        ids.insert({2590, 2588, 2184});
    else
        ids.insert(2164);
    return ids;
}

std::set<int32_t> IDsOf(const LXDialog& window) {
    std::set<int32_t> ids;
    for (const auto& [id, widget] : window.m_controls)
        if (widget != nullptr)
            ids.insert(id);
    return ids;
}

// The drag targets a widget takes drops of.
std::set<std::string> DropTargets(Gtk::Widget& widget) {
    std::set<std::string> names;
    GtkTargetList* list = gtk_drag_dest_get_target_list(widget.gobj());
    if (list == nullptr)
        return names;
    gint count = 0;
    GtkTargetEntry* entries = gtk_target_table_new_from_list(list, &count);
    for (gint i = 0; i < count; ++i)
        names.insert(entries[i].target);
    gtk_target_table_free(entries, count);
    return names;
}

class OmbrixWindowTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        ASSERT_TRUE(guiinterface::LoadCatalogue());
        InstallIcons();
        InstallSensorSetupWindows();
        // The logics stand for their windows themselves; each test builds the window it looks at.
        fPreviousHost = SetKDXInterfaceWindowHost(nullptr);
        fPreviousOpener = SetHelpPageOpener([this](const std::wstring& page) { helpPages.push_back(page); });
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
    }
    void TearDown() override {
        brain->SetCollecting(false);
        fWindow.reset();
        fLogic.reset();
        AppWindowTest::TearDown();
        SetKDXInterfaceWindowHost(fPreviousHost);
        SetKDXInterfaceCreator(nullptr);
        SetHelpPageOpener(fPreviousOpener);
    }
    // A handheld or mini source (online), its logic and the window of the form on it, built hidden
    // and refreshed as the window host leaves it.
    LXKDXOmbrixInterfaceWindow& Build(bool handheld, EForm form) {
        std::unique_ptr<GKDXSource> made;
        if (handheld)
            made = std::make_unique<GKDXOmbrixSource>(brain);
        else
            made = std::make_unique<GKDXOmbrixMiniSource>(brain);
        source = static_cast<GKDXOmbrixBaseSource*>(brain->AddSource(std::move(made)));
        source->SetPortType(0);
        fLogic = std::make_unique<GKDXOmbrixInterface>(app->GetMainWindow(), source->GetID());
        return Rebuild(form);
    }
    // Another window of the form on the same logic.
    LXKDXOmbrixInterfaceWindow& Rebuild(EForm form) {
        fWindow.reset();
        if (form == EForm::kNormal)
            fWindow = std::make_unique<LXKDXOmbrixInterfaceWindowDlg>(*fLogic);
        else
            fWindow = std::make_unique<LXKDXOmbrixInterfaceWindowSmallDlg>(*fLogic);
        // As the window host does once the window is made; the logic's refresh then reaches it.
        fLogic->SetPlatformDialog(fWindow->GetHandle());
        fWindow->UpdateControls();
        return *fWindow;
    }
    bool Visible(int32_t id) const {
        Gtk::Widget* widget = fWindow->GetControl(id);
        return widget != nullptr && widget->get_visible();
    }
    bool Sensitive(int32_t id) const {
        Gtk::Widget* widget = fWindow->GetControl(id);
        return widget != nullptr && widget->is_sensitive();
    }
    std::string Text(int32_t id) const {
        auto* label = dynamic_cast<Gtk::Label*>(fWindow->GetControl(id));
        return label != nullptr ? std::string(label->get_text()) : "(no label)";
    }

    GKDXBrain* brain = nullptr;
    GKDXOmbrixBaseSource* source = nullptr;
    std::vector<std::wstring> helpPages;

private:
    std::unique_ptr<GKDXOmbrixInterface> fLogic;
    std::unique_ptr<LXKDXOmbrixInterfaceWindow> fWindow;
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
    HelpPageOpener fPreviousOpener;
};

struct SFormCase {
    EForm form;
    bool handheld;
    const char* name;
};

const SFormCase kFormCases[] = {
    {EForm::kNormal, true, "normal, handheld"},
    {EForm::kNormal, false, "normal, mini"},
    {EForm::kSmall, true, "small, handheld"},
    {EForm::kSmall, false, "small, mini"},
};

} // namespace

TEST_F(OmbrixWindowTest, EachFormEntersItsControlsAndTakesDropsByChannelKind) {
    for (const SFormCase& c : kFormCases) {
        SCOPED_TRACE(c.name);
        LXKDXOmbrixInterfaceWindow& window = Build(c.handheld, c.form);
        EXPECT_EQ(IDsOf(window), ExpectedIDs(c.form));
        EXPECT_FALSE(window.get_visible());

        const std::vector<LXWidgetSensorSiteButton*>& buttons = window.GetSiteButtons();
        ASSERT_EQ(buttons.size(), 7u);
        EXPECT_EQ(buttons[0], nullptr);
        for (int32_t n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NE(buttons[n], nullptr);
            EXPECT_EQ(static_cast<Gtk::Widget*>(buttons[n]), window.GetControl(1424 + n));
            EXPECT_EQ(buttons[n]->GetChannel(), n);
            EXPECT_EQ(buttons[n]->GetSourceID(), source->GetID());
            const char* target = n <= 4 ? LXWidgetSensorSiteButton::kAnalogTarget
                                        : LXWidgetSensorSiteButton::kDigitalTarget;
            EXPECT_EQ(DropTargets(*buttons[n]), std::set<std::string>{target});
        }

        // What the device decides: the title, the picture (normal form), the mini's hidden controls.
        EXPECT_EQ(window.get_title(), GetNarrowStringByKey(c.handheld ? L"IDSX_INTERFACE_DLG_TITLE_OMBRIX"
                                                                       : L"IDSX_INTERFACE_DLG_TITLE_OMBRIX_MINI"));
        if (c.form == EForm::kNormal) {
            auto* picture = ControlAs<Gtk::Image>(window, Controls::kIDInterfacePicture);
            ASSERT_NE(picture, nullptr);
            ASSERT_EQ(picture->get_storage_type(), Gtk::IMAGE_PIXBUF);
            EXPECT_EQ(picture->get_pixbuf()->get_height(), c.handheld ? 236 : 150);
        }
        EXPECT_EQ(Visible(1428), c.handheld);
        EXPECT_EQ(Visible(Controls::kIDChannel7Frame), c.handheld);
        EXPECT_TRUE(Visible(Controls::kIDChannel8Frame));
        EXPECT_EQ(Visible(2156), !c.handheld);
        // Later refreshes and showings leave the mini's controls hidden.
        window.Show();
        window.UpdateControls();
        EXPECT_EQ(Visible(1428), c.handheld);
        EXPECT_EQ(Visible(Controls::kIDChannel7Frame), c.handheld);
        window.hide();
    }
}
