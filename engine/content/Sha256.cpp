/*
 * Computes SHA-256 through OpenSSL's EVP interface, keeping the digest context behind a pointer so
 * that the header needs no OpenSSL types.
 */
#include "engine/content/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace wf {

struct Sha256::Context {
    EVP_MD_CTX* ctx = nullptr;
    Context() : ctx(EVP_MD_CTX_new()) {
        if (!ctx || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available.");
    }
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : _context(std::make_unique<Context>()) {}
// Defined here because the unique_ptr needs the complete Context to delete it.
Sha256::~Sha256() = default;

void Sha256::Update(const void* data, std::size_t size) {
    // An empty string_view may carry a null pointer; skipping it leaves the digest unchanged.
    if (size > 0) EVP_DigestUpdate(_context->ctx, data, size);
}

std::string Sha256::FinishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_context->ctx, digest, &length);
    // A finished context takes no more data until it is initialised again.
    EVP_DigestInit_ex(_context->ctx, EVP_sha256(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: byte 0x3f gives "3f".
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0xF]);
    }
    return hex;
}

std::string Sha256::Hex(std::string_view data) {
    Sha256 sha;
    sha.Update(data);
    return sha.FinishHex();
}

bool Sha256::IsDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace wf
