#pragma once
// A data host for tests: plays the document and the controller for the data layer, with the
// settings the test gives it, and records what the data layer asks of them (undo steps, save
// progress, cleared live-readout flags). It is installed for its life and puts back the host it
// replaced.

#include "data/GDataHost.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TestDataHost : public GDataHost {
public:
    TestDataHost();
    ~TestDataHost() override;

    // Appends a constant (the name as given) and answers the name.
    std::wstring AddMathConstant(const std::wstring& name, double value, double increment = 1.0,
                                 const std::wstring& units = L"");
    // The index of the last constant with exactly that name, -1 when none.
    int32_t GetMathConstantIndex(const std::wstring& name) const;
    // The Undo item's text as the controller's menu shows it: the newest step's name, "IDSX_BLANK"
    // without steps.
    std::wstring UndoMenuText() const;

    // ---- What the data layer reads; a new document's values to begin with.
    bool hasUndoStack = true;        // false: RecordUndo answers that nothing records it
    bool newDataSetTemplate = false; // the preference of New Data Set
    SMathConstantList mathConstants; // pi alone
    int32_t derivativePoints = 7;
    int32_t smoothingPoints = 7;
    int32_t saveMode = kSaveOrdinary;
    bool savingWithUserDecimalPoint = false;
    std::wstring documentFileID;
    // The version comparison of the document being read (null: a current document).
    std::function<bool(const std::wstring&, const std::wstring&, const std::wstring&)> fileVersionBefore;
    // The curve fits the pages show: (X column ID, Y column ID, model), first match wins.
    struct SCurveFit {
        uint32_t xColumnID;
        uint32_t yColumnID;
        const GFunctionModel* model;
    };
    std::vector<SCurveFit> curveFits;

    // ---- What the data layer asked.
    std::vector<std::wstring> undoNames; // in order
    uint32_t progressCells = 0;          // the cells a save reported in total
    int noLiveReadoutClears = 0;
    std::wstring parseErrorText; // the document's, as the data layer set it last

    bool RecordUndo(const std::wstring& name, bool dataIncluded, bool endLocalEdits) override;
    bool UseNewDataSetTemplate() const override { return newDataSetTemplate; }
    const SMathConstantList& GetMathConstants() const override { return mathConstants; }
    bool GetMathConstant(const std::wstring& name, SMathConstant* record) const override;
    int32_t GetNumDerivativePoints() const override { return derivativePoints; }
    int32_t GetNumSmoothingPoints() const override { return smoothingPoints; }
    int32_t GetSaveMode() const override { return saveMode; }
    bool IsSavingWithUserDecimalPoint() const override { return savingWithUserDecimalPoint; }
    void AdvanceSaveProgress(uint32_t cells) override { progressCells += cells; }
    void ClearNoLiveReadoutSettings() override { ++noLiveReadoutClears; }
    bool IsFileVersionBefore(const std::wstring& first, const std::wstring& second,
                             const std::wstring& third) const override;
    std::wstring GetDocumentFileID() const override { return documentFileID; }
    void SetDocumentParseErrorText(const std::wstring& text) override { parseErrorText = text; }
    const GFunctionModel* FindCurveFitModel(uint32_t xColumnID, uint32_t yColumnID) const override;

private:
    GDataHost* fPrevious;
};
