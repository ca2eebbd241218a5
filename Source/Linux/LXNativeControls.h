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
};

// A dialog handle whose calls go to the controls; deleted with OSDeleteDialogStore.
SPlatformDialog* OSNewNativeDialog(LXNativeControls* controls);
