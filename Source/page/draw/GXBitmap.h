#pragma once
// An image from a file (button faces, the curve-fit box's arrow), painted unscaled into rectangles of
// a drawing context: one image pixel per device unit, cut off at the rectangle. The platform installs
// the loader; a file that is missing or cannot be read gives an empty bitmap (size 0 by 0, paints
// nothing) and a trace. Every bitmap loads its file anew and writes nothing.
//
// GUI thread only.

#include "core/GRealPoint.h"
#include "core/GRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GXDrawingContext;
class GXOffscreenImage;

class GXBitmap {
public:
    explicit GXBitmap(const std::wstring& path);
    virtual ~GXBitmap();
    GXBitmap(const GXBitmap&) = delete;
    GXBitmap& operator=(const GXBitmap&) = delete;

    bool IsLoaded() const { return fImage != nullptr; }
    int32_t GetWidth() const { return fWidth; }
    int32_t GetHeight() const { return fHeight; }
    // Paints the image with its top-left corner at the rectangle's, cropped to the rectangle.
    void OSDrawIntoRect(GXDrawingContext& context, const GRect& rect) const;
    // The pixel size in page units.
    GRealPoint GetWorldSize(const GXDrawingContext& context) const;

private:
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    std::shared_ptr<GXOffscreenImage> fImage;
};

// Reads the image file at the path into a platform image and its pixel width and height; none when
// it cannot.
using GXImageLoader = std::function<std::shared_ptr<GXOffscreenImage>(const std::wstring& path,
                                                                      int32_t& width, int32_t& height)>;
// Installs the platform's loader; without one every bitmap is empty.
void SetImageLoader(GXImageLoader loader);
// The button face "button_bitmaps/" name extension in the runtime support folder; the caller owns it.
GXBitmap* OSLoadButtonBitmap(const std::wstring& name, const std::wstring& extension);
// The image file at the path, loaded at the first call and kept until the process ends: later calls
// for the same path answer the same bitmap without reading the file. Null, and nothing kept, for a
// file that cannot be read.
const GXBitmap* OSLoadAndCacheImage(const std::wstring& path);
// Paints the bitmap as OSDrawIntoRect; nothing for none.
void OSDrawBitmap(GXDrawingContext& context, const GXBitmap* bitmap, const GRect& rect);
