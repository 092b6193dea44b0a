/*
 * Computes MD5 digests through OpenSSL's EVP interface and renders them as hex text. An Md5 owns
 * one context and initialises it anew for each hash, so one object can serve many calls in turn.
 */
#include "game/util/native/velmora_md5.h"

#include <openssl/evp.h>

#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

namespace game::VelmoraUtils {

void Md5::Free::operator()(evp_md_ctx_st* ctx) const {
    EVP_MD_CTX_free(ctx);
}

Md5::Md5() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_) throw std::runtime_error("Md5: out of memory");
}

std::array<uint8_t, 16> Md5::ComputeHash(std::string_view bytes) {
    std::array<uint8_t, 16> digest{};
    unsigned int length = 0;
    // The steps run in order and the chain stops at the first failure; the length test confirms
    // that all 16 bytes were written.
    if (EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx_.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx_.get(), digest.data(), &length) != 1 || length != digest.size()) {
        throw std::runtime_error("Md5: digest failed");
    }
    return digest;
}

std::string GetMd5Hash(Md5& md5Hash, std::string_view input) {
    std::string hex;
    // Two digits per byte keep leading zeros: 10 becomes 0a, so the text is always 32 characters.
    for (uint8_t byte : md5Hash.ComputeHash(input)) hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string Md5Sum(std::string_view strToEncrypt) {
    Md5 md5;
    return GetMd5Hash(md5, strToEncrypt);
}

std::string GetAndroidAdMobID() {
    return {};
}

std::string AdMobIdFromAndroidId(std::string_view androidId) {
    std::string id = Md5Sum(androidId);
    // Only the letters a to f change; digits pass through.
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

}  // namespace game::VelmoraUtils
