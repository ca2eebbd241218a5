#pragma once
// What an import could not take as it stood, gathered while the rows are read and told to the user
// once afterwards: fields that read as no number (kept as text), rows with fewer or more fields than
// the columns (missing fields blank, extra ones not read), and numbers beyond the magnitudes the
// columns keep (kept as the nearest of 1e99, -1e99 and 0). Lines are counted from 1 as an editor shows them,
// blank ones included.

#include <cstdint>
#include <string>
#include <vector>

struct STextImportReport {
    // At most this many line numbers are listed in each sentence; "…" stands for the rest.
    static constexpr size_t kMostListedLines = 10;

    struct SLines {
        uint64_t count = 0;          // fields or rows
        std::vector<uint64_t> lines; // the first kMostListedLines distinct lines, ascending
        bool moreLines = false;
        void Note(uint64_t line);
    };

    SLines unreadable;         // non-blank fields that read as no number (a quoted one included)
    SLines ragged;             // rows with fewer or more fields than the block's columns
    uint64_t clamped = 0;      // numbers beyond the magnitudes kept
    std::wstring firstClamped; // the first of them as the file writes it
    uint64_t firstClampedLine = 0;
    SLines nearZero;         // non-zero numbers nearer zero than the magnitudes kept (kept as 0)
    bool semicolons = false; // a comma-separated file whose fields were separated by semicolons

    bool IsEmpty() const {
        return unreadable.count == 0 && ragged.count == 0 && clamped == 0 && nearZero.count == 0 &&
               !semicolons;
    }
    // The whole report as one text of up to five sentences; empty when there is nothing to tell.
    std::wstring Message() const;
};
