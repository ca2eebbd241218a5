#pragma once
// The base of the GTK dialogs and tool windows: the control table (control id to the widget built for
// it), the event-suppression depth and the dialog handle its logic object passes to the control calls.
// While the program itself changes a control the depth is above 0, and the dialog's signal handlers
// pass nothing on to the logic (they ask IsSuppressingEvents). Dialogs with radio groups override
// SetDummyRadioButton to switch on the group's hidden member.
//
// A modal dialog counts among the main window's running modal dialogs from its construction to its
// destruction; a tool window (not modal) does not. Its OK response ends a run only when the logic's
// OnOK accepts; a refusing OnOK keeps the dialog open. Cancel ends it with -6 through OnCancelButton.
//
// Layout: a dialog's positions, sizes and label texts are resource keys "LINUXSX_" + the dialog's
// resource name ("IDD_...") [+ "_" + the control's resource name] + "_X", "_Y", "_W", "_H" or
// "_TEXT", read from the dialog's layout file (its resource name + ".txt" in the language folder),
// which LoadResources reads once per run. Numbers are truncated toward zero; a text that is no number
// reads as 0.
//
// This form answers the text, enabling, focus, tri-state, text-combo-box and entry-selection calls;
// the other widget kinds come with the dialogs that use them.
//
// GUI thread only.

#include "Linux/LXNativeControls.h"
#include "core/GIntRect.h"

class GXPlatformDlg;

#include <gtkmm/dialog.h>
#include <gtkmm/enums.h>
#include <gtkmm/liststore.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/textview.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Gtk {
class Button;
class CheckButton;
class Entry;
class Fixed;
class Frame;
class Image;
class Label;
class Range;
class StockID;
} // namespace Gtk

#include <memory>
#include <utility>
#include <vector>

class LXDialog : public Gtk::Dialog, public LXNativeControls {
public:
    // Control ids and responses every dialog shares.
    enum : int32_t { kOKButtonID = 10000, kCancelButtonID = 10001, kHelpButtonID = 2153 };
    // The fixed area of a dialog with the OK, Cancel and Help row below it is this much lower than
    // the dialog's "_H".
    static constexpr double kButtonRowHeight = 40.0;
    // The desktop font the layouts were drawn for, in points at 100 dots per inch.
    static constexpr double kLayoutFontPoints = 10.0;
    // What every layout number is multiplied by: the desktop font's size in pixels (its points at the
    // desktop's resolution) against the size the layouts were drawn for, so that controls keep room
    // for their text at a larger font. A smaller font keeps the layouts as drawn (1).
    static double LayoutScale();

    // Over the main window (centred on it while it shows, always within the screen), out of the
    // task bar, with an empty title.
    explicit LXDialog(bool modal = true);
    ~LXDialog() override;

    // The handle the logic passes to the control calls; valid while the dialog exists.
    SPlatformDialog* GetHandle() const { return fHandle; }
    // Enters the widget under the id (not owned: the dialog's boxes hold it).
    void AddControl(int32_t id, Gtk::Widget* widget);
    // The widget entered under the id, or null; never inserts.
    Gtk::Widget* GetControl(int32_t id) const;
    Gtk::Widget* GetControlWidget(int32_t id) const { return GetControl(id); }
    bool IsModal() const { return m_modal; }
    // Puts the window at a stored screen rectangle (its size too when it has one) within the screen:
    // a rectangle of no size or off the screen puts it over the main window (PlaceWindowRect).
    // Answers the rectangle it was given.
    GIntRect PlaceWithinScreen(const GIntRect& wanted);
    bool IsSuppressingEvents() const { return m_suppressionDepth > 0; }
    // The logic object the dialog fronts (owned by the subclass), asked on OK.
    void SetLogic(GXPlatformDlg* logic) { fLogic = logic; }
    GXPlatformDlg* GetLogic() const { return fLogic; }
    // Switches on the hidden member of the radio group the control belongs to, so that no visible
    // member stays on; an id of no group made by NewRadioGroup does nothing.
    virtual void SetDummyRadioButton(int32_t id);
    // Ends the run with -6; the progress window overrides it to do nothing.
    virtual void OnCancelButton();

    // ---- Layout from resource keys.
    // Reads the dialog's layout file, once per name per run (a failure is reported once as well).
    static void LoadResources(const std::wstring& dialogName);
    // How many layout files were read this run (successfully or not).
    static size_t GetLoadedResourceCount();
    // The key's number at the layout scale, truncated toward zero; 0 for a missing key (reported) or a
    // text that is no number.
    static int32_t LayoutNumber(const std::wstring& key);
    // The key's number as the layout was drawn (at no scale), truncated toward zero; 0 as above. A
    // window's form is chosen by its drawn size against the screen's: a larger font grows every form
    // alike, and a form larger than the screen scrolls.
    static int32_t LayoutDrawnNumber(const std::wstring& key);
    // The key's text as UTF-8; a missing key is reported and gives "".
    static Glib::ustring LayoutText(const std::wstring& key);
    // The height of a dialog's fixed area for its "_H" key, at the layout scale.
    static int32_t FixedAreaHeight(const std::wstring& heightKey, bool buttonRow);
    // Requests the widget's size from the "_W" and "_H" keys (when given) and puts it into the fixed
    // area at the "_X", "_Y" keys' position.
    static void PlaceControl(Gtk::Fixed& area, Gtk::Widget& widget, const wchar_t* xKey, const wchar_t* yKey,
                             const wchar_t* widthKey = nullptr, const wchar_t* heightKey = nullptr);
    // Makes the Help, Cancel and OK buttons the flags ask for, in that order, at the end of the action
    // area, and enters them under their ids; OK grabs the default.
    void AddActionButtons(bool help, bool cancel, bool ok);
    // The help page the Help button shows.
    void SetHelpTopic(uint32_t topic) { fHelpTopic = topic; }

    // ---- Building a dialog from its layout, control by control.
    // UseLayout loads a layout file (once per run) and makes its keys the ones the Add calls read: a
    // control's keys are "LINUXSX_" + layout + "_" + control + "_TEXT", "_H", "_W", "_Y", "_X", read in
    // that order, each kind reading only its own. BeginLayout also titles the dialog from the layout's
    // "_TEXT", sizes the fixed area from its "_H" (less the button row when there is one) and "_W", and
    // puts the area into the dialog's box. Each Add call places the control on the area and enters it
    // under its id; id 0 enters nothing (static texts and frames).
    void UseLayout(const std::wstring& layoutName);
    void BeginLayout(Gtk::Fixed& area, const std::wstring& layoutName, bool buttonRow = true);
    // The layout and the control name each control placed from a layout was built from, by id.
    struct SLayoutControl {
        std::wstring layout;
        std::wstring control;
    };
    const std::map<int32_t, SLayoutControl>& GetLayoutControls() const { return m_layoutControls; }
    // The current layout's key for a control and an ending ("_X"...); the layout's own key with an
    // empty control.
    std::wstring LayoutKey(const std::wstring& control, const wchar_t* ending) const;
    // A static text, wrapped: _TEXT, _H, _W, _Y, _X. A right-justified one wraps at its width, so that
    // its lines end at the right edge of its place.
    void AddLabel(Gtk::Fixed& area, Gtk::Label& label, int32_t id, const std::wstring& control,
                  Gtk::Justification justify = Gtk::JUSTIFY_LEFT);
    // A group frame: _TEXT, _H, _W, _Y, _X; the controls inside it go on the area, over the frame.
    void AddFrame(Gtk::Fixed& area, Gtk::Frame& frame, const std::wstring& control);
    // A check box or push button on the area, its caption with a mnemonic: _TEXT, _H, _W, _Y, _X.
    void AddButton(Gtk::Fixed& area, Gtk::Button& button, int32_t id, const std::wstring& control);
    // A stock button (Help, Cancel) among the controls: at the control's _X, _Y, at its natural width
    // and as high as the row it stands in (LineUpRow).
    void AddStockButton(Gtk::Fixed& area, Gtk::Button& button, const Gtk::StockID& stock, int32_t id,
                        const std::wstring& control);
    // The push buttons of the area whose top is the button's, it among them, at one height: the greatest
    // any of them asks for or its text needs at the desktop's font. Each keeps its width.
    static void LineUpRow(Gtk::Fixed& area, Gtk::Button& button);
    // A text entry; Enter in it presses the default button: _H, _W, _Y, _X.
    void AddEntry(Gtk::Fixed& area, Gtk::Entry& entry, int32_t id, const std::wstring& control);
    // A combo box, colour list or font button: _W, _Y, _X, always ComboHeight() pixels high.
    void AddFixedHeight(Gtk::Fixed& area, Gtk::Widget& widget, int32_t id, const std::wstring& control);
    // A pop-up's height as the layouts were drawn, and at the layout scale (never lower than a
    // pop-up's own height at the desktop's font).
    static constexpr int32_t kComboHeight = 28;
    static int32_t ComboHeight();
    // Any other widget without a caption (lists, scroll bars, pictures, text views): _H, _W, _Y, _X.
    void AddSized(Gtk::Fixed& area, Gtk::Widget& widget, int32_t id, const std::wstring& control);
    // A colour pair: the swatch (_H, _W, _Y, _X) and the colour list beside it (_W, _Y, _X, ComboHeight()
    // high), each entered under its own id. The logic fills, shows and reads both.
    void AddColorPair(Gtk::Fixed& area, Gtk::Button& swatch, int32_t swatchID,
                      const std::wstring& swatchControl, Gtk::Widget& popup, int32_t popupID,
                      const std::wstring& popupControl);
    // The stock Help, Cancel and OK buttons of a dialog that holds them itself, whose Help and OK run
    // the dialog's own handlers (Cancel ends the run through OnCancelButton): entered as 2153, 10001
    // and 10000, OK the default.
    void AddOwnActionButtons(Gtk::Button& help, Gtk::Button& cancel, Gtk::Button& ok,
                             std::function<void()> onHelp, std::function<void()> onOK);
    // A command button of the action area: _TEXT, _H, _W; packed at its end, so buttons added later
    // stand to the left.
    void AddCommandButton(Gtk::Button& button, int32_t id, const std::wstring& control);
    // A control handler that runs the action only for the user's own changes, not while the program
    // itself changes controls.
    std::function<void()> UserAction(std::function<void()> action) {
        return [this, action = std::move(action)] {
            if (!IsSuppressingEvents())
                action();
        };
    }
    // A new radio group with its hidden member (never placed or shown); answers the group's number.
    int32_t NewRadioGroup();
    // A visible member of the group: _TEXT, _Y, _X, its natural size, its caption with a mnemonic. It lives
    // as long as the area; its id is mapped to the group's hidden member for SetDummyRadioButton.
    Gtk::RadioButton& AddRadio(Gtk::Fixed& area, int32_t group, int32_t id, const std::wstring& control);

    // ---- Small services.
    // The change-value step of a dialog's own scroll bar: the adjustment's new value for the scroll
    // kind, set on the adjustment. A missing scroll bar or adjustment is reported.
    static void OnScroll(Gtk::Range* scrollBar, Gtk::ScrollType kind, double newValue);
    // Puts the icon file of the icons folder on the button, scaled to the button's requested size less
    // the margin; a missing file leaves the image empty.
    static void SetButtonImage(Gtk::Button& button, Gtk::Image& image, const std::wstring& fileName);
    // Multiplies a label's font size (a frame's label, a bin's child); other widgets are left as they are.
    static void ScaleWidgetFont(Gtk::Widget* widget, double factor);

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

    // ---- Check states (check, radio and toggle buttons), list views, scroll bars, progress bars,
    // colour and font buttons, column trees, the default button, redraws and the dialog window
    // (LXDialog_Controls.cpp, LXDialog_Lists.cpp); list views and text views also take the popup and
    // selection calls above.
    bool SetCheckState(int32_t id, bool checked) override;
    bool GetCheckState(int32_t id, bool& checked) override;
    bool AppendPopupItems(int32_t id, const std::vector<std::wstring>& items,
                          const std::wstring& selectedText, int32_t selectedIndex) override;
    bool SetPopupIndex(int32_t id, int32_t index) override;
    bool GetPopupIndex(int32_t id, int32_t& index) override;
    bool GetListSelection(int32_t id, std::vector<int32_t>& rows) override;
    bool InvalidateControl(int32_t id) override;
    bool SetDefaultButton(int32_t id) override;
    bool SetScrollRange(int32_t id, int32_t minimum, int32_t maximum, int32_t page) override;
    bool GetScrollRange(int32_t id, int32_t& minimum, int32_t& maximum, int32_t& page) override;
    bool SetScrollPosition(int32_t id, int32_t position) override;
    bool GetScrollPosition(int32_t id, int32_t& position) override;
    bool SetProgressBarFraction(int32_t id, double fraction) override;
    bool GetColorButtonColor(int32_t id, GXColor& color) override;
    bool SetColorButtonColor(int32_t id, const GXColor& color) override;
    bool SetFontButtonFont(int32_t id, const SFontButtonFont& font) override;
    bool GetFontButtonFont(int32_t id, SFontButtonFont& font) override;
    bool SetColumnTreeDataSets(int32_t id, const std::vector<uint32_t>& dataSetIDs) override;
    bool ExpandColumnTreeIDs(int32_t id, const std::vector<uint32_t>& ids) override;
    bool SelectColumnTreeIDs(int32_t id, const std::vector<uint32_t>& ids) override;
    std::vector<uint32_t> GetColumnTreeColumnsOf(int32_t id, uint32_t dataSetID) override;
    bool SetColumnTreeMode(int32_t id, int32_t mode) override;
    bool EnableColumnTree(int32_t id, bool enable) override;
    bool GetColumnTreeSelection(int32_t id, std::vector<uint32_t>& ids, int32_t& mode) override;
    void SetDialogTitle(const std::wstring& title) override;
    std::wstring GetDialogTitle() override;
    // Ends the run with OK or Cancel as it stands: the logic is not asked again.
    void EndDialog(bool ok) override;
    // The floating menus of the dialog's lists and text fields, through the menu manager.
    bool BuildFloatingMenu(const std::vector<std::wstring>& texts, int32_t first, int32_t controlID,
                           int32_t targetID) override;
    // The list of texts behind a list view (a tree view over a list store), or none.
    static Glib::RefPtr<Gtk::ListStore> GetTextList(Gtk::Widget* widget);
    // The selection calls on a multi-line text view.
    static void TextViewSetSelection(Gtk::TextView& view, int32_t start, int32_t end);
    static void TextViewGetSelection(Gtk::TextView& view, int32_t& start, int32_t& end);
    static void TextViewReplaceSelection(Gtk::TextView& view, const std::wstring& text);

    const bool m_modal;
    int32_t m_suppressionDepth = 0;
    std::map<int32_t, Gtk::Widget*> m_controls;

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

    // Fitted to the screen as it shows (LXScreenFit): its buttons stay on the screen. Its controls'
    // mnemonics are made unique then (LXDialogMnemonics).
    void on_show() override;

    void OnResponse(int response);
    void OnOKButton();
    void OnHelpButton();

    // The radio groups of the layout builders (their hidden members) and each visible member's group.
    struct SRadioGroup {
        Gtk::RadioButtonGroup group;
        // Never placed, shown or entered: on, it leaves every visible member off.
        Gtk::RadioButton hidden;
        SRadioGroup() : hidden(group) {}
    };
    std::vector<std::unique_ptr<SRadioGroup>> fRadioGroups;
    std::map<int32_t, Gtk::RadioButton*> fDummyOfRadio;
    std::wstring fLayout;
    std::map<int32_t, SLayoutControl> m_layoutControls;
    // Enters the widget under the id as a control of the current layout.
    void AddLayoutControl(int32_t id, Gtk::Widget* widget, const std::wstring& control);

    SPlatformDialog* fHandle;
    GXPlatformDlg* fLogic = nullptr;
    bool fCounted = false;
    int32_t fPage = 0;
    uint32_t fHelpTopic = 0;
};
