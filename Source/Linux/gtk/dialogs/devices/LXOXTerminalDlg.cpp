// The handheld unit's terminal window: its layout and its relays to the logic.
#include "Linux/gtk/dialogs/devices/LXOXTerminalDlg.h"

namespace {
using D = GOXTerminalDlg;
} // namespace

LXOXTerminalDlg::LXOXTerminalDlg(GKDXOmbrixSource& source) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_OXTERMINAL", false);
    AddFrame(m_fixed, m_copyGroup, L"IDC_STATIC_GROUPIDD_OXTERMINAL121");
    AddLabel(m_fixed, m_computerCaption, 0, L"IDC_STATICIDD_OXTERMINAL231");
    AddEntry(m_fixed, m_computerPath, D::kIDComputerPath, L"IDC_OXTERMINAL_COMPUTER_EDIT");
    AddButton(m_fixed, m_browseComputer, D::kIDBrowseComputer, L"IDC_OXTERMINAL_BROWSE_COMPUTER");
    AddButton(m_fixed, m_copyToOmbrix, D::kIDCopyToOmbrix, L"IDC_OXTERMINAL_COPY_TO_OMBRIX");
    AddButton(m_fixed, m_copyToComputer, D::kIDCopyToComputer, L"IDC_OXTERMINAL_COPY_TO_COMPUTER");
    AddLabel(m_fixed, m_status, D::kIDStatus, L"IDC_OXTERMINAL_STATUS_TEXT");
    AddLabel(m_fixed, m_ombrixCaption, 0, L"IDC_STATICIDD_OXTERMINAL232");
    AddEntry(m_fixed, m_ombrixPath, D::kIDOmbrixPath, L"IDC_OXTERMINAL_OMBRIX_EDIT");
    AddButton(m_fixed, m_browseOmbrix, D::kIDBrowseOmbrix, L"IDC_OXTERMINAL_BROWSE_OMBRIX");
    AddFrame(m_fixed, m_commandGroup, L"IDC_STATIC_GROUPIDD_OXTERMINAL122");
    AddLabel(m_fixed, m_commandCaption, 0, L"IDC_STATICIDD_OXTERMINAL233");
    AddSized(m_fixed, m_command, D::kIDCommand, L"IDC_OXTERMINAL_COMMAND_EDIT");
    AddButton(m_fixed, m_sendCommand, D::kIDSendCommand, L"IDC_OXTERMINAL_SEND_COMMAND");
    m_sendCommand.set_can_default(true);
    m_sendCommand.grab_default();
    AddLabel(m_fixed, m_resultCaption, 0, L"IDC_STATICIDD_OXTERMINAL234");
    AddSized(m_fixed, m_result, D::kIDResult, L"IDC_OXTERMINAL_COMMAND_RESULT");
    AddButton(m_fixed, m_exit, D::kIDExit, L"IDC_OXTERMINAL_EXIT");

    m_computerPath.signal_changed().connect(UserAction([this] { m_logic.OnComputerPathChanged(); }));
    m_ombrixPath.signal_changed().connect(UserAction([this] { m_logic.OnOmbrixPathChanged(); }));
    m_copyToOmbrix.signal_clicked().connect(UserAction([this] { m_logic.OnCopyToOmbrix(); }));
    m_copyToComputer.signal_clicked().connect(UserAction([this] { m_logic.OnCopyToComputer(); }));
    m_browseComputer.signal_clicked().connect(UserAction([this] { m_logic.OnBrowseComputer(); }));
    m_browseOmbrix.signal_clicked().connect(UserAction([this] { m_logic.OnBrowseOmbrix(); }));
    m_command.get_buffer()->signal_changed().connect(UserAction([this] { m_logic.OnCommandTextChanged(); }));
    m_sendCommand.signal_clicked().connect(UserAction([this] { m_logic.OnSendCommand(); }));
    m_exit.signal_clicked().connect([this] { OnCancelButton(); });

    // Every button stands in the layout.
    set_has_separator(false);
    get_action_area()->set_size_request(0, 0);
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &source);
}

LXOXTerminalDlg::~LXOXTerminalDlg() {
    SetLogic(nullptr);
}
