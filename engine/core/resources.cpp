/*
 * Finds the assets folder, turns relative names into paths under it and reads the files there as
 * text or JSON. LoadJson goes through LoadText, which goes through AssetPath, so each name passes
 * the same check before a file is opened. With an Engine running, the folder is kept in one of its
 * services and searched for only while that is empty. Failures to read or parse come out as
 * AssetError.
 */
#include "engine/core/resources.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/json_parse.h"

namespace engine {

namespace {

// The directory in use, found on first use; a test may point it elsewhere for one Engine.
struct AssetsFolder final : Service {
    // Empty means not looked for yet, or reset by SetAssetsDir.
    std::optional<std::filesystem::path> dir;
};

std::filesystem::path FindAssetsDir() {
    if (const char* env = std::getenv("GAME_ASSETS"); env && env[0]) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "assets";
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
    // Whole steps are compared, so "a/../b" is refused though it would stay inside, while "a..b"
    // passes.
    for (const auto& part : rel) escapes = escapes || part == "..";
    if (escapes)
        throw AssetError(
            fmt::format("asset name \"{}\" is not a path inside the assets folder", relativePath));
    return AssetsDir() / rel;
}

std::string Resources::LoadText(std::string_view relativePath) {
    std::filesystem::path path = AssetPath(relativePath);
    std::error_code ec;
    // A directory fails this test as well, and a failed lookup gives false through ec instead of a
    // filesystem exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw AssetError(fmt::format("{}: no such asset file", path.string()));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(fmt::format("{}: cannot open the asset", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError(fmt::format("{}: cannot read the asset", path.string()));
    return std::move(text).str();
}

nlohmann::json Resources::LoadJson(std::string_view name) {
    std::string relative = fmt::format("{}.json", name);
    std::string text = LoadText(relative);
    try {
        return ParseJson(text);
    } catch (const JsonError& e) {
        const std::string file = AssetPath(relative).string();
        // Byte 0 is taken as an error with no position, so the message leaves out line and column.
        if (e.byte() == 0) throw AssetError(fmt::format("{}: invalid JSON: {}", file, e.what()));
        auto [line, column] = LineAndColumn(text, e.byte());
        throw AssetError(fmt::format("{}:{}:{}: invalid JSON: {}", file, line, column, e.what()));
    }
}

}  // namespace engine
