// The map-export dialog of the platform, answered by the dialog responder.
#include "collect/gps/SGoogleMapsSettings.h"

#include "core/OSDialogs.h"

#include <any>

bool OSLaunchGoogleMapsDialog(SGoogleMapsSettings* settings) {
    return settings != nullptr && AnswerDialog("LXLaunchGoogleMapsDlg", std::any(settings));
}
