/*
 * Refuses a run up front when an output it was asked for could not be produced, or would land on
 * one of the data folder's own files. CheckDestinations first compares frame numbers, which needs
 * no disk, then tests each named file, then makes the --record folder and looks through what is
 * already in it. The first problem found leaves as a UsageError and the rest go unchecked. Paths
 * are compared by the file they reach, not by their spelling.
 */
#include "app/destinations.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/analytics.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/key_value_store.h"

namespace app {

namespace {

namespace fs = std::filesystem;

void WritableFolder(const std::string& option, const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw UsageError(option + ": the folder '" + folder.string() + "' does not exist");
    // Making an entry in a folder takes search permission as well as write permission, so both are
    // asked for.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw UsageError(option + ": cannot write in '" + folder.string() + "': " + std::strerror(errno));
}

void WritableFile(const std::string& option, const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) throw UsageError(option + ": '" + file.string() + "' is a folder");
    // A bare name such as "shot.png" has an empty parent, which is_directory would refuse; "."
    // stands for it.
    const fs::path parent = file.parent_path();
    WritableFolder(option, parent.empty() ? fs::path(".") : parent);
}

std::vector<fs::path> KeptFiles(const fs::path& folder) {
    // The suffixes are appended to the text of the path, since joining with "/" would name a child
    // of the store file.
    const std::string store = (folder / engine::KeyValueStore::kFileName).string();
    return {store, store + "-wal", store + "-shm", folder / engine::FolderLock::kFileName,
            folder / engine::Analytics::kFileName};
}

// Where writing to `path` lands: its links followed, also to a file that is not there yet.
fs::path Landing(fs::path path) {
    std::error_code ec;
    // The bound ends a ring of links, such as a to b and back to a, which would otherwise be
    // followed forever.
    for (int hops = 0; hops < 40 && fs::is_symlink(path, ec); ++hops) {
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        // A relative target counts from the folder of the link: /tmp/a pointing to data/x leads to
        // /tmp/data/x.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path absolute = fs::absolute(path, ec);
    // Resolves the part of the path that exists and keeps the rest, so a file not made yet still
    // compares equal through a linked folder.
    const fs::path resolved = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

// One file under two names: the same inode (a link of either kind), or, for a file not made yet,
// the same place once links are followed.
bool SameFile(const fs::path& a, const fs::path& b) {
    struct stat sa, sb;
    const bool hasA = ::stat(a.c_str(), &sa) == 0, hasB = ::stat(b.c_str(), &sb) == 0;
    // Inode numbers repeat between file systems, so the device must match too.
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // When just one of them exists they are different files. A link to a missing file fails stat
    // as well, so it is Landing that follows it.
    return hasA == hasB && Landing(a) == Landing(b);
}

void NotKept(const std::string& option, const fs::path& file, const fs::path& dataFolder) {
    for (const fs::path& kept : KeptFiles(dataFolder))
        if (SameFile(file, kept))
            throw UsageError(fmt::format("{}: '{}' is {}, which the game keeps; writing it would destroy it",
                                         option, file.string(), kept.string()));
}

// A picture asked for past the run's known end would never be taken.
void WithinTheRun(const Options& o) {
    // Without --frames the end is not known yet; FrameCapture::AfterRun catches a missed picture
    // then.
    if (!o.frames) return;
    const std::string end = "the run ends at frame " + std::to_string(*o.frames);
    if (!o.screenshot.empty() && o.screenshotFrame > *o.frames)
        throw UsageError("--screenshot-frame " + std::to_string(o.screenshotFrame) + ": " + end + ", so '" +
                         o.screenshot + "' would never be written");
    // The first recorded frame is number recordEvery: with 60, a run of 59 frames records nothing
    // and a run of 60 records one.
    if (!o.recordDir.empty() && o.recordEvery > *o.frames)
        throw UsageError("--record-every " + std::to_string(o.recordEvery) + ": " + end +
                         ", so no frame would go to '" + o.recordDir + "'");
}

}  // namespace

void CheckDestinations(const Options& o, const fs::path& dataFolder) {
    WithinTheRun(o);
    const std::pair<const char*, const std::string&> files[] = {
        {"--screenshot", o.screenshot}, {"--record-input", o.recordInput}, {"--audio-out", o.audioOut}};
    for (const auto& [option, file] : files) {
        if (file.empty()) continue;
        WritableFile(option, file);
        NotKept(option, file, dataFolder);
    }
    if (!o.recordDir.empty()) {
        std::error_code ec;
        fs::create_directories(o.recordDir, ec);
        if (ec) throw UsageError("--record: cannot make the folder '" + o.recordDir + "': " + ec.message());
        WritableFolder("--record", o.recordDir);
        // A frame is written over whatever has its name, a link to the store among them.
        for (const auto& entry : fs::directory_iterator(o.recordDir, ec))
            NotKept("--record", entry.path(), dataFolder);
    }
}

}  // namespace app
