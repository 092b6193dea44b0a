/*
 * Ties a run's folder to one object: both factories go through the private constructor, which
 * takes the lock, and the destructor deletes the folder only if the flag was set.
 */
#include "app/data_folder.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace app {

DataFolder::DataFolder(std::filesystem::path path, bool throwAway)
    : path_(std::move(path)), throwAway_(throwAway), lock_(path_) {}

DataFolder::~DataFolder() {
    // The body runs before the members are destroyed, so the removal happens while lock_ is still
    // held.
    if (!throwAway_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<DataFolder> DataFolder::Given(const std::filesystem::path& dir) {
    return std::unique_ptr<DataFolder>(new DataFolder(dir, false));
}

std::unique_ptr<DataFolder> DataFolder::ThrowAway() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hopline-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error(
            fmt::format("cannot make a temporary folder {}: {}", pattern, std::strerror(errno)));
    return std::unique_ptr<DataFolder>(new DataFolder(pattern, true));
}

}  // namespace app
