// Runs generated BASIC programs in PC-BASIC (through pcbasic_run.py next to this file)
// and reads back what they drew, which lines LOAD kept and what the variables hold.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "features/codegen/screen_scans.h"

namespace pcbasic {

inline const char* python = "/usr/bin/python3";

inline bool available() {
    const std::string command = std::string(python) + " -c 'import pcbasic' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

inline constexpr const char* missingMessage =
    "PC-BASIC is not installed (Debian package python3-pcbasic, for /usr/bin/python3); "
    "the generated BASIC programs were not run";

struct Job {
    std::string program;                 // the .BAS file's bytes
    std::vector<int> gosubs;             // run in order after KEY OFF: CLS
    std::string keys;                    // typed before the first GOSUB
    std::vector<std::string> variables;  // string variables to read, e.g. "CITY$"
    std::string setup;                   // a direct statement run before the first GOSUB
};

struct Result {
    ScreenBytes screen{};                     // the text page afterwards
    std::vector<int> lines;                   // the line numbers LOAD kept
    std::map<std::string, std::string> vars;  // variable -> value
    std::string errors;                       // BASIC errors, one a line
    long freeAfterLoad = 0;                   // FRE(0) right after LOAD
    bool ran = false;                         // false when the harness failed
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

inline std::string unhex(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    }
    return out;
}

inline std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

inline std::filesystem::path script() {
    return std::filesystem::path(__FILE__).parent_path() / "pcbasic_run.py";
}

// The words that PC-BASIC tokenises as keywords (letters only, without a "$").
inline std::vector<std::string> keywords() {
    std::vector<std::string> words;
    const std::string command = std::string(python) + " " + script().string() + " --keywords";
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[64];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::string word = line;
            if (!word.empty() && word.back() == '\n') word.pop_back();
            if (!word.empty()) words.push_back(word);
        }
        ::pclose(pipe);
    }
    return words;
}

// Runs every job in one PC-BASIC process, each in a fresh session.
inline std::vector<Result> run(const std::vector<Job>& jobs) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("kelvastrum-pcbasic-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream list(dir / "jobs");
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const fs::path program = dir / ("job" + std::to_string(i) + ".bas");
        std::ofstream(program, std::ios::binary) << jobs[i].program;
        std::vector<std::string> gosubs;
        for (int line : jobs[i].gosubs) gosubs.push_back(std::to_string(line));
        list << program.string() << '\t' << joined(gosubs) << '\t' << hex(jobs[i].keys) << '\t'
             << joined(jobs[i].variables) << '\t' << (dir / ("job" + std::to_string(i))).string()
             << '\t' << hex(jobs[i].setup) << '\n';
    }
    list.close();
    const std::string command = std::string(python) + " " + script().string() + " " +
                                (dir / "jobs").string() + " >" + (dir / "log").string() + " 2>&1";
    const bool ran = std::system(command.c_str()) == 0;
    std::vector<Result> results(jobs.size());
    for (std::size_t i = 0; ran && i < jobs.size(); ++i) {
        const fs::path prefix = dir / ("job" + std::to_string(i));
        Result& result = results[i];
        const std::string screen = readFile(prefix.string() + ".screen");
        if (screen.size() != result.screen.size()) continue;
        std::copy(screen.begin(), screen.end(), result.screen.begin());
        std::istringstream lines(readFile(prefix.string() + ".lines"));
        for (int n; lines >> n;) result.lines.push_back(n);
        std::istringstream vars(readFile(prefix.string() + ".vars"));
        for (std::string name, value; vars >> name;) {
            std::getline(vars, value);
            const std::size_t start = value.find_first_not_of('\t');
            result.vars[name] = start == std::string::npos ? "" : unhex(value.substr(start));
        }
        result.errors = readFile(prefix.string() + ".errors");
        std::istringstream(readFile(prefix.string() + ".free")) >> result.freeAfterLoad;
        result.ran = true;
    }
    if (!ran) {
        for (Result& result : results) result.errors = readFile(dir / "log");
    }
    fs::remove_all(dir);
    return results;
}

}  // namespace pcbasic
