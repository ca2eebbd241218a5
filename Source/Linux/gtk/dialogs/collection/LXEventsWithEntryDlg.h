#pragma once
// The prompt for one kept event's values in an events-with-entry collection: an information text and
// one row (name, entry, units) per entry column, at most three; the rows of columns the collection
// lacks stay hidden. OK asks the logic, which refuses a text that is no number in a numeric column
// and otherwise writes the typed texts into the caller's record. Enter in an entry presses OK.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "collect/settings/SEventEntryValues.h"
#include "dialogs/collection/GEventsWithEntryDlg.h"

#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

#include <array>

class LXEventsWithEntryDlg : public LXDialog {
public:
    explicit LXEventsWithEntryDlg(SEventEntryValues& record);
    ~LXEventsWithEntryDlg() override;

private:
    // One entry column's controls.
    struct SRow {
        Gtk::Label name;
        Gtk::Entry value;
        Gtk::Label units;
    };

    GEventsWithEntryDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_info;
    std::array<SRow, SEventEntryValues::kMaxEntries> m_rows;
};
