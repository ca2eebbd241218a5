#pragma once
// The container (object type and ID 14) of the objects that belong to no page, such as the preview
// graphs of dialogs. Its children are those objects; the application controller owns it. Nothing that
// walks the document (saving, undo, page commands, selection, menu enabling) meets them.
//
// A preview graph copies a graph of the document (its columns, axes, styles and options) and is
// shown by a dialog in a drawing widget of its own: it draws and follows its columns like a graph on
// a page, but its examine, legend, tangent and readout modes are off and its axis titles take no
// clicks.
//
// GUI thread only.

#include "core/GRect.h"
#include "core/GStdObject.h"

#include <cstdint>

class GUIGraph2D;
class GXPlatformDlg;
struct SPlatformWidget;

class GTemporaryObjects : public GStdObject {
public:
    explicit GTemporaryObjects(GStdObject* parent);
    // Offered to the children in order up to the first non-zero answer, which it answers; the holder
    // itself handles nothing.
    int32_t Message(int32_t messageID, void* data) override;
};

// A preview of the 2-D graph with the source ID, child of the holder: with a column ID it plots only
// that column (against its data set's X column), on the right Y axis when asked. The current page's
// prediction mode goes off. Null when the ID names no 2-D graph.
GUIGraph2D* CreatePreviewGraph(uint32_t sourceGraphID, uint32_t columnID, bool rightAxis, const GRect& bounds,
                               SPlatformWidget* hostWidget, GXPlatformDlg* dialog);
// The set-up of every preview graph: modes off, the host stored, axis titles inert, a blank title,
// joined to the holder with the bounds, not selected.
void CommonPreviewGraphInit(GUIGraph2D& graph, const GRect& bounds, SPlatformWidget* hostWidget,
                            GXPlatformDlg* dialog);
// Deletes every temporary object, then the application drops the listener IDs that name nothing.
void DestroyPreviewGraph();
