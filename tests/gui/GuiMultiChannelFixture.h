#pragma once
// The fixture of the multi-channel windows' tests: the running shell's main window and application,
// the window host with the small test windows as the multi-channel families' windows, the help pages
// recorded, the device library started; sources that count identify requests and whose firmware
// update finds no file; and the helpers that connect a source, put a sensor on a channel, drop a
// sensor and read the controls.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiMultiChannelTestWindows.h"
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "app/GKDXInterface.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixMiniSource.h"
#include "collect/handheld/GKDXOmbrixSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/standin/QuinIO.h"
#include "dialogs/devices/GKDXInterfaceCreator.h"
#include "dialogs/sensors/GChannelSensorMenu.h"

#include "GuiInterfaceWindowSensors.h"
#include "TestSupport.h"

#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/menu.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace multichannel {

using MC = LXKDXMultiChannelInterfaceWindow;

// Sources that count the identify requests and whose firmware update, asked for, finds no file (so
// that the brain answers a request with a message box).
template <class Source> class ProbeSource : public Source {
public:
    explicit ProbeSource(GStdObject* parent) : Source(parent) {}
    void Identify() override { ++identifies; }
    bool SupportsFirmwareUpdate() const override { return true; }
    double GetFirmwareFileVersion() const override { return 0.0; }
    int identifies = 0;
};
using TessaroProbe = ProbeSource<GKDXTessaroSource>;
using OmbrixProbe = ProbeSource<GKDXOmbrixSource>;
using MiniProbe = ProbeSource<GKDXOmbrixMiniSource>;

class MultiChannelBaseTest : public guidialog::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        ASSERT_TRUE(guiinterface::LoadCatalogue());
        QuinIOStandIn_Reset();
        quinIO = QuinIO_Init();
        InstallIcons();
        InstallSensorSetupWindows();
        fPreviousHost = SetKDXInterfaceWindowHost(&host);
        fTessaroMaker = LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, MakeTessaro);
        fOmbrixMaker = LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXOmbrix, MakeOmbrix);
        fPreviousOpener = SetHelpPageOpener([](const std::wstring&) {});
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        // No message box of these tests waits for a user.
        fBoxes = std::make_unique<StScriptMessageBoxes>();
    }
    void TearDown() override {
        fBoxes.reset();
        brain->SetCollecting(false);
        AppWindowTest::TearDown();
        SetKDXInterfaceWindowHost(fPreviousHost);
        LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXTessaro, fTessaroMaker);
        LXInterfaceWindowHost::SetMultiChannelWindowMaker(kTypeSourceKDXOmbrix, fOmbrixMaker);
        SetKDXInterfaceCreator(nullptr);
        SetHelpPageOpener(fPreviousOpener);
        QuinIO_Uninit(quinIO);
        QuinIOStandIn_Reset();
    }

public:
    // The source, online, announced to the main window: its window.
    template <class Source> LXInterfaceWindow* Connect(Source** made) {
        auto owned = std::make_unique<Source>(brain);
        *made = owned.get();
        GKDXSource* source = brain->AddSource(std::move(owned));
        source->SetPortType(0);
        source->SetVersion(2.5, L"2.50");
        uint32_t id = source->GetID();
        app->GetMainWindow()->Message(kMsgMainSourceCreated, &id);
        DeliverAllPendingMessages();
        GKDXInterface* logic = app->GetMainWindow()->GetKDXInterface(id);
        return logic != nullptr ? host.WindowOf(*logic) : nullptr;
    }

protected:
    // The sensor of the ID name on the channel, its column's latest value the one given.
    GColumn* PutSensor(uint32_t sourceID, int32_t channel, const wchar_t* idName, double value) {
        GKDXSensor* sensor = guiinterface::AddCatalogueSensor(*brain, idName, sourceID, channel);
        GColumn* column =
            brain->FindOrCreateLatestDataSet()->AddNewColumn(L"Reading", L"r", L"", false, true);
        column->SetValues({value}, 0, 0xFFFF);
        guiinterface::FeedColumn(*sensor, column->GetID());
        return column;
    }
    static std::string Text(LXDialog& window, int32_t id) {
        Gtk::Label* label = guidialog::ControlAs<Gtk::Label>(window, id);
        return label != nullptr ? std::string(label->get_text()) : "(no label)";
    }
    static bool Sensitive(LXDialog& window, int32_t id) {
        Gtk::Widget* widget = window.GetControl(id);
        return widget != nullptr && widget->is_sensitive();
    }
    static bool Shown(LXDialog& window, int32_t id) {
        Gtk::Widget* widget = window.GetControl(id);
        return widget != nullptr && widget->get_visible();
    }
    // A drop of the sensor ID name with the drag target of the kind on the channel.
    static void Drop(MC& window, int32_t channel, const std::string& text, bool analog) {
        const char* target =
            analog ? LXWidgetSensorSiteButton::kAnalogTarget : LXWidgetSensorSiteButton::kDigitalTarget;
        GtkSelectionData raw{};
        raw.target = gdk_atom_intern(target, FALSE);
        raw.length = -1;
        Gtk::SelectionData selection(gtk_selection_data_copy(&raw), false);
        selection.set(target, 8, reinterpret_cast<const guint8*>(text.data()), static_cast<int>(text.size()));
        window.OnSiteDragDataReceived(channel, Glib::RefPtr<Gdk::DragContext>(), 3, 4, selection, 5, 6);
    }
    std::wstring SensorOn(uint32_t sourceID, int32_t channel) const {
        const GKDXSensor* sensor = brain->GetSensorForChannelIndex(sourceID, channel);
        return sensor != nullptr ? sensor->GetSensorIDName() : std::wstring();
    }

    LXInterfaceWindowHost host;
    GKDXBrain* brain = nullptr;
    QuinIOHandle quinIO = 0;

private:
    std::unique_ptr<StScriptMessageBoxes> fBoxes;
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
    LXInterfaceWindowHost::MultiChannelWindowMaker fTessaroMaker = nullptr;
    LXInterfaceWindowHost::MultiChannelWindowMaker fOmbrixMaker = nullptr;
    HelpPageOpener fPreviousOpener;
};

} // namespace multichannel
