// The handheld file-transfer window: the list of the folder's names, the pop-up of its levels, the
// file name, the static text, Up and New Folder, and Help, Cancel, OK in the action area.
#include "Linux/gtk/dialogs/devices/LXOmbrixFileTransportDlg.h"

#include "core/GTextUtils_Convert.h"

#include <gtkmm/treeselection.h>

LXOmbrixFileTransportDlg::LXOmbrixFileTransportDlg(SOmbrixTransportRecord& record)
    : LXDialog(true), m_files(1, false, Gtk::SELECTION_SINGLE) {
    using T = GOmbrixFileTransportDlg;
    BeginLayout(m_fixed, L"IDD_OX_FILE_TRANSPORT");
    m_files.set_headers_visible(false);
    AddSized(m_fixed, m_files, T::kFileList, L"IDC_OX_FILE_TRANSPORT_FILES");
    AddFixedHeight(m_fixed, m_folders, T::kFolderPopup, L"IDC_OX_FILE_TRANSPORT_FOLDERS");
    AddEntry(m_fixed, m_fileName, T::kFileName, L"IDC_OX_FILE_TRANSPORT_FILE_NAME");
    AddLabel(m_fixed, m_label, 0, L"IDC_STATICIDD_OX_FILE_TRANSPORT226");
    AddButton(m_fixed, m_up, T::kUp, L"IDC_OX_FILE_TRANSPORT_UP");
    AddButton(m_fixed, m_newFolder, T::kNewFolder, L"IDC_OX_FILE_TRANSPORT_NEW_FOLDER");
    SetHelpTopic(T::kHelpPage);
    AddActionButtons(true, true, true);
    m_up.signal_clicked().connect(UserAction([this] { m_logic.OnUp(); }));
    m_newFolder.signal_clicked().connect(UserAction([this] { m_logic.OnNewFolder(); }));
    m_fileName.signal_changed().connect(UserAction([this] { m_logic.OnFileNameChanged(); }));
    m_folders.signal_changed().connect(UserAction([this] { m_logic.OnFolderPopup(); }));
    m_files.get_selection()->signal_changed().connect(UserAction([this] { m_logic.OnFileSelected(); }));
    if (record.m_mode == SOmbrixTransportRecord::kModeDelete)
        m_files.get_selection()->set_mode(Gtk::SELECTION_MULTIPLE);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
    m_building = false;
}

LXOmbrixFileTransportDlg::~LXOmbrixFileTransportDlg() {
    SetLogic(nullptr);
}

void LXOmbrixFileTransportDlg::EndDialog(bool ok) {
    // No run has started yet: the opener learns of the end and does not run the dialog.
    if (m_building) {
        m_endedWhileBuilding = true;
        return;
    }
    LXDialog::EndDialog(ok);
}

bool LXOmbrixFileTransportDlg::SetPopupItems(int32_t id, const std::vector<std::wstring>& items,
                                             const std::wstring& selectedText, int32_t selectedIndex) {
    const Glib::RefPtr<Gtk::TreeModel> model = m_files.get_model();
    const Glib::RefPtr<Gtk::ListStore> rows = Glib::RefPtr<Gtk::ListStore>::cast_dynamic(model);
    if (id != GOmbrixFileTransportDlg::kFileList || !rows || !selectedText.empty() || selectedIndex >= 0)
        return LXDialog::SetPopupItems(id, items, selectedText, selectedIndex);
    // Emptying a large folder's rows one by one, and a view told of every new row, cost several
    // times the rows themselves: a new list of the same column is made away from the view and put in
    // the old one's place, with the dialog's events held back (the selection empties).
    struct StHoldEvents {
        explicit StHoldEvents(LXDialog& dialog) : held(dialog) { ++held.m_suppressionDepth; }
        ~StHoldEvents() { --held.m_suppressionDepth; }
        LXDialog& held;
    } hold(*this);
    struct SNameColumn : public Gtk::TreeModelColumnRecord {
        SNameColumn() { add(name); }
        Gtk::TreeModelColumn<Glib::ustring> name;
    } columns;
    const Glib::RefPtr<Gtk::ListStore> fresh = Gtk::ListStore::create(columns);
    for (const std::wstring& item : items)
        (*fresh->append())[columns.name] = WideToUTF8String(item);
    m_files.set_model(fresh);
    return true;
}

bool RunOmbrixFileTransportWindow(SOmbrixTransportRecord& record) {
    LXOmbrixFileTransportDlg dialog(record);
    if (dialog.EndedWhileBuilding())
        return false;
    return dialog.run() == Gtk::RESPONSE_OK;
}
