// The brain's message table, continued: the questions the menus ask through a flag, the start and
// end of documents with the document-matching timer, the default page text, and the sensor and
// calibration commands.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXSourceOrder.h"
#include "collect/calibration/SChangeUnitsRequest.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"

#include <algorithm>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Messages.cpp";

bool HasPort(const GKDXSource* source) {
    return source != nullptr && source->GetPortType() != GPortRef::kPortOffline;
}

} // namespace

// The dispatcher's cases of the menu questions, documents and devices, and the sensors
// (GKDXBrain_Messages.cpp).
int32_t GKDXBrain::HandleMenuQuestion(int32_t messageID, void* data) {
    auto* answer = static_cast<bool*>(data);
    // The enabling questions of menu commands always come with their flag.
    switch (messageID) {
    case kMsgKDXAnySourceOnPort:
    case kMsgKDXHasHeatPulser:
    case kMsgKDXCanHeat:
    case kMsgKDXHasSpectrometer:
    case kMsgKDXHasSpectrometerSensor:
    case kMsgKDXCanZero:
        if (!Assert(answer != nullptr, kSourceFile, "Message", __LINE__, L"A menu question without its flag"))
            return 0;
        break;
    default:
        if (answer == nullptr)
            return 0;
        break;
    }
    switch (messageID) {
    case kMsgKDXIsCollecting:
        *answer = m_bCollecting;
        break;
    case kMsgKDXLatestRunHasData:
        *answer = LatestRunHasData(false);
        break;
    case kMsgKDXCanKeep:
        *answer = IsKeepAvailable();
        break;
    case kMsgKDXAreLiveReadoutsRunning:
        *answer = AreLiveReadoutsRunning();
        break;
    case kMsgKDXIsFirmwareUpdateRunning:
        *answer = IsAnyFirmwareUpdateRunning();
        break;
    case kMsgKDXAnySourceOnPort: {
        const std::vector<uint32_t> ids = GetKDXSourceIDs(0);
        *answer =
            std::any_of(ids.begin(), ids.end(), [this](uint32_t id) { return HasPort(GetSourceByID(id)); });
        break;
    }
    case kMsgKDXHasHeatPulser:
    case kMsgKDXCanHeat: {
        const std::vector<GKDXSensor*> pulsers = GetSensorPtrVector(std::wstring(kSensorIDHeatPulser));
        *answer = std::any_of(pulsers.begin(), pulsers.end(), [this](const GKDXSensor* s) {
            return HasPort(GetSourceByID(s->GetSourceID()));
        });
        break;
    }
    case kMsgKDXHasSpectrometer:
    case kMsgKDXHasSpectrometerSensor: {
        const size_t count = GetSensorPtrVector(std::wstring(kSensorIDSpectrometerFullSpectrum)).size() +
                             GetSensorPtrVector(std::wstring(kSensorIDSpectrometerWavelength)).size();
        *answer = count > 0 && (messageID == kMsgKDXHasSpectrometerSensor || !m_bCollecting);
        break;
    }
    case kMsgKDXCanZero: {
        const std::vector<GKDXSensor*> zeroable = GetSensorPtrVector(int32_t{kSensorsCanZero});
        *answer =
            !m_bCollecting && std::any_of(zeroable.begin(), zeroable.end(), [this](const GKDXSensor* s) {
                return HasPort(GetSourceByID(s->GetSourceID()));
            });
        break;
    }
    default:
        break;
    }
    return 0;
}

int32_t GKDXBrain::HandleDocumentMessage(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgKDXDocumentHasBeenRead: {
        // The read document's sources are made whole, its sensors get their sources and columns, the
        // devices present are connected and set up; the interfaces are not set up from the live
        // readouts until the document-matching count has run out. The document's sources stay in the
        // order it gave them. The count of the document before stops here: running out while this
        // one connects its devices, it would let the set-up posted below take this document for
        // settled and tidy away what its file holds.
        const std::vector<uint32_t> documentOrder = SourceServerOrder();
        m_bAutomaticSensorSetup = false;
        StopStartupTimer();
        TakeSourcesOfDocument();
        HandleSensorSourceIDChanges();
        ReconcileOldSensors();
        PostAsyncMessageNoData(GetID(), kMsgKDXAutomaticSetup, kSourceFile, "Message", __LINE__);
        InitAndConnect();
        ConnectDocumentSerialSources();
        PutSourcesInOrder(documentOrder);
        PostAsyncMessageNoData(GetID(), kMsgKDXStartStartupTimer, kSourceFile, "Message", __LINE__);
        return 0;
    }
    case kMsgKDXResetWithConnection:
        // A new document: no sensors, default settings, the devices present connected.
        m_bStartupDone = false;
        ResetSensorsAndSettings();
        InitAndConnect();
        PostAsyncMessageNoData(GetID(), kMsgKDXStartStartupTimer, kSourceFile, "Message", __LINE__);
        return 0;
    case kMsgKDXStartStartupTimer:
        // A new document made while the one before still settles starts the count again instead of
        // leaving a second timer (an opened one stopped the count before when it was read).
        if (m_startupTimer)
            Trace(L"The document-matching timer runs already; it starts again", kSourceFile, "Message",
                  __LINE__);
        StartStartupTimer();
        return 0;
    case kMsgKDXStartupDone: {
        StopStartupTimer();
        m_bStartupDone = true;
        m_bAutomaticSensorSetup = true;
        GCollectHost& host = GetCollectHost();
        const uint32_t pageID = host.GetCurrentPageID();
        if (pageID != 0 && !host.HasSelectionOnPage(pageID))
            PostAsyncMessageNoData(kApplicationObjectID, kMsgKDXActivateOnlyTable, kSourceFile, "Message",
                                   __LINE__);
        return 0;
    }
    case kMsgKDXOpenAutoIDFile:
        OpenAutoIDDocument();
        return 0;
    case kMsgKDXStopOpenAutoIDFileTimer:
        StopOpenAutoIDFileTimer();
        return 0;
    case kMsgKDXDocumentClearing:
        DestroyAllSources();
        m_bCollectionSettingsFromDocument = false;
        return 0;
    case kMsgKDXAutomaticSetup:
        AutoSetupAllLiveInterfaces();
        return 0;
    case kMsgKDXPrunePhotogateConstants:
        // The document owns the constants.
        if (!Assert(GetObjectByID(kTypeDocument) != nullptr, kSourceFile, "Message", __LINE__,
                    L"No document"))
            return 0;
        SendMessageToID(kTypeDocument, kMsgKDXPrunePhotogateConstants, nullptr);
        return 0;
    case kMsgKDXGetPortName:
        // The brain itself is on no port.
        if (data == nullptr)
            return -1;
        static_cast<std::wstring*>(data)->clear();
        return 0;
    case kMsgKDXHeat:
        for (uint32_t id : GetKDXSourceIDs(0))
            if (GKDXSource* source = GetSourceByID(id))
                source->StartHeatPulse();
        return 0;
    case kMsgKDXStartSourcePollTimer:
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"No source for its poll timer"))
            return 0;
        if (GKDXSource* source = GetSourceByID(*static_cast<const uint32_t*>(data)))
            source->StartPollTimer();
        return 0;
    case kMsgKDXChooseDefaultPageText:
        ChooseDefaultPageText();
        return 0;
    default:
        // 290 to 293 and 362: accepted, nothing to do.
        return 0;
    }
}

// 516: without sensors, the text that names the live interface families goes to the application
// (515).
void GKDXBrain::ChooseDefaultPageText() {
    if (GetCollectHost().IsInModalDialog() || !GetSensorPtrVector(std::wstring()).empty())
        return;
    const bool older = !GetLiveSourceIDs(kTypeSourceKDXTessaro).empty();
    const bool link = !GetLiveSourceIDs(kTypeSourceKDXZandle).empty();
    const bool handheld = !GetLiveSourceIDs(kTypeSourceKDXOmbrix).empty() ||
                          !GetLiveSourceIDs(kTypeSourceKDXOmbrixMini).empty();
    const wchar_t* key = L"IDSX_DEFAULT_QL_TEXT_NO_SOURCES";
    if (older && link && handheld)
        key = L"IDSX_DEFAULT_QL_TEXT_QP_ZED_LINK_AND_OX";
    else if (link && handheld)
        key = L"IDSX_DEFAULT_QL_TEXT_ZED_LINK_AND_OX";
    else if (older && handheld)
        key = L"IDSX_DEFAULT_QL_TEXT_QP_AND_OX";
    else if (older && link)
        key = L"IDSX_DEFAULT_QL_TEXT_ZED_LINK_AND_QP";
    else if (older)
        key = L"IDSX_DEFAULT_QL_TEXT_TESSARO";
    else if (link)
        key = L"IDSX_DEFAULT_QL_TEXT_ZED_LINK";
    else if (handheld)
        key = L"IDSX_DEFAULT_QL_TEXT_OMBRIX";
    std::wstring text = GetStringByKey(key);
    SendAppMessage(kMsgKDXDefaultPageText, &text);
}

int32_t GKDXBrain::HandleSensorMessage(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgKDXRefreshSensors:
        // A document was written: the calibrations it holds become the sensors' entries.
        StoreCalibrationEntriesAfterSave();
        return 0;
    case kMsgKDXSensorSetupChanged:
        SensorSetupHasChanged(true);
        return 0;
    case kMsgKDXGetBaseColumnRange: {
        auto* range = static_cast<SColumnRangeAnswer*>(data);
        GDataSet* latest = GetLatestDataSetPtr();
        GColumn* base = latest != nullptr ? latest->GetColumn(latest->GetBaseColumnID()) : nullptr;
        if (range == nullptr || base == nullptr)
            return 0;
        double minimum = 0.0;
        double maximum = 0.0;
        base->GetValidMinMax(minimum, maximum, false);
        range->m_minimum = minimum;
        range->m_maximum = maximum;
        range->m_columnID = static_cast<int32_t>(base->GetID());
        return 0;
    }
    case kMsgKDXChangeUnits:
        ChangeSensorUnits(static_cast<const SChangeUnitsRequest*>(data));
        return 0;
    case kMsgKDXSwitchTemperatureUnits:
        GetDataHost().RecordUndo(GetStringByKey(L"IDSX_CHANGE_UNITS"), true, true);
        ChangeThermometerUnits();
        SendAppMessage(kMsgKDXUnitsChangedRedraw, nullptr);
        SendAppMessage(kMsgKDXCalibrationStored, nullptr);
        return 0;
    case kMsgKDXCalibrateSensor:
    case kMsgKDXCalibrateSensorFirstForm:
    case kMsgKDXCalibrateSensorMode3: {
        const auto* channel = static_cast<const SourceChannel*>(data);
        if (!Assert(channel != nullptr, kSourceFile, "Message", __LINE__,
                    L"A calibration without its channel"))
            return 0;
        if (messageID == kMsgKDXCalibrateSensor) {
            const GKDXSensor* sensor = GetSensorForChannelIndex(channel->first, channel->second);
            if (sensor == nullptr)
                return 0;
            const std::wstring name = sensor->GetSensorIDName();
            if (name == kSensorIDDropCounter)
                DoDropCounterCalibration(channel->first, channel->second);
            else if (name != kSensorIDSpectrometerFullSpectrum && name != kSensorIDSpectrometerWavelength)
                UserCalibrateSensor(channel->first, channel->second, false, 1);
        } else {
            const bool firstForm = messageID == kMsgKDXCalibrateSensorFirstForm;
            UserCalibrateSensor(channel->first, channel->second, firstForm, firstForm ? 1 : 3);
        }
        return 0;
    }
    case kMsgKDXSensorStorageChanged:
        GetCollectHost().SetDocumentModified();
        SendAppMessage(kMsgKDXCalibrationStored, nullptr);
        return 0;
    case kMsgKDXZeroSensors:
        UserZeroSensors();
        return 0;
    case kMsgKDXReadingDocument:
        m_bDocumentOpening = true;
        return 0;
    case kMsgKDXDocumentRead:
        m_bDocumentOpening = false;
        return 0;
    case kMsgObjectDeleted:
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__, L"A deletion without its ID"))
            return 0;
        for (GKDXSensor* sensor : SensorChildren("Message"))
            sensor->RemoveColumnMatch(*static_cast<const uint32_t*>(data));
        return 0;
    case kMsgKDXKeepSensorColumns:
        SaveSensorColumnLists();
        return 0;
    case kMsgKDXRestoreSensorColumns:
        RestoreSensorColumnLists();
        return 0;
    default:
        return 0;
    }
}

// 327: a units choice of a menu built earlier, for a sensor the brain may no longer hold.
void GKDXBrain::ChangeSensorUnits(const SChangeUnitsRequest* request) {
    GetDataHost().RecordUndo(GetStringByKey(L"IDSX_CHANGE_UNITS"), true, true);
    SendAppMessage(kMsgKDXSensorUnitsWillChange, nullptr);
    if (!Assert(request != nullptr && request->sensor != nullptr, kSourceFile, "Message", __LINE__,
                L"A units choice without its sensor"))
        return;
    // The menu that named the sensor was built earlier: the sensor is used only while it is still
    // one of the brain's.
    const std::vector<GKDXSensor*> all = GetSensorPtrVector(std::wstring());
    if (std::find(all.begin(), all.end(), request->sensor) == all.end()) {
        Trace(L"A units choice for a sensor that is gone", kSourceFile, "ChangeSensorUnits", __LINE__);
        return;
    }
    GKDXSensor* sensor = request->sensor;
    if (sensor->GetSensorIDName() != kSensorIDSpectrometerWavelength) {
        sensor->SwitchDisplayedUnits(request->newUnits);
        return;
    }
    // The wavelength-mode spectrometer's sensors of one source share their units.
    for (GKDXSensor* same : GetSensorPtrVector(std::wstring(), sensor->GetSourceID()))
        same->SwitchDisplayedUnits(request->newUnits);
}
