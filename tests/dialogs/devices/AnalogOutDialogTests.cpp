// The analog-output dialog logic, played through the brain's analog-out command.

#include "collect/brain/OutputTestSupport.h"

#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/devices/GAnalogOutDlg.h"

#include <any>
#include <memory>

namespace {

using T = GAnalogOutDlg;

// One showing of the dialog on a control store: the waveform chosen (-1 keeps the record's), then the
// two fields typed at each press of OK until one is accepted.
struct SAnalogPlay {
    int32_t waveform = -1;
    std::vector<std::pair<std::wstring, std::wstring>> attempts; // frequency, amplitude
    bool constants = false;
    std::vector<std::wstring> messages;
    std::vector<int32_t> focused;
    bool frequencyEnabled = true;
};

DialogResponder PlayAnalog(SAnalogPlay& play) {
    return [&play](const std::string& name, std::any record) {
        if (name != "OSAnalogOutDialog")
            return false;
        std::unique_ptr<SPlatformDialog, void (*)(SPlatformDialog*)> store(OSNewDialogStore(),
                                                                           OSDeleteDialogStore);
        for (int32_t id : {T::kAmplitude, T::kAmplitudeRange, T::kFrequency, T::kFrequencyRange})
            OSAddControl(store.get(), id, EControlKind::kText);
        OSAddControl(store.get(), T::kWaveformPopup, EControlKind::kPopup);
        OSAddControl(store.get(), T::kCreateConstants, EControlKind::kTriState);
        GAnalogOutDlg dlg;
        dlg.Initialize(store.get(), std::any_cast<SAnalogOutSettings*>(record));
        if (play.waveform >= 0) {
            OSControlState(store.get(), T::kWaveformPopup)->popupIndex = play.waveform;
            dlg.OnWaveform();
        }
        play.frequencyEnabled = OSControlState(store.get(), T::kFrequency)->enabled;
        OSControlState(store.get(), T::kCreateConstants)->checked = play.constants;
        StScriptMessageBoxes boxes;
        for (const auto& [frequency, amplitude] : play.attempts) {
            if (OSControlState(store.get(), T::kFrequency)->enabled)
                OSControlState(store.get(), T::kFrequency)->text = frequency;
            if (OSControlState(store.get(), T::kAmplitude)->enabled)
                OSControlState(store.get(), T::kAmplitude)->text = amplitude;
            const size_t before = boxes.Requests().size();
            const bool ok = dlg.OnOK();
            if (boxes.Requests().size() > before)
                play.messages.push_back(boxes.Requests().back().message);
            if (ok)
                return true;
            play.focused.push_back(OSFocusedControl(store.get()));
        }
        return false;
    };
}

class AnalogOutDialog : public OutputTest {};

} // namespace

TEST_F(AnalogOutDialog, TheLimitsAreInclusiveAndTheFirstBadFieldSpeaks) {
    const std::wstring bad = GetStringByKey(L"IDSX_ANALOG_OUT_BAD_FREQ");
    struct Case {
        const char* what;
        std::wstring frequency;
        std::wstring amplitude;
        bool accepted;
        std::wstring message; // the start of the message shown
        int32_t focus;
    } cases[] = {
        {"both limits low", L"0.5", L"0", true, L"", 0},
        {"both limits high", L"166", L"4", true, L"", 0},
        {"frequency too low", L"0.49", L"1", false, L"The frequency must be at least 0.5 Hz.", T::kFrequency},
        {"frequency too high", L"166.01", L"1", false, L"The frequency may be at most 166 Hz.",
         T::kFrequency},
        {"amplitude too low", L"5", L"-0.01", false, L"The amplitude must be at least 0 V.", T::kAmplitude},
        {"amplitude too high", L"5", L"4.01", false, L"The amplitude may be at most 4 V.", T::kAmplitude},
        {"text after a number", L"12abc", L"1", false, bad, T::kFrequency},
        {"both bad: the frequency only", L"x", L"9", false, bad, T::kFrequency},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSource* source = AddRecordingSource(true);
        SAnalogPlay play;
        play.waveform = 2;
        play.attempts = {{c.frequency, c.amplitude}};
        StScriptDialogs dialogs(PlayAnalog(play));
        fBrain.UserAnalogOut(source->GetID());
        ASSERT_EQ(source->applied.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(source->applied[0].m_frequency, TypedTextToDouble(c.frequency));
            EXPECT_EQ(source->applied[0].m_amplitude, TypedTextToDouble(c.amplitude));
            EXPECT_TRUE(play.messages.empty());
        } else {
            ASSERT_EQ(play.messages.size(), 1u);
            EXPECT_EQ(play.messages[0], c.message);
            EXPECT_EQ(play.focused[0], c.focus);
        }
    }
}

TEST_F(AnalogOutDialog, OffAndLevelSkipTheFrequency) {
    // Off: amplitude 0 and no constants whatever was ticked; the level: no frequency check.
    RecordingSource* source = AddRecordingSource(true);
    SAnalogPlay off;
    off.waveform = 0;
    off.constants = true;
    off.attempts = {{L"", L""}};
    {
        StScriptDialogs dialogs(PlayAnalog(off));
        fBrain.UserAnalogOut(source->GetID());
    }
    ASSERT_EQ(source->applied.size(), 1u);
    EXPECT_EQ(source->applied[0].m_waveform, 0);
    EXPECT_EQ(source->applied[0].m_amplitude, 0.0);
    EXPECT_FALSE(off.frequencyEnabled);

    SAnalogPlay level;
    level.waveform = 1;
    level.attempts = {{L"", L"2.5"}};
    {
        StScriptDialogs dialogs(PlayAnalog(level));
        fBrain.UserAnalogOut(source->GetID());
    }
    ASSERT_EQ(source->applied.size(), 2u);
    EXPECT_FALSE(level.frequencyEnabled);
    EXPECT_EQ(source->applied[1].m_waveform, 1);
    EXPECT_EQ(source->applied[1].m_amplitude, 2.5);
    EXPECT_TRUE(std::isfinite(source->applied[1].m_frequency));
}

TEST_F(AnalogOutDialog, ARefusedValueCanBeCorrectedBeforeOK) {
    RecordingSource* source = AddRecordingSource(true);
    SAnalogPlay play;
    play.waveform = 3;
    play.attempts = {{L"200", L"1"}, {L"50", L"1"}};
    StScriptDialogs dialogs(PlayAnalog(play));
    fBrain.UserAnalogOut(source->GetID());
    ASSERT_EQ(source->applied.size(), 1u);
    EXPECT_EQ(source->applied[0].m_frequency, 50.0);
    EXPECT_EQ(play.messages.size(), 1u);
}
