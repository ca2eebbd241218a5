#pragma once
// The data-set options window: the name, comments and hidden state of one data set, and, when it has
// them, the time it was collected and the name of its source. OK runs the logic's checks of the name;
// the caller's record is used only when the run ends with OK.

#include "Linux/gtk/LXWidgetTriStateCheck.h"
#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/columns/GDataSetOptionsDlg.h"

#include <gtkmm/entry.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/textview.h>

struct SDataSetOptions;

class LXDataSetOptionsDlg : public LXDialog {
public:
    explicit LXDataSetOptionsDlg(SDataSetOptions& record);
    ~LXDataSetOptionsDlg() override;

    // The collection time and the source name come from the document or the device: their
    // underscores are part of the text, not mnemonics.
    bool SetControlText(int32_t id, const std::wstring& text) override;

private:
    GDataSetOptionsDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_nameLabel;
    Gtk::Entry m_name;
    Gtk::Label m_commentsLabel;
    Gtk::TextView m_comments;
    LXWidgetTriStateCheck m_hide;
    Gtk::Label m_collectionTimeLabel;
    Gtk::Label m_collectionTime;
    Gtk::Label m_sourceNameLabel;
    Gtk::Label m_sourceName;
};
