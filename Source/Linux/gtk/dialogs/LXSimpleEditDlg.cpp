// The simple-edit dialog's window: the entry in its fixed area and the Cancel and OK buttons.
#include "Linux/gtk/dialogs/LXSimpleEditDlg.h"

#include <gtkmm/box.h>

LXSimpleEditDlg::LXSimpleEditDlg(SSimpleEditDlgOptions& record) : LXDialog(true) {
    get_vbox()->pack_start(m_fixed);
    LoadResources(L"IDD_SIMPLE_EDIT");
    set_title(LayoutText(L"LINUXSX_IDD_SIMPLE_EDIT_TEXT"));
    m_fixed.set_size_request(LayoutNumber(L"LINUXSX_IDD_SIMPLE_EDIT_W"),
                             FixedAreaHeight(L"LINUXSX_IDD_SIMPLE_EDIT_H", true));
    // Enter in the entry presses OK.
    m_entry.set_activates_default(true);
    PlaceControl(m_fixed, m_entry, L"LINUXSX_IDD_SIMPLE_EDIT_IDC_SIMPLE_EDIT_EDIT_X",
                 L"LINUXSX_IDD_SIMPLE_EDIT_IDC_SIMPLE_EDIT_EDIT_Y",
                 L"LINUXSX_IDD_SIMPLE_EDIT_IDC_SIMPLE_EDIT_EDIT_W",
                 L"LINUXSX_IDD_SIMPLE_EDIT_IDC_SIMPLE_EDIT_EDIT_H");
    AddControl(GSimpleEditDlg::kEdit, &m_entry);
    // OK asks the logic (which copies the entry into the record) before the run ends.
    AddActionButtons(false, true, true);
    SetLogic(&m_logic);
    show_all_children();
    m_logic.Initialize(GetHandle(), &record);
}

LXSimpleEditDlg::~LXSimpleEditDlg() {
    SetLogic(nullptr);
}
