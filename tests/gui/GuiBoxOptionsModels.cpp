// The fit models of the box options window tests, kept apart from GTK's headers (glib has a type of
// the same name as the data layer's tree node).
#include "data/GDataSet.h"
#include "data/GFunctionModel.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <cstdint>
#include <vector>

namespace guiboxoptions {

void GiveFitModel(GUIHelperDataCurveFit& box, int32_t type) {
    GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
    model->SetModelType(type, 1, L"t");
    box.mFunctionModelID = model->GetID();
    box.SetFitMode(1);
    model->SetCoefficients(type == 1 ? std::vector<double>{2, 1} : std::vector<double>{1, 2, 0});
    box.UpdateCalculation();
}

} // namespace guiboxoptions
