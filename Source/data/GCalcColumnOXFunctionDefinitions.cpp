// The handheld unit's calculated-column definitions and their matching.
#include "data/GCalcColumnOXFunctionDefinitions.h"

#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"

#include <boost/regex.hpp>

#include <map>
#include <stdexcept>

namespace {

// Recognises an equation by its shape and takes out its parts. BuildDefinitions joins the
// fragments below, each with one capturing group or none, into an ordered list of compiled
// patterns. MatchOXDefinition walks that list to the first fit, takes the function name from it
// and sorts the captured texts with the same fragments, used alone as kColumnOnly, kNumberOnly and
// kParameterOnly. Objects at this level are initialised from top to bottom, so the fragments must
// stay above everything built from them.
const std::wstring kNumber = LR"(([-+]?(?:\b[0-9]+(?:\.[0-9]*)?|\.[0-9]+\b)(?:[eE][-+]?[0-9]+\b)?))";
// The quote marks stand inside the group, so a column captured here still carries them, which
// keeps it apart from a bare word when the groups are sorted.
const std::wstring kColumn = LR"(("[\w\s\d+-\/\*]+"))";
const std::wstring kParameter = LR"(([\w\d+-\/\*]+))";
const std::wstring kFunctionCall = LR"(((?:abs|ln|log|exp|sin|cos|tan)\s*\())";
// The longer words are found although derivative is tried first: a parenthesis must follow
// directly, so the engine backs out of the shorter word. The captured text ends in that
// parenthesis.
const std::wstring kCalculusCall =
    LR"(((?:derivative|secondDerivative|derivativeTimeShift|secondDerivativeTimeShift|integral)\())";
const std::wstring kPhotogateCall = LR"(((?:BlockedToBlocked|BlockedToUnblocked|UnblockedToBlocked|)"
                                    LR"(UnblockedToUnblocked|BlockedMidTimes|BlockedToUnblockedMidTimes|)"
                                    LR"(UnblockedToBlockedMidTimes|UnblockedMidTimes)\())";
const std::wstring kPhysiologyCall =
    LR"(((?:beatsPerMinute|systolic|diastolic|pulse|meanArterialPressure)\())";
const std::wstring kTimes = LR"(\s*\*\s*)";
const std::wstring kPlus = LR"(\s*\+\s*)";
const std::wstring kMinus = LR"(\s*-\s*)";
const std::wstring kDivide = LR"(\s*/\s*)";
const std::wstring kPower = LR"(\s*\^\s*)";
const std::wstring kSquared = LR"(\s*\^2\s*)";
const std::wstring kCubed = LR"(\s*\^3\s*)";
const std::wstring kComma = LR"(\s*,\s*)";

// Either name is set, or group and names are; MatchOXDefinition tells the two kinds apart by
// whether name is empty.
struct SDefinition {
    boost::wregex pattern;
    std::wstring trace;
    std::wstring name;                          // fixed name, or empty: chosen by a group's text
    int group = 0;                              // the group that chooses the name
    std::map<std::wstring, std::wstring> names; // group text -> name
};

std::vector<SDefinition> BuildDefinitions() {
    const std::wstring N = kNumber, X = kColumn, P = kParameter;
    std::vector<SDefinition> list;
    auto add = [&](const std::wstring& trace, const std::wstring& pattern, const std::wstring& name) {
        // boost::wregex throws on a malformed pattern. The list is built while the program loads,
        // where nothing catches it, so a syntax error in a pattern ends the program at start.
        list.push_back({boost::wregex(pattern), trace, name, 0, {}});
    };
    auto choose = [&](const std::wstring& trace, const std::wstring& pattern, int group,
                      std::map<std::wstring, std::wstring> names) {
        list.push_back({boost::wregex(pattern), trace, std::wstring(), group, std::move(names)});
    };
    add(L"Matched X + A", L"^" + X + kPlus + N + L"$", L"XaddA()");
    add(L"Matched A + X", L"^" + N + kPlus + X + L"$", L"XaddA()");
    // The sign belongs to the function here: "T"-5 gives XsubA() with the coefficient 5, while
    // "T"+-5 fits the first definition with -5.
    add(L"Matched X - A", L"^" + X + kMinus + N + L"$", L"XsubA()");
    add(L"Matched X * A", L"^" + X + kTimes + N + L"$", L"XdotA()");
    add(L"Matched A * X", L"^" + N + kTimes + X + L"$", L"XdotA()");
    add(L"Matched X / A", L"^" + X + kDivide + N + L"$", L"XdivA()");
    add(L"Matched A / X", L"^" + N + kDivide + X + L"$", L"AdivX()");
    // A number would fit kParameter too, but 5/"T" is already taken by the definition above. What
    // arrives here is a word, as in k/"T".
    add(L"Matched A / X - User Parameter", L"^" + P + kDivide + X + L"$", L"AdivX()");
    add(L"Matched Linear", L"^" + N + kTimes + X + kPlus + N + L"$", L"AdotXaddB()");
    // \2 repeats the text of the second group, the quoted column, so both terms must name the same
    // one. 2*"T"^2+3*"T"+1 yields the coefficients 2, 3, 1 and the column once, since a
    // back-reference captures nothing.
    add(L"Matched Quadratic",
        L"^" + N + kTimes + X + kSquared + kPlus + N + kTimes + LR"(\2)" + kPlus + N + L"$", L"QUADRATIC()");
    add(L"Matched Cubic",
        L"^" + N + kTimes + X + kCubed + kPlus + N + kTimes + LR"(\2)" + kSquared + kPlus + N + kTimes +
            LR"(\2)" + kPlus + N + L"$",
        L"CUBIC()");
    add(L"Matched A * B * X", L"^" + N + kTimes + N + kTimes + X + L"$", L"AdotBdotX()");
    add(L"Matched A * X ^ B", L"^" + N + kTimes + X + kPower + N + L"$", L"AdotXpowB()");
    add(L"Matched A / X ^ B", L"^" + N + kDivide + X + kPower + N + L"$", L"AdivXpowB()");
    add(L"Matched A / B + X", L"^" + N + kDivide + LR"(\s*\(\s*)" + N + kPlus + X + LR"(\s*\)\s*$)",
        L"AdivBaddX()");
    add(L"Matched A * B * X ^ C", L"^" + N + kTimes + N + kTimes + X + kPower + N + L"$", L"AdotBdotXpowC()");
    add(L"Matched X + Y", L"^" + X + kPlus + X + L"$", L"XaddY()");
    add(L"Matched X - Y", L"^" + X + kMinus + X + L"$", L"XsubY()");
    add(L"Matched X * Y", L"^" + X + kTimes + X + L"$", L"XdotY()");
    add(L"Matched X / Y", L"^" + X + kDivide + X + L"$", L"XdivY()");
    // The pattern contains a parenthesis followed by a quote mark, which would end a plain raw
    // string; hence the re delimiter.
    choose(L"Matched A * f(X)",
           L"^" + N + kTimes + LR"(\s*)" + kFunctionCall + LR"re(\s*"(\w+)"\s*\))re" + L"$", 2,
           {{L"abs(", L"AabsX()"},
            {L"ln(", L"AlnX()"},
            {L"log(", L"AlogX()"},
            {L"exp(", L"AeX()"},
            {L"sin(", L"AsinX()"},
            {L"cos(", L"AcosX()"},
            {L"tan(", L"AtanX()"}});
    // The 100 stands outside the group, so it does not become a coefficient. The pattern needs no
    // ^ or $ because FullMatch demands the whole text.
    add(L"Matched log(100/X)", LR"(\s*log\(\s*100\s*/)" + X + LR"(\)\s*)", L"log100divX()");
    add(L"Matched  A * exp(B * X + C)",
        L"^" + N + kTimes + LR"(\s*exp\()" + N + kTimes + X + kPlus + N + LR"(\)$)", L"AeCdotXAddB()");
    add(L"Matched  A * 10 ^ X", L"^" + N + kTimes + LR"(10\s*\^)" + X + L"$", L"Adot10powX()");
    // Coefficients come out in the order of the text, not of the letters in the name:
    // 2*sin(3*"T"+1)+5 gives 2, 3, 1, 5.
    choose(L"Matched A * sin/cos(B * X + C) + D",
           L"^" + N + kTimes + LR"(\s*(sin|cos)\()" + N + kTimes + X + kPlus + N + LR"(\))" + kPlus + N, 2,
           {{L"sin", L"DaddAsinBdotXaddC()"}, {L"cos", L"DaddAcosBdotXaddC()"}});
    add(L"Matched A * cos(X) ^ 2 + B",
        L"^" + N + kTimes + LR"(cos\()" + X + LR"(\))" + kPower + LR"(\s*2\s*)" + kPlus + N,
        L"BaddAcosXpow2()");
    choose(L"Matched Calculus", L"^" + kCalculusCall + X + kComma + X + LR"(\)\s*$)", 1,
           {{L"derivative(", L"derivative()"},
            {L"secondDerivative(", L"secondDerivative()"},
            {L"derivativeTimeShift(", L"derivativeTimeShift()"},
            {L"secondDerivativeTimeShift(", L"secondDerivativeTimeShift()"},
            {L"integral(", L"integral()"}});
    // The words must agree with those in kPhotogateCall: one present only there would match and
    // then find no name.
    std::map<std::wstring, std::wstring> photogates;
    for (const wchar_t* word : {L"BlockedToBlocked", L"BlockedToUnblocked", L"UnblockedToBlocked",
                                L"UnblockedToUnblocked", L"BlockedMidTimes", L"BlockedToUnblockedMidTimes",
                                L"UnblockedToBlockedMidTimes", L"UnblockedMidTimes"})
        photogates[std::wstring(word) + L"("] = std::wstring(word) + L"()";
    choose(L"Matched Photogate", L"^" + kPhotogateCall + X + kComma + X + kComma + X + LR"(\)\s*$)", 1,
           photogates);
    add(L"Matched Photogate - Pendulum period", LR"(^(PendulumPeriod\())" + X + kComma + X + LR"(\)\s*$)",
        L"PendulumPeriod()");
    // The third argument may be a word or a number: 1,k,2,3 after the column gives the
    // coefficients 1, 2, 3 and the parameter k, while 1,7,2,3 gives four coefficients.
    add(L"Matched Photogate - step column based",
        LR"(^(stepColumnBased\())" + X + kComma + N + kComma + P + kComma + N + kComma + N + LR"(\)\s*$)",
        L"stepColumnBased()");
    // kPhysiologyCall also accepts beatsPerMinute, which has no entry here. With two columns only
    // it fits this pattern but gets no name and is passed over; the last definition takes it with
    // five numbers added.
    choose(L"Matched Physiology", L"^" + kPhysiologyCall + X + kComma + X + LR"(\)\s*$)", 1,
           {{L"systolic(", L"systolic()"},
            {L"diastolic(", L"diastolic()"},
            {L"pulse(", L"pulse()"},
            {L"meanArterialPressure(", L"meanArterialPressure()"}});
    std::wstring fiveNumbers;
    for (int i = 0; i < 5; ++i)
        fiveNumbers += kComma + N;
    add(L"Matched Physiology - Beats per minute",
        LR"(^(beatsPerMinute\())" + X + kComma + X + fiveNumbers + LR"(\)\s*$)", L"beatsPerMinute()");
    return list;
}

const std::vector<SDefinition>& Definitions() {
    // Built by the first call, which gDefinitionsBuilt makes during loading; later calls return
    // the same list.
    static const std::vector<SDefinition> definitions = BuildDefinitions();
    return definitions;
}

const boost::wregex kColumnOnly(L"^" + kColumn + L"$");
const boost::wregex kNumberOnly(L"^" + kNumber + L"$");
const boost::wregex kParameterOnly(L"^" + kParameter + L"$");

// A full match; one the engine gives up on (too complex) counts as none.
bool FullMatch(const std::wstring& text, boost::wsmatch& match, const boost::wregex& pattern) {
    try {
        // The match holds iterators into text, not copies, so text must outlive it unchanged while
        // its groups are read.
        return boost::regex_match(text, match, pattern);
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool FullMatch(const std::wstring& text, const boost::wregex& pattern) {
    boost::wsmatch match;
    return FullMatch(text, match, pattern);
}

// Strips every quote mark at both ends, not just one pair; a text of nothing but quote marks gives
// an empty string.
std::wstring TrimQuotes(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L'"');
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(L'"') - first + 1);
}

} // namespace

// The definitions are compiled while the program loads.
static const bool gDefinitionsBuilt = !Definitions().empty();

// The lists of the record are appended to, never cleared here, which is why it must come in empty.
// Without a fit only the name is touched.
bool MatchOXDefinition(const std::wstring& equation, SCalcFunctionRecord* record) {
    (void)gDefinitionsBuilt;
    for (const SDefinition& definition : Definitions()) {
        boost::wsmatch match;
        if (!FullMatch(equation, match, definition.pattern))
            continue;
        std::wstring name = definition.name;
        if (name.empty()) {
            auto chosen = definition.names.find(match[definition.group].str());
            if (chosen == definition.names.end())
                continue; // a fit whose group chooses no name is no fit
            name = chosen->second;
        }
        Trace(definition.trace);
        if (!record)
            return true;
        record->m_functionName = name;
        // Group 0 is the whole equation. It holds quote marks along with other text, so it passes
        // none of the tests below and adds nothing; a call group such as integral( fails them as
        // well.
        for (size_t group = 0; group < match.size(); ++group) {
            const std::wstring text = match[group].str();
            Trace(text);
            // The number test has to come before the parameter test: 3.5 fits both and would
            // otherwise be stored as a parameter name.
            if (FullMatch(text, kColumnOnly))
                record->m_columnNames.push_back(TrimQuotes(text));
            else if (FullMatch(text, kNumberOnly))
                record->m_coefficients.push_back(StringToDoubleWithPoint(text, L'.'));
            else if (FullMatch(text, kParameterOnly))
                record->m_userParameterNames.push_back(text);
        }
        return true;
    }
    if (record)
        record->m_functionName.clear();
    return false;
}
