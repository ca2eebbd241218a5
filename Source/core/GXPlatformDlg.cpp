// The dialog logic base: defaults of the operations.
#include "core/GXPlatformDlg.h"

#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

#include <vector>

namespace {

// The string-table indices of the symbol run: its first display text, the end of the display texts
// and its first symbol text.
struct SSymbolRun {
    uint32_t firstDisplay;
    // This index is exclusive: the menu loop stops before it.
    uint32_t endDisplay;
    uint32_t firstSymbol;
};

// The display texts and the symbol texts are parallel runs: display text firstDisplay + n stands
// for symbol text firstSymbol + n, so both must keep the same order in the string table.
SSymbolRun SymbolRun() {
    return {GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY01"),
            GetStringIndexByKey(L"IDSX_INSERT_SYMBOL_DISPLAY_LAST"),
            GetStringIndexByKey(L"IDSX_INSERT_SYMBOL01")};
}

} // namespace

// A dialog that does not override this refuses OK and so stays open.
bool GXPlatformDlg::OnOK() {
    return false;
}

void GXPlatformDlg::OnHelp() {}

void GXPlatformDlg::OnCancel() {}

void GXPlatformDlg::OnTimer() {}

void GXPlatformDlg::SetupInsertSymbolPopup(int32_t menuID, int32_t x, int32_t y, int32_t textID) {
    ShowInsertSymbolMenu(m_dialog, menuID, x, y, textID);
}

void GXPlatformDlg::OnInsertSymbol(int32_t textID, int32_t n) {
    InsertSymbol(m_dialog, textID, n);
}

void GXPlatformDlg::HandleHostedPageElementMouseEvent(const GXMouseEvent&, GXPageElement*) {}

void GXPlatformDlg::OnControlEnter(int32_t) {}

void GXPlatformDlg::OnControlLeave(int32_t) {}

void GXPlatformDlg::GetControls() {}

void GXPlatformDlg::SetControls() {}

void GXPlatformDlg::DoSetControls() {
    SetControls();
}

void GXPlatformDlg::DoGetControls() {
    GetControls();
}

void InsertTextAtSelection(SPlatformDialog* dialog, int32_t id, const std::wstring& text) {
    OSEditReplaceSelection(dialog, id, text);
}

void ShowInsertSymbolMenu(SPlatformDialog* dialog, int32_t buttonID, int32_t x, int32_t y, int32_t editID) {
    const SSymbolRun run = SymbolRun();
    std::vector<std::wstring> entries;
    // With firstDisplay 40 and endDisplay 43 the menu gets texts 40, 41 and 42, which come back as
    // n = 0, 1 and 2.
    for (uint32_t i = run.firstDisplay; i < run.endDisplay; ++i)
        entries.push_back(GetStringByIndex(i));
    BuildFloatingMenu(dialog, entries, buttonID, x, y, editID, editID);
}

void InsertSymbol(SPlatformDialog* dialog, int32_t editID, int32_t n) {
    const SSymbolRun run = SymbolRun();
    // The order of the tests matters: a negative n would turn into a huge number in the cast, and
    // the unsigned subtraction would wrap if the end lay before the start.
    if (n < 0 || run.endDisplay <= run.firstDisplay ||
        static_cast<uint32_t>(n) >= run.endDisplay - run.firstDisplay)
        return;
    // Taking the focus keeps the field's selection, so the symbol replaces what the user had
    // selected.
    OSSetFocus(dialog, editID);
    InsertTextAtSelection(dialog, editID, GetStringByIndex(run.firstSymbol + static_cast<uint32_t>(n)));
    OSSymbolInsertedHook(dialog, editID);
}
