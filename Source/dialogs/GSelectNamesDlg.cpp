/*
 * Lets the user choose from a list of names of any length through eight fixed rows. Initialize
 * turns the request's chosen indices into m_chosen, one flag per name. Clicks change the flags,
 * scrolling changes m_offset, and UpdateRows fills the rows from both. The request is read on
 * every refresh and gets the result back in OnOK, so it must outlive the dialog.
 */
#include "dialogs/GSelectNamesDlg.h"

#include "core/GHelpTopics.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "data/SSelectNamesDlgOptions.h"

#include <algorithm>

void GSelectNamesDlg::Initialize(SPlatformDialog* dialog, SSelectNamesDlgOptions* request) {
    m_dialog = dialog;
    m_request = request;
    if (!Assert(request != nullptr, "GSelectNamesDlg", "Initialize", __LINE__, L"No request"))
        return;
    OSShowControl(m_dialog, kHelpButton, request->m_helpTopic != kHelpTopicHideButton);
    // Row IDs run from 2494 to 2501 for a single choice and from 2483 to 2490 otherwise; later
    // code uses m_rowIDs and need not know which.
    const int32_t first = request->m_bSingleChoice ? kFirstRadioRow : kFirstCheckRow;
    for (int32_t r = 0; r < kRows; ++r)
        m_rowIDs[static_cast<size_t>(r)] = first + r;
    if (!request->m_title.empty())
        OSSetDialogTitle(m_dialog, request->m_title);
    OSSetControlText(m_dialog, kPrompt, request->m_instructions);

    // Indices past the names choose nothing.
    m_chosen.assign(request->m_names.size(), false);
    for (int32_t index : request->m_chosen)
        if (index >= 0 && static_cast<size_t>(index) < m_chosen.size())
            m_chosen[static_cast<size_t>(index)] = true;
    // A first index of -1 means no choice, just as an empty list does.
    if (request->m_chosen.empty() || request->m_chosen.front() == -1)
        OSEnableControl(m_dialog, kOKButton, request->m_bAllowEmptyChoice);
    m_offset = 0;

    const int32_t count = static_cast<int32_t>(request->m_names.size());
    OSSetScrollRange(m_dialog, kScrollBar, 0, std::max(0, count - 1), kRows);
    if (!request->m_chosen.empty() && request->m_chosen.front() >= kRows &&
        request->m_chosen.front() < count) {
        // Puts the first chosen name in the last row: index 10 of 20 gives offset 3, so names 3 to
        // 10 show.
        m_offset = request->m_chosen.front() - (kRows - 1);
        OSSetScrollPosition(m_dialog, kScrollBar, m_offset);
    }
    OSShowControl(m_dialog, kScrollBar, count > kRows);

    if (request->m_pHiddenButton)
        OSSetControlText(m_dialog, kHiddenButton, request->m_pHiddenButton->m_label);
    OSShowControl(m_dialog, kHiddenButton, request->m_pHiddenButton != nullptr);
    UpdateRows();
}

void GSelectNamesDlg::UpdateRows() {
    if (!m_request)
        return;
    for (int32_t r = 0; r < kRows; ++r) {
        const int32_t id = m_rowIDs[static_cast<size_t>(r)];
        const int32_t index = m_offset + r;
        // With 20 names and offset 15, rows 0 to 4 show names 15 to 19 and the last three rows are
        // hidden.
        const bool inside = index >= 0 && static_cast<size_t>(index) < m_request->m_names.size();
        if (inside) {
            OSSetControlText(m_dialog, id, m_request->m_names[static_cast<size_t>(index)]);
            OSSetCheckState(m_dialog, id, m_chosen[static_cast<size_t>(index)]);
        }
        OSShowControl(m_dialog, id, inside);
        OSInvalidateControl(m_dialog, id);
    }
}

void GSelectNamesDlg::OnScroll() {
    m_offset = OSGetScrollPosition(m_dialog, kScrollBar);
    UpdateRows();
}

void GSelectNamesDlg::OnToggleName(int32_t row) {
    if (!m_request)
        return;
    const int32_t index = m_offset + row;
    if (row < 0 || row >= kRows || index < 0 || static_cast<size_t>(index) >= m_chosen.size())
        return;
    // A single choice clears the other flags first, so clicking the chosen row again keeps it;
    // otherwise a click toggles the name.
    if (m_request->m_bSingleChoice) {
        std::fill(m_chosen.begin(), m_chosen.end(), false);
        m_chosen[static_cast<size_t>(index)] = true;
    } else {
        m_chosen[static_cast<size_t>(index)] = !m_chosen[static_cast<size_t>(index)];
    }
    for (int32_t id : m_rowIDs)
        OSInvalidateControl(m_dialog, id);
    EnableOK();
    UpdateRows();
}

void GSelectNamesDlg::EnableOK() {
    const bool any = std::find(m_chosen.begin(), m_chosen.end(), true) != m_chosen.end();
    OSEnableControl(m_dialog, kOKButton, any || m_request->m_bAllowEmptyChoice);
}

void GSelectNamesDlg::OnHiddenButton() {
    if (!Assert(m_request && m_request->m_pHiddenButton, "GSelectNamesDlg", "OnHiddenButton", __LINE__,
                L"The request has no hidden button"))
        return;
    m_request->m_pHiddenButton->m_bPressed = true;
    OSEndDialog(m_dialog, true);
}

bool GSelectNamesDlg::OnOK() {
    if (!m_request)
        return true;
    std::vector<std::wstring> names;
    // The indices refer to the list as it was passed in, while m_names shrinks to the chosen
    // names: flags on B and D of A, B, C, D give indices 1 and 3 and names B and D.
    m_request->m_chosen.clear();
    for (size_t i = 0; i < m_chosen.size(); ++i) {
        if (!m_chosen[i])
            continue;
        m_request->m_chosen.push_back(static_cast<int32_t>(i));
        names.push_back(m_request->m_names[i]);
    }
    m_request->m_names = names;
    return true;
}

void GSelectNamesDlg::OnHelp() {
    if (m_request)
        OSDisplayHTMLHelpPage(m_request->m_helpTopic);
}
