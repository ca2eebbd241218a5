// The older interface source's description of the remote run: none until the remote set-up comes.
#include "collect/GKDXTessaroSource.h"

std::wstring GKDXTessaroSource::GetDescriptionForRemoteSettings() const {
    return {};
}
