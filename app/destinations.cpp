/*
 * Turns an output path that cannot work into a UsageError before any frame is run. Frame numbers
 * are compared with the run's bound first, then each path that was given is tested on disk. An
 * empty path means the option was not used and is skipped.
 */
#include "app/destinations.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace app {

namespace {

namespace fs = std::filesystem;

void WritableFolder(const std::string& option, const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw UsageError(option + ": the folder '" + folder.string() + "' does not exist");
    // Making a file in a folder needs search permission as well as write permission, hence both
    // bits.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw UsageError(option + ": cannot write in '" + folder.string() + "': " + std::strerror(errno));
}

void WritableFile(const std::string& option, const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) throw UsageError(option + ": '" + file.string() + "' is a folder");
    // A bare name such as out.png has an empty parent, so the current folder is tested instead.
    const fs::path parent = file.parent_path();
    WritableFolder(option, parent.empty() ? fs::path(".") : parent);
}

// A picture asked for past the run's known end would never be taken.
void WithinTheRun(const Options& o) {
    if (!o.frames) return;
    const std::string end = "the run ends at frame " + std::to_string(*o.frames);
    // Frames count from 1, so with --frames 10 a picture at 10 passes and one at 11 is refused.
    if (!o.screenshot.empty() && o.screenshotFrame > *o.frames)
        throw UsageError("--screenshot-frame " + std::to_string(o.screenshotFrame) + ": " + end + ", so '" +
                         o.screenshot + "' would never be written");
    if (!o.recordDir.empty() && o.recordEvery > *o.frames)
        throw UsageError("--record-every " + std::to_string(o.recordEvery) + ": " + end +
                         ", so no frame would go to '" + o.recordDir + "'");
}

}  // namespace

void CheckDestinations(const Options& o) {
    // The check that touches no disk comes first and the --record folder is made last, so options
    // refused earlier leave nothing behind.
    WithinTheRun(o);
    if (!o.screenshot.empty()) WritableFile("--screenshot", o.screenshot);
    if (!o.recordInput.empty()) WritableFile("--record-input", o.recordInput);
    if (!o.audioOut.empty()) WritableFile("--audio-out", o.audioOut);
    if (!o.recordDir.empty()) {
        std::error_code ec;
        fs::create_directories(o.recordDir, ec);
        if (ec) throw UsageError("--record: cannot make the folder '" + o.recordDir + "': " + ec.message());
        WritableFolder("--record", o.recordDir);
    }
}

}  // namespace app
