// The key-value storage in a browser: localStorage, one entry per key under "<data dir>:<key>".
// localStorage writes are synchronous and atomic per key, and the browser holds a written value
// for the origin at once, so a tab closed or killed right after a write keeps it; the page's
// durable copy (web/durable_copy.js) has it on disk milliseconds later, for a browser killed
// before it wrote localStorage out. A write the browser refuses (storage switched off, the quota
// full) is a failure the store keeps and retries. An entry whose text is not one this storage
// wrote (damaged, or from elsewhere) reads as that text, a string, the way an unknown type reads
// on the desktop: typed reads give their default and the profile's loader judges the text.
//
// Values: "s:" + UTF-8 text, "x:" + hex bytes for text that is not UTF-8 (localStorage holds
// UTF-16), "i:" + decimal, "f:" + the float's shortest text ("nan", "inf", "-inf" included).
// A stored text with a lone surrogate, which UTF-8 has no form for, crosses as its UTF-16 code
// units and is held here in WTF-8 (the surrogate as its three-byte form), so that writing it
// back stores the very same text.

#include <emscripten/emscripten.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/charconv.h"
#include "engine/platform/key_value_storage.h"

namespace engine {

namespace {

using Value = KeyValueStore::Value;

// Each gives back the browser's reason when it refuses (storage switched off, the quota full) as
// "!" + the reason; a read gives "=" + the value ("~" + its code units in hex, four digits each,
// for a text with a lone surrogate), or null for no entry.
// JavaScript inside, which clang-format would break.
// clang-format off
// The code-unit form, used by the calls below.
EM_JS(void, hopline_storage_units, (), {
    self.hoplineUnits = {
        lone: v => {
            for (let i = 0; i < v.length; i++) {
                const c = v.charCodeAt(i);
                if (c >= 0xD800 && c <= 0xDBFF) {
                    const d = v.charCodeAt(i + 1);
                    if (d >= 0xDC00 && d <= 0xDFFF) { i++; continue; }
                    return true;
                }
                if (c >= 0xDC00 && c <= 0xDFFF) return true;
            }
            return false;
        },
        of: v => {
            let out = "";
            for (let i = 0; i < v.length; i++) out += v.charCodeAt(i).toString(16).padStart(4, "0");
            return out;
        },
        text: h => {
            let out = "";
            for (let i = 0; i < h.length; i += 4) out += String.fromCharCode(parseInt(h.substr(i, 4), 16));
            return out;
        },
    };
});
EM_JS(char*, hopline_storage_get, (const char* key), {
    try {
        const value = localStorage.getItem(UTF8ToString(key)), u = self.hoplineUnits;
        if (value === null) return 0;
        return allocateUTF8(u.lone(value) ? "~" + u.of(value) : "=" + value);
    } catch (e) {
        return allocateUTF8("!" + e);
    }
});
// A write is counted and copied by the page's durable copy (web/durable_copy.js), when it has one,
// and refused in a tab that gave the game over to another (web/index.html).
// `units`: the value comes in the code-unit form.
EM_JS(char*, hopline_storage_set, (const char* prefix, const char* key, const char* value, int units), {
    try {
        if (self.hoplineTab && !hoplineTab.playing()) return allocateUTF8("!another tab plays this profile now");
        const p = UTF8ToString(prefix), k = UTF8ToString(key), durable = self.hoplineDurable;
        if (durable) durable.counting(p);
        if (value) localStorage.setItem(k, units ? self.hoplineUnits.text(UTF8ToString(value)) : UTF8ToString(value));
        else localStorage.removeItem(k);
        if (durable) durable.wrote(p);
        return 0;
    } catch (e) {
        return allocateUTF8("!" + e);
    }
});
// Every entry under the prefix, as "=" + a JSON object of key (without the prefix) to value, or to
// [the value's code units] for a text with a lone surrogate.
EM_JS(char*, hopline_storage_all, (const char* prefix), {
    try {
        const p = UTF8ToString(prefix), u = self.hoplineUnits;
        const all = {};
        for (let i = 0; i < localStorage.length; i++) {
            const k = localStorage.key(i);
            if (k === null || !k.startsWith(p)) continue;
            const v = localStorage.getItem(k);
            all[k.slice(p.length)] = u.lone(v) ? [u.of(v)] : v;
        }
        return allocateUTF8("=" + JSON.stringify(all));
    } catch (e) {
        return allocateUTF8("!" + e);
    }
});
EM_JS(char*, hopline_storage_clear, (const char* prefix), {
    try {
        if (self.hoplineTab && !hoplineTab.playing()) return allocateUTF8("!another tab plays this profile now");
        const p = UTF8ToString(prefix), durable = self.hoplineDurable;
        const doomed = [];
        for (let i = 0; i < localStorage.length; i++) {
            const k = localStorage.key(i);
            if (k !== null && k.startsWith(p)) doomed.push(k);
        }
        if (durable) durable.counting(p);
        doomed.forEach(k => localStorage.removeItem(k));
        if (durable) durable.wrote(p);
        return 0;
    } catch (e) {
        return allocateUTF8("!" + e);
    }
});
// clang-format on

// What one of the calls above answered: nothing, a value or a refusal.
struct Answer {
    std::optional<std::string> value;
    std::string refusal;
};
// Code units in hex to WTF-8: UTF-8, with a lone surrogate in the three bytes UTF-8 would give it.
std::string FromUnits(std::string_view hex) {
    std::vector<char32_t> units;
    for (size_t i = 0; i + 4 <= hex.size(); i += 4) {
        unsigned unit = 0;
        std::from_chars(hex.data() + i, hex.data() + i + 4, unit, 16);
        units.push_back(unit);
    }
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Answer Take(char* raw) {
    Answer a;
    if (!raw) return a;
    const std::string text = raw;
    std::free(raw);
    if (text.starts_with('='))
        a.value = text.substr(1);
    else if (text.starts_with('~'))
        a.value = FromUnits(std::string_view(text).substr(1));
    else
        a.refusal = text.substr(1);
    return a;
}

// Well-formed UTF-8 without NUL: what survives the trip through JavaScript's UTF-16 unchanged.
// With `lone`, also a surrogate on its own in its three-byte form (WTF-8), which the code-unit
// form carries; two that would pair up never, as they would come back as one character.
bool IsUtf8(std::string_view s, bool lone = false) {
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
            if (c == 0xE0) low = 0xA0;            // overlong
            if (c == 0xED && !lone) high = 0x9F;  // surrogates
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
        const bool highSurrogate = c == 0xED && at(i + 1) >= 0xA0 && at(i + 1) <= 0xAF;
        if (highSurrogate && i + 3 < s.size() && at(i + 3) == 0xED && s.size() > i + 4 && at(i + 4) >= 0xB0)
            return false;
        i += extra + 1;
    }
    return true;
}

// UTF-8 (or WTF-8) to code units in hex; `s` passes IsUtf8(s, true).
std::string Units(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
        char32_t c;
        size_t n;
        if (b(0) < 0x80) {
            c = b(0), n = 1;
        } else if (b(0) < 0xE0) {
            c = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F), n = 2;
        } else if (b(0) < 0xF0) {
            c = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F), n = 3;
        } else {
            c = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F), n = 4;
        }
        if (c >= 0x10000)
            out +=
                fmt::format("{:04x}{:04x}", 0xD800 + ((c - 0x10000) >> 10), 0xDC00 + ((c - 0x10000) & 0x3FF));
        else
            out += fmt::format("{:04x}", static_cast<unsigned>(c));
        i += n;
    }
    return out;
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

std::string Encode(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return IsUtf8(*text, true) ? "s:" + *text : "x:" + Hex(*text);
    if (const auto* number = std::get_if<int>(&value)) return fmt::format("i:{}", *number);
    // fmt writes the shortest text that reads back as the same float.
    return fmt::format("f:{}", std::get<float>(value));
}

Value Decode(const std::string& text) {
    const bool tagged = text.size() >= 2 && text[1] == ':';
    const std::string_view payload = tagged ? std::string_view(text).substr(2) : std::string_view();
    switch (tagged ? text[0] : '\0') {
        case 's':
            return std::string(payload);
        case 'x':
            if (std::string bytes; Unhex(payload, bytes)) return bytes;
            break;
        case 'i':
            if (int n = 0; ParseNumber(payload, n)) return n;
            break;
        case 'f':
            if (float f = 0; ParseNumber(payload, f)) return f;
            break;
    }
    return text;
}

class WebStorage final : public KeyValueStore::Storage {
  public:
    // Storage switched off (site data blocked) shows at the first touch of it. The game plays on
    // regardless: the store holds its writes in memory, says they wait, and tries them again.
    explicit WebStorage(const std::filesystem::path& dataDir)
        : path_(dataDir), prefix_(dataDir.string() + ":") {
        hopline_storage_units();
        blocked_ = !Take(hopline_storage_get(Key("").c_str())).refusal.empty();
    }

    const std::filesystem::path& path() const override { return path_; }

    std::optional<Value> Read(std::string_view key) const override {
        if (blocked_) return std::nullopt;
        const Answer a = Take(hopline_storage_get(Key(key).c_str()));
        if (!a.refusal.empty()) Fail("read", a.refusal);
        if (!a.value) return std::nullopt;
        return Decode(*a.value);
    }

    All ReadAll() const override {
        if (blocked_) return {};
        const Answer a = Take(hopline_storage_all(prefix_.c_str()));
        if (!a.refusal.empty() || !a.value) Fail("read", a.refusal);
        All all;
        for (const auto& [key, text] : nlohmann::json::parse(*a.value).items())
            all.emplace(key, Decode(text.is_array() ? FromUnits(text[0].get<std::string>())
                                                    : text.get<std::string>()));
        return all;
    }

    std::string Write(std::string_view key, const std::optional<Value>& value) override {
        const std::string text = value ? Encode(*value) : std::string();
        // Text only UTF-16 can hold (a lone surrogate) goes over as its code units.
        const bool units = !IsUtf8(text) && IsUtf8(text, true);
        const std::string sent = units ? Units(text) : text;
        return Landed(Take(hopline_storage_set(prefix_.c_str(), Key(key).c_str(), value ? sent.c_str() : nullptr,
                                               units))
                          .refusal);
    }

    std::string DeleteAll() override { return Landed(Take(hopline_storage_clear(prefix_.c_str())).refusal); }

  private:
    std::string Key(std::string_view key) const { return prefix_ + std::string(key); }
    // A write that lands means the storage is there again.
    std::string Landed(std::string refusal) {
        if (refusal.empty()) blocked_ = false;
        return refusal;
    }
    [[noreturn]] void Fail(std::string_view what, const std::string& why) const {
        throw std::runtime_error(fmt::format("key-value store {} (browser storage): cannot {}: {}",
                                             path_.string(), what, why.empty() ? "no answer" : why));
    }

    std::filesystem::path path_;
    std::string prefix_;    // "<data dir>:"
    bool blocked_ = false;  // reads find nothing; the store's memory has what this run wrote
};

}  // namespace

std::unique_ptr<KeyValueStore::Storage> KeyValueStore::Storage::Open(const std::filesystem::path& dataDir) {
    return std::make_unique<WebStorage>(dataDir);
}

std::filesystem::path KeyValueStore::DefaultDataDir() {
    return "hopline";
}

}  // namespace engine
