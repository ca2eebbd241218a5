#pragma once
// What the new-page command asks of the add-page dialog, and what the dialog hands back.

#include "page/SGPageDlgOptions.h"

#include <cstdint>

struct SAddPageRequest {
    enum : int32_t {
        kEmptyPage = 0,
        kPageForNewDataSet = 1,
        kCopyOfCurrentPage = 2,
    };
    int32_t m_content = kEmptyPage;
    SGPageDlgOptions m_newPageOptions;
    SGPageDlgOptions m_currentPageOptions;
    bool m_bInsertAfter = true; // after the current page, else before it
};

// Runs the add-page dialog on the request; true when the user confirmed.
bool OSAddNewPageDialog(SAddPageRequest& request);
