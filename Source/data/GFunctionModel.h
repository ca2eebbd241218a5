#pragma once
// A curve-fit or user-defined function y = f(x) kept in a data set as a data object of its own.
//
// A model is one of nineteen built-in curve-fit equations (types 0 to 18) or an equation the user
// typed (type 1000), with up to six coefficients in slot order. Built-in models compute their value
// by formula and keep their equation as a tree for display only; user models evaluate their tree and
// the partial derivative tree of each coefficient. Curve fits evaluate a model through
// CalculateValueAndPartials with their own trial coefficients.
//
// Sources: GFunctionModel.cpp (set-up, texts), GFunctionModel_Evaluate.cpp (values, tangents,
// partial derivatives), GFunctionModel_File.cpp (document elements).
//
// GUI thread only.

#include "core/GKRXData.h"
#include "data/GTreeNode.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// Model types besides the built-in 0 to 18.
enum : int32_t {
    kModelTypeNone = -1,
    kModelTypeUser = 1000,
    kBuiltInModelTypes = 19,
};

// Bits of the invalid-data flags: a fit leaves out points with x = 0, with x < 0.
enum : int32_t {
    kInvalidAtZero = 1,
    kInvalidBelowZero = 2,
};

class GFunctionModel : public GKRXData {
public:
    explicit GFunctionModel(GStdObject* parent);
    ~GFunctionModel() override;

    // ---- Set-up.
    // Every field to its reset value, then ResetCoefficients.
    void ResetToDefaults();
    // DeleteTrees, then ResetToDefaults.
    void Clear();
    void DeleteTrees();
    // As many coefficients (1.0), fit flags (1) and uncertainties (0.0) as the coefficient count.
    void ResetCoefficients();
    // Makes the model the built-in equation of the type; n is the power of types 7 and 10.
    void SetModelType(int32_t type, double n, const std::wstring& variableName);
    // Makes the model a user equation in the variable; without a variable name the model's stays.
    void SetCustomEquation(const std::wstring& equation, const std::wstring& variableName);
    // Takes the equation tree of a user model (owned from now on; null for none) and builds the
    // partial-derivative tree of the equation for each coefficient slot it holds.
    void SetEquationTree(GTreeNodePtr tree);
    void SetIndependentVariableName(const std::wstring& name);
    // Names the model, numbered as its data set numbers a name another of its objects holds.
    void SetUniqueName(std::wstring name);

    const GTreeNode* GetEquationTree() const { return m_tree.get(); }
    // The partial derivative for coefficient slot index; null when the equation has no such slot.
    const GTreeNode* GetDerivativeTree(size_t index) const;
    int32_t GetModelType() const { return m_modelType; }
    size_t GetCoefficientCount() const { return m_coefficientCount; }
    bool IsEquationSet() const { return m_equationSet; }
    int32_t GetInvalidDataFlags() const { return m_invalidDataFlags; }
    int32_t GetIterationLimit() const { return m_iterationLimit; }
    double GetPower() const { return m_power; }
    const std::wstring& GetIndependentVariableName() const { return m_variableName; }
    const std::wstring& GetStoredEquation() const { return m_equationText; }
    void SetFitError(int32_t code) { m_fitError = code; }
    int32_t GetFitError() const { return m_fitError; }
    bool UsesTimeOffset() const { return m_timeOffset; }
    double GetTimeOffset() const { return m_timeOffsetValue; }
    void SetIterationLimit(int32_t limit) { m_iterationLimit = limit; }
    const std::vector<int32_t>& GetFitFlags() const { return m_fitFlags; }
    void SetTimeOffset(bool on, double value) {
        m_timeOffset = on;
        m_timeOffsetValue = value;
    }

    // The coefficients CalculateValue uses, slot 0 first.
    void SetCoefficients(const std::vector<double>& coefficients) { m_coefficients = coefficients; }
    const std::vector<double>& GetCoefficients() const { return m_coefficients; }
    void SetUncertainties(const std::vector<double>& values) { m_uncertainties = values; }
    const std::vector<double>& GetUncertainties() const { return m_uncertainties; }
    // Makes this model a copy of the other's equation, coefficients and fit settings, trees and all,
    // for a fit that runs on a worker while the other stays as it is.
    void CopyFitDefinition(const GFunctionModel& from);
    // Takes what a fit of the copy found: coefficients, uncertainties, the fit error, the power.
    void TakeFitResult(const GFunctionModel& fitted);
    // Every coefficient that is not finite becomes 1.0.
    void ReplaceInvalidCoefficients();
    // After a sine fit: amplitude and frequency not negative, the phase within one turn.
    void NormalizeSineCoefficients(bool radians);

    // ---- Values. No side effects.
    // The model's value at x with its own coefficients: +inf where the equation is invalid, NaN when
    // it cannot be computed.
    virtual double CalculateValue(double x) const;
    // The weighted central-difference slope at x with step h over the document's derivative points.
    bool CalculateTangent(double x, double step, double& slope) const;
    // The value at x with the given trial coefficients, and in partials (resized to the number of
    // coefficients) the partial derivative for each. Out-of-range points give 1e30 and partials of 1.
    // False stops the fit: a user equation that cannot be evaluated there, a sine argument past 1e30
    // (fit error 6).
    virtual bool CalculateValueAndPartials(double x, const std::vector<double>& coefficients, double& value,
                                           std::vector<double>& partials) const;
    // Whether the model is a built-in equation answered by this class itself, whose values and
    // partials CalculateBuiltInBlock gives over many points at once.
    bool HasBuiltInBlock() const;
    // For a built-in equation, what CalculateValueAndPartials gives at each of the count points x, bit
    // for bit: value p into values[p], partial l into partials[l * stride + p] for every coefficient
    // given (those past the equation's own are 0). False where CalculateValueAndPartials is false at
    // some point (the outputs are then of no use); the fit error it sets is set alike.
    bool CalculateBuiltInBlock(const double* x, size_t count, const std::vector<double>& coefficients,
                               double* values, double* partials, size_t stride) const;

    // ---- Texts.
    // The equation for display; compact drops the "*" between a coefficient and a one-letter variable.
    std::wstring GetEquationString(bool compact, bool symbolicOffset) const;
    // Stores the equation in its stored form (parsed in the model's variable, written with the
    // default one).
    void SetEquationString(const std::wstring& equation);
    std::vector<std::wstring> GetCoefficientNames() const;
    // Each coefficient in the precision given, with " +/- " and its uncertainty when asked and the
    // uncertainty is a number.
    std::vector<std::wstring> GetCoefficientTexts(int32_t precision, bool decimalPlaces,
                                                  bool withUncertainty) const;
    std::wstring GetFitName() const;

    // ---- Document.
    int32_t Message(int32_t messageID, void* data) override;
    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

private:
    void InitializeForModelType(int32_t type);
    void BuildDerivativeTrees();
    double CalculateBuiltInValue(double x) const;
    void ParseStoredEquation();
    void ReadDoubleArray(const std::wstring& content, std::vector<double>& values, double replacement);

    bool m_linear = false;
    int32_t m_modelType = kModelTypeNone;
    size_t m_coefficientCount = 1;
    std::vector<double> m_coefficients;
    std::vector<double> m_uncertainties;
    std::vector<int32_t> m_fitFlags;
    std::vector<std::wstring> m_parameterNames;
    std::vector<std::wstring> m_tagNames;
    std::wstring m_equationText;
    std::wstring m_variableName;
    GTreeNodePtr m_tree;
    std::vector<GTreeNodePtr> m_derivatives; // by coefficient slot; null for a missing slot
    mutable double m_power = 1.0;            // a fit of type 7 stores its clamped power back
    double m_degree = 1.0;
    int32_t m_invalidDataFlags = 0;
    mutable int32_t m_fitError = 0; // a fit may set it while it evaluates
    bool m_equationSet = false;
    int32_t m_iterationLimit = 100;
    bool m_timeOffset = false;
    double m_timeOffsetValue = 0.0;
};

// The stored equation as the user sees it with the variable, and the user's equation in the stored
// form. Both are empty when the text does not parse.
std::wstring MakeEquationDisplayText(const std::wstring& storedEquation, const std::wstring& variableName);
std::wstring MakeEquationStorageText(const std::wstring& equation, const std::wstring& variableName);
// Drops the "*" between a coefficient letter and a one-character variable (A*t^2 gives At^2).
std::wstring CompactEquationText(const std::wstring& text, const std::wstring& variableName);
// Renames coefficients named like the variable, names the tree's coefficient and variable nodes.
void FixCoefficientAndVariableConflict(GTreeNode* tree, std::vector<std::wstring>& names,
                                       const std::wstring& variableName);
