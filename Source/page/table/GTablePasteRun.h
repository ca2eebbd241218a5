#pragma once
// The one run of a paste of many lines: the text read into cells, then the cells written into the
// columns, in slices on the GUI thread under one progress window whose Cancel stops either part.
// Nothing changes while the text is read. Once the cells are being written the paste's undo step is
// recorded, and a Cancel is taken back by the command around it (the document and its undo history
// are given back as they were); where nothing would take it back (no undo levels, or a paste given
// outside any command), the run is whole from its start and its window offers no Cancel.
// A paste of few lines runs at once, without a window.

#include "core/GLongWork.h"

#include <cstdint>
#include <optional>

class GTablePasteRun {
public:
    // lines: the lines to read, or the cells' rows when they are there already (nothing to read).
    GTablePasteRun(uint64_t lines, bool reading);
    GTablePasteRun(const GTablePasteRun&) = delete;
    GTablePasteRun& operator=(const GTablePasteRun&) = delete;

    // The run goes on at the line read; throws GLongWork::Cancelled once it was cancelled.
    void Read(uint64_t line);
    // The cells have rows to write: the second part's length.
    void StartWriting(uint64_t rows);
    // The run goes on at the row written. Throws GLongWork::Cancelled once it was cancelled and a
    // Cancel is taken back; in a whole run it goes on to its end.
    void Write(uint64_t row);
    // The run ends: before a message, or once the rows are written.
    void End();

private:
    std::optional<GLongWork::StWhole> fWhole;
    std::optional<GLongWork::Slices> fSlices;
    uint64_t fRead = 0;
};
