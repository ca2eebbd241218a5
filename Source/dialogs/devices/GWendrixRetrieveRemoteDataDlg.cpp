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
// Lets the user mark logged runs for erasing or retrieval and writes the marks straight into the
// caller's record. Initialize must come first: it builds the control id tables, checks the run
// list and clears the marks. The check, button and scroll handlers then change a mark, a flag or
// the first visible run and call UpdateRunRows, which redraws the dialog from that state. A row
// shows the run at fFirstVisibleRun plus the row, and GetRunCount makes a refused list look empty
// to all of them.
const char* const kSourceFile = "GWendrixRetrieveRemoteDataDlg";

// The ids of a column are consecutive, so row 3 of a column starting at 1575 is 1578. Clearing
// first keeps a second set-up from appending ten more.
void FillColumn(std::vector<int32_t>& ids, int32_t first) {
    ids.clear();
    for (int32_t row = 0; row < GWendrixRetrieveRemoteDataDlg::kRows; ++row)
        ids.push_back(first + row);
}

// An empty list has no mark, so a dialog without runs counts as unmarked.
bool AnyMark(const std::vector<bool>& marks) {
    return std::find(marks.begin(), marks.end(), true) != marks.end();
}

// Whole percent of the part in the whole (bytes, so a capacity of one byte still divides).
std::wstring PercentText(uint64_t part, uint64_t whole) {
    // A zero whole gives 0 instead of a division by zero, which matters for a refused record
    // without capacity. Otherwise 2 of 3 gives 66.67 and rounds to 67.
    const double percent = whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    return std::to_wstring(static_cast<int64_t>(std::lround(percent)));
}

// The placeholder is itself a resource text, looked up by its key, so the message and its
// placeholders have to agree in the resources.
std::wstring Substitute(const std::wstring& text, const wchar_t* key, const std::wstring& value) {
    return ReplaceAllInString(text, GetStringByKey(key), value);
}
} // namespace

// The division drops the remainder: 9999 is written in full, 10000 becomes 10 and 12999 becomes 12
// in the thousands text.
std::wstring WendrixPointCountText(uint64_t points) {
    if (points <= 9999)
        return std::to_wstring(points);
    return Substitute(GetStringByKey(L"IDSX_WNX_MEMSTATUS_K"), L"IDSX_WNX_MEMSTATUS_K_SUB",
                      std::to_wstring(points / 1000));
}

GWendrixRetrieveRemoteDataDlg::~GWendrixRetrieveRemoteDataDlg() = default;

// Zero for a missing or refused record. The code below takes its run count from here rather than
// from the record, so the lists of a refused record are never indexed.
size_t GWendrixRetrieveRemoteDataDlg::GetRunCount() const {
    return fRecord == nullptr || fRefused ? 0 : fRecord->GetRunCount();
}

// Has to run before anything indexes the id lists by row, since UpdateRunRows expects kRows
// entries in each.
void GWendrixRetrieveRemoteDataDlg::SetupIDs() {
    FillColumn(fRunIDs, kIDFirstRun);
    FillColumn(fDeleteIDs, kIDFirstDelete);
    FillColumn(fRetrieveIDs, kIDFirstRetrieve);
    FillColumn(fNumPointsIDs, kIDFirstNumPoints);
    FillColumn(fForceIDs, kIDFirstForce);
    FillColumn(fAccelerationXIDs, kIDFirstAccelerationX);
    FillColumn(fAccelerationYIDs, kIDFirstAccelerationY);
    FillColumn(fAccelerationZIDs, kIDFirstAccelerationZ);
    FillColumn(fAltitudeIDs, kIDFirstAltitude);
}

// The order matters: the ids come before the controls are enabled, the refusal is decided before
// the first GetRunCount, and the marks are sized before UpdateRunRows reads them. Without a record
// it stops early, and the handlers that use the record then do nothing.
void GWendrixRetrieveRemoteDataDlg::Initialize(SPlatformDialog* dialog, SWendrixRetrieveDlgRecord* record) {
    m_dialog = dialog;
    fRecord = record;
    SetupIDs();
    if (!Assert(fRecord != nullptr, kSourceFile, "Initialize", __LINE__, L"A record"))
        return;
    OSSetDialogTitle(m_dialog, GetStringByKey(fRecord->m_retrieveMode ? L"IDSX_WENDRIX_RETRIEVE_TITLE"
                                                                      : L"IDSX_WENDRIX_MANAGE_MEMORY_TITLE"));
    OSSetControlText(m_dialog, kIDSourceName, fRecord->m_sourceName);
    // The lists are the device's reply: a list that does not add up shows nothing.
    std::wstring reason;
    // Set before the marks are sized below, because GetRunCount depends on it.
    fRefused = !fRecord->IsRunListSound(&reason);
    if (fRefused)
        Trace(L"Refused the sensor's run list: " + reason, kSourceFile, "Initialize", __LINE__);
    // Nothing starts marked: OK on its own neither erases nor retrieves a run.
    fRecord->m_deleteMarks.assign(GetRunCount(), false);
    fRecord->m_retrieveMarks.assign(GetRunCount(), false);
    fRetrieveAll = false;
    fDeleteAll = false;
    fFirstVisibleRun = 0;
    const int32_t runs = static_cast<int32_t>(GetRunCount());
    // The range covers run indexes and the page is the ten rows: 25 runs give 0 to 24, and
    // OnRunScroll lets the first visible run go up to 15.
    OSSetScrollRange(m_dialog, kIDScrollBar, 0, runs - 1, kRows);
    OSSetScrollPosition(m_dialog, kIDScrollBar, 0);
    // Retrieval controls follow the mode, while the delete-all controls depend on there being a
    // run at all.
    for (int32_t id : fRetrieveIDs)
        OSEnableControl(m_dialog, id, fRecord->m_retrieveMode);
    OSEnableControl(m_dialog, kIDRetrieveText, fRecord->m_retrieveMode);
    OSEnableControl(m_dialog, kIDRetrieveAll, fRecord->m_retrieveMode);
    OSEnableControl(m_dialog, kIDDeleteText, runs > 0);
    OSEnableControl(m_dialog, kIDDeleteAll, runs > 0);
    UpdateRunRows();
}

// Needs a record; UpdateRunRows checks for one before it calls this.
std::wstring GWendrixRetrieveRemoteDataDlg::MemoryStatusText() const {
    const uint64_t capacity = fRecord->m_memoryCapacity;
    const bool sound = !fRefused;
    // Both figures are capped at the capacity, so the unsigned subtractions below cannot wrap. A
    // refused list counts as nothing used, and its lengths are not relied on.
    const uint64_t used = sound ? std::min<uint64_t>(fRecord->GetUsedBytes(false), capacity) : 0;
    const uint64_t usedAfter = sound ? std::min<uint64_t>(fRecord->GetUsedBytes(true), capacity) : 0;
    // The message depends on the state: any delete mark picks the one with the after-delete
    // figures, memory in use without a mark picks the third, and an empty memory keeps this one.
    const wchar_t* key = L"IDSX_WNX_MEMSTATUS_2";
    if (AnyMark(fRecord->m_deleteMarks))
        key = L"IDSX_WNX_MEMSTATUS_1";
    else if (used > 0)
        key = L"IDSX_WNX_MEMSTATUS_3";
    std::wstring text = GetStringByKey(key);
    // Two bytes a point.
    text =
        Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_POINTSAVAIL", WendrixPointCountText((capacity - used) / 2));
    // With a capacity of 20000 bytes and 5000 used, 15000 are free: 7500 points and 75 percent.
    // The percent placeholders are replaced before the plain ones; keep that order, as a
    // placeholder whose text is part of another would otherwise be replaced inside it.
    text = Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_TOTAL_PER", PercentText(capacity - used, capacity));
    text = Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_TOTAL", WendrixPointCountText(capacity / 2));
    text = Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_AFTER_DELETE_PER",
                      PercentText(capacity - usedAfter, capacity));
    text = Substitute(text, L"IDSX_WNX_MEMSTATUS_SUB_AFTER_DELETE",
                      WendrixPointCountText((capacity - usedAfter) / 2));
    return text;
}

// Safe to repeat after any change, since it reads the record and the flags and changes neither.
void GWendrixRetrieveRemoteDataDlg::UpdateRunRows() {
    if (fRecord == nullptr)
        return;
    OSSetControlText(m_dialog, kIDMemoryLevel, MemoryStatusText());
    const size_t runs = GetRunCount();
    const std::wstring on = GetStringByKey(L"IDSX_ON");
    for (int32_t row = 0; row < kRows; ++row) {
        const size_t run = static_cast<size_t>(fFirstVisibleRun) + static_cast<size_t>(row);
        const bool exists = run < runs;
        // The per-run lists are indexed for existing runs only; a row past the end keeps its old
        // contents and is hidden below.
        if (exists) {
            const SWendrixRetrieveDlgRecord& record = *fRecord;
            OSSetCheckState(m_dialog, fDeleteIDs[row], record.m_deleteMarks[run]);
            OSSetCheckState(m_dialog, fRetrieveIDs[row], record.m_retrieveMarks[run]);
            OSSetControlText(m_dialog, fRunIDs[row], std::to_wstring(run + 1));
            // A channel the run lacks gets an empty text, which also wipes what another run left
            // in the row when scrolling.
            OSSetControlText(m_dialog, fForceIDs[row], record.m_hasForce[run] ? on : std::wstring());
            OSSetControlText(m_dialog, fAccelerationXIDs[row],
                             record.m_hasAccelerationX[run] ? on : std::wstring());
            OSSetControlText(m_dialog, fAccelerationYIDs[row],
                             record.m_hasAccelerationY[run] ? on : std::wstring());
            OSSetControlText(m_dialog, fAccelerationZIDs[row],
                             record.m_hasAccelerationZ[run] ? on : std::wstring());
            OSSetControlText(m_dialog, fAltitudeIDs[row], record.m_hasAltitude[run] ? on : std::wstring());
            // The count covers all channels, so 1000 points on 3 channels show as 3000. Widening
            // before the multiplication keeps a long run from overflowing 32 bits.
            const uint64_t points = static_cast<uint64_t>(record.m_numPoints[run]) *
                                    static_cast<uint64_t>(record.GetChannelCount(run));
            OSSetControlText(m_dialog, fNumPointsIDs[row], std::to_wstring(points));
        }
        for (const std::vector<int32_t>* column :
             {&fRunIDs, &fDeleteIDs, &fRetrieveIDs, &fNumPointsIDs, &fForceIDs, &fAccelerationXIDs,
              &fAccelerationYIDs, &fAccelerationZIDs, &fAltitudeIDs})
            OSShowControl(m_dialog, (*column)[row], exists);
    }
    // Ten runs or fewer fit the rows, so the scroll bar appears from the eleventh.
    OSShowControl(m_dialog, kIDScrollBar, runs > static_cast<size_t>(kRows));
    OSEnableControl(m_dialog, kIDOK, AnyMark(fRecord->m_deleteMarks) || AnyMark(fRecord->m_retrieveMarks));
    // The label tells what the next click does: while the flag is false it has the none text and a
    // click clears the marks.
    OSSetControlText(m_dialog, kIDDeleteAll,
                     GetStringByKey(fDeleteAll ? L"IDSX_DELETE_ALL" : L"IDSX_DELETE_NONE"));
    OSSetControlText(m_dialog, kIDRetrieveAll,
                     GetStringByKey(fRetrieveAll ? L"IDSX_RETRIEVE_ALL" : L"IDSX_RETRIEVE_NONE"));
}

// Works for either kind of mark. The redraw is needed even though the check already changed,
// because the memory status and the OK button depend on the marks.
void GWendrixRetrieveRemoteDataDlg::SetMark(std::vector<bool>& marks, int32_t row, int32_t checkID) {
    const bool checked = OSGetCheckState(m_dialog, checkID);
    // A row without a run is hidden and cannot be clicked; its mark would not exist.
    const size_t run = static_cast<size_t>(fFirstVisibleRun) + static_cast<size_t>(row);
    if (run < marks.size())
        marks[run] = checked;
    UpdateRunRows();
}

// Row numbers outside the ten rows are ignored, as they would index past the id list.
void GWendrixRetrieveRemoteDataDlg::OnRunCheck(int32_t row) {
    if (fRecord != nullptr && row >= 0 && row < kRows)
        SetMark(fRecord->m_retrieveMarks, row, fRetrieveIDs[row]);
}

void GWendrixRetrieveRemoteDataDlg::OnRunDeleteCheck(int32_t row) {
    if (fRecord != nullptr && row >= 0 && row < kRows)
        SetMark(fRecord->m_deleteMarks, row, fDeleteIDs[row]);
}

// The flag starts false, so the first click clears the marks and the second marks every run.
void GWendrixRetrieveRemoteDataDlg::OnRetrieveAll() {
    if (fRecord == nullptr)
        return;
    fRecord->m_retrieveMarks.assign(GetRunCount(), fRetrieveAll);
    fRetrieveAll = !fRetrieveAll;
    UpdateRunRows();
}

void GWendrixRetrieveRemoteDataDlg::OnDeleteAll() {
    if (fRecord == nullptr)
        return;
    fRecord->m_deleteMarks.assign(GetRunCount(), fDeleteAll);
    fDeleteAll = !fDeleteAll;
    UpdateRunRows();
}

// The first visible run stops where the last page is full: 25 runs allow 0 to 15, and 7 runs allow
// just 0.
void GWendrixRetrieveRemoteDataDlg::OnRunScroll() {
    const int32_t last = std::max(static_cast<int32_t>(GetRunCount()) - kRows, 0);
    fFirstVisibleRun = std::clamp(OSGetScrollPosition(m_dialog, kIDScrollBar), 0, last);
    UpdateRunRows();
}

// Nothing is left to copy, since each click already wrote its mark into the caller's record.
bool GWendrixRetrieveRemoteDataDlg::OnOK() {
    return true;
}

void GWendrixRetrieveRemoteDataDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}
