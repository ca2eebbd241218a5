// The output commands of the interfaces: the analog-out dialog and what follows it (the sensor
// question, the settings applied, the document constants), the digital-out dialog and the line
// source it makes, changes or deletes, and the move of a document's analog-out settings onto the
// connected interfaces.
#include "collect/brain/GKDXPyloxSource.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/settings/SDigitalOutSettings.h"
#include "data/GSourceServer.h"
#include "data/SLiveValueInfo.h"

#include "OutputTestSupport.h"

#include <any>
#include <deque>
#include <functional>
#include <string>

namespace {

// Dialogs and message boxes are answered by scripts, so a command on fBrain runs through without a
// user. A dialog script changes the command's own settings record, and the tests then look at what
// came of it: the settings on the source, the SendAnalogOut calls noted in applied, the device
// commands noted in sent, the line sources in the source server and the constants in fData. The
// scripts must be set up before the command is called. kYes and kNo are the answers queued for the
// sensor question.
constexpr int kYes = -8;
constexpr int kNo = -9;
constexpr int32_t kLine = 5;

// Sets the same four fields that Same compares; a field added to one belongs in the other too.
SAnalogOutSettings Wave(int32_t waveform, double frequency, double amplitude, bool constants = false) {
    SAnalogOutSettings settings;
    settings.m_waveform = waveform;
    settings.m_frequency = frequency;
    settings.m_amplitude = amplitude;
    settings.m_createConstant = constants;
    return settings;
}

// Exact comparison of the doubles works because the settings are only copied on their way through
// the command, never recalculated.
bool Same(const SAnalogOutSettings& a, const SAnalogOutSettings& b) {
    return a.m_waveform == b.m_waveform && a.m_frequency == b.m_frequency && a.m_amplitude == b.m_amplitude &&
           a.m_createConstant == b.m_createConstant;
}

class OutputCommandTest : public OutputTest {
protected:
    // The analog-out dialog answers with the settings (cancelled when null).
    static DialogResponder AnalogAnswer(const SAnalogOutSettings* choice) {
        // The lambda keeps the pointer, not a copy, so the settings it points to must outlive the
        // script. An unexpected dialog counts as cancelled.
        return [choice](const std::string& dialog, std::any record) {
            // The any holds a pointer to the command's record, so writing through it is how the
            // answer gets back. A record of another type would make any_cast throw.
            if (dialog != "OSAnalogOutDialog" || choice == nullptr)
                return false;
            *std::any_cast<SAnalogOutSettings*>(record) = *choice;
            return true;
        };
    }
    // The digital-out dialog shows its record to seen and answers with edit's changes (cancelled
    // when edit is empty).
    DialogResponder DigitalAnswer(std::function<void(SDigitalOutSettings&)> edit) {
        return [this, edit](const std::string& dialog, std::any record) {
            if (dialog != "OSDigitalOutDialog")
                return false;
            auto* settings = std::any_cast<SDigitalOutSettings*>(record);
            // The record is copied before edit runs, so seen holds what the dialog was offered and
            // not what was answered. A cancelled dialog adds an entry too, which matters when
            // indexing seen.
            seen.push_back(*settings);
            if (!edit)
                return false;
            edit(*settings);
            return true;
        };
    }
    // Line sources are children of the document's source server, not of fBrain. They come in child
    // order, so front() is the line made first.
    std::vector<GKDXPyloxSource*> Lines() {
        std::vector<GKDXPyloxSource*> lines;
        for (GStdObject* child : GetSourceServer()->GetChildVectorOfType(kTypeSourceKDXPylox))
            lines.push_back(dynamic_cast<GKDXPyloxSource*>(child));
        return lines;
    }
    // The pointer goes into fData's vector, and adding a constant may move the elements. Look the
    // constant up again after each command instead of keeping the pointer.
    const SMathConstant* Constant(const std::wstring& name) const {
        for (const SMathConstant& constant : fData.mathConstants)
            if (constant.name == name)
                return &constant;
        return nullptr;
    }

    std::vector<SDigitalOutSettings> seen;
};

} // namespace

// ---- Analog out.

TEST_F(OutputCommandTest, AnalogOutAsksAboutTheChannelsSensorOnlyWhenTheOutputGoesOnOverAnother) {
    // The question is due only when the waveform is not 0 and the channel holds a sensor other
    // than the +/-10 V one. TMP with waveform 0 gives no question, while TMP with waveform 2 gives
    // one: yes puts the +/-10 V sensor in its place, no leaves TMP there.
    const struct {
        const char* name;
        const wchar_t* sensor; // on the analog-out channel; null for none
        int32_t waveform;
        std::deque<int> answers;
        size_t questions;
        const wchar_t* sensorAfter;
    } cases[] = {
        {"switched off", L"TMP", 0, {}, 0, L"TMP"},
        {"a +/-10 V sensor", kSensorIDVoltage10V, 2, {}, 0, kSensorIDVoltage10V},
        {"no sensor", nullptr, 2, {}, 0, nullptr},
        {"another sensor, replaced", L"TMP", 2, {kYes}, 1, kSensorIDVoltage10V},
        {"another sensor, kept", L"TMP", 3, {kNo}, 1, L"TMP"},
    };
    for (const auto& c : cases) {
        // A new source for each case starts with an empty applied list, so the count of one below
        // belongs to this case alone.
        RecordingSource* source = AddRecordingSource(true);
        if (c.sensor != nullptr)
            ASSERT_NE(Connect(source, RecordingSource::kAnalogOutChannel, c.sensor, 10), nullptr) << c.name;
        const SAnalogOutSettings choice = Wave(c.waveform, 5.0, 1.5);
        StScriptDialogs dialogs(AnalogAnswer(&choice));
        StScriptMessageBoxes boxes(c.answers);
        TraceCapture traces;
        fBrain.UserAnalogOut(source->GetID());
        EXPECT_EQ(boxes.Requests().size(), c.questions) << c.name;
        const GKDXSensor* sensor =
            fBrain.GetSensorForChannelIndex(source->GetID(), RecordingSource::kAnalogOutChannel);
        // A channel without a sensor is given a name as well, so both outcomes compare as text and
        // a null sensor is never dereferenced.
        const std::wstring after = sensor != nullptr ? sensor->GetSensorIDName() : L"(none)";
        EXPECT_EQ(after, c.sensorAfter != nullptr ? c.sensorAfter : L"(none)") << c.name;
        // The output goes ahead whatever the answer.
        EXPECT_TRUE(Same(source->GetAnalogOutSettings(), choice)) << c.name;
        // This has to be an ASSERT, since front() on an empty vector is undefined.
        ASSERT_EQ(source->applied.size(), 1u) << c.name;
        EXPECT_TRUE(Same(source->applied.front(), choice)) << c.name;
    }
}

TEST_F(OutputCommandTest, ACancelledAnalogOutDialogChangesNothing) {
    RecordingSource* source = AddRecordingSource(true);
    // With TMP on the channel and an output that is switched on, going past the cancelled dialog
    // would raise the sensor question, so the empty request list means something.
    ASSERT_NE(Connect(source, RecordingSource::kAnalogOutChannel, L"TMP", 10), nullptr);
    // The constants flag is on in the old settings. A command that carried on with them would make
    // constants, which the count at the end would show.
    const SAnalogOutSettings before = Wave(2, 3.0, 1.0, true);
    source->SetAnalogOutSettings(before);
    StScriptDialogs dialogs(AnalogAnswer(nullptr));
    StScriptMessageBoxes boxes;
    fBrain.UserAnalogOut(source->GetID());
    EXPECT_EQ(dialogs.Names(), std::vector<std::string>{"OSAnalogOutDialog"});
    EXPECT_TRUE(Same(source->GetAnalogOutSettings(), before));
    EXPECT_TRUE(source->applied.empty());
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(fData.mathConstants.size(), 1u) << "pi alone";
}

TEST_F(OutputCommandTest, AnalogOutConstantsAreMadeOrUpdated) {
    // The constants are found by their names from the string resources, so the test looks them up
    // by key and does not depend on the wording.
    const std::wstring amplitude = GetStringByKey(L"IDSX_AMPLITUDE_CONSTANT");
    const std::wstring frequency = GetStringByKey(L"IDSX_FREQUENCY_CONSTANT");
    RecordingSource* source = AddRecordingSource(true);

    // Waveform 1 has no frequency: only the amplitude constant, made with its units and shown.
    SAnalogOutSettings choice = Wave(1, 7.0, 2.5, true);
    {
        // The block ends this script's life before the next one is made.
        StScriptDialogs dialogs(AnalogAnswer(&choice));
        fBrain.UserAnalogOut(source->GetID());
    }
    ASSERT_NE(Constant(amplitude), nullptr);
    EXPECT_EQ(Constant(amplitude)->value, 2.5);
    EXPECT_EQ(Constant(amplitude)->increment, 1.0);
    EXPECT_EQ(Constant(amplitude)->units, GetStringByKey(L"IDSX_AMPLITUDE_CONSTANT_UNITS"));
    // The dialog did return a frequency of 7.0, but waveform 1 must not turn it into a constant.
    EXPECT_EQ(Constant(frequency), nullptr);
    EXPECT_EQ(fHost.displays, std::vector<std::wstring>{amplitude});

    // Another waveform: the amplitude constant keeps its step and loses its units; the frequency
    // constant is new.
    fData.mathConstants.back().increment = 0.2;
    choice = Wave(3, 60.0, 4.0, true);
    {
        StScriptDialogs dialogs(AnalogAnswer(&choice));
        fBrain.UserAnalogOut(source->GetID());
    }
    ASSERT_NE(Constant(amplitude), nullptr);
    EXPECT_EQ(Constant(amplitude)->value, 4.0);
    // The step was set to 0.2 by hand after the constant was made with 1.0. Finding 0.2 shows that
    // an update keeps the existing step and does not put the starting one back.
    EXPECT_EQ(Constant(amplitude)->increment, 0.2);
    EXPECT_TRUE(Constant(amplitude)->units.empty());
    ASSERT_NE(Constant(frequency), nullptr);
    EXPECT_EQ(Constant(frequency)->value, 60.0);
    EXPECT_EQ(Constant(frequency)->increment, 0.5);
    EXPECT_EQ(Constant(frequency)->units, GetStringByKey(L"IDSX_FREQUENCY_CONSTANT_UNITS"));
    // The amplitude constant was set twice but is listed once: a constant is shown when it is
    // made, not when it is updated.
    EXPECT_EQ(fHost.displays, (std::vector<std::wstring>{amplitude, frequency}));

    // Without the flag no constant changes.
    choice = Wave(3, 10.0, 1.0, false);
    // The answer's 1.0 and 10.0 differ from the 4.0 and 60.0 already stored, so an unwanted update
    // would be noticed.
    StScriptDialogs dialogs(AnalogAnswer(&choice));
    fBrain.UserAnalogOut(source->GetID());
    EXPECT_EQ(Constant(amplitude)->value, 4.0);
    EXPECT_EQ(Constant(frequency)->value, 60.0);
}

TEST_F(OutputCommandTest, AnalogOutOnASourceWithoutAnOutputIsABrokenCall) {
    // Without an analog output this source reports channel -1. The call must raise one assertion
    // and return before any dialog opens.
    RecordingSource* source = AddRecordingSource(false);
    StScriptDialogs dialogs;
    StRecordAssertions assertions;
    fBrain.UserAnalogOut(source->GetID());
    EXPECT_EQ(assertions.Failures().size(), 1u);
    EXPECT_TRUE(dialogs.Names().empty());
}

// ---- Digital out.

TEST_F(OutputCommandTest, DigitalOutMakesALineSourceThatFollowsItsColumn) {
    RecordingSource* source = AddRecordingSource();
    GColumn* column = Latest()->AddNewColumn(L"Light", L"L", L"lx", false, true);
    StScriptDialogs dialogs(DigitalAnswer([column](SDigitalOutSettings& settings) {
        settings.m_on = true;
        settings.m_line = 99; // the channel's index wins
        settings.m_columnID = column->GetID();
        settings.m_above = false;
        settings.m_threshold = 200.0;
        settings.m_pattern = 14;
    }));
    fBrain.UserDigitalOut(source->GetID(), kLine);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].m_on) << "a new line starts from the defaults";
    EXPECT_EQ(seen[0].m_line, -1);
    EXPECT_EQ(seen[0].m_threshold, 10.0);
    ASSERT_EQ(Lines().size(), 1u);
    GKDXPyloxSource* line = Lines().front();
    EXPECT_TRUE(line->GetEnabled());
    EXPECT_EQ(line->GetDigitalChannelIndex(), kLine);
    EXPECT_EQ(line->GetWatchedColumnID(), column->GetID());
    EXPECT_FALSE(line->GetOnAbove());
    EXPECT_EQ(line->GetValue(), 200.0);
    EXPECT_EQ(line->GetOutputPatternIndex(), 14);
    EXPECT_EQ(line->GetTargetSourceID(), source->GetID());
    EXPECT_TRUE(line->IsForceSend());

    // The column's readings now switch the line.
    column->SetCachedValue(150.0);
    // The message carries the column's ID, so the reading has to be in the column before the
    // broadcast.
    SLiveValueInfo info;
    info.m_columnID = column->GetID();
    column->Broadcast(kMsgLiveValueChanged, &info);
    // The line switches on below its threshold, and 150 is under 200, so one command goes out.
    // Pattern index 14 is sent as value 15, on channel 5, with the timeout the source reports.
    EXPECT_EQ(source->sent, (std::vector<SSentCommand>{
                                {kDeferredDigitalOut, kLine, 15, RecordingSource::kCommandTimeoutMS}}));
}

TEST_F(OutputCommandTest, DigitalOutEditsTheChannelsLineAndOffDeletesIt) {
    RecordingSource* source = AddRecordingSource();
    GColumn* first = Latest()->AddNewColumn(L"Light", L"L", L"lx", false, true);
    GColumn* second = Latest()->AddNewColumn(L"Sound", L"S", L"dB", false, true);
    // Sets only what the test varies; the remaining fields keep what the dialog offered. Column
    // and threshold are captured by value because the lambda outlives this call.
    auto turnOn = [](GColumn* column, double threshold) {
        return [column, threshold](SDigitalOutSettings& settings) {
            settings.m_on = true;
            settings.m_columnID = column->GetID();
            settings.m_threshold = threshold;
        };
    };
    {
        StScriptDialogs dialogs(DigitalAnswer(turnOn(first, 1.0)));
        fBrain.UserDigitalOut(source->GetID(), kLine);
    }
    {
        GColumn* third = Latest()->AddNewColumn(L"Force", L"F", L"N", false, true);
        StScriptDialogs dialogs(DigitalAnswer(turnOn(third, 1.0)));
        fBrain.UserDigitalOut(source->GetID(), kLine + 1); // another channel has its own line
    }
    ASSERT_EQ(Lines().size(), 2u);
    GKDXPyloxSource* line = Lines().front();
    // The ID is kept because switching the line off deletes the object, after which the line
    // pointer must not be used.
    const uint32_t lineID = line->GetID();
    EXPECT_EQ(seen[1].m_line, -1) << "the other channel's line is not this one";

    // Editing: the dialog shows the line's settings; the line moves to the other column.
    {
        StScriptDialogs dialogs(DigitalAnswer(turnOn(second, 2.0)));
        fBrain.UserDigitalOut(source->GetID(), kLine);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[2].m_on);
    // An existing line is offered with its channel, 5, where a new one was offered with -1.
    EXPECT_EQ(seen[2].m_line, kLine);
    EXPECT_EQ(seen[2].m_columnID, first->GetID());
    EXPECT_EQ(seen[2].m_threshold, 1.0);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines().front()->GetID(), lineID) << "the same line source";
    EXPECT_EQ(line->GetWatchedColumnID(), second->GetID());
    SLiveValueInfo info;
    // 50 is over both the old threshold of 1 and the new one of 2, so only the choice of column
    // decides whether a command is sent.
    first->SetCachedValue(50.0);
    info.m_columnID = first->GetID();
    first->Broadcast(kMsgLiveValueChanged, &info);
    // The list has been empty since the start, so making and editing the lines sent nothing
    // either.
    EXPECT_TRUE(source->sent.empty()) << "the old column no longer reaches it";
    second->SetCachedValue(50.0);
    info.m_columnID = second->GetID();
    second->Broadcast(kMsgLiveValueChanged, &info);
    EXPECT_EQ(source->sent.size(), 1u) << "the new one does";

    // A cancelled dialog changes nothing; off deletes the line; off again finds none.
    {
        // The empty braces make an empty std::function, which DigitalAnswer treats as cancel.
        StScriptDialogs dialogs(DigitalAnswer({}));
        fBrain.UserDigitalOut(source->GetID(), kLine);
    }
    EXPECT_EQ(Lines().size(), 2u);
    auto turnOff = [](SDigitalOutSettings& settings) { settings.m_on = false; };
    StScriptDialogs dialogs(DigitalAnswer(turnOff));
    fBrain.UserDigitalOut(source->GetID(), kLine);
    ASSERT_EQ(Lines().size(), 1u);
    // The line left over is the one on channel 6; the second switch-off below must not take it for
    // channel 5's.
    EXPECT_NE(Lines().front()->GetID(), lineID);
    EXPECT_EQ(GetObjectByID(lineID), nullptr);
    fBrain.UserDigitalOut(source->GetID(), kLine);
    EXPECT_EQ(Lines().size(), 1u);
}

// ---- Moving a document's analog-out settings.

TEST_F(OutputCommandTest, DocumentAnalogOutSettingsGoToConnectedInterfacesInOrderOfTheirSensors) {
    // Senders are used up in order, while receivers are ranked: a 10 V sensor first, then no
    // sensor, then another sensor. With senders 2, 3, 4 and receivers TMP, none, 10 V, the 10 V
    // one takes 2, the empty one 3 and TMP 4, after a no. Here yes stops the move instead of
    // replacing the sensor, and one no covers the remaining channels. Settings without a receiver
    // go nowhere.
    const struct {
        const char* name;
        std::vector<SAnalogOutSettings> senders;
        std::vector<const wchar_t*> receivers; // the sensor on each one's output channel (null: none)
        std::deque<int> answers;
        size_t questions;
        std::vector<int32_t> waveforms; // of each receiver afterwards (0: untouched)
    } cases[] = {
        {"two senders, one 10 V receiver", {Wave(2, 1, 1), Wave(3, 1, 1)}, {kSensorIDVoltage10V}, {}, 0, {2}},
        {"10 V first, then none, then others",
         {Wave(2, 1, 1), Wave(3, 1, 1), Wave(4, 1, 1)},
         {L"TMP", nullptr, kSensorIDVoltage10V},
         {kNo},
         1,
         {4, 3, 2}},
        {"yes stops before another sensor's channel",
         {Wave(2, 1, 1), Wave(3, 1, 1)},
         {L"TMP", kSensorIDVoltage10V},
         {kYes},
         1,
         {0, 2}},
        {"asked once", {Wave(2, 1, 1), Wave(3, 1, 1)}, {L"TMP", L"TMP"}, {kNo}, 1, {2, 3}},
        {"a switched-off sender sends nothing",
         {Wave(0, 1, 1), Wave(5, 1, 1)},
         {nullptr, nullptr},
         {},
         0,
         {5, 0}},
    };
    for (const auto& c : cases) {
        // Sources of the case before would otherwise take part as senders or receivers.
        for (uint32_t id : fBrain.GetKDXSourceIDs(0))
            fBrain.RemoveSource(id);
        // Port type -1 makes a source that is not connected, a sender; the default of 0 makes a
        // connected one.
        for (const SAnalogOutSettings& settings : c.senders)
            AddRecordingSource(true, -1)->SetAnalogOutSettings(settings);
        // Were this source counted as a sender, its 6 would turn up in the last case, where the
        // second receiver has to stay at 0.
        AddRecordingSource(false, -1)->SetAnalogOutSettings(Wave(6, 1, 1)); // no analog output
        std::vector<RecordingSource*> receivers;
        for (const wchar_t* sensor : c.receivers) {
            receivers.push_back(AddRecordingSource(true));
            if (sensor != nullptr)
                ASSERT_NE(Connect(receivers.back(), RecordingSource::kAnalogOutChannel, sensor, 10), nullptr);
        }
        AddRecordingSource(false); // connected, without an analog output

        StScriptMessageBoxes boxes(c.answers);
        fBrain.TransferAnalogOutSettings();
        EXPECT_EQ(boxes.Requests().size(), c.questions) << c.name;
        for (size_t i = 0; i < receivers.size(); ++i) {
            // Each case needs one waveform entry per receiver, as the index is not checked.
            EXPECT_EQ(receivers[i]->GetAnalogOutSettings().m_waveform, c.waveforms[i]) << c.name << " " << i;
            // A receiver that got settings must also have sent them to its device, exactly once;
            // an untouched one must have sent nothing.
            EXPECT_EQ(receivers[i]->applied.size(), c.waveforms[i] != 0 ? 1u : 0u) << c.name << " " << i;
        }
    }
}
