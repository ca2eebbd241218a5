#pragma once
// One page of the data-collection set-up dialog: its fixed area (the notebook page, kept while the
// page is out of the notebook), its tab label and the controls of its layout. Build loads the page's
// layout, sizes the area from its "_W" and "_H", reads the tab label from its "_TEXT", places the
// controls on the area and enters them in the dialog, then connects their signals. Every handler
// returns at once while the dialog suppresses events, else makes one call into the page's panel.
//
// GUI thread only.

#include "Linux/gtk/dialogs/LXDialog.h"

#include <gtkmm/fixed.h>

#include <functional>
#include <string>
#include <utility>

class LXCollectionPage {
public:
    LXCollectionPage() = default;
    LXCollectionPage(const LXCollectionPage&) = delete;
    LXCollectionPage& operator=(const LXCollectionPage&) = delete;
    virtual ~LXCollectionPage() = default;

    Gtk::Fixed& Area() { return m_area; }
    const Glib::ustring& TabLabel() const { return m_tabLabel; }

protected:
    // Loads the layout, reads the tab label and sizes the area (a notebook page has no button row).
    void BeginPage(LXDialog& dialog, const std::wstring& layoutName) {
        dialog.UseLayout(layoutName);
        m_tabLabel = LXDialog::LayoutText(dialog.LayoutKey(std::wstring(), L"_TEXT"));
        const int32_t height = LXDialog::FixedAreaHeight(dialog.LayoutKey(std::wstring(), L"_H"), false);
        m_area.set_size_request(LXDialog::LayoutNumber(dialog.LayoutKey(std::wstring(), L"_W")), height);
    }
    // The handler pattern: the action runs only for the user's own changes.
    static std::function<void()> UserAction(LXDialog& dialog, std::function<void()> action) {
        return dialog.UserAction(std::move(action));
    }

    Gtk::Fixed m_area;
    Glib::ustring m_tabLabel;
};
