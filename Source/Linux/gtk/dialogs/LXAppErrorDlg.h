#pragma once
// The application-error report: the headline and details above the report-page button and OK. The
// button opens the filled-in report page in the web browser and leaves the box open; OK ends the run
// at once. A report without details (a damaged document's sentence) is a plain message box titled
// with the program's name, as tall as its text. The button is offered only when a report page was
// written. The report text is shown as given (underscores of file names and paths stay). The
// caller's texts must outlive the box.

#include "Linux/gtk/dialogs/LXDialog.h"
#include "dialogs/GAppErrorDlg.h"

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/fixed.h>
#include <gtkmm/image.h>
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
    Gtk::HBox m_messageRow;
    Gtk::Image m_icon;
    Gtk::Label m_infoText;
    Gtk::Button m_sendReport;
    // A report without details: a plain message box.
    const bool fPlain;
};
