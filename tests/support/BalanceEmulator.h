#pragma once
// An emulated balance of either model, as the responder of a BalancePtyPeer: it answers its model's
// version request (and "ES", the balance's refusal, to the other model's), prints the mass on the pan
// less the tare in its current unit, tares, steps its unit, and refuses every other command with
// "ES". The mass moves by a step at each print, so that each reading differs from the one before.
// Thread-safe: the peer's thread answers while the test sets the mass or reads what was printed.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class BalanceEmulator {
public:
    enum class EModel { kScoutPro, kAdventurerPro };
    explicit BalanceEmulator(EModel model = EModel::kScoutPro, double mass = 12.34, double step = 0.25);

    // The answer to one command line (given without its CR LF): what the peer writes back.
    std::string Answer(const std::string& command);

    void SetMass(double mass);
    // The mass reading a print gives next (the pan less the tare, in grams).
    double NextReading() const;
    // Every reading printed so far, in grams, in order.
    std::vector<double> Printed() const;
    // Tares taken and commands refused so far.
    int32_t Tares() const;
    int32_t Refusals() const;
    // The balance refuses prints from now on (a print gets "ES").
    void RefusePrints(bool refuse);
    // The current unit's name ("g", "kg", "lb", "oz").
    std::string Unit() const;

private:
    std::string Print();

    mutable std::mutex fLock;
    EModel fModel;
    double fMass;
    double fStep;
    double fTare = 0.0;
    size_t fUnit = 0;
    bool fRefusePrints = false;
    int32_t fTares = 0;
    int32_t fRefusals = 0;
    std::vector<double> fPrinted;
};
