#pragma once
// The handheld file-transfer window: the folder's names, the pop-up of its levels, the file name,
// Up (and New Folder, which the logic shows only when saving), and Help, Cancel and OK, whose label
// the logic sets by the mode. In mode 2 the list takes several rows. A Cancel the logic asks for
// while the window is being built (its first listing failed) is kept: EndedWhileBuilding tells the
// opener not to run it.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/devices/GOmbrixFileTransportDlg.h"
#include "dialogs/devices/SOmbrixTransportRecord.h"

#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/listviewtext.h>

class LXOmbrixFileTransportDlg : public LXDialog {
public:
    explicit LXOmbrixFileTransportDlg(SOmbrixTransportRecord& record);
    ~LXOmbrixFileTransportDlg() override;

    // Whether the logic ended the dialog before its construction was over.
    bool EndedWhileBuilding() const { return m_endedWhileBuilding; }
    void EndDialog(bool ok) override;
    // The list is refilled away from its view, which takes the new rows at once.
    bool SetPopupItems(int32_t id, const std::vector<std::wstring>& items, const std::wstring& selectedText,
                       int32_t selectedIndex) override;

    GOmbrixFileTransportDlg& GetLogic() { return m_logic; }

private:
    GOmbrixFileTransportDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::ListViewText m_files;
    Gtk::ComboBoxText m_folders;
    Gtk::Entry m_fileName;
    Gtk::Label m_label;
    Gtk::Button m_up;
    Gtk::Button m_newFolder;
    bool m_building = true;
    bool m_endedWhileBuilding = false;
};

// Builds the window on the record and runs it unless it ended while being built; true on OK.
bool RunOmbrixFileTransportWindow(SOmbrixTransportRecord& record);
