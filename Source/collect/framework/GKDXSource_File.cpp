// The measuring-device source: its document element and the messages every source handles.
#include "collect/framework/GKDXSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/settings/SColumnHeader.h"
#include "core/GFileIO.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/SMathConstant.h"

#include <algorithm>
#include <ostream>

namespace {

// Saves and restores the source's settings as document elements, dispatches the messages sent to
// it, and keeps the analog output in step with two document constants. Reading mirrors writing:
// texts escaped on the way out are unescaped on the way in, and unknown tags and messages go to
// the base classes. A change of constants is limited to the ranges below, stored, and then either
// sent at once or queued to the collect handler, depending on whether a collection is running.
constexpr double kMaxAnalogOutFrequency = 166.0;
constexpr double kMinAnalogOutFrequency = 0.5;
constexpr double kMaxAnalogOutAmplitude = 4.0;
constexpr double kMinAnalogOutAmplitude = 0.0;
constexpr int32_t kQueuedCommandTimeoutMS = 10;

// A document constant's value into *value when the constant exists.
bool FindConstant(const wchar_t* key, double* value) {
    // The caller's value is written only on success, so a missing constant leaves it as it was.
    SMathConstant constant;
    if (!GetDataHost().GetMathConstant(GetStringByKey(key), &constant))
        return false;
    *value = constant.value;
    return true;
}

// The setting follows the constant, limited to the range; true when the setting changed.
bool FollowConstant(const wchar_t* key, double low, double high, double* setting) {
    double value = 0.0;
    if (!FindConstant(key, &value) || value == *setting)
        return false;
    // The comparison is repeated after limiting, because an out-of-range constant may land on the
    // present setting. With a frequency constant of 200 and a setting of 166, the limit gives 166
    // and the result is false, so nothing is sent again.
    const double limited = std::max(std::min(value, high), low);
    const bool changed = limited != *setting;
    *setting = limited;
    return changed;
}

} // namespace

void GKDXSource::WriteToXKDXStream(std::wostream& out) {
    // The base class's elements come first, then the source's own. Both the port reference and the
    // serial number are free text and are therefore escaped; ProcessTag reverses that.
    GStdObject::WriteToXKDXStream(out);
    WriteValueElement(out, kTagKDXPortRef, CopyWithCharactersEscaped(m_portRef.GetAsText(), true));
    WriteValueElement(out, kTagKDXAnalogOutWaveForm, LongToString(m_analogOut.m_waveform));
    WriteValueElement(out, kTagKDXAnalogOutFrequency, RealToDocumentText(m_analogOut.m_frequency));
    WriteValueElement(out, kTagKDXAnalogOutAmplitude, RealToDocumentText(m_analogOut.m_amplitude));
    WriteValueElement(out, kTagKDXAnalogOutCreateConstant, m_analogOut.m_createConstant ? L"1" : L"0");
    WriteValueElement(out, kTagKDXSerialNumber, CopyWithCharactersEscaped(m_serialNumber, true));
}

bool GKDXSource::ProcessTag(GFileIO& reader, int32_t tag) {
    // The lowered broadcast level lasts until the function returns, so it also covers tags handed
    // to the base class.
    StLowerBroadcastLevel quiet(this);
    switch (tag) {
    case kTagKDXAnalogOutWaveForm:
        m_analogOut.m_waveform = StringToInt(reader.GetTagContent(tag));
        return true;
    case kTagKDXAnalogOutFrequency:
        m_analogOut.m_frequency = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagKDXAnalogOutAmplitude:
        m_analogOut.m_amplitude = StringToDouble(reader.GetTagContent(tag));
        return true;
    case kTagKDXAnalogOutCreateConstant:
        // Only the number 1 turns this on; 0 or any other number reads as off.
        m_analogOut.m_createConstant = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagKDXSerialNumber:
        m_serialNumber = CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
        return true;
    case kTagKDXPortRef: {
        // A source read from a document is offline until the brain finds its device.
        // An unreadable text leaves the offline default (traced by the port reference).
        GPortRef port;
        port.SetFromText(CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag)));
        // Set after the text is parsed, so that a port type held in the text cannot replace the
        // offline state.
        port.SetPortType(GPortRef::kPortOffline);
        m_portRef = port;
        return true;
    }
    default:
        return GStdObject::ProcessTag(reader, tag);
    }
}

int32_t GKDXSource::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgSourceEWEColumnHeader:
        TakeEWEColumnHeader(static_cast<GColumn*>(data));
        return 0;
    case kMsgSourceStartLiveReadouts:
        KDXStartLiveReadouts();
        return 0;
    case kMsgSourceStopLiveReadouts:
        KDXStopLiveReadouts();
        return 0;
    case kMsgSourceFirmwareUpdateDone:
        // The firmware worker posts this message at its end, so its thread is stopped and released
        // from here and not from within itself.
        FinishFirmwareUpdate();
        return 0;
    case kMsgSourceHeatPulseTick:
        // The pointer leads to the channel kept in the heat pulse entry. It is passed on by value
        // because the tick may set that entry's channel to -1 while still working with the number.
        if (data != nullptr)
            HeatPulseTimerTick(*static_cast<int32_t*>(data));
        return 0;
    case kMsgSourcePollTimerExpired:
        // The timer may already be gone, but the running flag is cleared in either case.
        if (m_pollTimer)
            m_pollTimer->Stop();
        m_pollTimer.reset();
        m_pollTimerRunning = false;
        return 0;
    case kMsgSourceConstantsChanged:
        FollowDocumentConstants();
        return 0;
    default:
        return GDeviceIOSource::Message(messageID, data);
    }
}

// Copies a column's name, short name and units into the collection record, so that the record
// follows edits made to the column. Columns without the tag are ignored.
void GKDXSource::TakeEWEColumnHeader(GColumn* column) {
    GKDXBrain* brain = FindKDXBrain();
    if (column == nullptr || brain == nullptr || column->m_matchTag.find(L"EWE") == std::wstring::npos)
        return;
    // The number follows the first three characters: "EWE2" gives 2, which is stored at index 1
    // below.
    const int32_t number =
        StringToInt(column->m_matchTag.substr(std::min<size_t>(3, column->m_matchTag.size())));
    GCollectionRecord& record = brain->GetCollectionRecord();
    // The test for zero or less comes first, so the cast to unsigned never sees a negative number.
    if (number <= 0 || static_cast<uint32_t>(number) > record.m_numEWEColumns)
        return;
    SColumnHeader header;
    header.m_name = column->GetName();
    header.m_shortName = column->m_shortName;
    header.m_units = column->GetUnits();
    record.SetEWEColumnHeader(static_cast<uint32_t>(number - 1), header);
}

void GKDXSource::FollowDocumentConstants() {
    if (!m_analogOut.m_createConstant)
        return;
    // The limits are applied to a copy, and the source's own settings are replaced only when a
    // value really changed.
    SAnalogOutSettings settings = m_analogOut;
    const bool frequencyChanged = FollowConstant(L"IDSX_FREQUENCY_CONSTANT", kMinAnalogOutFrequency,
                                                 kMaxAnalogOutFrequency, &settings.m_frequency);
    // Both calls are made before either result is tested, so a changed frequency does not keep the
    // amplitude from being followed.
    const bool amplitudeChanged = FollowConstant(L"IDSX_AMPLITUDE_CONSTANT", kMinAnalogOutAmplitude,
                                                 kMaxAnalogOutAmplitude, &settings.m_amplitude);
    if (!frequencyChanged && !amplitudeChanged)
        return;
    m_analogOut = settings;
    // With waveform 0 the new values are kept but no command goes to the device.
    if (settings.m_waveform == 0)
        return;
    GKDXCollectHandler* handler = GetCollectHandler(0);
    // Outside a collection the settings go out directly. During one they are queued to the handler
    // instead.
    if (!IsCollecting() || handler == nullptr) {
        SendAnalogOut();
        return;
    }
    const bool wrapped = handler->WrapsAnalogOut();
    SDeferredCommand command;
    command.m_timeoutMS = kQueuedCommandTimeoutMS;
    // When the handler wraps the output, the queue order matters: stop, new settings, restart.
    // Otherwise the settings command goes alone.
    if (wrapped) {
        command.m_kind = kDeferredAnalogOutStop;
        handler->AddDeferredCommand(command);
    }
    // The same command object is reused, so the timeout set above still applies.
    command.m_kind = kDeferredAnalogOutSettings;
    command.m_analogOut = settings;
    handler->AddDeferredCommand(command);
    if (wrapped) {
        SDeferredCommand restart;
        restart.m_kind = kDeferredAnalogOutRestart;
        restart.m_timeoutMS = kQueuedCommandTimeoutMS;
        // The restart carries the handler's real sample interval as it stands when the command is
        // queued.
        restart.m_realDeltaT = handler->GetRealDeltaT();
        handler->AddDeferredCommand(restart);
    }
}
