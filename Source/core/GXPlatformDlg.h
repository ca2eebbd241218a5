#pragma once
// The platform-neutral half of every dialog and dialog panel: the logic object. The platform dialog
// builds the widgets, embeds the logic object, forwards widget events to it (not while the dialog
// sets controls itself) and runs modally; the logic holds the dialog's rules and the record it edits
// and reaches the widgets only through the control calls by id (OSDialogControls.h).
//
// The platform dialog calls OnOK on the OK button and closes the dialog confirmed only when it answers
// true; OnHelp on the help button; OnCancel when the dialog ends without OK.
//
// GUI thread only.

#include <cstdint>
#include <string>

struct GXMouseEvent;
class GXPageElement;
struct SPlatformDialog;

class GXPlatformDlg {
public:
    GXPlatformDlg() = default;
    explicit GXPlatformDlg(SPlatformDialog* dialog) : m_dialog(dialog) {}
    virtual ~GXPlatformDlg() = default;
    GXPlatformDlg(const GXPlatformDlg&) = delete;
    GXPlatformDlg& operator=(const GXPlatformDlg&) = delete;

    // Validates and stores the controls; true when the dialog may close with OK.
    virtual bool OnOK();
    virtual void OnHelp();
    virtual void OnCancel();
    virtual void OnTimer();
    // The insert-symbol menu of a text field and its choice: ShowInsertSymbolMenu and InsertSymbol
    // on this dialog.
    virtual void SetupInsertSymbolPopup(int32_t menuID, int32_t x, int32_t y, int32_t textID);
    virtual void OnInsertSymbol(int32_t textID, int32_t n);
    virtual void OnControlEnter(int32_t id);
    virtual void OnControlLeave(int32_t id);
    // Every mouse event of a page element the dialog shows in a widget of its own (a preview graph),
    // after the page has handled it.
    virtual void HandleHostedPageElementMouseEvent(const GXMouseEvent& event, GXPageElement* element);
    // Reads every control into the edited record; fills every control from it.
    virtual void GetControls();
    virtual void SetControls();
    virtual void DoSetControls();
    virtual void DoGetControls();

    SPlatformDialog* GetPlatformDialog() const { return m_dialog; }
    void SetPlatformDialog(SPlatformDialog* dialog) { m_dialog = dialog; }

protected:
    SPlatformDialog* m_dialog = nullptr; // not owned
};

// Replaces the selection of a text entry by the text and puts the caret after it.
void InsertTextAtSelection(SPlatformDialog* dialog, int32_t id, const std::wstring& text);
// Pops up the insert-symbol menu (the display texts of the string table's symbol run); the numbers
// pass through to the platform's menu: the button's id, two placement numbers, and the id of the text
// field the symbol goes to. The choice comes back as InsertSymbol(editID, n).
void ShowInsertSymbolMenu(SPlatformDialog* dialog, int32_t buttonID, int32_t x, int32_t y, int32_t editID);
// Focuses the field and inserts symbol n of the run at its selection; an entry past the menu inserts
// nothing.
void InsertSymbol(SPlatformDialog* dialog, int32_t editID, int32_t n);
