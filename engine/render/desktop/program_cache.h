#pragma once
// Linked GL programs kept between runs, one file each in a folder of the user's cache: a driver
// that hands a program back as a binary (glGetProgramBinary) loads it again far faster than it
// compiles the program's texts. A file is named by a digest of the driver's identity and of every
// text of the program, so a new driver or an edited shader simply finds nothing; it is written
// under a temporary name and renamed into place, so a reader sees a whole file or none; and it
// carries a digest of its bytes, so a damaged one reads as missing. Desktop only: WebGL has no
// program binaries.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct ProgramBinary {
    uint32_t format = 0;  // the driver's own number for the binary's format
    std::vector<uint8_t> bytes;
    bool operator==(const ProgramBinary&) const = default;
};

class ProgramCache {
  public:
    // The folder is made when the first program is stored.
    explicit ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // programs/ in the user's cache folder; throws std::runtime_error when there is no home folder.
    static std::filesystem::path DefaultFolder();

    // `parts` names a program: the driver's identity, then every text it is built from, in order.
    // Nothing when there is no entry, or it is damaged or for other parts.
    std::optional<ProgramBinary> Load(std::span<const std::string_view> parts) const;
    // False, with the reason logged, when the entry cannot be written; nothing half-written stays.
    bool Store(std::span<const std::string_view> parts, const ProgramBinary& binary) const;
    // The entry's file (tests damage it).
    std::filesystem::path FileFor(std::span<const std::string_view> parts) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace engine
