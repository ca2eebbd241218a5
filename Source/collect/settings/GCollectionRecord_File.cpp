// The collection settings' document elements: written inside the brain's block, read from it or from
// an older document's KDXCollection container.
#include "collect/settings/GCollectionRecord.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/KDXSensorIDNames.h"

#include "core/GAutoPool.h"
#include "core/GFileIO.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"

#include <ostream>

namespace {

// Writes the settings as a run of tagged elements and reads them back one tag at a time.
// ReadFromFile fetches a tag and gives it to ProcessTag, which offers it to the trigger record and
// then to its own switch; a container tag leads back into ReadFromFile. Reading depends on the
// order of writing: the keyboard trigger comes before the trigger flag, and a header's units come
// after its names. Some elements act on the brain instead of this record, and without a brain
// their values are dropped.
constexpr char kSourceFile[] = "GCollectionRecord_File.cpp";
constexpr uint32_t kDeepestContainer = 4;

// The counterpart of ReadText: header texts are escaped on the way out and the escapes replaced on
// the way in, so a text written through one has to be read through the other.
void WriteText(std::wostream& out, int tag, const std::wstring& text) {
    WriteValueElement(out, tag, CopyWithCharactersEscaped(text, true));
}

std::wstring ReadText(GFileIO& reader, int tag) {
    return CopyWithCharacterEscapesReplaced(reader.GetTagContent(tag));
}

int32_t ReadInteger(GFileIO& reader, int tag) {
    return StringToInt(reader.GetTagContent(tag));
}

// Just the number 1 means on; 0, 2 or -1 reads as off.
bool ReadFlag(GFileIO& reader, int tag) {
    return ReadInteger(reader, tag) == 1;
}

double ReadReal(GFileIO& reader, int tag) {
    return StringToDouble(reader.GetTagContent(tag));
}

// Documents written before enhanced timing was a setting of its own had it on.
void ReadEnhancedTiming(GFileIO& reader, int tag) {
    // Read ahead of the checks, so the element's content is taken from the reader even when its
    // value is then dropped.
    const bool on = ReadFlag(reader, tag);
    std::wstring version;
    if (!GetCollectHost().GetDocumentVersionText(version))
        return;
    // For a document of that version or later the value is ignored here. The comparison is of
    // text, character by character, not of numbers.
    if (version < GetStringByKey(L"IDSX_VERSION_ENHANCEDTIMING_CHANGE"))
        if (GKDXBrain* brain = FindKDXBrain())
            brain->SetEnhancedTimingForAllTessaros(on);
}

} // namespace

void GCollectionRecord::WriteToXKDXStream(std::wostream& out) const {
    const GKDXBrain* brain = FindKDXBrain();
    const size_t dropCounters = brain != nullptr ? brain->GetSensorPtrVector(kSensorIDDropCounter).size() : 0;
    WriteValueElement(out, kTagKDXCollectionUserCollectMode, LongToString(m_collectionMode));
    // Holds the number of drop counter sensors the brain has, 0 without a brain, and not a field
    // of this record. The switch in ProcessTag has no case for it.
    WriteValueElement(out, kTagKDXCollectionDropCounterMode,
                      UnsignedLongToString(static_cast<uint32_t>(dropCounters)));
    WriteValueElement(out, kTagKDXCollectionTimeUnit, LongToString(m_timeUnit));
    WriteValueElement(out, kTagKDXCollectionSampleAtZero, FlagToDocumentText(m_bSampleAtZero));
    WriteValueElement(out, kTagKDXCollectionRepeat, FlagToDocumentText(m_bRepeat));
    // Worked out from the brain's sources; reading likewise hands the value to the brain and keeps
    // nothing in this record.
    WriteValueElement(out, kTagKDXCollectionEnhancedTiming, FlagToDocumentText(OldEnhancedTimingFlag()));
    // Reading takes the keyboard trigger for triggering on: with triggering off (a mode other than time
    // based, the box cleared) the keyboard trigger, which only a triggered run waits for, is written
    // off, so that the document opened from the file has triggering off as it was saved.
    WriteValueElement(out, kTagKDXFastStart, FlagToDocumentText(m_bKDXFastStart && m_bTriggerEnabled));
    WriteValueElement(out, kTagKDXCollectionDeltaT, RealToDocumentText(m_deltaT));
    WriteValueElement(out, kTagKDXCollectionNumSamples, UnsignedLongToString(m_numSamples));
    WriteValueElement(out, kTagKDXCollectionMaxDuration, RealToDocumentText(m_maxDuration));
    // Not a 0 or 1 flag: reading takes a number above 1 as on, so 1 stands for off.
    WriteValueElement(out, kTagKDXCollectionOversampling, m_bOversampling ? L"2" : L"1");
    WriteValueElement(out, kTagKDXCollectionNumEWEColumns, UnsignedLongToString(m_numEWEColumns));
    // All three headers go out even when m_numEWEColumns is smaller, because reading tells them
    // apart by position alone. The units have to stay last in a block, since reading them
    // completes the header.
    for (const SColumnHeader& header : fEWEColumnHeaders) {
        WriteStartTag(out, kTagKDXColumnHeader, true);
        WriteText(out, kTagKDXColumnHeaderName, header.m_name);
        WriteText(out, kTagKDXColumnHeaderShortName, header.m_shortName);
        WriteText(out, kTagKDXColumnHeaderUnits, header.m_units);
        WriteEndTag(out, kTagKDXColumnHeader, true);
    }
    WriteValueElement(out, kTagKDXCollectionSelectedEventTime, FlagToDocumentText(m_bSelectedEventUseTime));
    WriteText(out, kTagKDXCollectionSelectedEventName, m_selectedEventHeader.m_name);
    WriteText(out, kTagKDXCollectionSelectedEventShortName, m_selectedEventHeader.m_shortName);
    WriteText(out, kTagKDXCollectionSelectedEventUnits, m_selectedEventHeader.m_units);
    WriteValueElement(out, kTagKDXCollectionEndDigitalAfterNum, FlagToDocumentText(m_bEndDigitalAfterNum));
    WriteValueElement(out, kTagKDXCollectionNumDigitalEvents, UnsignedLongToString(m_numDigitalEvents));
    WriteValueElement(out, kTagKDXCollectionTriggerEnabled, FlagToDocumentText(m_bTriggerEnabled));
    m_triggerRecord.WriteToXKDXStream(out);
    WriteValueElement(out, kTagKDXRadiationInterval, RealToDocumentText(m_radiationInterval));
    WriteValueElement(out, kTagKDXRadiationIntervalTimeUnit, LongToString(m_radiationIntervalTimeUnit));
    WriteValueElement(out, kTagKDXStoreLatestMax, UnsignedLongToString(m_storeLatestMax));
    WriteValueElement(out, kTagKDXEWEAverageData, FlagToDocumentText(m_bEWEAverageData));
    WriteValueElement(out, kTagKDXSEAverageData, FlagToDocumentText(m_bSEAverageData));
    WriteValueElement(out, kTagKDXContinuous, FlagToDocumentText(m_bContinuous));
}

// Replaces all three texts at once, so it has to run after the document's own texts were read. The
// header is left as it is when there is no run, when no column carries the tag (ID 0) or when the
// ID leads to no column.
void GCollectionRecord::TakeHeaderFromLatestRun(SColumnHeader& header, const std::wstring& matchTag) {
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return;
    const uint32_t id = latest->GetColumnIDFromMatchTag(matchTag);
    GColumn* column = id != 0 ? latest->GetColumn(id) : nullptr;
    if (column == nullptr)
        return;
    header = {column->GetName(), column->m_shortName, column->GetUnits()};
}

bool GCollectionRecord::ProcessTag(GFileIO& reader, int32_t tag) {
    // The trigger record sees a tag first, so one that it handles does not reach the switch.
    // Elements nested in a container get to it the same way, because ReadFromFile passes them
    // through this method.
    if (m_triggerRecord.ProcessTag(reader, tag))
        return true;
    switch (tag) {
    case kTagKDXCollectionUserCollectMode:
        m_collectionMode = ReadInteger(reader, tag);
        return true;
    case kTagKDXCollectionTimeUnit:
        m_timeUnit = ReadInteger(reader, tag);
        return true;
    case kTagKDXCollectionSampleAtZero:
        // Goes through the setter so that the sample count follows, as the time between samples
        // and the length do below.
        SetSampleAtZero(ReadFlag(reader, tag));
        return true;
    case kTagKDXCollectionRepeat:
        m_bRepeat = ReadFlag(reader, tag);
        return true;
    case kTagKDXCollectionEnhancedTiming:
        ReadEnhancedTiming(reader, tag);
        return true;
    case kTagKDXFastStart:
        m_bKDXFastStart = ReadFlag(reader, tag);
        return true;
    case kTagKDXCollectionDeltaT:
        SetDeltaT(ReadReal(reader, tag));
        return true;
    // The number read stands until the next recount. WriteToXKDXStream puts the length after it,
    // and SetMaxDuration then works the count out again.
    case kTagKDXCollectionNumSamples:
        // Only a number: the collect handlers bound what they hold by what a run can take.
        m_numSamples = static_cast<uint32_t>(ReadInteger(reader, tag));
        return true;
    case kTagKDXCollectionMaxDuration:
        SetMaxDuration(ReadReal(reader, tag));
        return true;
    case kTagKDXCollectionOversampling:
        m_bOversampling = ReadInteger(reader, tag) > 1;
        return true;
    case kTagKDXCollectionNumEWEColumns: {
        const int32_t count = ReadInteger(reader, tag);
        if (count < 0 || count > static_cast<int32_t>(kEWEHeaderCount)) {
            Trace(L"Events-with-entry column count out of range: " + LongToString(count), kSourceFile,
                  "ProcessTag", __LINE__);
            // A count of -1 becomes 0 and one of 7 becomes 3, so a count taken from a document
            // stays within the header array.
            m_numEWEColumns = count < 0 ? 0 : kEWEHeaderCount;
        } else {
            m_numEWEColumns = static_cast<uint32_t>(count);
        }
        return true;
    }
    case kTagKDXCollectionSelectedEventTime:
        m_bSelectedEventUseTime = ReadFlag(reader, tag);
        return true;
    case kTagKDXCollectionSelectedEventName:
        m_selectedEventHeader.m_name = ReadText(reader, tag);
        return true;
    case kTagKDXCollectionSelectedEventShortName:
        m_selectedEventHeader.m_shortName = ReadText(reader, tag);
        return true;
    case kTagKDXCollectionSelectedEventUnits:
        m_selectedEventHeader.m_units = ReadText(reader, tag);
        // Done with the units because they are the last of the three texts written; any earlier,
        // the texts read afterwards would overwrite what the run's column gave.
        TakeHeaderFromLatestRun(m_selectedEventHeader, kMatchTagRowIndex);
        return true;
    case kTagKDXCollectionEndDigitalAfterNum:
        m_bEndDigitalAfterNum = ReadFlag(reader, tag);
        return true;
    case kTagKDXCollectionNumDigitalEvents:
        m_numDigitalEvents = static_cast<uint32_t>(ReadInteger(reader, tag));
        return true;
    // After a keyboard trigger read as on, a flag of 0 still leaves triggering on. The test uses
    // m_bKDXFastStart as it stands at this moment, hence the need for that element to come first.
    case kTagKDXCollectionTriggerEnabled:
        // A keyboard-triggered run counts as triggered.
        m_bTriggerEnabled = ReadFlag(reader, tag) || m_bKDXFastStart;
        return true;
    case kTagKDXTrigger:
    case kTagKDXColumnHeader:
        // Documents nest them one deep; deeper nesting is damage, dropped without recursing.
        if (fContainerDepth >= kDeepestContainer)
            return false;
        // The depth goes up only around the nested read. Containers at depths 0 to 3 are entered;
        // one met at depth 4 is refused, and the ReadFromFile loop that met it flushes it.
        ++fContainerDepth;
        ReadFromFile(reader);
        --fContainerDepth;
        return true;
    case kTagKDXAnalogOutWaveForm: {
        // The analog output settings belong to the brain. The content is read before looking for
        // one, so the element is used up either way.
        const int32_t waveForm = ReadInteger(reader, tag);
        if (GKDXBrain* brain = FindKDXBrain())
            brain->m_analogOutWaveForm = waveForm;
        return true;
    }
    case kTagKDXAnalogOutFrequency: {
        const double frequency = ReadReal(reader, tag);
        if (GKDXBrain* brain = FindKDXBrain())
            brain->m_analogOutFrequency = frequency;
        return true;
    }
    case kTagKDXAnalogOutAmplitude: {
        const double amplitude = ReadReal(reader, tag);
        if (GKDXBrain* brain = FindKDXBrain())
            brain->m_analogOutAmplitude = amplitude;
        return true;
    }
    case kTagKDXRadiationInterval:
        m_radiationInterval = ReadReal(reader, tag);
        return true;
    case kTagKDXRadiationIntervalTimeUnit:
        m_radiationIntervalTimeUnit = ReadInteger(reader, tag);
        return true;
    case kTagKDXStoreLatestMax:
        m_storeLatestMax = static_cast<uint32_t>(ReadInteger(reader, tag));
        return true;
    case kTagKDXEWEAverageData:
        m_bEWEAverageData = ReadFlag(reader, tag);
        return true;
    case kTagKDXSEAverageData:
        m_bSEAverageData = ReadFlag(reader, tag);
        return true;
    case kTagKDXContinuous:
        m_bContinuous = ReadFlag(reader, tag);
        return true;
    case kTagKDXColumnHeaderName:
        // A fourth block wraps round to header 0 and overwrites it. BeginDocumentRead sets the
        // position back to 0, so that one document's blocks do not start where the last one's
        // ended.
        fHeaderPosition %= kEWEHeaderCount;
        fEWEColumnHeaders[fHeaderPosition].m_name = ReadText(reader, tag);
        return true;
    case kTagKDXColumnHeaderShortName:
        fEWEColumnHeaders[fHeaderPosition % kEWEHeaderCount].m_shortName = ReadText(reader, tag);
        return true;
    case kTagKDXColumnHeaderUnits: {
        SColumnHeader& header = fEWEColumnHeaders[fHeaderPosition % kEWEHeaderCount];
        header.m_units = ReadText(reader, tag);
        // Match tags count from 1 while positions count from 0: header 0 looks for kMatchTagEWE
        // followed by 1, header 2 for the one followed by 3.
        TakeHeaderFromLatestRun(
            header, kMatchTagEWE + LongToString(static_cast<int32_t>(fHeaderPosition % kEWEHeaderCount) + 1));
        // The position moves on here and nowhere else in reading, so a block without units leaves
        // the next block to fill the same header.
        ++fHeaderPosition;
        return true;
    }
    // Reported as handled so that ReadFromFile does not flush it; the loop there then ends by its
    // own test of the tag.
    case kTagClose:
        return true;
    default:
        return false;
    }
}

void GCollectionRecord::ReadFromFile(GFileIO& reader) {
    for (;;) {
        const GAutoPool pool;
        const int32_t tag = reader.GetNextTag();
        if (!ProcessTag(reader, tag))
            reader.FlushTag(tag);
        // Tested after ProcessTag has seen the tag. A closing tag ends just the innermost call,
        // and the loop of the container around it goes on with the next element.
        if (tag == kTagStop || tag == kTagClose || tag == kTagEndOfFile)
            break;
    }
}
