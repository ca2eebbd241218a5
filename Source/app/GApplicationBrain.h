#pragma once
// The one application controller (object type and ID 2). It is reached only through
// GetApplicationBrain(), set while the controller exists.
//
// So far it holds the undo and redo stacks' step names; building the world objects, the document,
// the preferences and routing messages come with the controller's own construction.
//
// GUI thread only.

#include "app/SUndoRecord.h"
#include "core/GStdObject.h"

#include <deque>
#include <string>

class GApplicationBrain : public GStdObject {
public:
    GApplicationBrain();
    ~GApplicationBrain() override;

    // Records one undo step under the name before a command changes the document, and empties the
    // redo stack. dataIncluded: the step can change data sets, columns or cells.
    void RecordComboUndo(const std::wstring& name, bool dataIncluded, bool endLocalEdits);
    // The Undo and Redo items' texts, naming the newest step of each stack.
    std::wstring GetUndoMenuText() const;
    std::wstring GetRedoMenuText() const;
    void ClearUndoAndRedo();

private:
    std::deque<SUndoRecord> m_undo;
    std::deque<SUndoRecord> m_redo;
};

// The controller, or null before it is built and once it is being torn down.
GApplicationBrain* GetApplicationBrain();
