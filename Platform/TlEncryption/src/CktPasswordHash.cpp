/*
 * Makes and checks password hashes in libsodium's Argon2id text form. Such a text names the memory
 * and passes its check will cost, so Verify reads those fields itself and turns the text down
 * before the library starts computing. Both Hash and Verify hold the password in a
 * CktPasswordHashUtf8, whose destructor wipes it on every way out.
 */
#include "CktPasswordHash.h"
#include "CktCrypto.h"

#include "CString.h"

#include <sodium.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kPasswordHashPrefix = "$argon2id$";

// The password as UTF-8, wiped when it goes.
class CktPasswordHashUtf8 {
public:
    explicit CktPasswordHashUtf8(const CString& password) : m_text(password.GetUTF8()) {}
    ~CktPasswordHashUtf8()
    {
        if (!m_text.empty())
            sodium_memzero(m_text.data(), m_text.size());
    }
    CktPasswordHashUtf8(const CktPasswordHashUtf8&) = delete;
    CktPasswordHashUtf8& operator=(const CktPasswordHashUtf8&) = delete;
    const char* Data() const { return m_text.data(); }
    size_t Size() const { return m_text.size(); }

private:
    std::string m_text;
};

// Reads "<key>=<digits>" at the front of text and moves past it.
bool PasswordHashReadField(std::string_view& text, std::string_view key, uint64_t& value)
{
    if (text.substr(0, key.size()) != key)
        return false;
    text.remove_prefix(key.size());
    // For an unsigned value from_chars takes no sign or leading space and reports overflow as an
    // error, so a huge number fails instead of wrapping to a small one.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

// The hash names Argon2id with work limits no greater than the maximum the program accepts.
bool PasswordHashHasAcceptableLimits(std::string_view hash)
{
    if (hash.substr(0, kPasswordHashPrefix.size()) != kPasswordHashPrefix)
        return false;
    hash.remove_prefix(kPasswordHashPrefix.size());
    uint64_t version = 0, memoryKiB = 0, passes = 0, lanes = 0;
    if (!PasswordHashReadField(hash, "v=", version) || !PasswordHashReadField(hash, "$m=", memoryKiB) ||
        !PasswordHashReadField(hash, ",t=", passes) || !PasswordHashReadField(hash, ",p=", lanes))
        return false;
    // The text gives memory in KiB while the limit is in bytes, so 268435456 becomes 262144. The
    // "$" makes sure the last number ended where the salt begins.
    return hash.substr(0, 1) == "$" && lanes == 1 && passes >= CktCrypto::MinOpsLimit && passes <= CktCrypto::MaxOpsLimit &&
           memoryKiB <= CktCrypto::MaxMemLimit / 1024;
}

}  // namespace

CString CktPasswordHash::Hash(const CString& password)
{
    if (sodium_init() < 0)
        return CString();
    const CktPasswordHashUtf8 text(password);
    // The size includes the closing null, which is why Verify refuses a text of this length or
    // longer.
    char out[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(out, text.Data(), text.Size(), CktCrypto::DefaultOpsLimit,
                                   static_cast<size_t>(CktCrypto::DefaultMemLimit)) != 0)
        return CString();
    return CString(out);
}

bool CktPasswordHash::IsHash(const CString& text)
{
    return text.GetUTF8().starts_with(kPasswordHashPrefix);
}

bool CktPasswordHash::Verify(const CString& hash, const CString& password)
{
    const std::string stored = hash.GetUTF8();
    if (stored.size() >= crypto_pwhash_argon2id_STRBYTES || !PasswordHashHasAcceptableLimits(stored))
        return false;
    if (sodium_init() < 0)
        return false;
    const CktPasswordHashUtf8 text(password);
    return crypto_pwhash_argon2id_str_verify(stored.c_str(), text.Data(), text.Size()) == 0;
}
