#pragma once
// The open document (object type and ID 5): its settings and its math constants. Pages, reading
// and writing the document file come with the application controller.
//
// The angle unit is one process-wide flag, not a member: radians at program start.
//
// GUI thread only.

#include "app/SMathConstant.h"
#include "core/GStdObject.h"

#include <cstdint>
#include <string>

class GDocument : public GStdObject {
public:
    // The first page comes with the page layer; until then the flag is kept for the callers.
    explicit GDocument(bool withFirstPage);
    ~GDocument() override = default;

    // ---- Math constants (pi is always the first entry of a new list).
    const SMathConstantList& GetMathConstants() const { return m_mathConstants; }
    // Whether a constant with exactly that name exists; copies the last such one into record.
    bool GetMathConstant(const std::wstring& name, SMathConstant* record) const;
    // The index of the last constant with exactly that name, -1 when none.
    int32_t GetMathConstantIndex(const std::wstring& name) const;
    // Appends a constant, making its name unique by appending counters; returns the name used.
    std::wstring AddMathConstant(const std::wstring& name, double value, double increment,
                                 const std::wstring& units);
    // Appends the pi constant when no constant has its name.
    void EnsurePiConstant();

    // ---- File settings.
    int32_t GetNumDerivativePoints() const { return m_numDerivativePoints; }
    int32_t GetNumSmoothingPoints() const { return m_numSmoothingPoints; }
    // Clamped to 3..97.
    void SetNumDerivativePoints(int32_t points);
    void SetNumSmoothingPoints(int32_t points);
    // Radians, 7 derivative and 7 smoothing points.
    void ResetFileSettings();

    // ---- Saving.
    // The kind of save under way, 0 when none (2: a save for the handheld unit).
    int32_t GetSaveInProgress() const { return m_saveInProgress; }
    void SetSaveInProgress(int32_t kind) { m_saveInProgress = kind; }
    // True while a save writes numbers with "." although the user's decimal point differs.
    bool IsSavingWithUserDecimalPoint() const { return m_decimalPointSubstituted; }
    void SetSavingWithUserDecimalPoint(bool substituted) { m_decimalPointSubstituted = substituted; }

private:
    SMathConstantList m_mathConstants;
    int32_t m_numDerivativePoints = 7;
    int32_t m_numSmoothingPoints = 7;
    int32_t m_saveInProgress = 0;
    bool m_decimalPointSubstituted = false;
};

// The open document (the object registered under ID 5), or null.
GDocument* GetCurrentDocument();

// The process-wide angle unit: true for radians.
bool GetUseRadians();
void SetUseRadians(bool radians);
