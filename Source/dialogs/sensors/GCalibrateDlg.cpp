// The calibration dialog as a whole: first page, page switches, OK with a live calibration running,
// help by page, and the helpers the pages share.
#include "dialogs/sensors/GCalibrateDlg.h"

#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

#include <utility>

namespace {

// Routes the calibration dialog's events to four page objects built on one shared record, so what
// one page stores the next one shows. Each page must hold the platform dialog before its
// SetControls runs, which is why Initialize hands it out first. On a switch the page being left
// reads its controls before the next is drawn. The static helpers keep the record's list and its
// current index in step, because pop-up rows, list positions and that index are used as the same
// number.
constexpr char kSourceFile[] = "GCalibrateDlg.cpp";

} // namespace

GCalibrateDlg::GCalibrateDlg(SCalibrateDlgRecord& record, const std::wstring& title)
    : fRecord(record), fTitle(title), fInfo(record), fLive(record), fEquation(record), fStorage(record) {}

GXPlatformDlg* GCalibrateDlg::Page(int32_t index) {
    switch (index) {
    case kCalibratePageInfo:
        return &fInfo;
    case kCalibratePageLive:
        return &fLive;
    case kCalibratePageEquation:
        return &fEquation;
    case kCalibratePageStorage:
        return &fStorage;
    default:
        return nullptr;
    }
}

void GCalibrateDlg::Initialize(SPlatformDialog* dialog) {
    SetPlatformDialog(dialog);
    fInfo.SetPlatformDialog(dialog);
    fLive.SetPlatformDialog(dialog);
    fEquation.SetPlatformDialog(dialog);
    fStorage.SetPlatformDialog(dialog);
    // The ids must exist before a page is drawn: the equation page loops over its id list and
    // would show no coefficient rows while that list is empty.
    fLive.InitIDs();
    fEquation.InitIDs();
    OSSetDialogTitle(dialog, fTitle);
    int32_t first = fRecord.m_firstPage;
    // With four pages, 0 to 3 pass; -1 or 4 is traced and opens the information page.
    if (first < 0 || first >= kPageCount) {
        Trace(L"The calibration dialog has no such page: the information page instead", kSourceFile,
              "Initialize", __LINE__);
        first = kCalibratePageInfo;
    }
    OSSetActivePageIndex(dialog, first);
    fActivePage = first;
    if (GXPlatformDlg* page = Page(first))
        page->SetControls();
}

void GCalibrateDlg::OnPageChanged(int32_t page) {
    // A repeated notice for the page already shown must not rebuild it, or SetControls would
    // overwrite what the user has typed.
    if (page == fActivePage)
        return;
    if (GXPlatformDlg* left = Page(fActivePage))
        left->GetControls();
    fActivePage = page;
    OSSetActivePageIndex(m_dialog, page);
    if (GXPlatformDlg* shown = Page(page))
        shown->SetControls();
}

bool GCalibrateDlg::OnOK() {
    // Checked ahead of the question below, so refused coefficients keep the dialog open without
    // touching a live calibration.
    if (fActivePage == kCalibratePageEquation && !fEquation.TypedCoefficientsTaken())
        return false;
    if (fLive.IsCalibrating()) {
        // Yes means going on with the live calibration, so the dialog stays; no stops it and lets
        // OK through.
        if (YesNo(GetStringByKey(L"IDSX_LIVE_CAL_IN_PROGRESS_WARNING")))
            return false;
        fLive.StopLiveCalibration();
    }
    return true;
}

void GCalibrateDlg::OnCancel() {
    fLive.StopLiveCalibration();
}

void GCalibrateDlg::OnHelp() {
    switch (OSGetActivePageIndex(m_dialog)) {
    case kCalibratePageInfo:
        OSDisplayHTMLHelpPage(80); // SensorInfo.html
        break;
    case kCalibratePageLive:
        OSDisplayHTMLHelpPage(81); // Calibrate.html
        break;
    case kCalibratePageEquation:
        OSDisplayHTMLHelpPage(83); // EquationOptions.html
        break;
    case kCalibratePageStorage:
        OSDisplayHTMLHelpPage(84); // LoadDiffCalibFile.html
        break;
    default:
        OSDisplayHTMLHelpPage(0); // HelpIntro.html
        break;
    }
}

// ---- Shared by the pages.

bool GCalibrateDlg::HasCurrentCalibration(const SCalibrateDlgRecord& record, const char* operation) {
    // An empty list fails for every index: with current 0 the test 0 < 0 is false.
    const int32_t current = record.m_currentCalibration;
    if (current >= 0 && size_t(current) < record.m_calibrationList.size())
        return true;
    Trace(L"The sensor has no current calibration in its list: no calibration list, nothing to apply",
          kSourceFile, operation, __LINE__);
    return false;
}

void GCalibrateDlg::FillCalibrationPopup(SPlatformDialog* dialog, int32_t id,
                                         const SCalibrateDlgRecord& record) {
    std::vector<std::wstring> names;
    // Without a sensor the pop-up is filled with no names. The names must come in list order,
    // since TakeCalibrationChoice uses the chosen row directly as a list index.
    if (record.m_sensor != nullptr)
        names = record.m_sensor->GetCalibrationNameList(nullptr, record.m_sensorNumber, true,
                                                        &record.m_calibrationList, nullptr);
    OSSetPopupItems(dialog, id, names, std::wstring(), record.m_currentCalibration);
}

bool GCalibrateDlg::TakeCalibrationChoice(SPlatformDialog* dialog, int32_t id, SCalibrateDlgRecord& record,
                                          const char* operation) {
    const int32_t row = OSGetPopupIndex(dialog, id);
    if (row < 0 || size_t(row) >= record.m_calibrationList.size()) {
        Trace(L"The chosen calibration is not in the list", kSourceFile, operation, __LINE__);
        return false;
    }
    record.m_currentCalibration = row;
    record.m_calibrationChanged = true;
    return true;
}

// Does not set m_calibrationChanged; the caller does. The list may reallocate or lose its old
// session entry here, so pointers into it must not be used afterwards.
void GCalibrateDlg::StoreSessionCalibration(SCalibrateDlgRecord& record, SCalibrationRecord calibration) {
    calibration.m_StorageLocation = kCalibrationStorageUnsaved;
    calibration.m_IDName = kSessionIDName;
    std::vector<SCalibrationRecord>& list = record.m_calibrationList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].m_IDName == kSessionIDName) {
            list[i] = std::move(calibration);
            record.m_currentCalibration = int32_t(i);
            return;
        }
    // With three entries and none of them a session one, the new entry lands at index 3 and
    // becomes current; the next store finds it there and replaces it, so repeated stores do not
    // lengthen the list.
    list.push_back(std::move(calibration));
    record.m_currentCalibration = int32_t(list.size() - 1);
}
