#pragma once
// The source of a calculated column (object type 26): an equation over other columns, which it
// names in double quotes, and the one output column it fills.
//
// Only what the columns ask of it so far: the equation text, the inputs it names, the output, the
// rows a computed row needs and the columns it depends on. Evaluation comes with the formula language.
//
// GUI thread only.

#include "data/GDataFilterSource.h"

#include <cstdint>
#include <string>
#include <vector>

class GCalcColumnSource : public GDataFilterSource {
public:
    explicit GCalcColumnSource(GStdObject* parent);
    ~GCalcColumnSource() override = default;

    const std::wstring& GetEquationString() const { return m_equation; }
    void SetEquationString(const std::wstring& equation);

    // The columns named in the equation (by GDataWorld::GetColumnIDsWithName), in order of mention.
    std::vector<uint32_t> GetInputIDs() override;
    std::vector<uint32_t> GetOutputIDs() override;
    void FilterData(GColumn* changedColumn) override;
    void DependentObjectDeleted(uint32_t id) override;
    // The objects the source depends on: its inputs.
    int32_t CollectReferencedIDs(std::vector<uint32_t>& ids) override;

    // The neighbouring rows each computed row needs: 1 for a row-by-row equation.
    int32_t GetNumPointsNeeded() const;
    // Adds the columns of the source's own data set named in the equation, and what calculated
    // columns among them depend on in turn; each ID is added once.
    void GetRelativeDependentIDs(std::vector<uint32_t>& ids);

    std::wstring m_equation;
    uint32_t m_outputColumnID = 0;

private:
    std::vector<std::wstring> QuotedNames() const;
};
