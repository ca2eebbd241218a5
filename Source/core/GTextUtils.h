#pragma once
// The text utilities: resource strings, escapes, localised names, conversions, number formatting,
// names and file-name helpers. Each responsibility has its own header and source file.

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Escapes.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Localize.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
