// Tests: engine/platform/desktop/sqlite_key_value_storage.cpp, engine/platform/desktop/sqlite_salvage.cpp
// The store's file as a damaged disk or another program may leave it: any bytes at all in place
// of prefs.sqlite3. Opening it must give a store, moving a damaged file aside and keeping what
// it can, and every entry it then holds must read back.

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        char pattern[] = "/tmp/hopline-store-fuzz-XXXXXX";
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // one line per damaged file
        return std::filesystem::path(mkdtemp(pattern));
    }();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    const std::string_view bytes = fuzz::Text(data, size);
    std::ofstream(dir / "prefs.sqlite3", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    engine::KeyValueStore store(dir);
    for (const engine::KeyValueStore::Entry& e : store.Entries())
        if (!store.Get(e.key)) std::abort();
    return 0;
}
