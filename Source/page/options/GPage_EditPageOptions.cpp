// The page's own options edit.
#include "page/GPage.h"

#include "core/GStdObject.h"
#include "core/OSDialogs.h"
#include "page/options/GOptionEdit.h"

namespace {

constexpr uint32_t kMainWindowID = 7;

} // namespace

bool GPage::EditPageOptions() {
    SGPageDlgOptions options = GetPageOptions();
    // The page information is not offered any more once the user has seen the page's options.
    m_bPageInfoPending = false;
    uint32_t number = GetID();
    if (GetParent() == nullptr || GetParent()->Message(kMsgPageAskPageNumber, &number) != 1)
        number = 1;
    options.m_pageNumber = number;
    if (!AnswerDialog("OSPageOptionsDialog", std::any(&options)))
        return false;
    OptionEdit::RecordUndo(L"IDSX_PAGEOPTIONS", false);
    SetPageOptions(options);
    InvalidateAll();
    SendMessageToID(kMainWindowID, kMsgOptionDisplayUpdate, nullptr);
    return true;
}
