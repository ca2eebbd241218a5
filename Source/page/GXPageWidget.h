#pragma once
// The platform's drawing widget of a page, as the page sees it: shown and hidden with the page,
// carrying the page's tooltip, and answering its own rectangle in pixels. The shell installs the
// maker of its widgets; without one (headless runs) pages have no widget and their platform hooks
// do nothing.
//
// GUI thread only.

#include "core/GIntRect.h"

#include <functional>
#include <memory>
#include <string>

class GPage;

class GXPageWidget {
public:
    GXPageWidget() = default;
    virtual ~GXPageWidget() = default;
    GXPageWidget(const GXPageWidget&) = delete;
    GXPageWidget& operator=(const GXPageWidget&) = delete;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetTooltip(const std::wstring& text) = 0;
    virtual void HideTooltip() = 0;
    // The widget's rectangle in pixels.
    virtual GIntRect GetBounds() const = 0;
};

using GXPageWidgetMaker = std::function<std::unique_ptr<GXPageWidget>(GPage& page)>;
// Installs the platform's maker (an empty one removes it) and answers the one it replaces.
GXPageWidgetMaker SetPageWidgetMaker(GXPageWidgetMaker maker);
// The widget for a new page; null without a maker.
std::unique_ptr<GXPageWidget> MakePageWidget(GPage& page);
