#pragma once
// The print preferences the print-options dialog edits as a copy and hands back.

#include <string>

struct SPrintOptions {
    bool alwaysShowDialog = true;
    bool showFooter = false;
    std::wstring footerName;
    std::wstring footerComment;
    bool showFooterDate = true;
    bool showFooterPageTitle = true;
    bool showFooterPageNumber = true;
    bool showFooterFileName = false;
    bool printGridLinesBlack = true;
    bool printRainbow = false;
};
