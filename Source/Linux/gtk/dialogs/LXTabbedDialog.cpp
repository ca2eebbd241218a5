// The tabbed dialog base: a modal dialog with one notebook of laid-out pages.
#include "Linux/gtk/dialogs/LXTabbedDialog.h"

#include <gtkmm/box.h>
#include <gtkmm/fixed.h>

// Puts one notebook into a modal dialog; AddLayoutPage fills it, and page indices count from 0 in
// the order of those calls.
LXTabbedDialog::LXTabbedDialog() : LXDialog(true) {
    get_vbox()->pack_start(m_notebook);
}

LXTabbedDialog::~LXTabbedDialog() = default;

void LXTabbedDialog::SetCurrentPage(int32_t index) {
    // GTK takes a negative index as the last page and ignores one past the end.
    m_notebook.set_current_page(index);
}

int32_t LXTabbedDialog::GetCurrentPage() const {
    return m_notebook.get_current_page();
}

void LXTabbedDialog::AddLayoutPage(Gtk::Fixed& area, const wchar_t* textKey, const wchar_t* widthKey,
                                   const wchar_t* heightKey) {
    area.set_size_request(LayoutNumber(widthKey), FixedAreaHeight(heightKey, false));
    m_notebook.append_page(area, LayoutText(textKey));
}
