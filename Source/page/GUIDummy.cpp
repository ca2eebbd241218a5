// A placeholder on a page in the place of a movie, a picture or a photogate-distance box.
#include "page/GUIDummy.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GStyledText.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"
#include "page/GPage.h"
#include "page/draw/GXStTextPen.h"

#include <algorithm>
#include <ostream>

namespace {

// Elements kept for the placeholder are bounded by the reader's own element bound; their sum is
// bounded here so a damaged document cannot grow one object without end.
constexpr size_t kMostKeptCharacters = size_t{64} << 20;

} // namespace

GUIDummy::GUIDummy(int32_t typeCode, GStdObject* parent) : GUIObject(typeCode, parent) {
    CreateStandardElementAreas();
    GStdObject::Message(kMsgRaiseBroadcastLevel, nullptr);
}

void GUIDummy::WriteToXKDXStream(std::wostream& out) {
    if (!IsWriteOn())
        return;
    const int32_t tag = GetType() == kTypePageQTMovie     ? kTagPageMovie
                        : GetType() == kTypePageQTPicture ? kTagPagePicture
                                                          : kTagPageHelperPhotoDistance;
    WriteStartTag(out, tag, true);
    GUIObject::WriteToXKDXStream(out);
    // Each kept element stands on its own line at the depth of the page-object elements.
    const std::wstring indent(static_cast<size_t>(std::max(gTagIndentLevel, 0)) * 2, L' ');
    for (const std::wstring& element : fKeptElements)
        out << indent << element << L'\n';
    WriteEndTag(out, tag, true);
}

bool GUIDummy::ProcessTag(GFileIO& reader, int32_t tag) {
    if (tag == kTagClose || tag == kTagEndOfFile || tag == kTagStop)
        return GUIObject::ProcessTag(reader, tag);
    {
        StLowerBroadcastLevel lower(this);
        if (tag != kTagUnknown && GUIObject::ProcessTag(reader, tag))
            return true;
    }
    // An element of the object's own: kept as it stands in the document.
    const std::wstring name = reader.GetCurrentTagName();
    const std::wstring content = reader.GetTagContent(tag);
    const std::wstring element = L"<" + name + L">" + content + L"</" + name + L">";
    if (fKeptCharacters + element.size() > kMostKeptCharacters) {
        GTRACE(L"Placeholder content too long; dropping " + name);
        return true;
    }
    fKeptCharacters += element.size();
    fKeptElements.push_back(element);
    return true;
}

int32_t GUIDummy::Message(int32_t messageID, void* data) {
    switch (messageID) {
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    default:
        return GUIObject::Message(messageID, data);
    }
}

std::wstring GUIDummy::GetNotSupportedText() const {
    return ReplaceAllInString(GetStringByKey(L"IDSX_PAGE_OBJECT_NOT_SUPPORTED"),
                              GetStringByKey(L"IDSX_PAGE_OBJECT_NOT_SUPPORTED_SUB"),
                              GetStdTypeName(GetType()));
}

void GUIDummy::XDrawSelf(GXDrawingContext& context) {
    const GRect rect = GetBackgroundRect();
    GStyledText text;
    text.SetText(GetNotSupportedText(), GetTextStyle());
    GXStTextPen pen(context, GetTextStyle());
    pen.OSDrawStyledText(text, rect, rect);
}
