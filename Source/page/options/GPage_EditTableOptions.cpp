// Options edits of data tables.
#include "page/GPage.h"

#include "page/options/GOptionEdit.h"
#include "page/table/GUITable.h"

bool GPage::EditTableOptions(const std::vector<GUIObject*>& objects) {
    SOptionEditKind<SGUITableDlgOptions, GUITable> kind;
    kind.editName = L"EditTableOptions";
    kind.dialogName = "OSTableOptionsDialog";
    kind.undoKey = L"IDSX_ONTABLEOPTIONS";
    // A cell being edited is ended without its typed text before the table's options are read.
    kind.get = [](GUITable& table, SGUITableDlgOptions& record) {
        if (table.IsLocalEditActive())
            table.EndLocalEdit(false);
        record = table.GetSGUITableDlgOptions();
    };
    kind.merge = [](SGUITableDlgOptions& reference, const SGUITableDlgOptions& other) {
        // Tables showing different columns start the dialog with none chosen.
        MergeOptionEntry(reference.m_setColumns, reference.m_columnIDs, other.m_columnIDs);
        if (!reference.m_setColumns)
            reference.m_columnIDs.clear();
        MergeOptionEntry(reference.m_setFontName, reference.m_fontName, other.m_fontName);
        MergeOptionEntry(reference.m_setFontSize, reference.m_fontSize, other.m_fontSize);
        MergeOptionEntry(reference.m_setBold, reference.m_bold, other.m_bold);
        MergeOptionEntry(reference.m_setItalic, reference.m_italic, other.m_italic);
        MergeOptionEntry(reference.m_setBlackAndWhite, reference.m_blackAndWhite, other.m_blackAndWhite);
        MergeOptionEntry(reference.m_setAddNewData, reference.m_addNewData, other.m_addNewData);
    };
    kind.set = [](GUITable& table, const SGUITableDlgOptions& record) {
        table.SetSGUITableDlgOptions(record);
    };
    return RunOptionEdit(objects, kind);
}
