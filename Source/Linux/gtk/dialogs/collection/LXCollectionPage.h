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
#include <gtkmm/label.h>
#include <gtkmm/scrollbar.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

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
    // Moves the control placed on the area into the scroll, which takes its place and size: the
    // lines of a note longer than its place scroll within it. A label wraps at the place's width
    // less the scroll bar's.
    void ScrollInPlace(Gtk::Widget& control, Gtk::ScrolledWindow& scroll) {
        int x = 0;
        int y = 0;
        gtk_container_child_get(GTK_CONTAINER(m_area.gobj()), control.gobj(), "x", &x, "y", &y, nullptr);
        int width = 0;
        int height = 0;
        control.get_size_request(width, height);
        m_area.remove(control);
        scroll.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
        scroll.set_shadow_type(Gtk::SHADOW_NONE);
        scroll.set_size_request(width, height);
        if (dynamic_cast<Gtk::TextView*>(&control) != nullptr) {
            control.set_size_request(-1, -1);
            scroll.add(control);
        } else {
            gint spacing = 0;
            gtk_widget_style_get(GTK_WIDGET(scroll.gobj()), "scrollbar-spacing", &spacing, nullptr);
            const int bar = scroll.get_vscrollbar()->size_request().width + spacing;
            control.set_size_request(width > bar ? width - bar : width, -1);
            gtk_scrolled_window_add_with_viewport(scroll.gobj(), control.gobj());
            gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_bin_get_child(GTK_BIN(scroll.gobj()))),
                                         GTK_SHADOW_NONE);
        }
        m_area.put(scroll, x, y);
    }
    // The handler pattern: the action runs only for the user's own changes.
    static std::function<void()> UserAction(LXDialog& dialog, std::function<void()> action) {
        return dialog.UserAction(std::move(action));
    }

    Gtk::Fixed m_area;
    Glib::ustring m_tabLabel;
};
