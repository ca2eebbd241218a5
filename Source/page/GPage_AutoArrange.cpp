// The page's automatic arrangement: graphs, tables, thermometers and the other free-standing
// objects each get a band of the page, and each band is cut into equal cells, one per object.
#include "page/GPage.h"

#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "page/GPageMessages.h"
#include "page/GUIObject.h"
#include "page/graph/GUIGraph2D.h"
#include "page/graph/GUIGraphCartesian.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGraphBandLimit = 0.4;
constexpr double kOthersBesideGraphs = 0.25;
constexpr double kTableFallbackWidth = 0.45;
constexpr double kTableColumnMargin = 0.05;
constexpr double kTableWidthWithManyMeters = 3.0;
constexpr double kTableExtra = 0.15;
constexpr double kBandGap = 0.02;
constexpr double kOtherCellGap = 0.01;
constexpr double kThermometerStrip = 1.2;

GRect Inset(GRect r, double amount) {
    r.left += amount;
    r.top += amount;
    r.right -= amount;
    r.bottom -= amount;
    return r;
}

bool IsGraphType(int32_t type) {
    return type == kTypePageGraphCartesian || type == kTypePageGraphHistogram || type == kTypePageGraphFFT;
}

bool IsMeterType(int32_t type) {
    return type == kTypePageDigitalMeter || type == kTypePageGauge;
}

// The rows and columns the others' band is cut into for n objects.
size_t OtherColumns(size_t n) {
    return n > 3 ? 2 : 1;
}
size_t OtherRows(size_t n) {
    return n > 3 ? (n + 1) / 2 : n;
}

// The size of the others' band in which every cell holds the largest of the objects' least sizes.
GRealPoint OthersBandNeed(const std::vector<GUIObject*>& others) {
    double width = 0.0, height = 0.0;
    for (const GUIObject* other : others) {
        const GRealPoint minimum = other->GetMinimumSize();
        width = std::max(width, minimum.x);
        height = std::max(height, minimum.y);
    }
    const double around = 2.0 * OSScaleLength(0.01) + kOtherCellGap;
    return GRealPoint(static_cast<double>(OtherColumns(others.size())) * (width + around),
                      static_cast<double>(OtherRows(others.size())) * (height + around));
}

// What an object's growth to its least size pushed past the page's edges comes back onto the page.
void BringOntoPage(GUIObject& object, const GRect& page) {
    GRect b = object.GetXBounds();
    const GRect before = b;
    if (b.right > page.right)
        b.Offset(page.right - b.right, 0.0);
    if (b.left < page.left)
        b.Offset(page.left - b.left, 0.0);
    if (b.bottom > page.bottom)
        b.Offset(0.0, page.bottom - b.bottom);
    if (b.top < page.top)
        b.Offset(0.0, page.top - b.top);
    if (!b.IsEqual(before))
        object.SetXBounds(b);
}

// The object takes the cell, grown to its least size.
void PlaceInCell(GUIObject& object, const GRect& cell, const GRect& page) {
    object.SetXBoundsAtLeastMinimum(cell, true);
    BringOntoPage(object, page);
}

// One side of a cell, low to high, grown about its middle to the length needed when the room's side
// holds that length, then moved back within the room.
void GrowWithin(double* low, double* high, double needed, double roomLow, double roomHigh) {
    const double length = *high - *low;
    if (needed <= length || needed > roomHigh - roomLow)
        return;
    *low -= (needed - length) / 2;
    *high += (needed - length) / 2;
    const double shift = *low < roomLow ? roomLow - *low : (*high > roomHigh ? roomHigh - *high : 0.0);
    *low += shift;
    *high += shift;
}

// The object takes the cell, grown to its least size only as far as the room around the cell holds
// it: a stack of graphs lower than their least heights together keeps each graph in its own cell
// rather than growing it over its neighbours.
void PlaceInCellWithin(GUIObject& object, const GRect& cell, const GRect& room, const GRect& page) {
    GRect r = cell;
    r.Normalize();
    const GRealPoint minimum = object.GetMinimumSize();
    GrowWithin(&r.left, &r.right, minimum.x, room.left, room.right);
    GrowWithin(&r.top, &r.bottom, minimum.y, room.top, room.bottom);
    object.SetXBoundsAtLeastMinimum(r, false);
    BringOntoPage(object, page);
}

// The share of the band that the stacked cell of graph index of count stands in.
GRect StackSlot(size_t count, size_t index, const GRect& band) {
    const double h = band.GetHeight() / static_cast<double>(count);
    const double top = band.top + static_cast<double>(index) * h;
    return GRect(band.left, top, band.right, top + h);
}

} // namespace

GRect GPage::HRegionPackStackOnly(size_t count, size_t index, const GRect& region) {
    if (!GASSERT(count > 0 && index < count, L""))
        return GRect();
    const double h = region.GetHeight() / static_cast<double>(count);
    const double top = region.top + static_cast<double>(index) * h;
    return Inset(GRect(region.left, top, region.right, top + h), OSScaleLength(0.02));
}

GRect GPage::VRegionPack(size_t count, size_t index, const GRect& region) {
    if (!GASSERT(count > 0 && index < count, L""))
        return GRect();
    GRect cell;
    if (count == 4 || count == 6 || count == 8) {
        const size_t perRow = count / 2;
        const double w = region.GetWidth() / static_cast<double>(perRow), h = region.GetHeight() / 2.0;
        const double left = region.left + static_cast<double>(index % perRow) * w;
        const double top = region.top + static_cast<double>(index / perRow) * h;
        cell = GRect(left, top, left + w, top + h);
    } else {
        const double w = region.GetWidth() / static_cast<double>(count);
        const double left = region.left + static_cast<double>(index) * w;
        cell = GRect(left, region.top, left + w, region.bottom);
    }
    return Inset(cell, OSScaleLength(0.015));
}

GRect GPage::HRegionPack(size_t count, size_t index, const GRect& region) {
    if (!GASSERT(count > 0 && index < count, L""))
        return GRect();
    GRect cell;
    if (count == 4 || count == 6 || count == 8) {
        const size_t perColumn = count / 2;
        const double w = region.GetWidth() / 2.0, h = region.GetHeight() / static_cast<double>(perColumn);
        const double left = region.left + static_cast<double>(index / perColumn) * w;
        const double top = region.top + static_cast<double>(index % perColumn) * h;
        cell = GRect(left, top, left + w, top + h);
    } else {
        const double h = region.GetHeight() / static_cast<double>(count);
        const double top = region.top + static_cast<double>(index) * h;
        cell = GRect(region.left, top, region.right, top + h);
    }
    return Inset(cell, OSScaleLength(0.015));
}

void GPage::RestoreMaximizedTables(bool flag) {
    uint8_t data = flag ? 1 : 0;
    for (uint32_t id : GetObjectIDsOfType(kTypePageTable))
        if (GStdObject* table = FindChildByID(id))
            table->Message(kMsgObjectRestoreMaximized, &data);
}

void GPage::PackGraphs(const std::vector<GUIObject*>& graphs, const GRect& band) {
    for (size_t i = 0; i < graphs.size(); ++i)
        if (!graphs[i]->IsLocked())
            PlaceInCellWithin(*graphs[i], HRegionPackStackOnly(graphs.size(), i, band),
                              StackSlot(graphs.size(), i, band), m_pageBounds);
}

void GPage::PackTables(const std::vector<GUIObject*>& tables, const GRect& band) {
    for (size_t i = 0; i < tables.size(); ++i)
        if (!tables[i]->IsLocked())
            PlaceInCell(*tables[i], VRegionPack(tables.size(), i, band), m_pageBounds);
}

void GPage::PackOtherObjects(const std::vector<GUIObject*>& others, const GRect& band) {
    const size_t n = others.size();
    if (n == 0)
        return;
    const size_t columns = OtherColumns(n);
    const size_t rows = OtherRows(n);
    const double h = band.GetHeight() / static_cast<double>(rows) - kOtherCellGap;
    const double w = band.GetWidth() / static_cast<double>(columns) - kOtherCellGap;
    for (size_t i = 0; i < n; ++i) {
        const double top = band.top + h * static_cast<double>(i % rows);
        const double left = band.left + w * static_cast<double>(i / rows);
        GRect cell = Inset(GRect(left, top, left + w, top + h), OSScaleLength(0.01));
        if (others[i]->GetType() == kTypePageDigitalMeter && cell.GetHeight() > 0.5 * cell.GetWidth())
            cell.bottom = cell.top + 0.5 * cell.GetWidth();
        PlaceInCell(*others[i], cell, m_pageBounds);
    }
}

size_t GPage::ThermometersPerColumn(const GUIObject& first, double height) {
    // A page lower than one thermometer still places them, one to a column.
    const double minimum = first.GetMinimumSize().y;
    const double k = minimum > 0.0 ? std::floor(height / minimum) : 1.0;
    return std::isfinite(k) && k >= 1.0 ? static_cast<size_t>(std::min(k, 1e6)) : 1;
}

void GPage::PackFreeThermometers(const std::vector<GUIObject*>& thermometers, const GRect& band) {
    const size_t n = thermometers.size();
    if (n == 0)
        return;
    const size_t k = ThermometersPerColumn(*thermometers.front(), band.GetHeight());
    const double w = thermometers.front()->GetDefaultSize().x;
    for (size_t i = 0; i < n; ++i) {
        size_t e = n % k;
        if (e == 0 || e < n - i)
            e = k;
        const double h = band.GetHeight() / static_cast<double>(e);
        const double left = band.left + static_cast<double>(i / k) * w;
        const double top = band.top + h * static_cast<double>(i % e);
        PlaceInCell(*thermometers[i], GRect(left, top, left + w, top + h), m_pageBounds);
    }
}

void GPage::PlaceThermometers(const std::vector<GUIObject*>& thermometers) {
    // Each takes a strip at the left of its first Y-linked graph on the page, and the graph's left
    // edge moves to the right of the strip.
    for (GUIObject* thermometer : thermometers) {
        for (uint32_t id : thermometer->GetYLinkIDs()) {
            auto* graph = dynamic_cast<GUIGraph2D*>(FindChildByID(id));
            if (graph == nullptr)
                continue;
            // Both stay within the graph's box: a graph of a low stack must not grow over the next.
            const GRect room = graph->GetXBounds();
            GRect g = room;
            PlaceInCellWithin(*thermometer, GRect(g.left, g.top, g.left + kThermometerStrip, g.bottom), room,
                              m_pageBounds);
            g.left = thermometer->GetXBounds().right;
            PlaceInCellWithin(*graph, g, g, m_pageBounds);
            break;
        }
    }
}

void GPage::DoAutoArrange() {
    m_bAutoArrangePending = false;
    const GRect F = m_pageBounds;
    const double W = F.GetWidth(), Hp = F.GetHeight();
    const std::vector<GUIObject*> objects = GetUIObjectList();
    if (objects.empty())
        return;
    std::vector<GUIObject*> graphs, tables, others, linkedThermometers, freeThermometers;
    for (GUIObject* object : objects) {
        object->ResizeElementAreas(m_drawingContext);
        if (object->IsSubordinate() || !object->IsAutoArranged())
            continue;
        const int32_t type = object->GetType();
        if (type == kTypePageThermometer) {
            const std::vector<uint32_t> links = object->GetYLinkIDs();
            const bool linked = std::any_of(links.begin(), links.end(), [this](uint32_t id) {
                return dynamic_cast<GUIGraphCartesian*>(FindDescendantByID(this, id)) != nullptr;
            });
            (linked ? linkedThermometers : freeThermometers).push_back(object);
        } else if (IsGraphType(type)) {
            graphs.push_back(object);
        } else if (type == kTypePageTable) {
            tables.push_back(object);
        } else {
            others.push_back(object);
        }
    }
    // Object IDs grow with creation: the order of creation.
    const auto byID = [](const GUIObject* a, const GUIObject* b) { return a->GetID() < b->GetID(); };
    for (auto* list : {&graphs, &tables, &others, &linkedThermometers, &freeThermometers})
        std::stable_sort(list->begin(), list->end(), byID);

    const auto count = [&](int32_t type) {
        return std::count_if(others.begin(), others.end(),
                             [type](const GUIObject* o) { return o->GetType() == type; });
    };
    const bool manyMeters = count(kTypePageDigitalMeter) > 3 || count(kTypePageGauge) > 3;
    const double R = graphs.empty() ? 1.0 : kGraphBandLimit;
    RestoreMaximizedTables(false);

    double T = 0.0;
    for (GUIObject* table : tables) {
        double w = kTableFallbackWidth;
        const std::vector<double> widths = table->GetShownColumnWidths();
        const size_t n = std::min<size_t>(3, widths.size());
        if (n > 0) {
            double s = 0.0;
            for (size_t i = 0; i < n; ++i)
                s += widths[i];
            w = s < 0.1 ? kTableFallbackWidth : s + kTableColumnMargin;
        }
        if (manyMeters)
            w = std::max(w, kTableWidthWithManyMeters);
        const double rowNumbers = table->HasArea(L"GXE_TableRowNumbers")
                                      ? table->GetArea(L"GXE_TableRowNumbers").rect.GetWidth()
                                      : 0.0;
        GRect b = table->GetXBounds();
        b.right = b.left + w + rowNumbers + kTableExtra + table->GetHandleSize();
        table->SetXBounds(b);
        // The band holds the table's least width: a table that grew out of a narrower band would
        // cover the axis title of the graph beside it.
        T += std::max(table->GetXBounds().GetWidth(), table->GetMinimumSize().x);
    }
    double Z = W > 0.0 ? std::min(T / W, R) : 0.0;
    if (!(Z > 0.0))
        Z = 0.0;
    double S = 0.0;
    for (const GUIObject* other : others)
        S += other->GetXBounds().GetWidth();
    if (Z == 0.0 && W > 0.0)
        Z = std::min(S / W, R);
    if (!std::isfinite(Z))
        Z = 0.0;

    GRect G, Tb, O;
    const bool hasGraphs = !graphs.empty(), hasTables = !tables.empty(), hasOthers = !others.empty();
    if (hasGraphs && hasTables && hasOthers) {
        G = F;
        G.left = F.left + W * Z;
        Tb = F;
        Tb.right = F.left + W * Z;
        Tb.bottom = F.bottom - 0.35 * Hp;
        const double minimum = tables.front()->GetMinimumSize().y;
        if (minimum > Tb.GetHeight())
            Tb.bottom = std::min(Tb.top + minimum, F.top + 0.9 * Hp);
        O = Tb;
        O.top = Tb.bottom;
        O.bottom = F.bottom;
    } else if (hasGraphs && hasTables) {
        G = F;
        G.left = F.left + W * Z;
        Tb = F;
        Tb.right = F.left + W * Z;
    } else if (hasGraphs && hasOthers) {
        Z = kOthersBesideGraphs;
        G = F;
        G.left = F.left + W * Z;
        O = F;
        O.right = F.left + W * Z;
    } else if (hasGraphs) {
        G = F;
    } else if (hasTables && hasOthers) {
        Tb = F;
        Tb.bottom = F.top + 0.5 * Hp;
        O = F;
        O.top = Tb.bottom;
    } else if (hasTables) {
        Tb = F;
    } else if (hasOthers) {
        O = F;
    }

    // A few meters beside tables take only the lower half of their band.
    const bool allMeters = std::all_of(others.begin(), others.end(),
                                       [](const GUIObject* o) { return IsMeterType(o->GetType()); });
    if (hasTables && hasOthers && allMeters &&
        (others.size() == 4 || (others.size() == 1 && !(others.front()->GetType() == kTypePageGauge &&
                                                        tables.size() == 1 && hasGraphs)))) {
        O.top = O.top + 0.5 * O.GetHeight();
        Tb.bottom = O.top - kBandGap;
    }

    // Every other gets a cell of at least its least size, so that none grows over its neighbours: the
    // band takes what it lacks from the tables above it (down to their least height) and from the
    // graphs beside it (down to half the page).
    if (hasOthers) {
        const GRealPoint need = OthersBandNeed(others);
        const double taller = need.y - O.GetHeight();
        if (taller > 0.0 && hasTables && Tb.bottom <= O.top + 1e-9) {
            double least = 0.0;
            for (const GUIObject* table : tables)
                least = std::max(least, table->GetMinimumSize().y);
            const double d = std::min(taller, std::max(0.0, Tb.GetHeight() - least));
            O.top -= d;
            Tb.bottom -= d;
        }
        const double wider = need.x - O.GetWidth();
        if (wider > 0.0 && hasGraphs && G.left >= O.right - 1e-9) {
            const double d = std::min(wider, std::max(0.0, G.GetWidth() - 0.5 * W));
            if (hasTables && Tb.right == O.right)
                Tb.right += d;
            O.right += d;
            G.left += d;
        }
    }

    GRect B;
    if (!freeThermometers.empty()) {
        const size_t k = ThermometersPerColumn(*freeThermometers.front(), Hp);
        const size_t columns = (freeThermometers.size() + k - 1) / k;
        const double width = static_cast<double>(columns) * freeThermometers.front()->GetDefaultSize().x;
        B = F;
        if (hasGraphs) {
            B.left = G.left;
            B.right = B.left + width;
            G.left = B.right + kBandGap;
        } else {
            B.right = F.right;
            B.left = F.right - width;
            Tb.right = B.left - kBandGap;
            O.right = B.left - kBandGap;
        }
    }

    PackGraphs(graphs, G);
    PackTables(tables, Tb);
    PackOtherObjects(others, O);
    PackFreeThermometers(freeThermometers, B);
    PlaceThermometers(linkedThermometers);
    MessageToAllChildren(kMsgPageInvalidateAll, nullptr, true);
    MessageToAllChildren(kMsgObjectPageArranged, nullptr, true);
}
