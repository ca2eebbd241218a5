// The one-line footer of printed sheets, built from the footer preferences.
#include "app/GApplicationBrain.h"

#include "app/GDocument.h"
#include "app/GPreferences.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "page/GPage.h"

namespace {

// Builds the footer text for a page or for a numbered sheet. Both public methods return an empty
// string when the preferences are missing or the footer is switched off. Otherwise each works out
// its number text and leaves the joining to BuildFooter. One takes the number from the document's
// numbering of the page, the other from its caller.
constexpr char kSourceFile[] = "GApplicationBrain.cpp";

// The items of the footer in their fixed order; number is the text between the parentheses, or
// null to leave the number item out.
std::wstring BuildFooter(const GPreferences& prefs, const GPage* titlePage, const std::wstring* number,
                         const GDocument* document) {
    const std::wstring separator = GetStringByKey(L"IDSX_TWOSPACES");
    // Name and comment go in unchecked, so an empty one still leaves its separator behind.
    std::wstring footer = prefs.m_footerName + separator + prefs.m_footerComment + separator;
    if (prefs.m_bShowFooterPageTitle && titlePage != nullptr && !titlePage->GetTitle().empty())
        footer += titlePage->GetTitle() + separator;
    if (prefs.m_bShowFooterPageNumber && number != nullptr)
        footer += GetStringByKey(L"IDSX_LPAREN") + *number + GetStringByKey(L"IDSX_RPAREN") +
                  GetStringByKey(L"IDSX_SPACE");
    // Date and file name bring their separator in front, the title behind it: a title followed
    // directly by the date has two separators between them.
    if (prefs.m_bShowFooterDate)
        footer += separator + OSGetDateTimeStamp();
    if (prefs.m_bShowFooterFileName)
        footer += separator + GetFileNameWithoutExtension(GetDocumentFileName(document));
    return footer;
}

} // namespace

std::wstring GApplicationBrain::GetFooterString(const GPage* page) const {
    if (!Assert(m_preferences != nullptr, kSourceFile, "GetFooterString", __LINE__, L"No preferences") ||
        !m_preferences->m_bShowFooter)
        return {};
    // Without a document or a page the number is 1.
    const std::wstring number = UnsignedLongToString(
        m_document != nullptr && page != nullptr ? m_document->GetPageNumber(page->GetID()) : 1);
    return BuildFooter(*m_preferences, page, &number, m_document);
}

std::wstring GApplicationBrain::GetNumberedFooterString(uint32_t sheetNumber) const {
    if (!Assert(m_preferences != nullptr, kSourceFile, "GetNumberedFooterString", __LINE__,
                L"No preferences") ||
        !m_preferences->m_bShowFooter)
        return {};
    // Without a document the number text is empty, not null, so BuildFooter still writes the
    // parentheses.
    const std::wstring number =
        Assert(m_document != nullptr, kSourceFile, "GetNumberedFooterString", __LINE__, L"No document")
            ? UnsignedLongToString(sheetNumber)
            : std::wstring();
    return BuildFooter(*m_preferences, GetCurrentPageObject(this), &number, m_document);
}
