/*
 * Turns a user id and an expiry time into signed text and checks such text later, with no session
 * table behind it. Issue and Verify both pass the "uid.expiry" text through Mac, so a token
 * verifies only under the secret that signed it. The signer holds nothing but that secret, which
 * the constructor requires to be non-empty.
 */
#include "server/Token.h"

#include <charconv>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace srv {

namespace {

std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

std::optional<std::int64_t> ParsePositive(std::string_view text) {
    // Eighteen digits cannot overflow: the largest value, 999999999999999999, is below the int64
    // limit of about 9.22e18.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Trailing characters such as in "12x" are refused, and so are zero and negative numbers.
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0)
        return std::nullopt;
    return v;
}

} // namespace

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so unequal lengths must return
    // first.
    if (a.size() != b.size())
        return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

TokenSigner::TokenSigner(std::string secret) : m_secret(std::move(secret)) {
    if (m_secret.empty())
        throw std::invalid_argument("token secret is empty");
}

std::string TokenSigner::Mac(std::string_view message) const {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), m_secret.data(), static_cast<int>(m_secret.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &len))
        throw std::runtime_error("HMAC-SHA256 failed");
    // SHA-256 yields 32 bytes, so the result is 64 hex digits.
    return Hex(out, len);
}

std::string TokenSigner::Issue(std::int64_t uid, std::int64_t expiresAt) const {
    const std::string message = std::to_string(uid) + "." + std::to_string(expiresAt);
    return message + "." + Mac(message);
}

std::optional<std::int64_t> TokenSigner::Verify(std::string_view token, std::int64_t now) const {
    const auto first = token.find('.');
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto uid = ParsePositive(token.substr(0, first));
    const auto expiry = ParsePositive(token.substr(first + 1, second - first - 1));
    if (!uid || !expiry)
        return std::nullopt;
    // The signature covers the text exactly as received. A third dot would fall into the signature
    // part and fail here.
    if (!ConstantTimeEquals(Mac(token.substr(0, second)), token.substr(second + 1)))
        return std::nullopt;
    // A token expiring at 1000 is accepted at 999 and refused at 1000.
    if (*expiry <= now)
        return std::nullopt;
    return uid;
}

std::string TokenSigner::RandomSecret() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the token secret");
    return Hex(bytes, sizeof bytes);
}

} // namespace srv
