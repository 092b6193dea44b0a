#include "engine/platform/desktop/sqlite_salvage.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

namespace {

using Value = KeyValueStore::Value;

// Bounds-checked reads of a file's bytes; each fails (nothing) past the end.
class Bytes {
  public:
    explicit Bytes(std::string_view data) : data_(data) {}
    size_t size() const { return data_.size(); }
    std::optional<uint64_t> BigEndian(size_t at, size_t n) const {
        if (at > data_.size() || data_.size() - at < n) return std::nullopt;
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(data_[at + i]);
        return v;
    }
    // SQLite's variable-length integer at `at`, moving `at` past it.
    std::optional<uint64_t> Varint(size_t& at, size_t end) const {
        uint64_t v = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= end || at >= data_.size()) return std::nullopt;
            const auto b = static_cast<unsigned char>(data_[at++]);
            if (i == 8) return (v << 8) | b;
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80)) return v;
        }
        return std::nullopt;
    }
    std::string_view Slice(size_t at, size_t n) const {
        return at <= data_.size() && data_.size() - at >= n ? data_.substr(at, n) : std::string_view();
    }

  private:
    std::string_view data_;
};

// A column of a record: its serial type and where its bytes lie.
struct Column {
    uint64_t type;
    std::string_view bytes;
};

std::optional<int64_t> Integer(const Column& c) {
    static constexpr size_t kSizes[] = {0, 1, 2, 3, 4, 6, 8};
    if (c.type == 8) return 0;
    if (c.type == 9) return 1;
    if (c.type < 1 || c.type > 6 || c.bytes.size() != kSizes[c.type]) return std::nullopt;
    uint64_t v = 0;
    for (const char b : c.bytes) v = (v << 8) | static_cast<unsigned char>(b);
    const int bits = static_cast<int>(8 * c.bytes.size());
    if (bits < 64 && (v >> (bits - 1)) & 1) v |= ~uint64_t(0) << bits;  // sign-extended
    return static_cast<int64_t>(v);
}

bool IsText(const Column& c) {
    return c.type >= 13 && c.type % 2 == 1;
}

// The store's entry in a record (key, type, value), or nothing when it is not one.
std::optional<std::pair<std::string, Value>> Entry(const Bytes& file, size_t at, size_t size) {
    const size_t end = at + size;
    size_t cursor = at;
    const auto headerSize = file.Varint(cursor, end);
    if (!headerSize || *headerSize > size) return std::nullopt;
    const size_t headerEnd = at + *headerSize;
    size_t body = headerEnd;
    std::vector<Column> columns;
    while (cursor < headerEnd) {
        const auto type = file.Varint(cursor, headerEnd);
        if (!type || *type == 10 || *type == 11) return std::nullopt;
        static constexpr size_t kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        const uint64_t length = *type >= 12 ? (*type - 12) / 2 : kFixed[*type];
        if (length > end - body) return std::nullopt;
        columns.push_back({*type, file.Slice(body, length)});
        body += length;
    }
    if (columns.size() != 3 || body != end || !IsText(columns[0])) return std::nullopt;
    const Column& value = columns[2];
    switch (Integer(columns[1]).value_or(0)) {
        case 1:
            if (IsText(value))
                return std::pair{std::string(columns[0].bytes), Value(std::string(value.bytes))};
            break;
        case 2:
            if (const auto n = Integer(value); n && *n >= INT32_MIN && *n <= INT32_MAX)
                return std::pair{std::string(columns[0].bytes), Value(static_cast<int>(*n))};
            break;
        case 3:
            // A NaN is stored as NULL.
            if (value.type == 0) return std::pair{std::string(columns[0].bytes), Value(std::nanf(""))};
            if (value.type == 7) {
                const uint64_t bits = *Integer({6, value.bytes});
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return std::pair{std::string(columns[0].bytes), Value(static_cast<float>(d))};
            }
            break;
    }
    return std::nullopt;
}

// The pages on the file's free list: what they hold was deleted or replaced.
std::set<uint64_t> FreePages(const Bytes& file, size_t pageSize, uint64_t pages) {
    std::set<uint64_t> free;
    uint64_t trunk = file.BigEndian(32, 4).value_or(0);
    while (trunk >= 1 && trunk <= pages && free.insert(trunk).second) {
        const size_t at = (trunk - 1) * pageSize;
        const uint64_t leaves = file.BigEndian(at + 4, 4).value_or(0);
        for (uint64_t i = 0; i < leaves && 8 + 4 * i + 4 <= pageSize; ++i)
            free.insert(file.BigEndian(at + 8 + 4 * i, 4).value_or(0));
        trunk = file.BigEndian(at, 4).value_or(0);
    }
    return free;
}

}  // namespace

std::map<std::string, KeyValueStore::Value, std::less<>> CarveEntries(const std::filesystem::path& path) {
    std::map<std::string, Value, std::less<>> carved;
    std::ifstream in(path, std::ios::binary);
    const std::string data(std::istreambuf_iterator<char>(in), {});
    const Bytes file(data);
    if (!data.starts_with(std::string_view("SQLite format 3\0", 16))) return carved;
    uint64_t pageSize = file.BigEndian(16, 2).value_or(0);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1))) return carved;
    const uint64_t pages = data.size() / pageSize;
    const std::set<uint64_t> free = FreePages(file, pageSize, pages);
    // The most a leaf cell of a key-ordered table holds on its page; longer ones spill over.
    const uint64_t maxLocal = (pageSize - 12) * 64 / 255 - 23;
    constexpr unsigned char kLeafIndexPage = 0x0a;
    for (uint64_t page = 2; page <= pages; ++page) {
        if (free.contains(page)) continue;
        const size_t at = (page - 1) * pageSize;
        const uint64_t kind = file.BigEndian(at, 1).value_or(0);
        const uint64_t cells = file.BigEndian(at + 3, 2).value_or(0);
        // A page whose first byte is not a page type at all is read as a leaf: that byte is the
        // damage SQLite stops at; a page of another type is none of the store's entries.
        static constexpr unsigned char kTypes[] = {0x02, 0x05, 0x0a, 0x0d};
        if (kind != kLeafIndexPage && std::memchr(kTypes, static_cast<int>(kind), sizeof kTypes)) continue;
        for (uint64_t i = 0; i < cells && 8 + 2 * i + 2 <= pageSize; ++i) {
            const uint64_t offset = file.BigEndian(at + 8 + 2 * i, 2).value_or(0);
            if (offset < 8 || offset >= pageSize) continue;
            size_t cursor = at + offset;
            const auto size = file.Varint(cursor, at + pageSize);
            if (!size || *size > maxLocal || *size > at + pageSize - cursor) continue;
            if (auto entry = Entry(file, cursor, *size)) carved.insert(std::move(*entry));
        }
    }
    return carved;
}

}  // namespace engine
