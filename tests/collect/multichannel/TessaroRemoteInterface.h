#pragma once
// A model of the older interface's memory behind the scripted interface, for the tests of its data
// lists, remote set-up and remote data: its data lists (created, filled, read back and deleted by the
// command 201 family, each deletion and creation honoured only after its guard), its status record and
// the points logged on its channels (channel query and channel data request). Replies come in the
// interface's fixed-width form with their "\r\n".
#include "TessaroTestDevice.h"

#include "devices/GTessaroCommon.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

class TessaroRemoteInterface {
public:
    struct SList {
        double a = 0.0;
        double b = 0.0;
        std::vector<double> values;
        bool finished = false;
    };

    // A reply block of the values with its line end: 14 characters a number and 5 of framing.
    static std::string Block(const std::vector<double>& values) {
        return TessaroTestDevice::MakeReplyBlock(values) + "\r\n";
    }
    // The numbers between the braces of a command ("s{...}\r"); empty for one without.
    static std::vector<double> Numbers(const std::string& command) {
        std::vector<double> numbers;
        const size_t open = command.find('{');
        const size_t close = command.find('}');
        if (open == std::string::npos || close == std::string::npos)
            return numbers;
        const std::string inner = command.substr(open + 1, close - open - 1);
        const char* p = inner.c_str();
        while (*p != 0) {
            char* end = nullptr;
            const double value = std::strtod(p, &end);
            if (end == p)
                break;
            numbers.push_back(value);
            p = end;
            while (*p == ',' || *p == ' ')
                ++p;
        }
        return numbers;
    }
    static std::string StatusReply(const std::vector<double>& values) {
        std::string reply = "{";
        for (double value : values) {
            char text[32];
            std::snprintf(text, sizeof text, "%14.5E", value);
            reply += text;
        }
        reply += " }\r\n";
        reply.resize(243, ' ');
        return reply;
    }

    // Answers the device's commands from the model from now on.
    void Attach(TessaroTestDevice* device) {
        device->SetResponder([this](const std::string& command) { return Respond(command); });
    }

    std::string Respond(const std::string& command) {
        if (command == kTessaroBareRead)
            return Block({fReady});
        if (command == kTessaroStatusRequest)
            return StatusReply(fStatus);
        if (command == "g{x}\r") {
            std::string reply = fPending;
            fPending.clear();
            return reply;
        }
        const std::vector<double> n = Numbers(command);
        if (n.empty())
            return {};
        if (n[0] == 8.0 && n.size() == 3 && n[2] == 1.0) {
            const bool logged = fLogged.count(static_cast<int32_t>(n[1])) != 0;
            return Block({logged ? 1.0 : 0.0, 0.0, 0.0});
        }
        if (n[0] == 5.0 && n.size() == 5) {
            fRequests.push_back({n[1], n[3], n[4]});
            std::vector<double> points;
            const auto found = fLogged.find(static_cast<int32_t>(n[1]));
            if (found != fLogged.end())
                for (double p = n[3]; p <= n[4]; ++p) {
                    const double index = p - fStatus[14];
                    if (index >= 0 && index < static_cast<double>(found->second.size()))
                        points.push_back(found->second[static_cast<size_t>(index)]);
                }
            fPending += Block(points);
            return {};
        }
        if (n[0] != 201.0)
            return {};
        const auto list = [&](double number) -> SList* {
            const auto index = static_cast<size_t>(number);
            return number >= 1 && index <= fLists.size() ? &fLists[index - 1] : nullptr;
        };
        if (n.size() == 4 && n[1] == 1.0)
            return Block({0, 0, 0, 0, static_cast<double>(fLists.size()), 0, 0, 0});
        if (n.size() == 3 && n[1] == 944.0)
            return list(n[2]) != nullptr ? Block({static_cast<double>(list(n[2])->values.size())})
                                         : Block({0});
        if (n.size() == 5 && n[1] == 945.0)
            return list(n[2]) != nullptr ? Block(list(n[2])->values) : Block({});
        if (n.size() == 4 && n[1] == 2.0 && n[2] == 911.0)
            return list(n[3]) != nullptr ? Block({list(n[3])->a, list(n[3])->b}) : Block({0, 0});
        if (n.size() == 5 && n[1] == 0.0) {
            fGuard = n[4];
            return {};
        }
        const double guard = fGuard;
        fGuard = 0.0;
        if (n.size() == 4 && n[1] == 11.0 && n[2] == 911.0 && guard == 0.91101 && list(n[3]) != nullptr) {
            fDeleted.push_back(static_cast<int32_t>(n[3]));
            fLists.erase(fLists.begin() + static_cast<long>(n[3] - 1));
        } else if (n.size() == 6 && n[1] == 941.0 && guard == 0.94101) {
            fLists.push_back({n[4], n[5], std::vector<double>(static_cast<size_t>(n[2]), 0.0), false});
        } else if (n.size() >= 4 && n[1] == 942.0 && list(n[2]) != nullptr) {
            SList* target = list(n[2]);
            fStores.push_back({n[2], n[3]});
            for (size_t i = 4; i < n.size(); ++i) {
                const size_t at = static_cast<size_t>(n[3]) - 1 + (i - 4);
                if (at < target->values.size())
                    target->values[at] = n[i];
            }
        } else if (n.size() == 3 && n[1] == 943.0 && list(n[2]) != nullptr) {
            list(n[2])->finished = true;
        }
        return {};
    }

    // A plain list (not the archive) with its headers and values.
    void AddList(double a, double b, std::vector<double> values = {}) {
        fLists.push_back({a, b, std::move(values), true});
    }
    void AddArchive(std::vector<double> values) { AddList(1.23456, 9.87654, std::move(values)); }

    std::vector<SList> fLists;
    // What the interface answers "g\r" with.
    double fReady = 0.0;
    std::vector<double> fStatus = DefaultStatus();
    // The logged points of each channel ID.
    std::map<int32_t, std::vector<double>> fLogged;
    // Channel data requests: channel ID, first, last.
    std::vector<std::vector<double>> fRequests;
    // Store commands: list, first position.
    std::vector<std::vector<double>> fStores;
    std::vector<int32_t> fDeleted;

    static std::vector<double> DefaultStatus() {
        std::vector<double> values(17, 0.0);
        values[0] = 6.07;
        values[3] = 8888.0;
        return values;
    }

private:
    double fGuard = 0.0;
    std::string fPending;
};
