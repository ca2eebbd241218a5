#pragma once
// The application-error report: the headline and details above the report-page button and OK. The
// button opens the filled-in report page in the web browser and leaves the box open; OK ends the run
// at once. The report text is shown as given (underscores of file names and paths stay). The
// caller's texts must outlive the box.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/GAppErrorDlg.h"

#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>

class LXAppErrorDlg : public LXDialog {
public:
    explicit LXAppErrorDlg(const SAppErrorDialogTexts& texts);
    ~LXAppErrorDlg() override;

    void OnSendReportButton();
    bool SetControlText(int32_t id, const std::wstring& text) override;

private:
    GAppErrorDlg m_logic;
    Gtk::Fixed m_fixed;
    Gtk::Label m_infoText;
    Gtk::Button m_sendReport;
};
