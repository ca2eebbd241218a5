#pragma once
// The page layer's host while a document exists: the document's current page, the controller's undo
// stack and the document's modified flag. Each answer finds the document and the controller afresh,
// so the host holds no pointer.
//
// GUI thread only.

#include "page/GPageHost.h"

class GDocumentPageHost : public GPageHost {
public:
    // The one host the documents install and remove: the first document alive installs it, the last
    // one to go removes it.
    static void InstallForDocument();
    static void RemoveForDocument();

    GPage* GetCurrentPage() override;
    void RecordUndoStep(const std::wstring& nameKey, bool dataIncluded) override;
    void DiscardUndoStepIfUnchanged() override;
    bool TakesBackCancelledSteps() override;
    int32_t RunAsCommand(const std::function<int32_t()>& command) override;
    // While a run set to start on a key press waits for its key.
    bool IsBrainWaitingForUser() override;
    void SetDocumentModified() override;
    bool MovesTableSelectionDown() override;
    bool PrintsGridLinesBlack() override;
    bool PrintsRainbow() override;

    std::wstring GetDocumentFileID() override;
    // From the data-collection brain's collection settings.
    bool GetCollectionLengthInTimeUnits(double& length) override;
    std::wstring AddMathConstant(const std::wstring& name, double value) override;
    // Math-constant controls.
    bool IsDocumentModified() override;
    bool IsRestoringUndo() override;
    bool IsAwaitingRestoredCells() override;
    bool IsReadingDocument() override;
    void RecordUndoStepKeepingEdits(const std::wstring& nameKey, bool dataIncluded) override;
    void SetMathConstantValue(const std::wstring& name, double value, double increment,
                              const std::wstring& units) override;
    // The document's user fit equations; replacing them with different lists marks it modified.
    void GetUserFitEquations(std::vector<std::wstring>& equations, std::vector<std::wstring>& names) override;
    void SetUserFitEquations(const std::vector<std::wstring>& equations,
                             const std::vector<std::wstring>& names) override;
    // The preference that allows automatic curve fits.
    bool AllowsAutomaticCurveFit() override;
    // Graph match: the document's kinds and sections, the brain's collection settings and its sensor
    // for a column.
    void GetGraphMatchKinds(SGraphMatchSettings& settings) override;
    SGraphMatchSampling GetGraphMatchSampling() override;
    bool IsPhotogateColumn(uint32_t columnID) override;
};
