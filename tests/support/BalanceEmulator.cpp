// The emulated balance's answers: versions, prints in the current unit, tare, unit steps, refusals.
#include "BalanceEmulator.h"

#include <cstdio>

namespace {
// A unit's factor from grams and the decimals it prints with.
struct SUnit {
    const char* name;
    double perGram;
    int places;
};
// The order is part of the protocol: "U" steps through it and the digits before "M" index it.
// Grams stay first, as fUnit starts at 0.
const SUnit kUnits[] = {{"g", 1.0, 2}, {"kg", 0.001, 4}, {"lb", 0.00220462, 3}, {"oz", 0.035274, 1}};
constexpr size_t kUnitCount = sizeof kUnits / sizeof kUnits[0];
} // namespace

BalanceEmulator::BalanceEmulator(EModel model, double mass, double step)
    : fModel(model), fMass(mass), fStep(step) {}

// Answer calls this with fLock held; locking here again would deadlock, as the mutex is not
// recursive.
std::string BalanceEmulator::Print() {
    if (fRefusePrints) {
        ++fRefusals;
        return "ES\r\n";
    }
    // The reading is taken before the step, so the defaults print 12.34, then 12.59.
    const double grams = fMass - fTare;
    fPrinted.push_back(grams);
    fMass += fStep;
    const SUnit& unit = kUnits[fUnit];
    char line[64];
    // In kg, 12.34 g prints as 0.0123, padded to ten characters.
    std::snprintf(line, sizeof line, "%10.*f %s\r\n", unit.places, grams * unit.perGram, unit.name);
    return line;
}

std::string BalanceEmulator::Answer(const std::string& command) {
    std::lock_guard<std::mutex> lock(fLock);
    const bool scout = fModel == EModel::kScoutPro;
    if (command == "V" && scout)
        return "SCOUT PRO VER:1.25\r\n";
    if (command == "PV" && !scout)
        return "ADVENTURER PRO-2.10\r\n";
    if (command == "P")
        return Print();
    if ((command == "T" && scout) || (command == "Z" && !scout)) {
        // The mass has already stepped past the last print, so the next print reads zero.
        fTare = fMass;
        ++fTares;
        return "OK!\r\n";
    }
    if (command == "U" && !scout) {
        fUnit = (fUnit + 1) % kUnitCount;
        return "OK!\r\n";
    }
    // One or two digits, then "M"; the length limit keeps stoi in range. "5M" wraps to index 1,
    // kg.
    if (scout && command.size() >= 2 && command.size() <= 3 && command.back() == 'M' &&
        command.find_first_not_of("0123456789") == command.size() - 1) {
        fUnit = static_cast<size_t>(std::stoi(command.substr(0, command.size() - 1))) % kUnitCount;
        return "OK!\r\n";
    }
    ++fRefusals;
    return "ES\r\n";
}

void BalanceEmulator::SetMass(double mass) {
    std::lock_guard<std::mutex> lock(fLock);
    fMass = mass;
}

double BalanceEmulator::NextReading() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fMass - fTare;
}

// Returns a copy, so the caller can walk it while the peer's thread appends.
std::vector<double> BalanceEmulator::Printed() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fPrinted;
}

int32_t BalanceEmulator::Tares() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fTares;
}

int32_t BalanceEmulator::Refusals() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fRefusals;
}

void BalanceEmulator::RefusePrints(bool refuse) {
    std::lock_guard<std::mutex> lock(fLock);
    fRefusePrints = refuse;
}

std::string BalanceEmulator::Unit() const {
    std::lock_guard<std::mutex> lock(fLock);
    return kUnits[fUnit].name;
}
