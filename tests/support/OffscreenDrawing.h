#pragma once
// Drawing off screen for GUI tests: a drawing context on the platform's cairo target over a 32-bit
// ARGB image, white to start, antialiasing off (shapes and text), with pixel probes, an image
// comparison with a tolerance and PNG output. An image comparison that fails keeps both pictures
// as PNG files in the test output folder.

#include "page/draw/GXDrawingContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

class OffscreenDrawing {
public:
    // An image of width by height device pixels showing the page rectangle (0, 0, width / scale,
    // height / scale): scale device pixels per page unit.
    OffscreenDrawing(int width, int height, double scale = 1.0);
    ~OffscreenDrawing();
    OffscreenDrawing(const OffscreenDrawing&) = delete;
    OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;

    GXDrawingContext& Context() { return fContext; }
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    // The pixel as 0xRRGGBB (alpha dropped); 0xFFFFFFFF outside the image.
    uint32_t Pixel(int x, int y) const;
    // The pixel's alpha, 0 to 255.
    int Alpha(int x, int y) const;
    // Pixels of the colour (each channel within the tolerance) in the row or column span [from, to).
    int CountInRow(int y, int from, int to, uint32_t rgb, int tolerance = 0) const;
    int CountInColumn(int x, int from, int to, uint32_t rgb, int tolerance = 0) const;
    // Pixels whose channels differ from the other image's by more than the tolerance (all pixels when
    // the sizes differ).
    int CountDifferences(const OffscreenDrawing& other, int tolerance) const;
    bool WritePNG(const std::string& path) const;

private:
    struct SImpl;
    std::unique_ptr<SImpl> fImpl;
    int fWidth;
    int fHeight;
    GXDrawingContext fContext;
};

// The folder that keeps the pictures of failed comparisons.
std::string FailedImageFolder();
// Success when at most maxDifferent pixels differ by more than the tolerance; on failure both images
// are written as <name>-actual.png and <name>-expected.png into FailedImageFolder().
testing::AssertionResult SameImage(const OffscreenDrawing& actual, const OffscreenDrawing& expected,
                                   const std::string& name, int tolerance = 0, int maxDifferent = 0);
