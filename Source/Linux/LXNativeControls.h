#pragma once
// A dialog's real controls behind the control calls by id: the shell's dialogs answer the calls with
// their widgets; a dialog without them keeps its controls in memory. Each call answers false when the
// dialog has no control for the id (nothing changes, out-values stay as the caller set them).
//
// GUI thread only.

#include "core/OSDialogControls.h"

#include <cstdint>
#include <string>
#include <vector>

class LXNativeControls {
public:
    virtual ~LXNativeControls() = default;

    virtual bool EnableControl(int32_t id, bool enable) = 0;
    virtual bool IsControlEnabled(int32_t id, bool& enabled) = 0;
    virtual bool ShowControl(int32_t id, bool show) = 0;
    virtual bool SetFocus(int32_t id) = 0;
    virtual bool HasFocus(int32_t id, bool& focus) = 0;
    virtual bool SetControlText(int32_t id, const std::wstring& text) = 0;
    virtual bool GetControlText(int32_t id, std::wstring& text) = 0;
    virtual bool TriStateSetState(int32_t id, bool definite, bool checked) = 0;
    virtual bool TriStateGetState(int32_t id, bool* definite, bool* checked) = 0;
    virtual bool SetPopupItems(int32_t id, const std::vector<std::wstring>& items,
                               const std::wstring& selectedText, int32_t selectedIndex) = 0;
    virtual bool EditSetSelectionIndex(int32_t id, int32_t start, int32_t end) = 0;
    virtual bool EditGetSelectionIndex(int32_t id, int32_t* start, int32_t* end) = 0;
    virtual bool EditReplaceSelection(int32_t id, const std::wstring& text) = 0;
    virtual void SetActivePageIndex(int32_t index) = 0;
    virtual int32_t GetActivePageIndex() = 0;

    // ---- Check states, lists, scroll bars, progress bars, colour and font buttons, column trees and
    // the dialog window. The base has none of these controls.
    virtual bool SetCheckState(int32_t /*id*/, bool /*checked*/) { return false; }
    virtual bool GetCheckState(int32_t /*id*/, bool& /*checked*/) { return false; }
    virtual bool AppendPopupItems(int32_t /*id*/, const std::vector<std::wstring>& /*items*/,
                                  const std::wstring& /*selectedText*/, int32_t /*selectedIndex*/) {
        return false;
    }
    virtual bool SetPopupIndex(int32_t /*id*/, int32_t /*index*/) { return false; }
    virtual bool GetPopupIndex(int32_t /*id*/, int32_t& /*index*/) { return false; }
    virtual bool GetListSelection(int32_t /*id*/, std::vector<int32_t>& /*rows*/) { return false; }
    virtual bool InvalidateControl(int32_t /*id*/) { return false; }
    virtual bool SetDefaultButton(int32_t /*id*/) { return false; }
    virtual bool SetScrollRange(int32_t /*id*/, int32_t /*minimum*/, int32_t /*maximum*/, int32_t /*page*/) {
        return false;
    }
    virtual bool GetScrollRange(int32_t /*id*/, int32_t& /*minimum*/, int32_t& /*maximum*/,
                                int32_t& /*page*/) {
        return false;
    }
    virtual bool SetScrollPosition(int32_t /*id*/, int32_t /*position*/) { return false; }
    virtual bool GetScrollPosition(int32_t /*id*/, int32_t& /*position*/) { return false; }
    virtual bool SetProgressBarFraction(int32_t /*id*/, double /*fraction*/) { return false; }
    virtual bool GetColorButtonColor(int32_t /*id*/, GXColor& /*color*/) { return false; }
    virtual bool SetColorButtonColor(int32_t /*id*/, const GXColor& /*color*/) { return false; }
    virtual bool SetFontButtonFont(int32_t /*id*/, const SFontButtonFont& /*font*/) { return false; }
    virtual bool GetFontButtonFont(int32_t /*id*/, SFontButtonFont& /*font*/) { return false; }
    // Column trees: the rows of the data sets, the data-set rows to expand, the rows to select, the
    // selection mode, and the ids of the selected rows with the mode.
    virtual bool SetColumnTreeDataSets(int32_t /*id*/, const std::vector<uint32_t>& /*dataSetIDs*/) {
        return false;
    }
    virtual bool ExpandColumnTreeIDs(int32_t /*id*/, const std::vector<uint32_t>& /*ids*/) { return false; }
    virtual bool SelectColumnTreeIDs(int32_t /*id*/, const std::vector<uint32_t>& /*ids*/) { return false; }
    // The columns a column tree lists under one of its data sets (none when it lists no such set).
    virtual std::vector<uint32_t> GetColumnTreeColumnsOf(int32_t /*id*/, uint32_t /*dataSetID*/) {
        return {};
    }
    virtual bool SetColumnTreeMode(int32_t /*id*/, int32_t /*mode*/) { return false; }
    virtual bool EnableColumnTree(int32_t /*id*/, bool /*enable*/) { return false; }
    virtual bool GetColumnTreeSelection(int32_t /*id*/, std::vector<uint32_t>& /*ids*/, int32_t& /*mode*/) {
        return false;
    }
    virtual void SetDialogTitle(const std::wstring& /*title*/) {}
    virtual std::wstring GetDialogTitle() { return std::wstring(); }
    // Ends the modal run: OK (-5) or Cancel (-6).
    virtual void EndDialog(bool /*ok*/) {}
    // Pops up a floating menu of the texts for the list of control controlID (0 for an insert-symbol
    // list) or the text field targetID (0 for none); false when the dialog shows no menus.
    virtual bool BuildFloatingMenu(const std::vector<std::wstring>& /*texts*/, int32_t /*first*/,
                                   int32_t /*controlID*/, int32_t /*targetID*/) {
        return false;
    }
};

// A dialog handle whose calls go to the controls; deleted with OSDeleteDialogStore.
SPlatformDialog* OSNewNativeDialog(LXNativeControls* controls);
