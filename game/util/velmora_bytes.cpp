#include "game/util/velmora_bytes.h"

namespace game::VelmoraUtils::detail {

namespace {

constexpr std::size_t kMaxDepth = 64;

// A first pass that only checks depth and well-formedness, so the real parse never recurses
// deeper than kMaxDepth.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

  private:
    bool Enter() {
        if (++depth_ <= kMaxDepth) return true;
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    std::size_t depth_ = 0;
};

}  // namespace

nlohmann::json ParseCbor(std::span<const uint8_t> data) {
    DepthCheck check;
    const bool wellFormed =
        nlohmann::json::sax_parse(data.begin(), data.end(), &check, nlohmann::json::input_format_t::cbor);
    if (!wellFormed) throw std::invalid_argument("FromByteArray: malformed bytes: " + check.error);
    return nlohmann::json::from_cbor(data.begin(), data.end());
}

}  // namespace game::VelmoraUtils::detail
