/*
 * Finds the first free numbered file name by testing the disk, after checking that the name stays
 * inside the folder. It creates no file, so repeated calls give the same name until the caller
 * writes one.
 */
#include "game/util/asset_database_helper.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/util/number_format.h"

namespace game::AssetDatabaseHelper {

namespace {

constexpr int kMaxTries = 100000;

// True when `candidate`, joined to `base`, names something inside base.
bool StaysInside(const std::filesystem::path& base, const std::filesystem::path& candidate) {
    // Joining an absolute path would replace base altogether, so such candidates are refused
    // before the join.
    if (candidate.empty() || candidate.is_absolute() || candidate.has_root_name()) return false;
    // Works on the text of the paths without reading the disk. Base "a/b" with "x/../../c" becomes
    // "a/c", which is "../c" seen from base and is refused; "." would be base itself.
    const std::filesystem::path relative =
        (base / candidate).lexically_normal().lexically_relative(base.lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

std::string GetUniqueFileName(const std::filesystem::path& path, const std::string& name,
                              const std::string& extension, bool includeExtension) {
    // The number adds only digits, so one check covers every candidate.
    if (!StaysInside(path, name + "000" + extension)) {
        throw std::invalid_argument(
            fmt::format("GetUniqueFileName: '{}' with '{}' is outside '{}'", name, extension, path.string()));
    }
    // The search starts from 0 on each call, so a gap is filled first: with 000 and 002 in use,
    // the result is 001.
    for (int n = 0; n < kMaxTries; ++n) {
        const std::string stem = name + FormatZeroPadded(n, 3);
        const std::string candidate = stem + extension;
        if (!std::filesystem::exists(path / candidate)) return includeExtension ? candidate : stem;
    }
    throw std::runtime_error(
        fmt::format("GetUniqueFileName: {} names in use for '{}' in '{}'", kMaxTries, name, path.string()));
}

}  // namespace game::AssetDatabaseHelper
