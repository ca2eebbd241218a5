// The remote-data question: its layout, the Yes and No buttons of the action area and the answers.
#include "Linux/gtk/dialogs/devices/LXRemoteDataDetectedDlg.h"

#include <gtkmm/box.h>
#include <gtkmm/stock.h>

namespace {
using D = GRemoteDataDetectedDlg;
} // namespace

// Widgets come first, then signals, then the logic: the logic knows the controls by the ids given
// to AddLabel and AddControl, so a control has to be registered before Initialize runs at the end.
// The record is the caller's and receives the answer, so it must outlive the dialog's run.
LXRemoteDataDetectedDlg::LXRemoteDataDetectedDlg(SRemoteDataDetectedRecord& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_REMOTE_DATA_DETECTED");
    AddLabel(m_fixed, m_static, 0, L"IDC_STATICIDD_REMOTE_DATA_DETECTED149");
    AddLabel(m_fixed, m_message, D::kMessage, L"IDC_REMOTE_DATA_DETECTED_WARNING");
    // The caller's message, of one or two paragraphs, reads from the top of its place.
    m_message.set_alignment(0.0f, 0.0f);

    auto* row = get_action_area();
    m_help.set_use_underline(true);
    m_help.set_use_stock(true);
    // With use_stock on, GTK reads the label as a stock id and shows that item's own text, not the
    // id itself.
    m_help.set_label(Gtk::Stock::HELP.id);
    m_help.signal_clicked().connect([this] { m_logic.OnHelp(); });
    row->pack_end(m_help, Gtk::PACK_EXPAND_WIDGET, 0);
    AddControl(kHelpButtonID, &m_help);
    const struct {
        Gtk::Button& button;
        int32_t id;
        const wchar_t* control;
    } answers[] = {{m_yes, D::kYesButton, L"IDC_REMOTE_RETRIEVE_YES"},
                   {m_no, D::kNoButton, L"IDC_REMOTE_RETRIEVE_NO"}};
    for (const auto& a : answers) {
        a.button.set_label(LayoutText(LayoutKey(a.control, L"_TEXT")));
        a.button.set_use_underline(true);
        const int32_t height = LayoutNumber(LayoutKey(a.control, L"_H"));
        a.button.set_size_request(LayoutNumber(LayoutKey(a.control, L"_W")), height);
        row->pack_end(a.button, Gtk::PACK_EXPAND_WIDGET, 0);
        // The table holds references, so comparing addresses tells which member button this turn
        // of the loop is on; a table of copies would never match.
        if (&a.button == &m_yes) {
            // Enter answers Yes.
            m_yes.set_can_default(true);
            // GTK accepts a widget as the default only once it can be one, hence set_can_default
            // before this call.
            m_yes.grab_default();
        }
        AddControl(a.id, &a.button);
    }
    m_cancel.set_use_underline(true);
    m_cancel.set_use_stock(true);
    m_cancel.set_label(Gtk::Stock::CANCEL.id);
    // Through the virtual call: this dialog's Cancel is an answer.
    m_cancel.signal_clicked().connect([this] { OnCancelButton(); });
    row->pack_end(m_cancel, Gtk::PACK_EXPAND_WIDGET, 0);
    // Cancel is built and registered whatever the record says. The show_all_children below would
    // bring back a button hidden here, so hiding it has to come after that call.
    AddControl(kCancelButtonID, &m_cancel);
    m_yes.signal_clicked().connect(sigc::mem_fun(*this, &LXRemoteDataDetectedDlg::OnYesButton));
    m_no.signal_clicked().connect(sigc::mem_fun(*this, &LXRemoteDataDetectedDlg::OnNoButton));

    if (!record.m_bCancelShown) {
        // The row without Cancel leaves the message more room.
        int width = 0;
        int height = 0;
        // The request has to have been set by the layout already: a height of 200 becomes 230,
        // whereas an unset one reads as -1 and would become 29.
        m_fixed.get_size_request(width, height);
        m_fixed.set_size_request(width, height + kNoCancelExtraHeight);
    }
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

// m_logic is a member of this class and is destroyed before the LXDialog base, so the base must
// let go of it first.
LXRemoteDataDetectedDlg::~LXRemoteDataDetectedDlg() {
    SetLogic(nullptr);
}

// As in the other two answers, nothing is recorded while the dialog suppresses events, so a click
// signal raised at such a time cannot answer for the user.
void LXRemoteDataDetectedDlg::OnYesButton() {
    if (!IsSuppressingEvents())
        m_logic.Answer(D::kAnswerYes);
}

void LXRemoteDataDetectedDlg::OnNoButton() {
    if (!IsSuppressingEvents())
        m_logic.Answer(D::kAnswerNo);
}

// Since this too ends the run with OK, the caller has to read the record to tell Cancel from Yes
// or No.
void LXRemoteDataDetectedDlg::OnCancelButton() {
    if (!IsSuppressingEvents())
        m_logic.Answer(D::kAnswerCancel);
}
