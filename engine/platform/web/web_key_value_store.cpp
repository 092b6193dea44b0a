// The key-value store on the browser's localStorage, one entry per key under "<data dir>:<key>".
// localStorage writes are synchronous and atomic per key, and the browser holds a written value
// for the origin at once, so a tab closed or killed right after a write keeps it. An entry whose
// text is not one this store wrote (damaged, or from elsewhere) reads as a value of another type:
// the default, with HasKey still true, as on the desktop.
//
// Values: "s:" + UTF-8 text, "x:" + hex bytes for text that is not UTF-8 (localStorage holds
// UTF-16), "i:" + decimal, "f:" + the float's shortest text ("nan", "inf", "-inf" included).

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/core/charconv.h"
#include "engine/core/engine.h"
#include "engine/platform/key_value_store.h"

namespace engine {

namespace {

// The store of the running Engine, closed with it after its objects are gone.
struct OpenStore final : Service {
    std::unique_ptr<KeyValueStore> store;
};

std::unique_ptr<KeyValueStore>& current() {
    return Engine::current().service<OpenStore>().store;
}

// Each returns null (or -1) and leaves the reason in hopline_storage_error when the browser
// refuses: storage switched off, the quota full.
EM_JS(char*, hopline_storage_get, (const char* key), {
    try {
        const value = localStorage.getItem(UTF8ToString(key));
        return value === null ? 0 : allocateUTF8(value);
    } catch (e) {
        Module.hoplineStorageError = String(e);
        return 0;
    }
});
EM_JS(int, hopline_storage_has, (const char* key), {
    try {
        return localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
    } catch (e) {
        Module.hoplineStorageError = String(e);
        return -1;
    }
});
EM_JS(int, hopline_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        Module.hoplineStorageError = String(e);
        return 0;
    }
});
EM_JS(int, hopline_storage_remove, (const char* prefix, int wholePrefix), {
    try {
        const p = UTF8ToString(prefix);
        if (!wholePrefix) {
            localStorage.removeItem(p);
            return 1;
        }
        const doomed = [];
        for (let i = 0; i < localStorage.length; i++) {
            const k = localStorage.key(i);
            if (k.startsWith(p)) doomed.push(k);
        }
        doomed.forEach(k => localStorage.removeItem(k));
        return 1;
    } catch (e) {
        Module.hoplineStorageError = String(e);
        return 0;
    }
});
EM_JS(char*, hopline_storage_error, (), {
    return allocateUTF8(Module.hoplineStorageError || "unknown error");
});

// Well-formed UTF-8 without NUL: what survives the trip through JavaScript's UTF-16 unchanged.
bool IsUtf8(std::string_view s) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = at(i);
        size_t extra = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (c == 0) return false;
        if (c < 0x80) {
            extra = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char b = at(i + k);
            if (k == 1 ? (b < low || b > high) : (b >> 6) != 0x2) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string Hex(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
    return out;
}

bool Unhex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (r.ec != std::errc() || r.ptr != hex.data() + i + 2) return false;
        out += static_cast<char>(value);
    }
    return true;
}

}  // namespace

struct KeyValueStore::Db {
    std::string prefix;  // "<data dir>:"
    const std::filesystem::path* path = nullptr;

    std::string Key(std::string_view key) const { return prefix + std::string(key); }

    [[noreturn]] void Fail(std::string_view what) const {
        char* reason = hopline_storage_error();
        const std::string text = reason;
        std::free(reason);
        throw std::runtime_error(
            fmt::format("key-value store {} (browser storage): {}: {}", path->string(), what, text));
    }
    // The stored text of `key`, when there is one.
    std::optional<std::string> Read(std::string_view key) const {
        const std::string k = Key(key);
        if (char* value = hopline_storage_get(k.c_str())) {
            std::string text = value;
            std::free(value);
            return text;
        }
        if (hopline_storage_has(k.c_str()) < 0) Fail("read");
        return std::nullopt;
    }
    // The payload of `key` when it holds a value of type `tag`.
    std::optional<std::string> Find(std::string_view key, char tag) const {
        std::optional<std::string> text = Read(key);
        if (!text || text->size() < 2 || (*text)[1] != ':') return std::nullopt;
        if ((*text)[0] == tag) return text->substr(2);
        if (tag == 's' && (*text)[0] == 'x') {
            std::string bytes;
            if (Unhex(std::string_view(*text).substr(2), bytes)) return bytes;
        }
        return std::nullopt;
    }
    void Write(std::string_view key, const std::string& text) const {
        if (!hopline_storage_set(Key(key).c_str(), text.c_str())) Fail("write");
    }
};

KeyValueStore::KeyValueStore(const std::filesystem::path& dataDir) : path_(dataDir), db_(std::make_unique<Db>()) {
    db_->path = &path_;
    db_->prefix = dataDir.string() + ":";
    // Storage switched off shows at the first touch of it: say so now, not in the middle of a level.
    if (hopline_storage_has(db_->Key("").c_str()) < 0) db_->Fail("cannot open");
}

KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::Open(const std::filesystem::path& dataDir) {
    std::unique_ptr<KeyValueStore>& store = current();
    store.reset();
    store = std::make_unique<KeyValueStore>(dataDir);
    return *store;
}

KeyValueStore& KeyValueStore::Current() {
    if (!current()) Open(DefaultDataDir());
    return *current();
}

void KeyValueStore::CloseCurrent() {
    current().reset();
}

std::filesystem::path KeyValueStore::DefaultDataDir() {
    return "hopline";
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return db_->Read(key).has_value();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return db_->Find(key, 's').value_or(std::string(defaultValue));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    db_->Write(key, IsUtf8(value) ? "s:" + std::string(value) : "x:" + Hex(value));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const std::optional<std::string> text = db_->Find(key, 'i');
    int value = 0;
    if (!text) return defaultValue;
    const auto r = std::from_chars(text->data(), text->data() + text->size(), value);
    return r.ec == std::errc() && r.ptr == text->data() + text->size() ? value : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    db_->Write(key, fmt::format("i:{}", value));
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::optional<std::string> text = db_->Find(key, 'f');
    float value = 0;
    if (!text) return defaultValue;
    const auto r = FromChars(text->data(), text->data() + text->size(), value);
    return r.ec == std::errc() && r.ptr == text->data() + text->size() ? value : defaultValue;
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // fmt writes the shortest text that reads back as the same float.
    db_->Write(key, fmt::format("f:{}", value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (!hopline_storage_remove(db_->Key(key).c_str(), 0)) db_->Fail("delete");
}

void KeyValueStore::DeleteAll() {
    if (!hopline_storage_remove(db_->prefix.c_str(), 1)) db_->Fail("delete all");
}

void KeyValueStore::Save() {
    // Every write is already the browser's; there is nothing to fold in.
}

}  // namespace engine
