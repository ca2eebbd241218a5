#pragma once
// A web browser for the tests: a script entered as the program's browser (IDSX_LINUX_BROWSERS) for
// the object's lifetime, which appends each address it is given to a file, one a line.

#include "TestSupport.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace browserstandin {

class StandInBrowser {
public:
    explicit StandInBrowser(const std::string& folderName) {
        const std::string folder = MakeTestFolder(folderName);
        fOutput = folder + "/addresses.txt";
        const std::string path = folder + "/browser";
        std::ofstream script(path);
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << fOutput << "\"\n";
        script.close();
        chmod(path.c_str(), 0700);
        fList = std::make_unique<StReplaceKeyText>(L"IDSX_LINUX_BROWSERS", Wide(path));
    }
    // The addresses once there are that many (5 s at most).
    std::vector<std::string> Addresses(size_t count) const {
        std::vector<std::string> lines;
        for (int waited = 0; waited <= 5000; waited += 20) {
            lines.clear();
            std::ifstream in(fOutput);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            if (lines.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return lines;
    }

private:
    std::string fOutput;
    std::unique_ptr<StReplaceKeyText> fList;
};

} // namespace browserstandin
