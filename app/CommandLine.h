// A small table-driven command-line parser: each flag is one row saying its name, its value, its meaning and its
// default, and the same rows print the usage. Values are checked whole: a number with trailing text, out of its
// range, or not finite is refused with the flag named.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace cli {

template <class Options>
struct Flag {
    std::string name;      // "--frames"
    std::string alias;     // "-h"; empty for none
    std::string metavar;   // "N"; empty for a switch, which takes no value
    std::string help;      // one line: what the flag does
    std::string fallback;  // the default shown in the usage; empty shows none
    // Takes the value (empty for a switch); returns why it is refused, empty when taken.
    std::function<std::string(Options&, std::string_view)> set;
};

// A switch that sets a bool.
template <class Options>
Flag<Options> Switch(std::string name, bool Options::*field, std::string help, std::string alias = "") {
    return {std::move(name), std::move(alias), "", std::move(help), "", [field](Options& o, std::string_view) {
                o.*field = true;
                return std::string();
            }};
}

// A flag whose value is kept as text (a path, a name).
template <class Options>
Flag<Options> Text(std::string name, std::string metavar, std::string Options::*field, std::string help,
                   std::string fallback = "") {
    return {std::move(name), "", std::move(metavar), std::move(help), std::move(fallback),
            [field](Options& o, std::string_view v) {
                if (v.empty()) return std::string("needs a non-empty value");
                o.*field = std::string(v);
                return std::string();
            }};
}

// Reads a whole number in [lo, hi]; returns why not, empty when read.
inline std::string ReadInteger(std::string_view v, long long lo, long long hi, long long& out) {
    long long n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && end == v.data() + v.size() && (n < lo || n > hi)))
        return "\"" + std::string(v) + "\" is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    if (ec != std::errc() || end != v.data() + v.size() || v.empty())
        return "\"" + std::string(v) + "\" is not a whole number";
    out = n;
    return {};
}

// Reads a finite decimal number in [lo, hi]; returns why not, empty when read.
inline std::string ReadNumber(std::string_view v, double lo, double hi, double& out) {
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (ec == std::errc() && end == v.data() + v.size() && !std::isfinite(d))
        return "\"" + std::string(v) + "\" is not a finite number";
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && end == v.data() + v.size() && (d < lo || d > hi))) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", lo, hi);
        return "\"" + std::string(v) + "\" is out of range (" + range + ")";
    }
    if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return "\"" + std::string(v) + "\" is not a number";
    out = d;
    return {};
}

// A whole number in [lo, hi] stored in an integer field.
template <class Options, class Int>
Flag<Options> Integer(std::string name, std::string metavar, Int Options::*field, long long lo, long long hi,
                      std::string help, std::string fallback = "") {
    return {std::move(name), "", std::move(metavar), std::move(help), std::move(fallback),
            [field, lo, hi](Options& o, std::string_view v) {
                long long n = 0;
                std::string why = ReadInteger(v, lo, hi, n);
                if (why.empty()) o.*field = static_cast<Int>(n);
                return why;
            }};
}

// A finite number in [lo, hi] handed to a setter (which may store it converted).
template <class Options>
Flag<Options> Number(std::string name, std::string metavar, double lo, double hi,
                     std::function<void(Options&, double)> store, std::string help, std::string fallback = "") {
    return {std::move(name), "", std::move(metavar), std::move(help), std::move(fallback),
            [store = std::move(store), lo, hi](Options& o, std::string_view v) {
                double d = 0;
                std::string why = ReadNumber(v, lo, hi, d);
                if (why.empty()) store(o, d);
                return why;
            }};
}

struct Outcome {
    bool ok = true;
    std::string error;  // names the argument; empty when ok
};

// Reads argv[1..] into options. "--flag value" and "--flag=value" are both taken; later rows win over earlier
// ones when two set the same field.
template <class Options>
Outcome Parse(const std::vector<Flag<Options>>& flags, int argc, const char* const* argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::string_view inlineValue;
        bool hasInline = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        const Flag<Options>* flag = nullptr;
        for (const auto& f : flags)
            if (name == f.name || (!f.alias.empty() && name == f.alias)) flag = &f;
        if (!flag) {
            if (arg.empty() || arg[0] != '-') return {false, "unexpected argument \"" + std::string(arg) + "\""};
            return {false, "unknown option \"" + std::string(name) + "\""};
        }
        std::string_view value;
        if (flag->metavar.empty()) {
            if (hasInline) return {false, std::string(name) + " takes no value"};
        } else if (hasInline) {
            value = inlineValue;
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return {false, std::string(name) + " needs a value (" + flag->metavar + ")"};
        }
        if (std::string why = flag->set(options, value); !why.empty()) return {false, std::string(name) + ": " + why};
    }
    return {};
}

// The usage text: a synopsis line, then one line per flag with its meaning and default.
template <class Options>
std::string Usage(const std::vector<Flag<Options>>& flags, std::string_view program, std::string_view epilogue = {}) {
    std::string out = "usage: " + std::string(program) + " [options]\n\noptions:\n";
    std::vector<std::string> heads;
    size_t width = 0;
    for (const auto& f : flags) {
        std::string head = f.name;
        if (!f.alias.empty()) head = f.alias + ", " + head;
        if (!f.metavar.empty()) head += " " + f.metavar;
        width = std::max(width, head.size());
        heads.push_back(std::move(head));
    }
    for (size_t i = 0; i < flags.size(); ++i) {
        out += "  " + heads[i] + std::string(width - heads[i].size() + 2, ' ') + flags[i].help;
        if (!flags[i].fallback.empty()) out += " (default: " + flags[i].fallback + ")";
        out += '\n';
    }
    if (!epilogue.empty()) out += "\n" + std::string(epilogue);
    return out;
}

}  // namespace cli
