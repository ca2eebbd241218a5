// The file-settings dialog logic: filling the controls from the document's settings, the build note,
// the graph-match switches and OK.
#include "dialogs/preferences/GFileSettingsDlg.h"

#include "app/GDocument.h"
#include "app/SFileSettings.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/GDialogs.h"

#include <cmath>
#include <limits>

namespace {

std::vector<std::wstring> PointCountTexts() {
    std::vector<std::wstring> texts;
    for (int32_t count : GFileSettingsDlg::GetPointCounts())
        texts.push_back(std::to_wstring(count));
    return texts;
}

int32_t PointCountIndex(int32_t points) {
    const std::vector<int32_t>& counts = GFileSettingsDlg::GetPointCounts();
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] == points)
            return static_cast<int32_t>(i);
    return -1;
}

uint32_t SectionsFirst() {
    return GetStringIndexByKey(L"IDSX_GRAPH_MATCH_SECTIONS_AUTOMATIC");
}

uint32_t SectionsEnd() {
    return GetStringIndexByKey(L"IDSX_GRAPH_MATCH_SECTIONS_LAST");
}

} // namespace

const std::vector<int32_t>& GFileSettingsDlg::GetPointCounts() {
    static const std::vector<int32_t> counts = {3, 5, 7, 9, 11, 15, 21, 29, 39, 51, 65, 81, 97};
    return counts;
}

std::wstring GFileSettingsDlg::BuildNewFileWarning(const std::wstring& savedBuild) {
    const std::wstring thisBuild = GetBuildDateTimeString();
    std::wstring note = GetStringByKey(L"IDSX_NEW_FILE_WARNING");
    note = ReplaceAllInString(note, GetStringByKey(L"IDSX_NEW_FILE_WARNING_FILE_SUB"),
                              FormatBuildDate(savedBuild));
    note = ReplaceAllInString(note, GetStringByKey(L"IDSX_NEW_FILE_WARNING_APP_SUB"), thisBuild);
    // An unreadable stamp on either side compares as older: the warning shows then too.
    const bool warn = CompareBuildDateTimes(thisBuild, savedBuild) < 0;
    return ReplaceAllInString(note, GetStringByKey(L"IDSX_NEW_FILE_WARNING_WARNING_SUB"),
                              warn ? GetStringByKey(L"IDSX_NEW_FILE_BUILD_DATE") : std::wstring(L" "));
}

void GFileSettingsDlg::Initialize(SPlatformDialog* dialog, SFileSettings* record) {
    m_dialog = dialog;
    fRecord = record;
    m_radioIDs = {kDegreesRadio, kRadiansRadio};
    if (record == nullptr)
        return;
    const GDocument* document = GetCurrentDocument();

    std::wstring title;
    OSGetDialogTitle(m_dialog, title);
    OSSetDialogTitle(m_dialog, ReplaceAllInString(title, L"%s", GetDocumentFileName(document)));

    OSSetCheckState(m_dialog, kDegreesRadio, record->m_useRadians == 0);
    OSSetCheckState(m_dialog, kRadiansRadio, record->m_useRadians != 0);

    const std::vector<std::wstring> counts = PointCountTexts();
    OSSetPopupItems(m_dialog, kDerivativePopup, counts, L"", PointCountIndex(record->m_derivativePoints));
    OSSetPopupItems(m_dialog, kSmoothingPopup, counts, L"", PointCountIndex(record->m_smoothingPoints));

    OSSetCheckState(m_dialog, kShowZeroBox, record->m_showZero != 0);
    OSSetCheckState(m_dialog, kShowSensorConflictBox, record->m_sensorConflict != 0);
    OSSetCheckState(m_dialog, kShowGraphMatchBox, record->m_showGraphMatch != 0);
    OnShowGraphMatchCheck();
    OSSetCheckState(m_dialog, kGraphMatchConstantBox, record->m_graphMatchUseConstant != 0);
    OSSetCheckState(m_dialog, kGraphMatchLinearBox, record->m_graphMatchUseLinear != 0);
    OSSetCheckState(m_dialog, kGraphMatchQuadraticBox, record->m_graphMatchUseQuadratic != 0);

    const uint32_t first = SectionsFirst(), end = SectionsEnd();
    int32_t selected = 0; // the automatic entry
    for (uint32_t index = first; index < end; ++index) {
        double value = 0.0;
        if (StringToDoubleWithDecimalPoint(GetStringByIndex(index), &value) && std::isfinite(value) &&
            value == static_cast<double>(record->m_graphMatchSections)) {
            selected = static_cast<int32_t>(index - first);
            break;
        }
    }
    FillPopupFromStringRange(m_dialog, kGraphMatchSectionsPopup, first, end, L"", selected);

    OSSetControlText(
        m_dialog, kNewFileWarningText,
        document != nullptr && !document->HasSavedBuildDateTime()
            ? ReplaceAllInString(GetStringByKey(L"IDSX_NEW_FILE_NOT_SAVED"),
                                 GetStringByKey(L"IDSX_NEW_FILE_WARNING_APP_SUB"), GetBuildDateTimeString())
            : BuildNewFileWarning(document != nullptr ? document->GetBuildDateTime() : std::wstring()));
}

void GFileSettingsDlg::OnDegrees() {
    SetRadioGroup(m_dialog, m_radioIDs, kDegreesRadio);
}

void GFileSettingsDlg::OnRadians() {
    SetRadioGroup(m_dialog, m_radioIDs, kRadiansRadio);
}

void GFileSettingsDlg::OnShowGraphMatchCheck() {
    const bool on = OSGetCheckState(m_dialog, kShowGraphMatchBox);
    for (int32_t id :
         {kGraphMatchConstantBox, kGraphMatchLinearBox, kGraphMatchQuadraticBox, kGraphMatchSectionsPopup})
        OSEnableControl(m_dialog, id, on);
}

bool GFileSettingsDlg::OnOK() {
    if (fRecord == nullptr)
        return true;
    SFileSettings& record = *fRecord;
    record.m_useRadians = OSGetCheckState(m_dialog, kRadiansRadio) ? 1 : 0;
    // A count the table lacks opens with no row chosen and, unless the user picks one, stays.
    const std::vector<int32_t>& counts = GetPointCounts();
    const int32_t derivative = OSGetPopupIndex(m_dialog, kDerivativePopup);
    if (derivative >= 0 && static_cast<size_t>(derivative) < counts.size())
        record.m_derivativePoints = counts[static_cast<size_t>(derivative)];
    const int32_t smoothing = OSGetPopupIndex(m_dialog, kSmoothingPopup);
    if (smoothing >= 0 && static_cast<size_t>(smoothing) < counts.size())
        record.m_smoothingPoints = counts[static_cast<size_t>(smoothing)];

    record.m_showZero = OSGetCheckState(m_dialog, kShowZeroBox);
    record.m_sensorConflict = OSGetCheckState(m_dialog, kShowSensorConflictBox);
    record.m_showGraphMatch = OSGetCheckState(m_dialog, kShowGraphMatchBox);
    record.m_graphMatchUseConstant = OSGetCheckState(m_dialog, kGraphMatchConstantBox);
    record.m_graphMatchUseLinear = OSGetCheckState(m_dialog, kGraphMatchLinearBox);
    record.m_graphMatchUseQuadratic = OSGetCheckState(m_dialog, kGraphMatchQuadraticBox);

    const int32_t sections = OSGetPopupIndex(m_dialog, kGraphMatchSectionsPopup);
    if (sections >= 0) {
        double value = 0.0;
        const bool number =
            StringToDoubleWithDecimalPoint(
                GetStringByIndex(SectionsFirst() + static_cast<uint32_t>(sections)), &value) &&
            std::isfinite(value) && value >= 0.0 && value <= std::numeric_limits<int32_t>::max();
        record.m_graphMatchSections = number ? static_cast<uint32_t>(std::trunc(value)) : 0;
    }

    if (record.m_showGraphMatch && !record.m_graphMatchUseConstant && !record.m_graphMatchUseLinear &&
        !record.m_graphMatchUseQuadratic) {
        MessageBox(GetStringByKey(L"IDSX_MUST_CHECK_A_GRAPH_MATCH_GRAPH_TYPE"));
        return false;
    }
    return true;
}

void GFileSettingsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
