// The data-set options window: its controls from the layout and the buttons that end it.
#include "Linux/gtk/dialogs/columns/LXDataSetOptionsDlg.h"

#include "core/GTextUtils_Convert.h"
#include "data/GDataSet.h"

namespace {

// The help page of the data-set options.
constexpr uint32_t kDataSetOptionsHelpPage = 30;

} // namespace

LXDataSetOptionsDlg::LXDataSetOptionsDlg(SDataSetOptions& record) : LXDialog(true) {
    using D = GDataSetOptionsDlg;
    BeginLayout(m_fixed, L"IDD_DATASET_OPTIONS");
    AddLabel(m_fixed, m_nameLabel, 0, L"IDC_STATICIDD_DATASET_OPTIONS34", Gtk::JUSTIFY_RIGHT);
    AddEntry(m_fixed, m_name, D::kName, L"IDC_DATASET_OPTIONS_NAME");
    AddLabel(m_fixed, m_commentsLabel, 0, L"IDC_STATICIDD_DATASET_OPTIONS35", Gtk::JUSTIFY_RIGHT);
    AddSized(m_fixed, m_comments, D::kComments, L"IDC_DATASET_OPTIONS_COMMENTS");
    AddButton(m_fixed, m_hide, D::kHide, L"IDC_DATASET_OPTIONS_HIDE");
    AddLabel(m_fixed, m_collectionTimeLabel, D::kCollectionTimeLabel,
             L"IDC_DATASET_OPTIONS_COLLECTION_TIME_ST", Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_collectionTime, D::kCollectionTime, L"IDC_DATASET_OPTIONS_COLLECTION_TIME");
    AddLabel(m_fixed, m_sourceNameLabel, D::kSourceNameLabel, L"IDC_DATASET_OPTIONS_SOURCE_NAME_ST",
             Gtk::JUSTIFY_RIGHT);
    AddLabel(m_fixed, m_sourceName, D::kSourceName, L"IDC_DATASET_OPTIONS_SOURCE_NAME");

    SetHelpTopic(kDataSetOptionsHelpPage);
    AddActionButtons(true, true, true);
    show_all_children();
    SetLogic(&m_logic);
    // After the children are shown, so that the rows the logic hides stay hidden.
    m_logic.Initialize(GetHandle(), &record);
}

LXDataSetOptionsDlg::~LXDataSetOptionsDlg() {
    SetLogic(nullptr);
}

bool LXDataSetOptionsDlg::SetControlText(int32_t id, const std::wstring& text) {
    if (id == GDataSetOptionsDlg::kSourceName)
        m_sourceName.set_text(WideToUTF8String(text));
    else if (id == GDataSetOptionsDlg::kCollectionTime)
        m_collectionTime.set_text(WideToUTF8String(text));
    else
        return LXDialog::SetControlText(id, text);
    return true;
}
