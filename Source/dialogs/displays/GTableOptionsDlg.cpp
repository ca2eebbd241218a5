// The data table options dialog logic over the platform's controls.
#include "dialogs/displays/GTableOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "core/GTextUtils.h"
#include "core/OSDialogControls.h"
#include "page/table/GUITable.h"

#include <algorithm>
#include <vector>

namespace {

// These are only the entries offered. GetControls reads the pop-up's text and not a row number, so
// the list can change without touching the reading code.
const int32_t kStandardFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The record's (set, value) pair of a check box.
std::pair<bool*, bool*> PairOf(SGUITableDlgOptions& options, int32_t id) {
    // The pointers lead into the caller's record, so writing through them changes the record
    // itself. They must not outlive it.
    switch (id) {
    case GTableOptionsDlg::kAddNewData:
        return {&options.m_setAddNewData, &options.m_addNewData};
    case GTableOptionsDlg::kBold:
        return {&options.m_setBold, &options.m_bold};
    case GTableOptionsDlg::kBlackAndWhite:
        return {&options.m_setBlackAndWhite, &options.m_blackAndWhite};
    case GTableOptionsDlg::kItalic:
        return {&options.m_setItalic, &options.m_italic};
    default:
        // An id without a case gives two null pointers, which OnTriStateClicked tests for before
        // it writes.
        return {nullptr, nullptr};
    }
}

// Initialize and GetControls use the pairs of these ids without a null test, so each id listed
// here needs its own case in PairOf.
constexpr int32_t kTriStates[] = {GTableOptionsDlg::kBold, GTableOptionsDlg::kItalic,
                                  GTableOptionsDlg::kBlackAndWhite, GTableOptionsDlg::kAddNewData};

} // namespace

void GTableOptionsDlg::Initialize(SPlatformDialog* dialog, SGUITableDlgOptions* options) {
    m_dialog = dialog;
    fOptions = options;
    // A null record is kept as null, and the other methods test for it before they touch the
    // record.
    if (options == nullptr)
        return;
    for (int32_t id : kTriStates) {
        const auto [set, value] = PairOf(*options, id);
        OSTriStateSetState(m_dialog, id, *set, *value);
    }
    OSSetPopupItems(m_dialog, kFontNamePopup, {}, options->m_setFontName ? options->m_fontName : L"", -1);
    std::vector<std::wstring> sizes;
    for (int32_t size : kStandardFontSizes)
        sizes.push_back(std::to_wstring(size));
    OSSetPopupItems(m_dialog, kFontSizePopup, sizes,
                    options->m_setFontSize ? std::to_wstring(options->m_fontSize) : L"", -1);

    // The font button gets the same font as the separate controls, each property with its own
    // flag, so one that the tables do not share can be told apart.
    SFontButtonFont font;
    font.familyDefinite = options->m_setFontName;
    font.family = options->m_fontName;
    font.sizeDefinite = options->m_setFontSize;
    font.size = options->m_fontSize;
    font.boldDefinite = options->m_setBold;
    font.bold = options->m_bold;
    font.italicDefinite = options->m_setItalic;
    font.italic = options->m_italic;
    OSSetFontButtonFont(m_dialog, kFontButton, font);

    // Every data set listed; opened, those of the shown columns (all when none of them has one).
    std::vector<uint32_t> dataSets;
    if (const GStdObject* world = GetObjectByID(kTypeDataWorld))
        for (const GStdObject* child : world->GetChildList())
            dataSets.push_back(child->GetID());
    std::vector<uint32_t> opened;
    std::vector<uint32_t> selected;
    // Undecided columns give an empty list, so nothing is selected and every data set is opened.
    for (uint32_t id : options->m_setColumns ? options->m_columnIDs : std::vector<uint32_t>()) {
        const GStdObject* column = GetObjectByID(id);
        // An id whose object cannot be found is left out of the selection.
        if (column == nullptr)
            continue;
        selected.push_back(id);
        const GStdObject* set = column->GetParent();
        // Each data set is opened once: columns 11 and 12 of set 5 and column 21 of set 6 give 5
        // and 6.
        if (set != nullptr && set->GetType() == kTypeDataSet &&
            std::find(opened.begin(), opened.end(), set->GetID()) == opened.end())
            opened.push_back(set->GetID());
    }
    if (opened.empty())
        opened = dataSets;
    OSSetColumnTree(m_dialog, kColumnTree, dataSets, opened, selected, 1);
}

void GTableOptionsDlg::OnTriStateClicked(int32_t id) {
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(m_dialog, id, &definite, &checked);
    // The box is made definite before the record is looked at, so it leaves its mixed state even
    // when there is no record or no pair for the id.
    OSTriStateSetState(m_dialog, id, true, checked);
    if (fOptions == nullptr)
        return;
    const auto [set, value] = PairOf(*fOptions, id);
    if (set == nullptr)
        return;
    *set = true;
    *value = checked;
}

// The order of reading matters: name, size, bold and italic are first taken from their own
// controls, then the font button writes the same fields.
void GTableOptionsDlg::GetControls() {
    if (fOptions == nullptr)
        return;
    SGUITableDlgOptions& options = *fOptions;
    for (int32_t id : kTriStates) {
        const auto [set, value] = PairOf(options, id);
        OSTriStateGetState(m_dialog, id, set, value);
    }
    OSGetControlText(m_dialog, kFontNamePopup, options.m_fontName);
    std::wstring size = std::to_wstring(options.m_fontSize);
    OSGetControlText(m_dialog, kFontSizePopup, size);
    // The pop-up yields text, so the size is converted here; the font button may still replace it
    // below.
    options.m_fontSize = StringToInt(size);
    OSGetFontButtonFont(m_dialog, kFontButton, &options.m_setFontName, &options.m_fontName,
                        &options.m_setFontSize, &options.m_fontSize, &options.m_setBold, &options.m_bold,
                        &options.m_setItalic, &options.m_italic, nullptr, nullptr);
    std::vector<uint32_t> chosen;
    // Only a return of 1 is taken as a selection. Undecided columns stay undecided while the
    // selection equals the record's list, so pressing OK without choosing does not decide them.
    // The comparison includes order: 3, 4 differs from 4, 3.
    if (OSGetColumnTreeSelection(m_dialog, kColumnTree, chosen) == 1 &&
        (options.m_setColumns || chosen != options.m_columnIDs)) {
        options.m_setColumns = true;
        options.m_columnIDs = chosen;
    }
}

bool GTableOptionsDlg::OnOK() {
    // The controls must be read first, because the question about a table without columns is
    // decided from the record.
    GetControls();
    if (fOptions != nullptr && GUITable::ConfirmNoColumnsToDisplay(*fOptions)) {
        OSSetFocus(m_dialog, kColumnTree);
        return false;
    }
    return true;
}

void GTableOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}
