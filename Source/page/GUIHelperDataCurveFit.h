#pragma once
// The curve-fit box (type 'Y'): a model fitted to its column over its range. So far it is the
// column-bound box with the ID of its function model and whether it starts as a linear fit.
//
// GUI thread only.

#include "page/GUIHelperData.h"

#include <cstdint>

class GUIHelperDataCurveFit : public GUIHelperData {
public:
    explicit GUIHelperDataCurveFit(GStdObject* parent);

    void WriteToXKDXStream(std::wostream& out) override;
    bool ProcessTag(GFileIO& reader, int32_t tag) override;
    // Its result comes with the fit.
    void UpdateCalculation() override {}
    // The box fits a straight line.
    void InitializeLinearFit() { m_LinearFit = true; }
    bool IsLinearFit() const { return m_LinearFit; }

    uint32_t m_FunctionModelID = 0;

private:
    bool m_LinearFit = false;
};
