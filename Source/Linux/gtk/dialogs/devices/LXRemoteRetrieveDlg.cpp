// The remote-data retrieval window: the two boxes, Help, Cancel, OK, then the group of the three
// destinations with its hidden member, so that a destination outside the three shows none on.
#include "Linux/gtk/dialogs/devices/LXRemoteRetrieveDlg.h"

namespace {
using R = GRemoteRetrieveDlg;
} // namespace

LXRemoteRetrieveDlg::LXRemoteRetrieveDlg(SRemoteRetrieveRecord& record) : LXDialog(true) {
    BeginLayout(m_fixed, L"IDD_REMOTE_RETRIEVE_DATA");
    AddButton(m_fixed, m_makeAvailable, R::kMakeAvailable, L"IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE_CB");
    AddButton(m_fixed, m_disableSensors, R::kDisableSensors, L"IDC_RETRIEVE_REMOTE_DISABLE_SENSORS_CB");
    AddOwnActionButtons(
        m_help, m_cancel, m_ok, [this] { m_logic.OnHelp(); },
        // The response handler asks the logic, which always accepts.
        [this] { response(Gtk::RESPONSE_OK); });
    const int32_t group = NewRadioGroup();
    const struct {
        int32_t id;
        const wchar_t* control;
    } destinations[] = {{R::kCurrentDocument, L"IDC_RETRIEVE_REMOTE_CUR_DOC_RB"},
                        {R::kOpenDocument, L"IDC_RETRIEVE_REMOTE_OPEN_DOC_RB"},
                        {R::kOpenAndDiscard, L"IDC_RETRIEVE_REMOTE_OPEN_AND_DISCARD_RB"}};
    std::vector<Gtk::RadioButton*> radios;
    for (const auto& d : destinations)
        radios.push_back(&AddRadio(m_fixed, group, d.id, d.control));
    for (size_t i = 0; i < radios.size(); ++i) {
        const int32_t id = destinations[i].id;
        radios[i]->signal_clicked().connect(UserAction([this, id] { m_logic.OnDestination(id); }));
    }
    show_all_children();
    SetLogic(&m_logic);
    m_logic.Initialize(GetHandle(), &record);
}

LXRemoteRetrieveDlg::~LXRemoteRetrieveDlg() {
    SetLogic(nullptr);
}
