// The wireless sensor's run retrieval dialog logic: set-up, the rows, the marks and the scroll bar.
#include "dialogs/devices/GWendrixRetrieveRemoteDataDlg.h"

#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kSourceFile = "GWendrixRetrieveRemoteDataDlg";

void FillColumn(std::vector<int32_t>& ids, int32_t first) {
    ids.clear();
    for (int32_t row = 0; row < GWendrixRetrieveRemoteDataDlg::kRows; ++row)
        ids.push_back(first + row);
}

bool AnyMark(const std::vector<bool>& marks) {
    return std::find(marks.begin(), marks.end(), true) != marks.end();
}

// Whole percent of the part in the whole (bytes, so a capacity of one byte still divides).
std::wstring PercentText(uint64_t part, uint64_t whole) {
    const double percent = whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    return std::to_wstring(static_cast<int64_t>(std::lround(percent)));
}

std::wstring Substitute(const std::wstring& text, const wchar_t* key, const std::wstring& value) {
    return ReplaceAllInString(text, GetStringByKey(key), value);
}
} // namespace

std::wstring WendrixPointCountText(uint64_t points) {
    if (points <= 9999)
        return std::to_wstring(points);
    return Substitute(GetStringByKey(L"IDSX_WNX_MEMSTATUS_K"), L"IDSX_WNX_MEMSTATUS_K_SUB",
                      std::to_wstring(points / 1000));
}

GWendrixRetrieveRemoteDataDlg::~GWendrixRetrieveRemoteDataDlg() = default;

size_t GWendrixRetrieveRemoteDataDlg::GetRunCount() const {
    return m_record == nullptr || m_refused ? 0 : m_record->GetRunCount();
}

void GWendrixRetrieveRemoteDataDlg::SetupIDs() {
    FillColumn(m_runIDs, kIDFirstRun);
    FillColumn(m_deleteIDs, kIDFirstDelete);
    FillColumn(m_retrieveIDs, kIDFirstRetrieve);
    FillColumn(m_numPointsIDs, kIDFirstNumPoints);
    FillColumn(m_forceIDs, kIDFirstForce);
    FillColumn(m_accelerationXIDs, kIDFirstAccelerationX);
    FillColumn(m_accelerationYIDs, kIDFirstAccelerationY);
    FillColumn(m_accelerationZIDs, kIDFirstAccelerationZ);
    FillColumn(m_altitudeIDs, kIDFirstAltitude);
}

void GWendrixRetrieveRemoteDataDlg::Initialize(SPlatformDialog* dialog, SWendrixRetrieveDlgRecord* record) {
    m_dialog = dialog;
    m_record = record;
    SetupIDs();
    if (!Assert(m_record != nullptr, kSourceFile, "Initialize", __LINE__, L"A record"))
        return;
    OSSetDialogTitle(m_dialog,
                     GetStringByKey(m_record->m_retrieveMode ? L"IDSX_WENDRIX_RETRIEVE_TITLE"
                                                             : L"IDSX_WENDRIX_MANAGE_MEMORY_TITLE"));
    OSSetControlText(m_dialog, kIDSourceName, m_record->m_sourceName);
    // The lists are the device's reply: a list that does not add up shows nothing.
    std::wstring reason;
    m_refused = !m_record->IsRunListSound(&reason);
    if (m_refused)
        Trace(L"Refused the sensor's run list: " + reason, kSourceFile, "Initialize", __LINE__);
    // Nothing starts marked: OK on its own neither erases nor retrieves a run.
    m_record->m_deleteMarks.assign(GetRunCount(), false);
    m_record->m_retrieveMarks.assign(GetRunCount(), false);
    m_retrieveAll = false;
    m_deleteAll = false;
    m_firstVisibleRun = 0;
    const int32_t runs = static_cast<int32_t>(GetRunCount());
    OSSetScrollRange(m_dialog, kIDScrollBar, 0, runs - 1, kRows);
    OSSetScrollPosition(m_dialog, kIDScrollBar, 0);
    for (int32_t id : m_retrieveIDs)
        OSEnableControl(m_dialog, id, m_record->m_retrieveMode);
    OSEnableControl(m_dialog, kIDRetrieveText, m_record->m_retrieveMode);
    OSEnableControl(m_dialog, kIDRetrieveAll, m_record->m_retrieveMode);
    OSEnableControl(m_dialog, kIDDeleteText, runs > 0);
    OSEnableControl(m_dialog, kIDDeleteAll, runs > 0);
    UpdateRunRows();
}

std::wstring GWendrixRetrieveRemoteDataDlg::MemoryStatusText() const {
    const uint64_t capacity = m_record->m_memoryCapacity;
    const bool sound = !m_refused;
    const uint64_t used = sound ? std::min<uint64_t>(m_record->GetUsedBytes(false), capacity) : 0;
    const uint64_t usedAfter = sound ? std::min<uint64_t>(m_record->GetUsedBytes(true), capacity) : 0;
    const wchar_t* key = L"IDSX_WNX_MEMSTATUS_2";
    if (AnyMark(m_record->m_deleteMarks))
        key = L"IDSX_WNX_MEMSTATUS_1";
    else if (used > 0)
        key = L"IDSX_WNX_MEMSTATUS_3";
    std::wstring text = GetStringByKey(key);
    // Two bytes a point.
    text =
        Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_POINTSAVAIL", WendrixPointCountText((capacity - used) / 2));
    text = Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_TOTAL_PER", PercentText(capacity - used, capacity));
    text = Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_TOTAL", WendrixPointCountText(capacity / 2));
    text = Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_AFTER_DELETE_PER",
                      PercentText(capacity - usedAfter, capacity));
    text = Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_AFTER_DELETE",
                      WendrixPointCountText((capacity - usedAfter) / 2));
    return text;
}

void GWendrixRetrieveRemoteDataDlg::UpdateRunRows() {
    if (m_record == nullptr)
        return;
    OSSetControlText(m_dialog, kIDMemoryLevel, MemoryStatusText());
    const size_t runs = GetRunCount();
    const std::wstring on = GetStringByKey(L"IDSX_ON");
    for (int32_t row = 0; row < kRows; ++row) {
        const size_t run = static_cast<size_t>(m_firstVisibleRun) + static_cast<size_t>(row);
        const bool exists = run < runs;
        if (exists) {
            const SWendrixRetrieveDlgRecord& record = *m_record;
            OSSetCheckState(m_dialog, m_deleteIDs[row], record.m_deleteMarks[run]);
            OSSetCheckState(m_dialog, m_retrieveIDs[row], record.m_retrieveMarks[run]);
            OSSetControlText(m_dialog, m_runIDs[row], std::to_wstring(run + 1));
            OSSetControlText(m_dialog, m_forceIDs[row], record.m_hasForce[run] ? on : std::wstring());
            OSSetControlText(m_dialog, m_accelerationXIDs[row],
                             record.m_hasAccelerationX[run] ? on : std::wstring());
            OSSetControlText(m_dialog, m_accelerationYIDs[row],
                             record.m_hasAccelerationY[run] ? on : std::wstring());
            OSSetControlText(m_dialog, m_accelerationZIDs[row],
                             record.m_hasAccelerationZ[run] ? on : std::wstring());
            OSSetControlText(m_dialog, m_altitudeIDs[row], record.m_hasAltitude[run] ? on : std::wstring());
            const uint64_t points = static_cast<uint64_t>(record.m_numPoints[run]) *
                                    static_cast<uint64_t>(record.GetChannelCount(run));
            OSSetControlText(m_dialog, m_numPointsIDs[row], std::to_wstring(points));
        }
        for (const std::vector<int32_t>* column :
             {&m_runIDs, &m_deleteIDs, &m_retrieveIDs, &m_numPointsIDs, &m_forceIDs, &m_accelerationXIDs,
              &m_accelerationYIDs, &m_accelerationZIDs, &m_altitudeIDs})
            OSShowControl(m_dialog, (*column)[row], exists);
    }
    OSShowControl(m_dialog, kIDScrollBar, runs > static_cast<size_t>(kRows));
    OSEnableControl(m_dialog, kIDOK, AnyMark(m_record->m_deleteMarks) || AnyMark(m_record->m_retrieveMarks));
    OSSetControlText(m_dialog, kIDDeleteAll,
                     GetStringByKey(m_deleteAll ? L"IDSX_DELETE_ALL" : L"IDSX_DELETE_NONE"));
    OSSetControlText(m_dialog, kIDRetrieveAll,
                     GetStringByKey(m_retrieveAll ? L"IDSX_RETRIEVE_ALL" : L"IDSX_RETRIEVE_NONE"));
}

void GWendrixRetrieveRemoteDataDlg::SetMark(std::vector<bool>& marks, int32_t row, int32_t checkID) {
    const bool checked = OSGetCheckState(m_dialog, checkID);
    // A row without a run is hidden and cannot be clicked; its mark would not exist.
    const size_t run = static_cast<size_t>(m_firstVisibleRun) + static_cast<size_t>(row);
    if (run < marks.size())
        marks[run] = checked;
    UpdateRunRows();
}

void GWendrixRetrieveRemoteDataDlg::OnRunCheck(int32_t row) {
    if (m_record != nullptr && row >= 0 && row < kRows)
        SetMark(m_record->m_retrieveMarks, row, m_retrieveIDs[row]);
}

void GWendrixRetrieveRemoteDataDlg::OnRunDeleteCheck(int32_t row) {
    if (m_record != nullptr && row >= 0 && row < kRows)
        SetMark(m_record->m_deleteMarks, row, m_deleteIDs[row]);
}

void GWendrixRetrieveRemoteDataDlg::OnRetrieveAll() {
    if (m_record == nullptr)
        return;
    m_record->m_retrieveMarks.assign(GetRunCount(), m_retrieveAll);
    m_retrieveAll = !m_retrieveAll;
    UpdateRunRows();
}

void GWendrixRetrieveRemoteDataDlg::OnDeleteAll() {
    if (m_record == nullptr)
        return;
    m_record->m_deleteMarks.assign(GetRunCount(), m_deleteAll);
    m_deleteAll = !m_deleteAll;
    UpdateRunRows();
}

void GWendrixRetrieveRemoteDataDlg::OnRunScroll() {
    const int32_t last = std::max(static_cast<int32_t>(GetRunCount()) - kRows, 0);
    m_firstVisibleRun = std::clamp(OSGetScrollPosition(m_dialog, kIDScrollBar), 0, last);
    UpdateRunRows();
}

bool GWendrixRetrieveRemoteDataDlg::OnOK() {
    return true;
}

void GWendrixRetrieveRemoteDataDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
