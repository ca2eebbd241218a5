#pragma once
// The base of the modal dialogs whose controls are spread over the pages of one notebook. Each page
// has its own layout file and keys. The platform's
// active-page calls show a page by index and ask which page is shown.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"

#include <gtkmm/notebook.h>

namespace Gtk {
class Fixed;
}

class LXTabbedDialog : public LXDialog {
public:
    LXTabbedDialog();
    ~LXTabbedDialog() override;

    void SetCurrentPage(int32_t index);
    int32_t GetCurrentPage() const;
    void SetActivePageIndex(int32_t index) override { SetCurrentPage(index); }
    int32_t GetActivePageIndex() override { return GetCurrentPage(); }

    // Appends the fixed area as a notebook page sized at the page's "_W" by "_H" keys (nothing is
    // taken off for the button row, which lies outside the notebook), its tab labelled with the page's
    // "_TEXT" key. The caller loads the page's layout file first and places its controls.
    void AddLayoutPage(Gtk::Fixed& area, const wchar_t* textKey, const wchar_t* widthKey,
                       const wchar_t* heightKey);
    Gtk::Notebook& GetNotebook() { return m_notebook; }

    Gtk::Notebook m_notebook;
};
