// Images from files painted through the drawing target.
#include "page/draw/GXBitmap.h"

#include "core/GUtils.h"
#include "core/OSServices.h"
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXDrawingTarget.h"

#include <map>

namespace {
// Loads image files through one installed loader function and paints them through the context's
// drawing target. The function sits in a static local, so it exists whenever SetImageLoader or a
// constructor first asks for it. Install it before creating bitmaps: the constructor calls it
// once, and a bitmap left without an image stays empty.
GXImageLoader& Loader() {
    static GXImageLoader loader;
    return loader;
}
} // namespace

void SetImageLoader(GXImageLoader loader) {
    Loader() = std::move(loader);
}

GXBitmap::GXBitmap(const std::wstring& path) {
    int32_t width = 0;
    int32_t height = 0;
    // Calling an empty std::function throws, so the loader is tested first.
    if (Loader())
        fImage = Loader()(path, width, height);
    if (fImage && width > 0 && height > 0) {
        fWidth = width;
        fHeight = height;
    } else {
        // An image without a positive size is dropped as well, which keeps IsLoaded in step with
        // the width and height.
        fImage.reset();
        GTRACE(L"The image could not be loaded: " + path);
    }
}

GXBitmap::~GXBitmap() = default;

void GXBitmap::OSDrawIntoRect(GXDrawingContext& context, const GRect& rect) const {
    if (fImage && context.GetTarget())
        context.GetTarget()->DrawOffscreenImage(context, *fImage, rect);
}

GRealPoint GXBitmap::GetWorldSize(const GXDrawingContext& context) const {
    return GRealPoint(context.DeviceLengthToWorld(fWidth), context.DeviceLengthToWorld(fHeight));
}

const GXBitmap* OSLoadAndCacheImage(const std::wstring& path) {
    // GUI thread only, like every bitmap.
    static std::map<std::wstring, std::unique_ptr<GXBitmap>> cache;
    const auto found = cache.find(path);
    if (found != cache.end())
        return found->second.get();
    auto bitmap = std::make_unique<GXBitmap>(path);
    // The failed bitmap is freed here and the path is not remembered, so the next call tries the
    // file again.
    if (!bitmap->IsLoaded())
        return nullptr;
    return cache.emplace(path, std::move(bitmap)).first->second.get();
}

void OSDrawBitmap(GXDrawingContext& context, const GXBitmap* bitmap, const GRect& rect) {
    if (bitmap != nullptr)
        bitmap->OSDrawIntoRect(context, rect);
}

GXBitmap* OSLoadButtonBitmap(const std::wstring& name, const std::wstring& extension) {
    return new GXBitmap(GetRuntimeSupportFolder() + L"button_bitmaps/" + name + extension);
}
