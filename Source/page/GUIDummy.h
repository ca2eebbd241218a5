#pragma once
// A placeholder on a page in the place of an object this system does not show: a movie ('J'), a
// picture ('K') or a photogate-distance box ('['). It keeps the object's type, its place and the
// elements every page object has, shows that such objects are not supported, and keeps every other
// element of the object as it was read, so that saving writes the object back under its own element.
//
// GUI thread only.

#include "page/GUIObject.h"

#include <string>
#include <vector>

class GUIDummy : public GUIObject {
public:
    // typeCode is 'J', 'K' or '['.
    GUIDummy(int32_t typeCode, GStdObject* parent);

    // The element it was read from (PageMovie, PagePicture or PageHelperPhotoDistance): the
    // page-object elements, then the elements of the object's own as they were read.
    void WriteToXKDXStream(std::wostream& out) override;
    // Page-object elements go to the page-object part; every other element is kept verbatim.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    int32_t Message(int32_t messageID, void* data) override;
    void XDrawSelf(GXDrawingContext& context) override;

    // The message shown: the not-supported text naming the object's type.
    std::wstring GetNotSupportedText() const;
    // The elements kept as read, each with its start and end tags.
    const std::vector<std::wstring>& GetKeptElements() const { return fKeptElements; }

private:
    std::vector<std::wstring> fKeptElements;
    size_t fKeptCharacters = 0;
};
