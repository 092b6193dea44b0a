#pragma once
// An independent ear for tests: SoX's own spectrum of a WAV file (`sox FILE -n remix 1 stat
// -freq`, an FFT of 4096 points per block), summed over the blocks. scripts/deps installs sox.

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace game::testing {

struct SoxSpectrum {
    std::map<double, double> power;  // Hz -> power, summed over the file's blocks
    double binWidth = 0;

    // The frequency of the strongest bin.
    double Peak() const {
        double best = 0, at = 0;
        for (const auto& [hz, p] : power)
            if (p > best) best = p, at = hz;
        return at;
    }

    static SoxSpectrum Of(const std::filesystem::path& wav) {
        const std::string command = "sox '" + wav.string() + "' -n remix 1 stat -freq 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) throw std::runtime_error("cannot run sox");
        std::string text;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        if (pclose(pipe) != 0) throw std::runtime_error("sox failed (is it installed?): " + text.substr(0, 200));
        SoxSpectrum s;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            double hz, p;
            if (fields >> hz >> p) s.power[hz] += p;
        }
        if (s.power.size() > 1) s.binWidth = std::next(s.power.begin())->first - s.power.begin()->first;
        return s;
    }
};

}  // namespace game::testing
