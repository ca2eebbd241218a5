#pragma once
// The base of the GTK dialogs: the control table (control id to the widget built for it), the
// event-suppression depth and the dialog handle its logic object passes to the control calls. While
// the program itself changes a control the depth is above 0, and the dialog's signal handlers pass
// nothing on to the logic (they ask IsSuppressingEvents). Dialogs with radio groups override
// SetDummyRadioButton to switch on the group's hidden member.
//
// While it exists a dialog counts among the main window's running modal dialogs. Its OK response ends
// a run only when the logic's OnOK accepts; a refusing OnOK keeps the dialog open.
//
// This form answers the text, enabling, focus, tri-state, text-combo-box and entry-selection calls;
// the other widget kinds come with the dialogs that use them.
//
// GUI thread only.

#include "Linux/LXNativeControls.h"

class GXPlatformDlg;

#include <gtkmm/dialog.h>

#include <cstdint>
#include <map>

class LXDialog : public Gtk::Dialog, public LXNativeControls {
public:
    explicit LXDialog(const Glib::ustring& title = Glib::ustring());
    ~LXDialog() override;

    // The handle the logic passes to the control calls; valid while the dialog exists.
    SPlatformDialog* GetHandle() const { return fHandle; }
    // Enters the widget under the id (not owned: the dialog's boxes hold it).
    void AddControl(int32_t id, Gtk::Widget* widget);
    Gtk::Widget* GetControl(int32_t id) const;
    bool IsSuppressingEvents() const { return m_suppressionDepth > 0; }
    // The logic object the dialog fronts (owned by the subclass), asked on OK.
    void SetLogic(GXPlatformDlg* logic) { fLogic = logic; }
    GXPlatformDlg* GetLogic() const { return fLogic; }
    // Switches on the hidden member of the radio group of the control; the base has no radio groups.
    virtual void SetDummyRadioButton(int32_t id);

    bool EnableControl(int32_t id, bool enable) override;
    bool IsControlEnabled(int32_t id, bool& enabled) override;
    bool ShowControl(int32_t id, bool show) override;
    bool SetFocus(int32_t id) override;
    bool HasFocus(int32_t id, bool& focus) override;
    bool SetControlText(int32_t id, const std::wstring& text) override;
    bool GetControlText(int32_t id, std::wstring& text) override;
    bool TriStateSetState(int32_t id, bool definite, bool checked) override;
    bool TriStateGetState(int32_t id, bool* definite, bool* checked) override;
    bool SetPopupItems(int32_t id, const std::vector<std::wstring>& items, const std::wstring& selectedText,
                       int32_t selectedIndex) override;
    bool EditSetSelectionIndex(int32_t id, int32_t start, int32_t end) override;
    bool EditGetSelectionIndex(int32_t id, int32_t* start, int32_t* end) override;
    bool EditReplaceSelection(int32_t id, const std::wstring& text) override;
    void SetActivePageIndex(int32_t index) override { fPage = index; }
    int32_t GetActivePageIndex() override { return fPage; }

    std::map<int32_t, Gtk::Widget*> m_controls;
    int32_t m_suppressionDepth = 0;

private:
    // Raises the suppression depth for its lifetime.
    class StSuppressEvents {
    public:
        explicit StSuppressEvents(LXDialog& dialog) : fDialog(dialog) { ++fDialog.m_suppressionDepth; }
        ~StSuppressEvents() { --fDialog.m_suppressionDepth; }
        StSuppressEvents(const StSuppressEvents&) = delete;
        StSuppressEvents& operator=(const StSuppressEvents&) = delete;

    private:
        LXDialog& fDialog;
    };

    void OnResponse(int response);

    SPlatformDialog* fHandle;
    GXPlatformDlg* fLogic = nullptr;
    bool fCounted = false;
    int32_t fPage = 0;
};
