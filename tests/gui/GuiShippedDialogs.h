#pragma once
// Every shipped dialog, built from the shipped layout files on a record of its own: its name, how to
// build it (answering its control table: id -> widget kind) and the table it must have.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class LXDialog;

namespace guidialog {

struct SShippedDialog {
    const char* name;
    // Builds the dialog on a record of its own and checks what only it can; answers its control kinds.
    std::function<std::map<int32_t, std::string>()> build;
    std::map<int32_t, std::string> controls;
};

std::vector<SShippedDialog> ShippedDialogs();
// Builds every shipped dialog in turn, handing each to the check with its row's name as its table is
// read. The rows' own checks, which hold for the English desktop at the layouts' font, do not count
// here: only the check's.
void BuildEachShippedDialog(const std::function<void(LXDialog&, const std::string&)>& check);
// The display objects' option windows (GuiShippedMeterRows.cpp).
std::vector<SShippedDialog> MeterOptionRows();

} // namespace guidialog
