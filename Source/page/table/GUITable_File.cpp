// The data table's document element (PageTable with its shown columns and widths, an active cell
// edit, the start row and the black-and-white flag) and its diagnostic text.
#include "page/table/GUITable.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"

#include <cwctype>
#include <sstream>

namespace {

// The whitespace-separated words of an element's content.
std::vector<std::wstring> Words(const std::wstring& text) {
    // Runs of whitespace give no empty words, because a word is stored only once it has a
    // character. Empty or blank text gives an empty list, which the callers reject by its size.
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : text) {
        if (std::iswspace(static_cast<wint_t>(c))) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    // The last word has no whitespace after it to close it, so it is stored here.
    if (!word.empty())
        words.push_back(word);
    return words;
}

// A word of decimal digits only that fits 32 bits.
bool ReadUnsigned(const std::wstring& word, uint32_t& value) {
    // Ten digits is the length of 4294967295. The limit also keeps the sum below far inside 64
    // bits, so it cannot wrap before the range test. Leading zeros count too: "00000000001" is
    // refused although its value is 1.
    if (word.empty() || word.size() > 10)
        return false;
    uint64_t v = 0;
    for (wchar_t c : word) {
        if (c < L'0' || c > L'9')
            return false;
        v = v * 10 + static_cast<uint64_t>(c - L'0');
    }
    if (v > UINT32_MAX)
        return false;
    // The output is written only on success, so the caller's default survives a bad word.
    value = static_cast<uint32_t>(v);
    return true;
}

// Accepts an optional minus followed by digits. A plus sign, a lone minus or an empty word is
// refused by ReadUnsigned.
bool ReadSigned(const std::wstring& word, int32_t& value) {
    if (!word.empty() && word[0] == L'-') {
        uint32_t magnitude = 0;
        // The magnitude may be one more than INT32_MAX, since -2147483648 is a valid 32-bit value.
        if (!ReadUnsigned(word.substr(1), magnitude) || magnitude > 0x80000000u)
            return false;
        // Negated in 64 bits, because 2147483648 has no positive 32-bit signed form.
        value = static_cast<int32_t>(-static_cast<int64_t>(magnitude));
        return true;
    }
    uint32_t v = 0;
    if (!ReadUnsigned(word, v) || v > INT32_MAX)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

} // namespace

// The base class writes its elements inside the PageTable tag, then come the columns in
// m_columnIDs order, the edit, the start row and the flag. ProcessTag reads the same elements
// back.
void GUITable::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    WriteStartTag(out, kTagPageTable, true);
    GUIObject::WriteToXKDXStream(out);
    for (uint32_t id : m_columnIDs) {
        // The content has the form " 7 1.25 ", an ID and then a width. ProcessTag requires exactly
        // these two words in this order.
        WriteValueElementWith(out, kTagTableColumn, [&](std::wstring& text) {
            text += L' ';
            AppendIntegerText(text, id);
            text += L' ';
            AppendRealText(text, GetColumnWidth(id));
            text += L' ';
        });
    }
    // A running edit takes precedence and gives the first start row of the first selected column.
    // Otherwise the position last read from a document is written again, so loading and saving
    // without an edit keeps it.
    int32_t row = -1;
    uint32_t columnID = 0;
    if (IsLocalEditActive() && !m_selection.m_Columns.empty() &&
        !m_selection.m_Columns.front().m_Starts.empty()) {
        row = static_cast<int32_t>(m_selection.m_Columns.front().m_Starts[0]);
        columnID = m_selection.m_Columns.front().m_ColumnID;
    } else if (fReadEdit.m_columnID != 0) {
        row = fReadEdit.m_row;
        columnID = fReadEdit.m_columnID;
    }
    // Column ID 0 means that there is no edit to write. The row alone does not decide this.
    if (columnID != 0) {
        WriteValueElementWith(out, kTagTableEditActive, [&](std::wstring& text) {
            text += L' ';
            AppendIntegerText(text, row);
            text += L' ';
            AppendIntegerText(text, columnID);
            text += L' ';
        });
    }
    WriteValueElementWith(out, kTagStartIndex, [&](std::wstring& text) {
        text += L' ';
        AppendIntegerText(text, m_startIndex);
        text += L' ';
    });
    WriteValueElementWith(out, kTagDisplayBlackAndWhite, [&](std::wstring& text) {
        text += L' ';
        text += FlagToDocumentText(m_displayBlackAndWhite);
        text += L' ';
    });
    WriteEndTag(out, kTagPageTable, true);
}

bool GUITable::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagFont: {
        // The base class must read the font first, since the justification is then set to 2 over
        // whatever the element contained.
        const bool handled = GUIObject::ProcessTag(reader, tag);
        GFontSpec style = GetTextStyle();
        style.m_justification = 2;
        SetTextStyle(style);
        return handled;
    }
    case kTagTableColumn: {
        const std::vector<std::wstring> words = Words(reader.GetTagContent(tag));
        uint32_t id = 0;
        double width = 0.0;
        // A malformed element is dropped but still reported as handled. Neither the column list
        // nor a width has been touched at this point.
        if (words.size() != 2 || !ReadUnsigned(words[0], id) || !ParseDouble(words[1], &width)) {
            Trace(L"GUITable: a TableColumn element that is not an ID and a width was dropped");
            return true;
        }
        // The order of the elements in the document becomes the order of the columns. A width of
        // zero or below keeps the ID but sets no width.
        m_columnIDs.push_back(id);
        // Every width read is kept, also the default one, so that a narrowed date column stays narrow.
        if (width > 1.1e-99)
            SetColumnWidth(id, width);
        return true;
    }
    case kTagStartIndex: {
        const std::vector<std::wstring> words = Words(reader.GetTagContent(tag));
        int32_t index = 0;
        // An extra word, a non-number or a negative such as "-3" gives 0, so the cast below cannot
        // turn it into a huge start row.
        if (words.size() != 1 || !ReadSigned(words[0], index) || index < 0)
            index = 0;
        SetStartIndex(static_cast<uint32_t>(index));
        return true;
    }
    case kTagDisplayBlackAndWhite:
        m_displayBlackAndWhite = StringToInt(reader.GetTagContent(tag)) == 1;
        return true;
    case kTagTableEditActive: {
        const std::vector<std::wstring> words = Words(reader.GetTagContent(tag));
        int32_t row = -1;
        uint32_t columnID = 0;
        // The position is stored only when both words can be read, so a damaged element leaves
        // fReadEdit as it was.
        if (words.size() == 2 && ReadSigned(words[0], row) && ReadUnsigned(words[1], columnID)) {
            fReadEdit.m_row = row;
            fReadEdit.m_columnID = columnID;
        }
        return true;
    }
    default:
        return GUIObject::ProcessTag(reader, tag);
    }
}

void GUITable::DebugTrace() {
    GUIObject::DebugTrace();
    if (m_columnIDs.empty())
        return;
    std::wostringstream text;
    text << L"    StartIndex: " << std::to_wstring(m_startIndex) << L'\r';
    if (m_selection.m_AnyRows) {
        text << L"    Selection:" << L'\r';
        for (const SColumnSelection& column : m_selection.m_Columns) {
            text << L"        ColumnID: " << std::to_wstring(column.m_ColumnID);
            // Only the first range of each column is printed, even if the column has several.
            if (!column.m_Starts.empty() && !column.m_Ends.empty())
                text << L" start: " << std::to_wstring(column.m_Starts[0]) << L" end: "
                     << std::to_wstring(column.m_Ends[0]);
            text << L'\r';
        }
    }
    text << L"    Columns:" << L'\r';
    for (uint32_t id : m_columnIDs)
        text << L"        ID: " << std::to_wstring(id) << L" width: "
             << RealToDocumentText(GetColumnWidth(id)) << L'\r';
    Trace(text.str());
}
