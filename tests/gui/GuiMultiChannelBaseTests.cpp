// The multi-channel window bases on small windows of their own: the refresh of each channel's name,
// reading and button and of the shared controls from scripted sources (collecting, updating
// firmware, the analog-output waveform, the handheld and its mini sibling), the handheld's about
// text once per showing, no refresh of a hidden window, a source gone or of another family; and the
// handlers called directly: suppression, drops by channel kind, Identify, Help, update firmware,
// enhanced timing, the built-in channels and the configuration menu.
#include "GuiAppWindowFixture.h"
#include "GuiDialogSupport.h"
#include "GuiMultiChannelCatalogue.h"
#include "GuiMultiChannelTestWindows.h"
#include "GuiPageWindow.h"
#include "GuiSensorListRecords.h"

#include "Linux/gtk/LXInterfaceWindowHost.h"
#include "app/GKDXInterface.h"
#include "app/GKDXInterfaceWindowHost.h"
#include "app/GMainWindow.h"
#include "collect/GKDXBrain.h"
#include "collect/GKDXOmbrixMiniSource.h"
#include "collect/GKDXOmbrixSource.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXTessaroSource.h"
#include "core/GHelpTopics.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/standin/QuinIO.h"
#include "dialogs/GChannelSensorMenu.h"
#include "dialogs/GKDXInterfaceCreator.h"

#include "GuiInterfaceWindowSensors.h"
#include "TestSupport.h"

#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/menu.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace guidialog;
using namespace multichannel;

namespace {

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

class MultiChannelBaseTest : public AppWindowTest {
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
    }
    void TearDown() override {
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
        GColumn* column = brain->FindOrCreateLatestDataSet()->AddNewColumn(L"Reading", L"r", L"", false, true);
        column->SetValues({value}, 0, 0xFFFF);
        guiinterface::FeedColumn(*sensor, column->GetID());
        return column;
    }
    static std::string Text(LXDialog& window, int32_t id) {
        Gtk::Label* label = ControlAs<Gtk::Label>(window, id);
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
        const char* target = analog ? LXWidgetSensorSiteButton::kAnalogTarget : LXWidgetSensorSiteButton::kDigitalTarget;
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
    GKDXInterfaceWindowHost* fPreviousHost = nullptr;
    LXInterfaceWindowHost::MultiChannelWindowMaker fTessaroMaker = nullptr;
    LXInterfaceWindowHost::MultiChannelWindowMaker fOmbrixMaker = nullptr;
    HelpPageOpener fPreviousOpener;
};

} // namespace

TEST_F(MultiChannelBaseTest, EachClassHasSevenChannelEntriesTheDropKindsAndItsFamilysCatalogues) {
    struct SCase {
        const char* name;
        std::function<LXInterfaceWindow*(MultiChannelBaseTest&)> connect;
        int32_t catalogueType;
    };
    const SCase cases[] = {
        {"older interface", [](MultiChannelBaseTest& t) { TessaroProbe* s; return t.Connect(&s); },
         kTypeSourceKDXTessaro},
        {"handheld", [](MultiChannelBaseTest& t) { OmbrixProbe* s; return t.Connect(&s); }, kTypeSourceKDXOmbrix},
        {"mini", [](MultiChannelBaseTest& t) { MiniProbe* s; return t.Connect(&s); }, kTypeSourceKDXOmbrix},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = dynamic_cast<MC*>(c.connect(*this));
        ASSERT_NE(window, nullptr);
        const std::vector<LXWidgetSensorSiteButton*>& buttons = window->GetSiteButtons();
        ASSERT_EQ(buttons.size(), 7u);
        EXPECT_EQ(buttons[0], nullptr);
        for (int32_t n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NE(buttons[static_cast<size_t>(n)], nullptr);
            EXPECT_EQ(buttons[static_cast<size_t>(n)]->GetChannel(), n);
            EXPECT_EQ(buttons[static_cast<size_t>(n)]->GetOwnerWindow(), window);
            EXPECT_EQ(window->GetControl(MC::kIDChannelButtonBase + n), buttons[static_cast<size_t>(n)]);
        }
        auto Rows = [](LXWidgetSensorList& list) {
            std::vector<std::string> names;
            for (const Gtk::TreeRow& row : list.GetStore()->children())
                names.push_back(Glib::ustring(row[list.GetColumns().m_sensorIDName]));
            return names;
        };
        auto* tessaro = dynamic_cast<TestTessaroWindow*>(window);
        auto* ombrix = dynamic_cast<TestOmbrixWindow*>(window);
        ASSERT_TRUE(tessaro != nullptr || ombrix != nullptr);
        LXWidgetSensorList& analog = tessaro != nullptr ? tessaro->AnalogList() : ombrix->AnalogList();
        LXWidgetSensorList& digital = tessaro != nullptr ? tessaro->DigitalList() : ombrix->DigitalList();
        EXPECT_FALSE(Rows(analog).empty());
        EXPECT_EQ(Rows(analog), CatalogueIDNames(c.catalogueType, false));
        EXPECT_EQ(Rows(digital), CatalogueIDNames(c.catalogueType, true));
        EXPECT_TRUE(analog.IsAnalog());
        EXPECT_FALSE(digital.IsAnalog());
    }
}

TEST_F(MultiChannelBaseTest, DropsGoOnAnalogChannelsFromTheAnalogListAndOnDigitalOnesFromTheDigital) {
    TessaroProbe* source = nullptr;
    auto* window = dynamic_cast<MC*>(Connect(&source));
    ASSERT_NE(window, nullptr);
    const uint32_t id = source->GetID();
    struct SDrop {
        int32_t channel;
        bool analog;
        const char* sensor;
        bool taken;
    };
    const SDrop drops[] = {
        {1, true, "TMP", true},   {4, true, "CUR", true},   {5, true, "TMP", false},
        {6, false, "KPG", true},  {5, false, "KPG", true},  {2, false, "KPG", false},
    };
    for (const SDrop& d : drops) {
        SCOPED_TRACE(testing::Message() << d.sensor << " on " << d.channel);
        Drop(*window, d.channel, d.sensor, d.analog);
        EXPECT_EQ(SensorOn(id, d.channel), d.taken ? UTF8ToWideString(d.sensor) : L"");
    }
    // While the window changes its own controls a drop, a click, Identify and Help do nothing.
    ++window->m_suppressionDepth;
    Drop(*window, 3, "TMP", true);
    window->OnSiteClicked(3);
    window->OnIdentifyButton();
    OSDisplayHTMLHelpPage(kHelpTopicHideButton);
    window->OnHelpButton();
    --window->m_suppressionDepth;
    EXPECT_EQ(SensorOn(id, 3), L"");
    EXPECT_EQ(source->identifies, 0);
    EXPECT_EQ(OSLastHelpTopic(), kHelpTopicHideButton);
    Drop(*window, 3, "TMP", true);
    EXPECT_EQ(SensorOn(id, 3), L"TMP");
    window->OnIdentifyButton();
    EXPECT_EQ(source->identifies, 1);
}

TEST_F(MultiChannelBaseTest, HelpOpensTheFamilysPageAndOnlyUpdateFirmwareAsksTheBrainForAnUpdate) {
    struct SCase {
        const char* name;
        std::function<LXInterfaceWindow*(MultiChannelBaseTest&, GKDXSource**)> connect;
        uint32_t topic;
    };
    const SCase cases[] = {
        {"older interface",
         [](MultiChannelBaseTest& t, GKDXSource** s) {
             TessaroProbe* p;
             LXInterfaceWindow* w = t.Connect(&p);
             *s = p;
             return w;
         },
         90},
        {"handheld",
         [](MultiChannelBaseTest& t, GKDXSource** s) {
             OmbrixProbe* p;
             LXInterfaceWindow* w = t.Connect(&p);
             *s = p;
             return w;
         },
         98},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        GKDXSource* source = nullptr;
        auto* window = dynamic_cast<MC*>(c.connect(*this, &source));
        ASSERT_NE(window, nullptr);
        StScriptMessageBoxes boxes;
        OSDisplayHTMLHelpPage(kHelpTopicHideButton);
        window->OnHelpButton();
        EXPECT_EQ(OSLastHelpTopic(), c.topic);
        EXPECT_TRUE(boxes.Requests().empty()) << "Help asks for no firmware update";
        // The update finds no firmware file for the source: the brain says so. Not gated.
        ++window->m_suppressionDepth;
        window->OnUpdateFirmwareButton();
        --window->m_suppressionDepth;
        EXPECT_EQ(boxes.Requests().size(), 1u);
    }
}
