// The page-object elements of the document: writing and reading the elements every page object
// shares.
#include "page/GUIObject.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/StLowerBroadcastLevel.h"

#include <cmath>
#include <cwchar>
#include <locale.h>
#include <sstream>
#include <wchar.h>

namespace {

// The blank-separated numbers of an element, count of them at most; a word that reads as no number
// gives 0, missing words give 0. False when a number read is not finite (inf, nan, overflow).
// Numbers are read in the "C" locale whatever the process's numeric locale is.
bool ReadNumbers(const std::wstring& text, double* values, size_t count) {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // One stream per thread, given the text afresh: making a stream costs more than the numbers.
    thread_local std::wistringstream in;
    in.str(text);
    in.clear();
    std::wstring word;
    for (size_t i = 0; i < count; ++i) {
        values[i] = 0.0;
        if (!(in >> word))
            continue;
        wchar_t* end = nullptr;
        const double value = wcstod_l(word.c_str(), &end, classic);
        if (end == word.c_str())
            continue;
        if (!std::isfinite(value))
            return false;
        values[i] = value;
    }
    return true;
}

bool ReadFlag(GFileIO& reader, int32_t tag) {
    return StringToInt(reader.GetTagContent(tag)) == 1;
}

} // namespace

void GUIObject::WriteToXKDXStream(std::wostream& out) {
    GStdObject::WriteToXKDXStream(out);
    WriteCommonElements(out);
}

void GUIObject::WriteIDList(std::wostream& out, int32_t tag, std::vector<uint32_t> ids) {
    WriteValueElement(out, tag, IDVectorToString(ids, true, false));
}

void GUIObject::WriteCommonElements(std::wostream& out) {
    const std::wstring space = GetStringByKey(L"IDSX_SPACE");
    const GRect b = GetDrawingBounds();
    WriteValueElement(out, kTagBounds,
                      RealToDocumentText(b.left) + space + RealToDocumentText(b.top) + space +
                          RealToDocumentText(b.right) + space + RealToDocumentText(b.bottom) + space);
    WriteValueElement(out, kTagSubordinateToID, std::to_wstring(fOwnerID));
    WriteValueElement(out, kTagSubordinateOffset,
                      RealToDocumentText(GetSubordinateOffset().x) + L" " +
                          RealToDocumentText(GetSubordinateOffset().y));
    WriteValueElement(out, kTagBackgroundTransparent, FlagToDocumentText(GetTransparent()));
    WriteValueElement(out, kTagBackgroundColor, ColorToString(fBackgroundColor));
    WriteValueElement(out, kTagAddNewData, FlagToDocumentText(fAddNewData));
    WriteValueElement(out, kTagLocked, FlagToDocumentText(fLocked));
    WriteValueElement(out, kTagAutoCreated, FlagToDocumentText(fAutoCreated));
    WriteIDList(out, kTagGraphLinkedIDs, fXLinkIDs);
    WriteIDList(out, kTagYLinkedIDs, NormalizeIDVector(fYLinkIDs));
    fTextStyle.WriteToXKDXStream(out);
}

bool GUIObject::ProcessTag(GFileIO& reader, int32_t tag) {
    StLowerBroadcastLevel lower(this);
    switch (tag) {
    case kTagBounds: {
        double v[4];
        if (ReadNumbers(reader.GetTagContent(tag), v, 4))
            SetXBounds(GRect(v[0], v[1], v[2], v[3]));
        else
            Trace(L"GUIObject: bounds that are no finite numbers are passed over");
        return true;
    }
    case kTagSubordinateToID: {
        const int32_t owner = StringToInt(reader.GetTagContent(tag));
        SetOwnerID(static_cast<uint32_t>(owner));
        return true;
    }
    case kTagSubordinateOffset: {
        double v[2];
        if (ReadNumbers(reader.GetTagContent(tag), v, 2))
            SetSubordinateOffset(GRealPoint(v[0], v[1]));
        else
            Trace(L"GUIObject: an offset that is no finite number is passed over");
        return true;
    }
    case kTagBackgroundTransparent:
        SetTransparent(ReadFlag(reader, tag));
        return true;
    case kTagBackgroundColor:
        fBackgroundColor = StringToColor(reader.GetTagContent(tag));
        return true;
    case kTagAddNewData:
        fAddNewData = ReadFlag(reader, tag);
        return true;
    case kTagLocked:
        fLocked = ReadFlag(reader, tag);
        return true;
    case kTagAutoCreated:
        fAutoCreated = ReadFlag(reader, tag);
        return true;
    case kTagFont:
        fTextStyle.ReadFromFile(reader);
        return true;
    case kTagGraphLinkedIDs:
        SetXLinkIDs(ParseIDList(reader.GetTagContent(tag)));
        return true;
    case kTagYLinkedIDs:
        SetYLinkIDs(ParseIDList(reader.GetTagContent(tag)));
        return true;
    default:
        return GStdObject::ProcessTag(reader, tag);
    }
}
