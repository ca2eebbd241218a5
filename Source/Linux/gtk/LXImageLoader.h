#pragma once
// Image files for bitmaps: any format GdkPixbuf reads (PNG, BMP, ...), decoded in memory into an
// ARGB32 image surface. Nothing is written beside the source file.

#include "page/draw/GXDrawingTarget.h"

#include <cstdint>
#include <memory>
#include <string>

// The image at the path with its pixel size; none (and a trace) when the file is missing or unreadable.
std::shared_ptr<GXOffscreenImage> LoadImageFile(const std::wstring& path, int32_t& width, int32_t& height);
// Makes LoadImageFile the loader of every GXBitmap.
void InstallImageLoader();
