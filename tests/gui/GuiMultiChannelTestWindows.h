/*
 * Lays out plain GTK controls and registers each under the id by which its window base finds it,
 * so the bases' real refresh and handler code runs on them. A template builds the part common to
 * both families, and a derived window for each family adds its own controls and connects their
 * clicks to the base's handlers. The two maker functions build such a window for a given logic and
 * first note the requested form in a list shared by the whole process. A test therefore has to
 * clear that list before it counts forms.
 */
#pragma once
// Small windows on the multi-channel window bases, for the tests of the bases and of the window
// host: every control the bases refresh, entered under its id on a plain fixed area (no layout file),
// the channel buttons entered through the bases, and the catalogues in two sensor lists. The older
// interface's window has the analog-output pictures and the enhanced-timing box, the handheld's the library
// version line and the built-in channels' controls.

#include "Linux/gtk/LXKDXOmbrixInterfaceWindow.h"
#include "Linux/gtk/LXKDXTessaroInterfaceWindow.h"
#include "Linux/gtk/LXWidgetSensorList.h"
#include "Linux/gtk/LXWidgetSensorSiteButton.h"
#include "dialogs/devices/GKDXOmbrixInterface.h"
#include "dialogs/devices/GKDXTessaroInterface.h"

#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace multichannel {

// The controls both interfaces' windows have.
template <class Base> class TestWindow : public Base {
public:
    template <class Logic> explicit TestWindow(Logic& logic) : Base(logic) {
        this->get_vbox()->pack_start(fArea);
        // Channels count from 1 and the arrays from 0: channel 3 uses slot 2, the id base plus 3,
        // and x = 10 + 80 * 2 = 170. The arrays hold six entries, so the base's button count must
        // not be larger than that.
        for (int32_t n = 1; n <= Base::kChannelButtons; ++n) {
            const auto i = static_cast<size_t>(n - 1);
            fButtons[i].set_size_request(64, 64);
            this->AddSiteButton(fButtons[i]);
            Put(fButtons[i], Base::kIDChannelButtonBase + n, 10 + 80 * (n - 1), 10);
            Put(fNames[i], Base::kIDSensorNameBase + n, 10 + 80 * (n - 1), 80);
            Put(fReadings[i], Base::kIDReadingBase + n, 10 + 80 * (n - 1), 100);
        }
        Put(fInfo, Base::kIDInterfaceInfo, 10, 130);
        Put(fIdentify, Base::kIDIdentify, 10, 160);
        Put(fFirmware, Base::kIDUpdateFirmware, 100, 160);
        fAnalogList.set_size_request(150, 100);
        fDigitalList.set_size_request(150, 100);
        Put(fAnalogList, Base::kIDAnalogSensorList, 10, 200);
        Put(fDigitalList, Base::kIDDigitalSensorList, 170, 200);
        Put(fHelp, LXDialog::kHelpButtonID, 340, 200);
        // The lambdas keep a bare pointer to the window. That works because the buttons are its
        // members, so no click can arrive from them after the window is gone.
        fIdentify.signal_clicked().connect([this] { this->OnIdentifyButton(); });
        fHelp.signal_clicked().connect([this] { this->OnHelpButton(); });
        fFirmware.signal_clicked().connect([this] { this->OnUpdateFirmwareButton(); });
    }
    ~TestWindow() override = default;

    void SetupAnalogSensorCatalog(const std::vector<SSensorRecord>& records,
                                  const std::wstring& title) override {
        fAnalogList.InitWithSensorList(records, title, true);
    }
    void SetupDigitalSensorCatalog(const std::vector<SSensorRecord>& records,
                                   const std::wstring& title) override {
        fDigitalList.InitWithSensorList(records, title, false);
    }

    // The channel is 1 to 6. A 0 would turn into a huge index in the cast, and nothing checks it.
    LXWidgetSensorSiteButton& Button(int32_t channel) { return fButtons[static_cast<size_t>(channel - 1)]; }
    LXWidgetSensorList& AnalogList() { return fAnalogList; }
    LXWidgetSensorList& DigitalList() { return fDigitalList; }

protected:
    // Placing and registering go together, so a control cannot be on the area without its id. Only
    // the widget's address is passed on, so the widget has to live as long as the window, as the
    // members do.
    void Put(Gtk::Widget& widget, int32_t id, int x, int y) {
        fArea.put(widget, x, y);
        this->AddControl(id, &widget);
    }

    // Declared before the controls, so it is constructed before them and destroyed after them.
    Gtk::Fixed fArea;
    std::array<LXWidgetSensorSiteButton, 6> fButtons;
    std::array<Gtk::Label, 6> fNames;
    std::array<Gtk::Label, 6> fReadings;
    Gtk::Label fInfo;
    Gtk::Button fIdentify{"Identify"};
    Gtk::Button fFirmware{"Update firmware"};
    LXWidgetSensorList fAnalogList;
    LXWidgetSensorList fDigitalList;
    Gtk::Button fHelp{"Help"};
};

class TestTessaroWindow : public TestWindow<LXKDXTessaroInterfaceWindow> {
public:
    explicit TestTessaroWindow(GKDXTessaroInterface& logic) : TestWindow(logic) {
        // The picture ids run from the base plus 1, and the array again limits the count to six.
        for (int32_t k = 1; k <= kAnalogOutPictures; ++k)
            Put(fAnalogOut[static_cast<size_t>(k - 1)], kIDAnalogOutBase + k, 500 + 20 * k, 10);
        Put(fEnhancedTiming, kIDEnhancedTiming, 500, 60);
        // The signal also comes when the program changes the box's state, so the handler does not
        // run for mouse clicks alone.
        fEnhancedTiming.signal_clicked().connect([this] { OnEnhancedTimingToggled(); });
        // Comes last because it shows the controls placed so far. It leaves the window itself
        // hidden.
        show_all_children();
    }

private:
    std::array<Gtk::Image, 6> fAnalogOut;
    Gtk::CheckButton fEnhancedTiming{"Enhanced timing"};
};

class TestOmbrixWindow : public TestWindow<LXKDXOmbrixInterfaceWindow> {
public:
    explicit TestOmbrixWindow(GKDXOmbrixInterface& logic) : TestWindow(logic) {
        Put(fVersion, kIDLibraryVersion, 10, 320);
        Put(fTemperature, kIDTemperatureCheck, 500, 10);
        Put(fConfigureTemperature, kIDConfigureTemperature, 500, 40);
        Put(fMicrophone, kIDMicrophoneCheck, 500, 70);
        Put(fConfigureMicrophone, kIDConfigureMicrophone, 500, 100);
        Put(fChannel4, GKDXOmbrixInterface::kIDChannel4Frame, 250, 0);
        fTemperature.signal_clicked().connect([this] { OnTemperatureCheckClicked(); });
        fConfigureTemperature.signal_clicked().connect([this] { OnConfigureTemperatureButton(); });
        fMicrophone.signal_clicked().connect([this] { OnMicrophoneCheckClicked(); });
        fConfigureMicrophone.signal_clicked().connect([this] { OnConfigureMicrophoneButton(); });
        show_all_children();
    }

private:
    Gtk::Label fVersion;
    Gtk::CheckButton fTemperature{"Temperature"};
    Gtk::Button fConfigureTemperature{"Configure"};
    Gtk::CheckButton fMicrophone{"Microphone"};
    Gtk::Button fConfigureMicrophone{"Configure"};
    Gtk::Frame fChannel4;
};

// The forms the makers were last asked for (true: small), in order.
inline std::vector<bool>& MadeForms() {
    // A static inside an inline function is one object for the whole program, so the makers and
    // the tests see the same list whichever source file includes this header.
    static std::vector<bool> forms;
    return forms;
}

// The cast is unchecked, so this maker must be used only for logic of the matching class. The
// requested form is recorded but does not change the window that is built.
inline std::unique_ptr<LXInterfaceWindow> MakeTessaro(GKDXInterface& logic, bool small) {
    MadeForms().push_back(small);
    return std::make_unique<TestTessaroWindow>(static_cast<GKDXTessaroInterface&>(logic));
}

inline std::unique_ptr<LXInterfaceWindow> MakeOmbrix(GKDXInterface& logic, bool small) {
    MadeForms().push_back(small);
    return std::make_unique<TestOmbrixWindow>(static_cast<GKDXOmbrixInterface&>(logic));
}

} // namespace multichannel
