/*
 * Turns an asset name into bytes or parsed JSON from one folder. A load runs as a chain: the name
 * is checked and joined to the folder, the file's kind and size are examined before it is opened,
 * its bytes are read under a size cap, and JSON text goes on to ParseJson, whose byte offset
 * becomes a line and column. The folder found first is remembered per Engine until it is
 * overridden.
 */
#include "engine/core/resources.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/json_parse.h"

namespace engine {

namespace {

// The directory in use, found on first use; a test may point it elsewhere for one Engine.
struct AssetsFolder final : Service {
    std::optional<std::filesystem::path> dir;
};

std::filesystem::path FindAssetsDir() {
    // An empty GAME_ASSETS counts as unset. A non-empty one wins without a check that the folder
    // exists, so a mistyped value shows up later as a missing asset.
    if (const char* env = std::getenv("GAME_ASSETS"); env && env[0]) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "assets";
        // With an error_code, a missing folder gives false instead of an exception, and the source
        // tree is used.
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return HOPLINE_SOURCE_ASSETS;
}

// nlohmann reports the byte after the offending character (1-based); editors want line:column.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t byte) {
    size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, end - lineStart + 1};
}

}  // namespace

std::filesystem::path Resources::AssetsDir() {
    // Without an Engine there is nowhere to keep the answer, so each call searches again.
    if (!Engine::exists()) return FindAssetsDir();
    auto& folder = Engine::current().service<AssetsFolder>().dir;
    if (!folder) folder = FindAssetsDir();
    return *folder;
}

void Resources::SetAssetsDir(std::filesystem::path dir) {
    auto& folder = Engine::current().service<AssetsFolder>().dir;
    if (dir.empty())
        folder.reset();
    else
        folder = std::move(dir);
}

std::filesystem::path Resources::AssetPath(std::string_view relativePath) {
    std::filesystem::path rel(relativePath);
    bool escapes = rel.empty() || rel.is_absolute() || relativePath.find('\\') != std::string_view::npos;
    // Compared step by step: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& part : rel) escapes = escapes || part == "..";
    if (escapes)
        throw AssetError(
            fmt::format("asset name \"{}\" is not a path inside the assets folder", relativePath));
    return AssetsDir() / rel;
}

std::string Resources::LoadText(std::string_view relativePath) {
    const std::filesystem::path path = AssetPath(relativePath);
    const std::string name = path.string();
    struct stat found;
    if (::stat(path.c_str(), &found) != 0) {
        // Saved first, as the lstat below may overwrite errno. stat follows links and lstat does
        // not, so ENOENT from the first and success from the second mean a link whose target is
        // missing.
        const int error = errno;
        struct stat link;
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0)
            throw AssetError(fmt::format("{}: a symbolic link to nothing, not an asset file", name));
        if (error == ENOENT || error == ENOTDIR)
            throw MissingAssetError(fmt::format("{}: no such asset file", name));
        if (error == ELOOP)
            throw AssetError(fmt::format("{}: a loop of symbolic links, not an asset file", name));
        throw AssetError(fmt::format("{}: cannot reach the asset: {}", name, std::strerror(error)));
    }
    // Never opened unless a plain file: a pipe would wait for a writer, a device never end.
    if (S_ISDIR(found.st_mode)) throw AssetError(fmt::format("{}: a folder, not an asset file", name));
    if (S_ISFIFO(found.st_mode))
        throw AssetError(fmt::format("{}: a named pipe (FIFO), not an asset file", name));
    if (!S_ISREG(found.st_mode))
        throw AssetError(fmt::format("{}: a device or socket, not an asset file", name));
    const std::string tooLarge =
        fmt::format("{}: larger than the {} MB an asset file may be", name, kMaxAssetSize >> 20);
    if (static_cast<uintmax_t>(found.st_size) > kMaxAssetSize) throw AssetError(tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(fmt::format("{}: cannot open the asset: {}", name, std::strerror(errno)));
    // Bounded again while reading: the file may have grown since.
    std::string text;
    text.reserve(static_cast<size_t>(found.st_size));
    std::array<char, 64 << 10> buffer;
    // The last read usually comes up short and fails the stream, yet gcount still holds its bytes,
    // so the loop tests the count.
    while (in.read(buffer.data(), buffer.size()), in.gcount() > 0) {
        text.append(buffer.data(), static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxAssetSize) throw AssetError(tooLarge);
    }
    // Reaching the end sets eofbit and failbit; badbit is what tells a read error apart.
    if (in.bad()) throw AssetError(fmt::format("{}: cannot read the asset", name));
    return text;
}

nlohmann::json Resources::LoadJson(std::string_view name) {
    std::string relative = fmt::format("{}.json", name);
    std::string text = LoadText(relative);
    try {
        return ParseJson(text);
    } catch (const JsonError& e) {
        const std::string file = AssetPath(relative).string();
        // Byte 0 marks a fault without a position, such as a repeated key, so only the file is
        // named.
        if (e.byte() == 0) throw AssetError(fmt::format("{}: invalid JSON: {}", file, e.what()));
        auto [line, column] = LineAndColumn(text, e.byte());
        throw AssetError(fmt::format("{}:{}:{}: invalid JSON: {}", file, line, column, e.what()));
    }
}

}  // namespace engine
