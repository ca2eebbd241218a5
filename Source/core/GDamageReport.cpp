// The damage report of an unreadable document: the bounded, escaped excerpt of its text and the
// report page written to the user's cache folder.
#include "core/GDamageReport.h"

#include "core/GAppContext.h"
#include "core/GAssertReport.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GKRXStreambuf.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/GWriteError.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"

#include <algorithm>
#include <cstdio>
#include <istream>

namespace {

constexpr size_t kReadPiece = 4096;

bool IsControl(wchar_t c) {
    return (c < 0x20 && c != L'\n') || (c >= 0x7f && c <= 0x9f);
}

bool IsOutsideUnicode(wchar_t c) {
    const auto value = static_cast<uint32_t>(c);
    return value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff);
}

// Marks that print nothing and can turn or hide the text around them.
bool PrintsNothing(wchar_t c) {
    return (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) ||
           c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb);
}

std::wstring Hex(uint32_t value, int digits) {
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%0*X", digits, value);
    return text;
}

// Reads up to count characters onto the end of text; the number read.
size_t ReadOnto(std::wistream& stream, std::wstring& text, size_t count) {
    wchar_t buffer[kReadPiece];
    size_t total = 0;
    while (total < count && stream) {
        stream.read(buffer, static_cast<std::streamsize>(std::min(count - total, kReadPiece)));
        const auto got = static_cast<size_t>(stream.gcount());
        if (got == 0)
            break;
        text.append(buffer, got);
        total += got;
    }
    return total;
}

// Room beside a damaged line on its line of the file: the tags of the element it begins or ends.
constexpr size_t kDamagedLineRoom = 4096;

std::wstring_view TrimBlanks(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L" \t\r");
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t\r") + 1 - first);
}

std::wstring KeyText(const wchar_t* key) {
    return EscapeForDamageReport(GetStringByKey(key));
}

} // namespace

std::wstring EscapeForDamageReport(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size() + text.size() / 4);
    for (wchar_t c : text) {
        switch (c) {
        case L'&':
            escaped += L"&amp;";
            break;
        case L'<':
            escaped += L"&lt;";
            break;
        case L'>':
            escaped += L"&gt;";
            break;
        case L'"':
            escaped += L"&quot;";
            break;
        case L'\'':
            escaped += L"&#39;";
            break;
        case L'\\':
            escaped += L"\\\\";
            break;
        default:
            if (IsControl(c))
                escaped += L"\\x" + Hex(static_cast<uint32_t>(c), 2);
            else if (IsOutsideUnicode(c))
                escaped += L'\ufffd';
            else if (PrintsNothing(c))
                escaped += L"\\u{" + Hex(static_cast<uint32_t>(c), 4) + L"}";
            else
                escaped += c;
        }
    }
    return escaped;
}

bool IsPrintableText(std::wstring_view text) {
    return std::none_of(text.begin(), text.end(), [](wchar_t c) {
        return c == L'\n' || IsControl(c) || IsOutsideUnicode(c) || PrintsNothing(c);
    });
}

std::wstring DamageExcerpt(std::wistream& text, uint64_t at) {
    const size_t before = at == kDamageAtStart ? 0
                          : at == kDamageAtEnd ? kDamageExcerptLength
                                               : kDamageExcerptBefore;
    // The characters before the position, no more than the excerpt keeps of them.
    std::wstring shown;
    for (uint64_t position = 0; position < at;) {
        const size_t got =
            ReadOnto(text, shown, static_cast<size_t>(std::min<uint64_t>(at - position, kReadPiece)));
        if (got == 0)
            break;
        position += got;
        if (shown.size() > before)
            shown.erase(0, shown.size() - before);
    }
    ReadOnto(text, shown, kDamageExcerptLength - shown.size());
    return EscapeForDamageReport(shown);
}

bool DamageExcerptOfFile(const std::wstring& path, uint64_t at, std::wstring* excerpt) {
    GFileRef file(path);
    file.SetEncoding(GKRXStreambuf::kUTF8Encoding);
    if (!file.OSOpenFStream(std::ios::in, false) || file.GetStream() == nullptr)
        return false;
    *excerpt = DamageExcerpt(*file.GetStream(), at);
    file.OSCloseFStream();
    return true;
}

bool FindDamagedLineInFile(const std::wstring& path, const std::wstring& line, uint64_t* number,
                           uint64_t* at) {
    const std::wstring_view wanted = TrimBlanks(line);
    if (wanted.empty())
        return false;
    GFileRef file(path);
    file.SetEncoding(GKRXStreambuf::kUTF8Encoding);
    if (!file.OSOpenFStream(std::ios::in, false) || file.GetStream() == nullptr)
        return false;
    std::wistream& text = *file.GetStream();
    const size_t held = wanted.size() + kDamagedLineRoom;
    bool found = false, exact = false;
    uint64_t lineNumber = 1, lineStart = 0, position = 0;
    std::wstring current;
    bool overlong = false;
    // Each whole line (or the end of the text) is compared with the one wanted.
    auto endLine = [&]() {
        if (!overlong) {
            const std::wstring_view shown = TrimBlanks(current);
            const bool same = shown == wanted;
            if (same || (!found && shown.find(wanted) != std::wstring_view::npos)) {
                found = true;
                exact = same;
                *number = lineNumber;
                *at = lineStart;
            }
        }
        current.clear();
        overlong = false;
    };
    wchar_t buffer[kReadPiece];
    while (!exact && text) {
        text.read(buffer, static_cast<std::streamsize>(kReadPiece));
        const auto got = static_cast<size_t>(text.gcount());
        for (size_t i = 0; i < got && !exact; ++i, ++position) {
            if (buffer[i] == L'\n') {
                endLine();
                ++lineNumber;
                lineStart = position + 1;
            } else if (current.size() < held) {
                current.push_back(buffer[i]);
            } else {
                overlong = true;
            }
        }
        if (got == 0)
            break;
    }
    if (!exact)
        endLine();
    file.OSCloseFStream();
    return found;
}

std::wstring DamageReportPage(const std::wstring& message, const std::wstring& damage, uint64_t at,
                              const std::wstring& excerpt, uint64_t lineNumber) {
    const std::wstring title = KeyText(L"IDSX_DAMAGE_REPORT_TITLE");
    const wchar_t* placeKey = at == kDamageAtStart ? L"IDSX_DAMAGE_REPORT_AT_START"
                              : at == kDamageAtEnd ? L"IDSX_DAMAGE_REPORT_AT_END"
                                                   : L"IDSX_DAMAGE_REPORT_NEAR";
    std::wstring application = GetApplicationName();
    if (AppPrefsExist())
        application += L" " + GetAppVersionText();

    std::wstring page = L"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                        L"</title>\n</head>\n<body>\n<h1>" + title + L"</h1>\n<p>" +
                        EscapeForDamageReport(message) + L"</p>\n";
    if (!damage.empty())
        page += L"<p>" + KeyText(L"IDSX_DAMAGE_REPORT_FOUND") + L" <code>" +
                EscapeForDamageReport(std::wstring_view(damage).substr(0, kDamageDescriptionLength)) +
                L"</code></p>\n";
    const std::wstring place =
        lineNumber == 0
            ? KeyText(placeKey)
            : EscapeForDamageReport(ReplaceAllInString(GetStringByKey(L"IDSX_DAMAGE_REPORT_AT_LINE"),
                                                       L"{LINE}", std::to_wstring(lineNumber)));
    page += L"<p>" + place + L"</p>\n<pre>" + excerpt + L"</pre>\n<p>" + EscapeForDamageReport(application) +
            L"</p>\n</body>\n</html>\n";
    return page;
}

std::wstring WriteDamageReport(const std::wstring& page, int* error) {
    const std::wstring path = OSWriteUserCacheFile(L"DamageReport", L".html", WideToUTF8String(page), error);
    if (path.empty())
        Trace(L"The damage report could not be written.", __FILE__, __func__, __LINE__);
    return path;
}

std::wstring ReportDamagedDocument(const std::wstring& path, const std::wstring& damage) {
    return ReportDamagedDocument(path, damage, damage.empty() ? kDamageAtEnd : kDamageAtStart);
}

std::wstring ReportDamagedDocument(const std::wstring& path, const std::wstring& damage, uint64_t at) {
    return ReportDamagedDocument(path, damage, at, std::wstring());
}

std::wstring ReportDamagedDocument(const std::wstring& path, const std::wstring& damage, uint64_t at,
                                   const std::wstring& damagedLine) {
    const bool describe =
        !damage.empty() && damage.size() <= kDamageDescriptionLength && IsPrintableText(damage);
    uint64_t lineNumber = 0, lineStart = 0;
    if (describe && !damagedLine.empty() &&
        !FindDamagedLineInFile(path, damagedLine, &lineNumber, &lineStart))
        lineNumber = 0;
    std::wstring message;
    if (lineNumber != 0) {
        message = ReplaceAllInString(GetStringByKey(L"IDSX_BAD_TAG_FILE_PARSING_AT_LINE"),
                                     GetStringByKey(L"IDSX_BAD_TAG_FILE_PARSING_TAG_SUB"), damage);
        message = ReplaceAllInString(message, L"{LINE}", std::to_wstring(lineNumber));
        // What would not show as it is in a message shows as U+FFFD.
        std::wstring shown(TrimBlanks(damagedLine));
        for (wchar_t& c : shown)
            if (!IsPrintableText(std::wstring_view(&c, 1)))
                c = L'\ufffd';
        message = ReplaceAllInString(message, L"{TEXT}", QuotedInMessage(shown));
        // The excerpt ends with the line, as much of the text before it as it holds beside it.
        const uint64_t length = TrimBlanks(damagedLine).size();
        const uint64_t after = kDamageExcerptLength - kDamageExcerptBefore;
        at = lineStart + std::min<uint64_t>(length > after ? length - after : 0, kDamageExcerptBefore);
    } else {
        message = describe ? ReplaceAllInString(GetStringByKey(L"IDSX_BAD_TAG_FILE_PARSING"),
                                                GetStringByKey(L"IDSX_BAD_TAG_FILE_PARSING_TAG_SUB"), damage)
                           : GetStringByKey(L"IDSX_BAD_FILE_PARSING");
    }
    message = ReplaceAllInString(message, GetStringByKey(L"IDSX_BAD_FILE_PARSING_FILE_SUB"), path);

    std::wstring excerpt;
    DamageExcerptOfFile(path, at, &excerpt);
    int error = 0;
    const std::wstring report =
        WriteDamageReport(DamageReportPage(message, damage, at, excerpt, lineNumber), &error);
    if (!report.empty())
        Trace(L"Damage report written: " + report, __FILE__, __func__, __LINE__);
    // The application-error dialog offers the report page; without a dialog to show, or without a
    // page to offer, the sentence alone is said.
    if (!report.empty() && HasDialogResponder())
        OSAppErrorDialog({message, std::wstring(), report});
    else if (report.empty() && error != 0)
        MessageBox(message + L"\n\n" +
                   WithWriteCause(GetStringByKey(L"IDSX_DAMAGE_REPORT_NOT_WRITTEN"), error));
    else
        MessageBox(message);
    return report;
}
