#pragma once
// MD5 digests as lower-case hexadecimal text. For checksums and identifiers, not security.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace game::VelmoraUtils {

// A reusable MD5 hasher.
class Md5 {
  public:
    Md5();
    std::array<uint8_t, 16> ComputeHash(std::string_view bytes);

  private:
    struct Free {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> ctx_;
};

// The hasher's digest of input's bytes, two lower-case hexadecimal digits per byte.
std::string GetMd5Hash(Md5& md5Hash, std::string_view input);
// MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string Md5Sum(std::string_view strToEncrypt);

// The device id an Android ad service expects: AdMobIdFromAndroidId of the device's Android id
// (the secure setting "android_id"). The game runs on desktops and in browsers, which have no
// Android id, so there it is the empty text.
std::string GetAndroidAdMobID();
// The Android id's MD5 in upper-case hexadecimal.
std::string AdMobIdFromAndroidId(std::string_view androidId);

}  // namespace game::VelmoraUtils
