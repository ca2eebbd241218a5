#pragma once
// The one seam through which the page layer asks the layers above it (the document and the
// application controller) for what it needs: the page being shown, undo steps, whether the
// data-collection brain waits for the user, marking the document modified, and where the replay
// window stands. The application installs its host at start; tests install their own. Without a
// host there is no current page, undo steps are not recorded, the brain never waits and there is no
// replay window.
//
// GUI thread only.

#include "core/GIntRect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GPage;
struct SGraphMatchSettings;

// The collection settings a graph-match target is made for.
struct SGraphMatchSampling {
    double m_deltaT = 1.0; // time between samples, in the collection's time unit
    uint32_t m_numSamples = 11;
    bool m_bSampleAtZero = true;
};

class GPageHost {
public:
    virtual ~GPageHost() = default;
    virtual GPage* GetCurrentPage() = 0;
    // One undo step named by the resource text of the key, taken before a change; with
    // dataIncluded the data world is part of it.
    virtual void RecordUndoStep(const std::wstring& nameKey, bool dataIncluded) = 0;
    // After the change: the step just recorded goes again when the document is still as it holds it.
    virtual void DiscardUndoStepIfUnchanged() {}
    // Whether a step recorded now is put back should the work under way be cancelled (the command
    // gives the document back as it was); no by default.
    virtual bool TakesBackCancelledSteps() { return false; }
    // Runs what reaches the document outside a command (a paste the cell editor posted) as a command
    // of its own: a cancellation of its long work puts its step back once it returned (the pages may
    // then be rebuilt: the caller touches nothing of itself after). Answers what it answered; by
    // default it runs as it is.
    virtual int32_t RunAsCommand(const std::function<int32_t()>& command) { return command(); }
    virtual bool IsBrainWaitingForUser() = 0;
    virtual void SetDocumentModified() = 0;
    // The replay window's rectangle in pixels; false (the rectangle untouched) when there is no
    // replay window.
    virtual bool GetReplayWindowRect(GIntRect& /*rect*/) { return false; }
    // The preferences tables follow: Enter in a cell moves down (else right); printed grid lines are
    // black (else grey).
    virtual bool MovesTableSelectionDown() { return false; }
    virtual bool PrintsGridLinesBlack() { return true; }
    // Printed graphs keep their rainbow colours (else they print without the rainbow).
    virtual bool PrintsRainbow() { return false; }

    // Adds a document math constant, its name made unique; answers the name used (empty without a
    // document, when nothing is added).
    virtual std::wstring AddMathConstant(const std::wstring& /*name*/, double /*value*/) { return {}; }
    // The length of the current collection in the collection's time unit; false while there are no
    // collection settings.
    virtual bool GetCollectionLengthInTimeUnits(double& /*length*/) { return false; }
    // The unique file ID string of the document; empty by default.
    virtual std::wstring GetDocumentFileID() { return {}; }

    // Math-constant controls: whether the document is marked modified (false by default); one undo
    // step that leaves an in-place edit running (RecordUndoStep by default); and a new value, step
    // and units for the document constant of the name (nothing by default).
    virtual bool IsDocumentModified() { return false; }
    virtual void RecordUndoStepKeepingEdits(const std::wstring& nameKey, bool dataIncluded) {
        RecordUndoStep(nameKey, dataIncluded);
    }
    virtual void SetMathConstantValue(const std::wstring& /*name*/, double /*value*/, double /*increment*/,
                                      const std::wstring& /*units*/) {}

    // The document's user-defined fit equations and their names, two lists of one length: read
    // (both empty by default) and replaced as a whole (nothing by default).
    virtual void GetUserFitEquations(std::vector<std::wstring>& equations, std::vector<std::wstring>& names) {
        equations.clear();
        names.clear();
    }
    virtual void SetUserFitEquations(const std::vector<std::wstring>& /*equations*/,
                                     const std::vector<std::wstring>& /*names*/) {}
    // Whether the curve-fit dialog may fit automatically (the user's preference; yes by default).
    virtual bool AllowsAutomaticCurveFit() { return true; }

    // Graph match: the document's section kinds and count (by default every kind, random section
    // durations); the collection settings (the defaults of a new collection by default); whether a
    // photogate sensor feeds the column (no by default).
    virtual void GetGraphMatchKinds(SGraphMatchSettings& settings);
    virtual SGraphMatchSampling GetGraphMatchSampling() { return SGraphMatchSampling(); }
    virtual bool IsPhotogateColumn(uint32_t /*columnID*/) { return false; }
    // While an undo or redo rebuilds the pages from a snapshot: they are the pages shown before,
    // and nothing that shows once per page shows again.
    virtual bool IsRestoringUndo() { return false; }
    // While such a rebuild also gives the data back: the columns get their cells once all is read.
    virtual bool IsAwaitingRestoredCells() { return false; }
    // While a document file is read into the pages.
    virtual bool IsReadingDocument() { return false; }
};

// The installed host, or null.
GPageHost* GetPageHost();
// Installs a host (null removes it) and answers the one it replaces.
GPageHost* SetPageHost(GPageHost* host);
// The current page through the host; null without one.
GPage* GetHostCurrentPage();
