#pragma once
// A run folder for the benchmarks that start the whole application: laid out as the program's
// top-level folder, with the resource files in its support folder and HOME inside it, and removed
// when the program ends.

#include "BenchSupport.h"

#include "core/GTextUtils.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/SCalcColumnDlgOptions.h"

#include <any>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// The folder's path; called once per program, before the application is made.
inline std::string MakeAppFolder() {
    (void)kKeepFreedMemory;
    static std::string folder;
    char pattern[] = "/tmp/dpbench-XXXXXX";
    folder = ::mkdtemp(pattern);
    std::atexit([] { std::filesystem::remove_all(folder); });
    namespace fs = std::filesystem;
    const fs::path support = folder + "/top/Linux/KRXSupport";
    fs::create_directories(support);
    fs::create_directories(folder + "/home");
    ::setenv("HOME", (folder + "/home").c_str(), 1);
    for (const char* language : {"LanguageIndependent", "en-US"})
        for (const auto& entry :
             fs::directory_iterator(std::string(DP_SOURCE_DIR) + "/Source/Support/" + language))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), support / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    OSSetTopLevelFolder(UTF8ToWideString(folder + "/top/"));
    return folder;
}

// The run folder and the string tables, once per program: a benchmark object calls it first, so that
// none of its members reads a text before the tables are there.
inline bool SetUpAppFolderAndStringsOnce() {
    static const bool once = [] {
        MakeAppFolder();
        OSInitResourceStrings();
        return true;
    }();
    return once;
}

// Settings a save reads, in case the string files lack them: plain files unless asked, full
// precision. Read once the application is made, since making it reads the string files.
inline void ReadSaveSettings(const std::string& folder) {
    const std::string path = folder + "/top/Linux/KRXSupport/BenchSettings.txt";
    std::ofstream(path)
        << "IDSX_FILE_USE_COMPRESSION \"0\"\nIDSX_FILE_USE_COMPRESSION_THRESHHOLD \"25000\"\n"
           "IDSX_FILE_IO_PRECISION \"12\"\nIDSX_NUM_POINTS_TO_DISPLAY_FILESAVE_MONITOR \"1000\"\n";
    ReadStringsFromFile(UTF8ToWideString(path));
}

// The calculated column's window answered with a column "Twice" of the equation, into the data set;
// returns the responder it replaces.
inline DialogResponder AnswerCalculatedColumn(const std::wstring& equation, const uint32_t& setID) {
    return SetDialogResponder([equation, &setID](const std::string& name, std::any record) {
        if (name != "OSCalculatedColumnDialog")
            return false;
        auto* options = std::any_cast<SCalcColumnDlgOptions*>(record);
        options->m_bUseName = true;
        options->m_name = L"Twice";
        options->m_bUseEquation = true;
        options->m_equation = equation;
        options->m_destinationDataSetID = setID;
        return true;
    });
}

} // namespace bench
