/*
 * Keeps program binaries on disk, one file per program, named by a digest of the program's parts.
 * A header before the bytes holds what Load needs to tell a whole, matching entry from a damaged
 * or foreign one; whatever fails a check counts as absent. Store writes a temporary file and
 * renames it into place, so the final name is not given to a half-written entry.
 */
#include "engine/render/desktop/program_cache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/desktop/user_folders.h"

namespace engine {

namespace {

constexpr std::array<char, 4> kMagic{'H', 'P', 'B', '1'};
// Larger entries are not believed: no program binary comes near it.
constexpr uint64_t kMaxBytes = 64u << 20;

// Written and read as raw memory, so its layout is the file format: after a change to the fields,
// old files need a different magic to be turned away.
struct Header {
    std::array<char, 4> magic = kMagic;
    uint32_t format = 0;
    uint64_t partsCheck = 0;  // a second digest of the parts: two programs never share a file
    uint64_t size = 0;
    uint64_t bytesDigest = 0;
};

// FNV-1a, 64 bits, from `basis`.
uint64_t Digest(std::span<const uint8_t> bytes, uint64_t basis) {
    uint64_t h = basis;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// Each part's length goes in before it, so that moving text from one part to the next changes it.
uint64_t Digest(std::span<const std::string_view> parts, uint64_t basis) {
    // The parts "ab", "c" hash as 2, ab, 1, c, and "a", "bc" as 1, a, 2, bc, though the joined
    // text is the same.
    uint64_t h = basis;
    for (std::string_view part : parts) {
        const uint64_t length = part.size();
        h = Digest({reinterpret_cast<const uint8_t*>(&length), sizeof length}, h);
        h = Digest({reinterpret_cast<const uint8_t*>(part.data()), part.size()}, h);
    }
    return h;
}

// Two starting values give two digests of the same parts: one names the file, the other is checked
// inside it, so a clash of names reads as a miss.
constexpr uint64_t kNameBasis = 14695981039346656037ull;  // FNV's own
constexpr uint64_t kCheckBasis = 0x9e3779b97f4a7c15ull;

}  // namespace

std::filesystem::path ProgramCache::DefaultFolder() {
    return UserCacheFolder() / "programs";
}

std::filesystem::path ProgramCache::FileFor(std::span<const std::string_view> parts) const {
    return folder_ / fmt::format("{:016x}.bin", Digest(parts, kNameBasis));
}

std::optional<ProgramBinary> ProgramCache::Load(std::span<const std::string_view> parts) const {
    std::ifstream in(FileFor(parts), std::ios::binary);
    if (!in) return std::nullopt;
    Header header;
    // The size is checked before memory is taken for it, so a damaged header cannot ask for a huge
    // buffer.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic ||
        header.partsCheck != Digest(parts, kCheckBasis) || header.size == 0 || header.size > kMaxBytes)
        return std::nullopt;
    ProgramBinary binary;
    binary.format = header.format;
    binary.bytes.resize(header.size);
    // A short file fails the read, a longer one the end-of-file test, and changed bytes the
    // digest.
    if (!in.read(reinterpret_cast<char*>(binary.bytes.data()), static_cast<std::streamsize>(header.size)) ||
        in.peek() != std::ifstream::traits_type::eof() ||
        Digest(binary.bytes, kNameBasis) != header.bytesDigest)
        return std::nullopt;
    return binary;
}

bool ProgramCache::Store(std::span<const std::string_view> parts, const ProgramBinary& binary) const {
    const std::filesystem::path file = FileFor(parts);
    // Another game may store the same entry at the same time: each writes a name of its own.
    const std::filesystem::path temporary = file.string() + fmt::format(".{}.tmp", getpid());
    // Removes the temporary file on every failure; if it was never created, the error is ignored.
    auto fail = [&](const std::string& why) {
        Log::Debug("program cache: {} not stored: {}", file.string(), why);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    };
    if (binary.bytes.empty() || binary.bytes.size() > kMaxBytes) return fail("no binary to keep");
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return fail(ec.message());
    Header header;
    header.format = binary.format;
    header.partsCheck = Digest(parts, kCheckBasis);
    header.size = binary.bytes.size();
    header.bytesDigest = Digest(binary.bytes, kNameBasis);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(binary.bytes.data()),
                  static_cast<std::streamsize>(binary.bytes.size()));
        // Closed by hand so that an error in writing out the last buffered bytes shows in the test
        // below.
        out.close();
        if (!out) return fail(std::strerror(errno));
    }
    // Both names are in one folder, so the rename replaces an older entry in one step: a reader
    // gets the old file or the new one, whole.
    std::filesystem::rename(temporary, file, ec);
    if (ec) return fail(ec.message());
    return true;
}

}  // namespace engine
