// The handheld's command line.
#include "collect/GKDXOmbrixSource.h"

bool GKDXOmbrixSource::OXExecute(const std::wstring& /*command*/, const std::wstring& /*arguments*/,
                                 int32_t* /*exitCode*/, std::wstring* /*output*/, bool /*reportTrouble*/,
                                 bool /*searchCommandPath*/, int32_t /*timeoutMS*/) {
    return false;
}
