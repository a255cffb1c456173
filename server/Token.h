#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

/// Session tokens "<uid>.<expiry>.<hex HMAC-SHA256 of uid.expiry>" signed with the server secret.
class TokenSigner final {
public:
    /// An empty secret is refused: tokens must not be forgeable with a known key.
    explicit TokenSigner(std::string secret);

    /// A token for the user that is valid until `expiresAt` (Unix seconds).
    [[nodiscard]] std::string Issue(std::int64_t uid, std::int64_t expiresAt) const;
    /// The user id of a well-formed, correctly signed token that has not expired at `now`; nullopt otherwise.
    [[nodiscard]] std::optional<std::int64_t> Verify(std::string_view token, std::int64_t now) const;

    /// A fresh random secret (hex of 32 random bytes).
    [[nodiscard]] static std::string RandomSecret();

private:
    [[nodiscard]] std::string Mac(std::string_view message) const;

    std::string m_secret;
};

/// Compares without an early exit, so the time taken does not tell how much of a secret matched.
[[nodiscard]] bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace srv
