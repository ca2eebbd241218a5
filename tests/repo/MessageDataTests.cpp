// Checks over the source tree: a message whose handler asserts on its data is never sent without
// data. The rows are the program's own: every case of a message handler that asserts its data (itself
// or through a helper taking the data), and every message id declared with "(required)" data; every
// send in the sources is then held against them. A send names its message by a constant, so that the
// check knows which message it is.
#include "SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The text with comments and the insides of string and character literals blanked, line breaks
// kept, so that offsets and line numbers stay those of the file.
std::string StripCommentsAndLiterals(const std::string& text) {
    std::string out = text;
    size_t i = 0;
    const auto blank = [&out](size_t from, size_t to) {
        for (size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            const size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? text.size() : end);
            i = end == std::string::npos ? text.size() : end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
                   (i == 0 || !IsWordChar(text[i - 1]))) {
            const size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            const size_t stop = end == std::string::npos ? text.size() : end + close.size();
            blank(i + 1, stop);
            i = stop;
        } else if (c == '"' ||
                   (c == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            size_t k = i + 1;
            while (k < text.size() && text[k] != c && text[k] != '\n')
                k += text[k] == '\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

size_t Indent(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos ? line.size() : line.find_first_not_of(" \t");
}

bool AssertsData(const std::string& text) {
    return text.find("Assert(data != nullptr") != std::string::npos ||
           text.find("GASSERT(data != nullptr") != std::string::npos;
}

// The last part of a qualified name.
std::string Unqualified(const std::string& name) {
    const size_t at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
}

bool IsNumber(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The arguments of the call whose opening parenthesis is at `open`, split at top-level commas.
std::vector<std::string> CallArguments(const std::string& text, size_t open) {
    std::vector<std::string> arguments;
    std::string current;
    int depth = 0;
    const auto trimmed = [](const std::string& s) {
        const size_t from = s.find_first_not_of(" \t\n");
        const size_t to = s.find_last_not_of(" \t\n");
        return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
    };
    for (size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) {
                arguments.push_back(trimmed(current));
                return arguments;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            arguments.push_back(trimmed(current));
            current.clear();
            continue;
        }
        current += c;
    }
    return arguments;
}

struct SSource {
    std::string path; // relative to the source folder
    std::string text; // comments and literals blanked
};

std::vector<SSource> ReadSources() {
    std::vector<SSource> sources;
    for (const fs::path& path : SourceFiles())
        sources.push_back(
            {fs::relative(path, SourceDir()).string(), StripCommentsAndLiterals(ReadWhole(path))});
    return sources;
}

// Functions that take the message's data as `void* data` and assert on it near their top.
std::set<std::string> AssertingHelpers(const std::vector<SSource>& sources) {
    std::set<std::string> helpers;
    for (const SSource& source : sources) {
        const std::string& text = source.text;
        for (size_t at = text.find("void* data"); at != std::string::npos;
             at = text.find("void* data", at + 1)) {
            if (at + 10 < text.size() && IsWordChar(text[at + 10]))
                continue;
            // The definition's head begins at the start of the last line that is not indented.
            const auto lineStart = [&text](size_t from) {
                const size_t end = text.rfind('\n', from);
                return end == std::string::npos ? size_t{0} : end + 1;
            };
            size_t head = lineStart(at);
            while (head > 1 && (text[head] == ' ' || text[head] == '\t'))
                head = lineStart(head - 2);
            const std::string before = text.substr(head, at - head);
            if (before.find_first_of(";{}#") != std::string::npos)
                continue;
            const size_t paren = before.find('(');
            if (paren == std::string::npos)
                continue;
            size_t nameStart = paren;
            while (nameStart > 0 && IsWordChar(before[nameStart - 1]))
                --nameStart;
            const std::string name = before.substr(nameStart, paren - nameStart);
            const size_t open = text.find_first_of(";{", at);
            if (name.empty() || name == "Message" || open == std::string::npos || text[open] != '{')
                continue;
            const size_t close = text.find("\n}", open);
            const std::string body = text.substr(open, std::min<size_t>(400, close - open));
            if (AssertsData(body))
                helpers.insert(name);
        }
    }
    return helpers;
}

// The messages whose handlers assert on their data, each with where it is handled so.
std::map<std::string, std::string> MessagesRequiringData(const std::vector<SSource>& sources) {
    const std::set<std::string> helpers = AssertingHelpers(sources);
    std::map<std::string, std::string> required;
    for (const SSource& source : sources) {
        const std::vector<std::string> lines = Lines(source.text);
        for (size_t i = 0; i < lines.size();) {
            const size_t indent = Indent(lines[i]);
            if (lines[i].compare(indent, 5, "case ") != 0) {
                ++i;
                continue;
            }
            // Stacked labels share one block, which ends at the next label or brace of the same depth.
            std::vector<std::string> labels;
            size_t j = i;
            while (j < lines.size() && Indent(lines[j]) == indent &&
                   lines[j].compare(indent, 5, "case ") == 0) {
                const std::string& line = lines[j];
                const size_t colon = line.find(':', indent + 5);
                size_t end = colon;
                while (end != std::string::npos && end + 1 < line.size() && line[end + 1] == ':')
                    end = line.find(':', end + 2);
                labels.push_back(line.substr(indent + 5, end == std::string::npos ? 0 : end - indent - 5));
                ++j;
            }
            std::string block;
            size_t k = j;
            for (; k < lines.size(); ++k) {
                const size_t at = Indent(lines[k]);
                if (at <= indent && at < lines[k].size() &&
                    (lines[k].compare(at, 5, "case ") == 0 || lines[k].compare(at, 7, "default") == 0 ||
                     lines[k][at] == '}'))
                    break;
                block += lines[k] + "\n";
            }
            bool asserts = AssertsData(block);
            for (const std::string& helper : helpers)
                for (size_t at = block.find(helper + "("); !asserts && at != std::string::npos;
                     at = block.find(helper + "(", at + 1))
                    asserts = (at == 0 || !IsWordChar(block[at - 1])) &&
                              block.compare(at + helper.size() + 1, 4, "data") == 0 &&
                              !IsWordChar(block[at + helper.size() + 5]);
            if (asserts)
                for (const std::string& label : labels)
                    required.emplace(Unqualified(label), source.path + ":" + std::to_string(i + 1));
            i = j;
        }
    }
    return required;
}

// Message ids declared with required data: "kMsgX = N, // data: ... (required)".
void AddDeclaredRequired(std::map<std::string, std::string>& required) {
    for (const fs::path& path : SourceFiles()) {
        const std::vector<std::string> lines = Lines(ReadWhole(path));
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const size_t name = line.find("kMsg");
            const size_t comment = line.find("//");
            if (name == std::string::npos || comment == std::string::npos || name > comment ||
                line.find("(required)", comment) == std::string::npos || line.find('=', name) > comment)
                continue;
            size_t end = name;
            while (end < line.size() && IsWordChar(line[end]))
                ++end;
            required.emplace(line.substr(name, end - name),
                             fs::relative(path, SourceDir()).string() + ":" + std::to_string(i + 1));
        }
    }
}

// The sends: the call, the position of its message id among its arguments and of its data (-1: the
// call sends none).
struct SSendCall {
    const char* name;
    int idArgument;
    int dataArgument;
};

const SSendCall kSendCalls[] = {
    {"SendAppMessage", 0, 1},
    {"SendMessageToID", 1, 2},
    {"SendMessageToIDs", 1, 2},
    {"Broadcast", 0, 1},
    {"Message", 0, 1},
    {"SendMessageToSelection", 0, 1},
    {"SendDeviceMessage", 0, 1},
    {"SAsyncMessage", 1, 2},
    {"PostAsyncMessageNoData", 1, -1},
    {"PostFrontAsyncMessageNoData", 1, -1},
    {"PostAsyncMessageToIDs", 1, -1},
    {"BroadcastUnlessFrom", 0, -1},
};

struct SFinding {
    std::string where;
    std::string call;
};

} // namespace

TEST(MessageDataLaw, EveryMessageWhoseHandlerAssertsOnItsDataIsSentWithData) {
    const std::vector<SSource> sources = ReadSources();
    std::map<std::string, std::string> required = MessagesRequiringData(sources);
    AddDeclaredRequired(required);
    // The scan found the handlers (a broken scan finds nothing and passes nothing).
    ASSERT_GT(required.size(), 30u);
    ASSERT_TRUE(required.count("kMsgAppGetSelection"));

    std::vector<SFinding> bareNumbers, withoutData;
    size_t sends = 0;
    for (const SSource& source : sources) {
        const std::string& text = source.text;
        for (const SSendCall& call : kSendCalls) {
            const std::string name = call.name;
            for (size_t at = text.find(name + "("); at != std::string::npos;
                 at = text.find(name + "(", at + 1)) {
                if (at > 0 && IsWordChar(text[at - 1]))
                    continue;
                const std::vector<std::string> arguments = CallArguments(text, at + name.size());
                if (arguments.size() <= static_cast<size_t>(call.idArgument))
                    continue;
                const std::string& id = arguments[static_cast<size_t>(call.idArgument)];
                // Declarations and definitions name the parameter's type.
                if (id.find("int32_t") != std::string::npos || id.find("SAsyncMessage") != std::string::npos)
                    continue;
                ++sends;
                const size_t line =
                    static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
                const SFinding finding{source.path + ":" + std::to_string(line), name + "(" + id + ")"};
                if (IsNumber(id)) {
                    bareNumbers.push_back(finding);
                    continue;
                }
                const std::string data = call.dataArgument < 0 ? "nullptr"
                                         : arguments.size() > static_cast<size_t>(call.dataArgument)
                                             ? arguments[static_cast<size_t>(call.dataArgument)]
                                             : "nullptr";
                const auto handled = required.find(Unqualified(id));
                if (handled != required.end() && (data == "nullptr" || data == "NULL"))
                    withoutData.push_back({finding.where, id + " (its handler at " + handled->second + ")"});
            }
        }
    }
    ASSERT_GT(sends, 500u);
    for (const SFinding& finding : bareNumbers)
        ADD_FAILURE() << finding.where << ": " << finding.call << " names its message by a bare number";
    for (const SFinding& finding : withoutData)
        ADD_FAILURE() << finding.where << ": sends " << finding.call << " without data";
}
