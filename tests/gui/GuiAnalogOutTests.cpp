// The analog-output window under Xvfb, run through its launcher: its field limits (inclusive, a
// refused field focused and selected), the off waveform, Enter as OK, Help, and the brain's
// analog-out command playing only what the window's OK confirmed.
#include "GuiDialogSupport.h"
#include "GuiPageWindow.h"
#include "TestSupport.h"

#include "Linux/gtk/LXDialogTable.h"
#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/LXShellResponders.h"
#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/devices/LXAnalogOutDlg.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/settings/SAnalogOutSettings.h"
#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "dialogs/devices/GAnalogOutDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace guidialog;

namespace {

// Reads back what a control shows, trying an entry first and then a label. Any other kind of
// widget, or a null pointer, fails both casts and gives "?", so a wrong id ends in a failed
// comparison instead of a crash.
std::string Text(LXDialog& dialog, int32_t id) {
    Gtk::Widget* widget = dialog.GetControlWidget(id);
    if (auto* entry = dynamic_cast<Gtk::Entry*>(widget))
        return entry->get_text();
    if (auto* label = dynamic_cast<Gtk::Label*>(widget))
        return label->get_text();
    return "?";
}

bool Active(LXDialog& dialog, int32_t id) {
    return ControlAs<Gtk::ToggleButton>(dialog, id)->get_active();
}

// Lets GTK lay out what the logic wrote, then saves the screen.
void Shoot(const std::string& name) {
    RunMainLoopFor(100);
    SaveScreenShot(name);
}

// Both the responder and the window table have to be in place before a test calls
// OSAnalogOutDialog, because that call goes through them to reach the real window.
class AnalogOutTest : public testing::Test {
protected:
    void SetUp() override {
        StartGtk();
        window = std::make_unique<LXMainWindow>();
        // The responder is shared by the whole program, so the one it replaces is kept here and
        // TearDown puts it back for the tests that follow.
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
    }
    void TearDown() override { SetDialogResponder(previous); }

    std::unique_ptr<LXMainWindow> window;
    DialogResponder previous;
};

using A = GAnalogOutDlg;

// An interface with an analog output that keeps what it was asked to play.
class AnalogOutSource : public GKDXSource {
public:
    explicit AnalogOutSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXTessaro, parent) {}
    bool SupportsAnalogOut() const override { return true; }
    int32_t GetAnalogOutChannel() const override { return 4; }
    // Stores a copy of the settings at each call. The size of the list is therefore the number of
    // plays, and an entry keeps its values when the source's settings change later.
    void SendAnalogOut() override { played.push_back(GetAnalogOutSettings()); }

    std::vector<SAnalogOutSettings> played;
};

// The create-constant flag starts true, so a test that finds it false afterwards knows the window
// cleared it.
SAnalogOutSettings SineAt(double frequency, double amplitude) {
    SAnalogOutSettings settings;
    settings.m_waveform = 2;
    settings.m_frequency = frequency;
    settings.m_amplitude = amplitude;
    settings.m_createConstant = true;
    return settings;
}

// The limits are inclusive; a refused field keeps the window open with the field focused and its
// whole text selected.
TEST_F(AnalogOutTest, AnalogOutFieldsTakeTheirRangesInclusively) {
    // A row with refusedField 0 must be accepted. In a refused row, a null limit means the message
    // is the resource string as it stands; otherwise the limit must appear in the message's text.
    const struct {
        const char* frequency;
        const char* amplitude;
        int32_t refusedField; // 0: accepted
        const wchar_t* messageKey;
        const char* limit;
    } cases[] = {
        {"0.5", "2", 0, nullptr, nullptr},
        {"166", "2", 0, nullptr, nullptr},
        {"10", "0", 0, nullptr, nullptr},
        {"10", "4", 0, nullptr, nullptr},
        {"0.49", "2", A::kFrequency, L"IDSX_ANALOG_OUT_FREQ_TOO_SMALL", "0.5"},
        {"166.01", "2", A::kFrequency, L"IDSX_ANALOG_OUT_FREQ_TOO_BIG", "166"},
        {"10", "-0.1", A::kAmplitude, L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_SMALL", "0"},
        {"10", "4.1", A::kAmplitude, L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_BIG", "4"},
        {"10", "volts", A::kAmplitude, L"IDSX_ANALOG_OUT_BAD_AMPLITUDE", nullptr},
        {"", "2", A::kFrequency, L"IDSX_ANALOG_OUT_BAD_FREQ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frequency) + " Hz, " + c.amplitude + " V");
        StScriptMessageBoxes boxes;
        // The starting 1 Hz and 1 V occur in none of the accepted rows, so finding a row's own
        // values afterwards proves that OK wrote them back.
        SAnalogOutSettings settings = SineAt(1.0, 1.0);
        bool stayedOpen = false;
        bool focused = false;
        int start = -1;
        int end = -1;
        int length = 0;
        // The action is set up first because OSAnalogOutDialog, further down, gives its answer
        // only once the window has closed. The start values of the captured variables would fail
        // the refused rows' checks if the action never ran.
        WhenShown<LXAnalogOutDlg>([&](LXAnalogOutDlg& dialog) {
            ControlAs<Gtk::Entry>(dialog, A::kFrequency)->set_text(c.frequency);
            ControlAs<Gtk::Entry>(dialog, A::kAmplitude)->set_text(c.amplitude);
            Click(dialog, LXDialog::kOKButtonID);
            // An accepted OK has closed the window, so there is nothing left to inspect or cancel.
            if (c.refusedField == 0)
                return;
            RunMainLoopFor(50);
            stayedOpen = dialog.get_visible();
            auto* field = ControlAs<Gtk::Entry>(dialog, c.refusedField);
            // is_focus asks for the focus widget within its own window, which does not depend on
            // that window holding the display's input focus.
            focused = field->is_focus();
            field->get_selection_bounds(start, end);
            // The size of a Glib::ustring counts characters, the same unit as the selection
            // bounds: "166.01" must give start 0 and end 6. The empty frequency gives 0 and 0.
            length = static_cast<int>(field->get_text().size());
            // Of the ten rows only the 0.49 Hz one meets this, so the picture is taken once.
            if (c.refusedField == A::kFrequency && c.limit != nullptr && std::string(c.limit) == "0.5")
                Shoot("analog-out-refused");
            // The refused window is still open; without this click the dialog call below would not
            // return.
            Click(dialog, LXDialog::kCancelButtonID);
        });
        const bool answer = OSAnalogOutDialog(settings);
        if (c.refusedField == 0) {
            EXPECT_TRUE(answer);
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(settings.m_frequency, std::stod(c.frequency));
            EXPECT_EQ(settings.m_amplitude, std::stod(c.amplitude));
            EXPECT_TRUE(settings.m_createConstant);
            continue;
        }
        EXPECT_FALSE(answer);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, length);
        // A fatal check, because the next line indexes the first request. A failure here ends the
        // whole test, including the rows not yet run.
        ASSERT_EQ(boxes.Requests().size(), 1u);
        const std::wstring& message = boxes.Requests()[0].message;
        if (c.limit == nullptr) {
            EXPECT_EQ(message, GetStringByKey(c.messageKey));
        } else {
            EXPECT_NE(message, GetStringByKey(c.messageKey)) << "the limit is put in";
            EXPECT_NE(WideToUTF8String(message).find(c.limit), std::string::npos)
                << WideToUTF8String(message);
        }
    }
}

// Waveform 0 switches the output off: everything but the pop-up is closed, the amplitude shows and
// stores 0; choosing a waveform again puts the stored values back.
TEST_F(AnalogOutTest, TheOffWaveformClosesEverythingButThePopup) {
    SAnalogOutSettings settings = SineAt(50.0, 3.0);
    std::vector<bool> sensitive;
    std::string amplitudeShown;
    std::string frequencyBack;
    // Starts true so that the check for false passes only if the action really ran.
    bool checkedWhenOff = true;
    WhenShown<LXAnalogOutDlg>([&](LXAnalogOutDlg& dialog) {
        auto* waveform = ControlAs<Gtk::ComboBoxText>(dialog, A::kWaveformPopup);
        EXPECT_EQ(waveform->get_active_row_number(), 2);
        EXPECT_EQ(Text(dialog, A::kFrequencyRange), "(0.5 to 166 Hz)");
        EXPECT_EQ(Text(dialog, A::kAmplitudeRange), "(0 to 4 V)");
        // The typed 77 is not confirmed by OK, so the change of waveform that follows replaces it
        // with the stored 50.
        ControlAs<Gtk::Entry>(dialog, A::kFrequency)->set_text("77");
        waveform->set_active(3);
        frequencyBack = Text(dialog, A::kFrequency);
        waveform->set_active(0);
        for (int32_t id : {A::kWaveformPopup, A::kFrequency, A::kAmplitude, A::kCreateConstants})
            sensitive.push_back(Sensitive(dialog, id));
        amplitudeShown = Text(dialog, A::kAmplitude);
        checkedWhenOff = Active(dialog, A::kCreateConstants);
        Shoot("analog-out-off");
        Click(dialog, LXDialog::kOKButtonID);
    });
    EXPECT_TRUE(OSAnalogOutDialog(settings));
    EXPECT_EQ(frequencyBack, "50") << "the stored frequency comes back";
    // The order is that of the id list in the action: the pop-up, frequency, amplitude, create
    // constants.
    EXPECT_EQ(sensitive, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(amplitudeShown, "0");
    EXPECT_FALSE(checkedWhenOff);
    EXPECT_EQ(settings.m_waveform, 0);
    EXPECT_EQ(settings.m_amplitude, 0.0);
    EXPECT_FALSE(settings.m_createConstant);
}

// Enter in either field runs the OK checks: a refused frequency keeps the window, a good one closes it.
TEST_F(AnalogOutTest, EnterInAFieldRunsTheChecks) {
    std::vector<std::wstring> opened;
    // The replacement opener only records the path. It holds a reference to the local list, so the
    // previous opener must be restored before the test returns.
    HelpPageOpener previousOpener =
        SetHelpPageOpener([&opened](const std::wstring& path) { opened.push_back(path); });
    StScriptMessageBoxes boxes;
    SAnalogOutSettings settings = SineAt(10.0, 1.0);
    bool openAfterRefusal = false;
    bool openAfterHelp = false;
    size_t refusals = 0;
    WhenShown<LXAnalogOutDlg>([&](LXAnalogOutDlg& dialog) {
        Click(dialog, LXDialog::kHelpButtonID);
        openAfterHelp = dialog.get_visible();
        auto* frequency = ControlAs<Gtk::Entry>(dialog, A::kFrequency);
        // The user types into the field, then presses Enter; a button activated from the keyboard
        // clicks once its pressed look has shown.
        frequency->grab_focus();
        frequency->set_text("0.1");
        frequency->activate();
        // The wait outlasts the delay of the keyboard click. Read sooner, the visibility and the
        // number of refusals would describe the window before its check had run.
        RunMainLoopFor(400);
        openAfterRefusal = dialog.get_visible();
        // Counted here and again after the window has closed: 1 both times shows that 12.5 was
        // taken without another message.
        refusals = boxes.Requests().size();
        frequency->set_text("12.5");
        auto* amplitude = ControlAs<Gtk::Entry>(dialog, A::kAmplitude);
        amplitude->grab_focus();
        // No wait is needed after this Enter, since the dialog's own loop goes on until the
        // delayed click closes the window.
        amplitude->activate();
    });
    EXPECT_TRUE(OSAnalogOutDialog(settings));
    SetHelpPageOpener(previousOpener);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(refusals, 1u);
    EXPECT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(settings.m_frequency, 12.5);
    EXPECT_EQ(OSLastHelpTopic(), A::kHelpPage);
    EXPECT_EQ(opened.size(), 1u);
}

// A channel's analog-out command in the program: the window shows the source's settings, and only
// OK hands the user's back to the source, which plays them.
class AnalogOutCommandTest : public testing::Test, protected GuiPageWindow {
protected:
    void SetUp() override {
        OpenPageWindow();
        previous = SetDialogResponder(RunShellDialog);
        RegisterDialogWindows();
        brain = app->GetKDXBrainObject();
        ASSERT_NE(brain, nullptr);
        // The brain takes ownership of the source, and the fixture keeps a plain pointer for the
        // tests, valid only as long as the brain keeps the source.
        source = static_cast<AnalogOutSource*>(brain->AddSource(std::make_unique<AnalogOutSource>(brain)));
        SAnalogOutSettings current = SineAt(20.0, 1.5);
        current.m_createConstant = false;
        source->SetAnalogOutSettings(current);
    }
    void TearDown() override {
        SetDialogResponder(previous);
        ClosePageWindow();
    }

    DialogResponder previous;
    GKDXBrain* brain = nullptr;
    AnalogOutSource* source = nullptr;
};

TEST_F(AnalogOutCommandTest, OnlyOKPlaysTheSettings) {
    StRecordAssertions assertions;
    std::vector<std::string> shown;
    WhenShown<LXAnalogOutDlg>([&](LXAnalogOutDlg& dialog) {
        shown = {Text(dialog, A::kFrequency), Text(dialog, A::kAmplitude)};
        Click(dialog, LXDialog::kCancelButtonID);
    });
    brain->UserAnalogOut(source->GetID());
    EXPECT_EQ(shown, (std::vector<std::string>{"20", "1.5"}));
    // Checked before the second round, so that the single play counted at the end can come only
    // from OK.
    EXPECT_TRUE(source->played.empty());

    WhenShown<LXAnalogOutDlg>([&](LXAnalogOutDlg& dialog) {
        // The waveform is chosen before the fields are typed, because choosing one writes the
        // stored values back into them; in the other order 60 and 2.5 would be lost.
        ControlAs<Gtk::ComboBoxText>(dialog, A::kWaveformPopup)->set_active(3);
        ControlAs<Gtk::Entry>(dialog, A::kFrequency)->set_text("60");
        ControlAs<Gtk::Entry>(dialog, A::kAmplitude)->set_text("2.5");
        Shoot("analog-out-command");
        Click(dialog, LXDialog::kOKButtonID);
    });
    brain->UserAnalogOut(source->GetID());
    ASSERT_EQ(source->played.size(), 1u);
    EXPECT_EQ(source->played[0].m_waveform, 3);
    EXPECT_EQ(source->played[0].m_frequency, 60.0);
    EXPECT_EQ(source->played[0].m_amplitude, 2.5);
    // The recorder has been alive since the top of the test, so this covers the cancelled round as
    // well as the confirmed one.
    EXPECT_TRUE(assertions.Failures().empty());
}

} // namespace
