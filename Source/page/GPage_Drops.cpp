// Data dropped on the page's background: the dragged columns or data sets become a new table at the
// drop point.
#include "page/GPage.h"

#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GDataSource.h"
#include "page/GPageHost.h"
#include "page/GPageObjectFactory.h"
#include "page/table/GUITable.h"

bool GPage::AcceptDragData(int32_t kind, const std::vector<uint32_t>* ids, const GIntPoint& dropPoint) {
    if (kind != kClipKindObjectIDs)
        return false;
    // IDs of objects that have gone since the drag began make no empty table.
    const std::vector<uint32_t> columns = ExpandDataSetIDs(ids);
    if (columns.empty())
        return false;
    if (GPageHost* host = GetPageHost())
        host->RecordUndoStep(L"IDSX_DRAGANDDROP", false);
    SelectAll(false);
    auto* table = dynamic_cast<GUITable*>(CreateObjectOfType(kTypePageTable, this));
    if (!GASSERT(table != nullptr, L"AcceptDragData"))
        return false;
    table->Message(kMsgObjectSelect, nullptr);
    InsertObject(table);
    table->SetColumnList({}, false);
    const bool taken = table->InsertColumns(columns, 0);
    // The platform gives the drop point in the view's pixels.
    const GRealPoint at = m_drawingContext.ToPage(GRealPoint(dropPoint.x, dropPoint.y));
    GRect bounds = table->GetXBounds();
    bounds.Offset(at.x - bounds.left, at.y - bounds.top);
    table->SetXBounds(MoveRectInside(bounds, m_pageBounds));
    table->Invalidate();
    return taken;
}
