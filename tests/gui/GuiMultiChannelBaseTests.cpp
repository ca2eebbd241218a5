// The multi-channel window bases on small windows of their own: the channel entries and catalogues
// of each family's window, and the handlers called directly: suppression, drops by channel kind,
// Identify, Help, update firmware, enhanced timing, the built-in channels and the configuration menu.
#include "GuiMultiChannelCatalogue.h"
#include "GuiMultiChannelFixture.h"

#include <functional>

using namespace guidialog;
using namespace multichannel;

TEST_F(MultiChannelBaseTest, EachClassHasSevenChannelEntriesTheDropKindsAndItsFamilysCatalogues) {
    struct SCase {
        const char* name;
        std::function<LXInterfaceWindow*(MultiChannelBaseTest&)> connect;
        int32_t catalogueType;
    };
    const SCase cases[] = {
        {"older interface",
         [](MultiChannelBaseTest& t) {
             TessaroProbe* s;
             return t.Connect(&s);
         },
         kTypeSourceKDXTessaro},
        {"handheld",
         [](MultiChannelBaseTest& t) {
             OmbrixProbe* s;
             return t.Connect(&s);
         },
         kTypeSourceKDXOmbrix},
        {"mini",
         [](MultiChannelBaseTest& t) {
             MiniProbe* s;
             return t.Connect(&s);
         },
         kTypeSourceKDXOmbrix},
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
        {1, true, "TMP", true},  {4, true, "CUR", true},  {5, true, "TMP", false},
        {6, false, "KPG", true}, {5, false, "KPG", true}, {2, false, "KPG", false},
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
