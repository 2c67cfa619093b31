/*
 * Derives Argon2id keys from one password and keeps several of them, so that files sharing a salt
 * and limits need not each pay for a derivation. The constructor puts the password as UTF-8 into
 * memory from sodium_malloc, and GetKey looks for a matching slot before it runs crypto_pwhash.
 * GetWritingKey settles the salt and limits for new files and then goes through GetKey as well, so
 * reading and writing share the slots. WriteWithReadingKey has to come before the writing it is
 * meant to affect.
 */
#include "CktCrypto.h"
#include "CktCryptoException.h"

#include "CString.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cstring>

static_assert(crypto_pwhash_argon2id_SALTBYTES == 16, "the salt field is 16 bytes");

const uint64_t CktCrypto::MinOpsLimit = crypto_pwhash_argon2id_OPSLIMIT_MIN;
const uint64_t CktCrypto::MinMemLimit = crypto_pwhash_argon2id_MEMLIMIT_MIN;
const uint64_t CktCrypto::DefaultOpsLimit = crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
const uint64_t CktCrypto::DefaultMemLimit = crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
// CktCryptoFile and CktPasswordHash refuse stored limits above these two, so lowering either one
// shuts out files and hashes made with higher limits.
const uint64_t CktCrypto::MaxOpsLimit = crypto_pwhash_argon2id_OPSLIMIT_SENSITIVE;
const uint64_t CktCrypto::MaxMemLimit = crypto_pwhash_argon2id_MEMLIMIT_MODERATE;

namespace {

constexpr unsigned kCryptoKeySlotCount = 8;

std::atomic<uint64_t> gCryptoDerivationCount{0};

// Appends the UTF-8 form of the units to out (room for three bytes a unit); a lone surrogate
// becomes U+FFFD. Goes unit by unit so that no other copy of the password is made.
size_t CryptoPasswordToUTF8(const CString& password, unsigned char* out)
{
    const int length = password.GetLength();
    size_t used = 0;
    for (int i = 0; i < length; ++i) {
        uint32_t code = password.GetAt(i);
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length) {
            const uint32_t low = password.GetAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // In hex, D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, which goes out below
                // as F0 9F 98 80.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // Only unpaired halves are still in this range, because a joined pair is at least 0x10000.
        if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            out[used++] = static_cast<unsigned char>(code);
        } else if (code < 0x800) {
            out[used++] = static_cast<unsigned char>(0xC0 | (code >> 6));
            out[used++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out[used++] = static_cast<unsigned char>(0xE0 | (code >> 12));
            out[used++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            out[used++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        } else {
            out[used++] = static_cast<unsigned char>(0xF0 | (code >> 18));
            out[used++] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            out[used++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            out[used++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
    }
    return used;
}

}  // namespace

// One derived key with the inputs that led to it. The password is fixed for the object, so the
// salt and both limits are enough to tell keys apart. The other fields count only while used is
// true.
struct CktCrypto::KeySlot {
    bool used;
    unsigned char salt[crypto_pwhash_argon2id_SALTBYTES];
    uint64_t opsLimit;
    uint64_t memLimit;
    unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
};

CktCrypto::CktCrypto(const CString& password) : CktCrypto(password, DefaultOpsLimit, DefaultMemLimit) {}

CktCrypto::CktCrypto(const CString& password, uint64_t opsLimit, uint64_t memLimit)
    : m_password(nullptr),
      m_passwordLength(0),
      m_keys(nullptr),
      m_nextSlot(0),
      m_opsLimit(std::clamp(opsLimit, MinOpsLimit, MaxOpsLimit)),
      m_memLimit(std::clamp(memLimit, MinMemLimit, MaxMemLimit)),
      m_writingSalt{},
      m_hasWritingSalt(false)
{
    // Without the library, or without memory, the object stays unusable and every file made
    // with it fails with a crypto exception.
    if (sodium_init() < 0)
        return;
    // A surrogate pair takes four bytes for two units, so three bytes a unit is enough. The extra
    // byte keeps the size above zero for an empty password.
    const size_t room = static_cast<size_t>(password.GetLength()) * 3 + 1;
    m_password = static_cast<unsigned char*>(sodium_malloc(room));
    m_keys = static_cast<KeySlot*>(sodium_allocarray(kCryptoKeySlotCount, sizeof(KeySlot)));
    // Either allocation can fail alone. sodium_free accepts null, and the cleared pointers are
    // what GetKey and GetWritingKey test for.
    if (!m_password || !m_keys) {
        sodium_free(m_password);
        sodium_free(m_keys);
        m_password = nullptr;
        m_keys = nullptr;
        return;
    }
    m_passwordLength = CryptoPasswordToUTF8(password, m_password);
    // sodium_allocarray does not return zeroed memory, so the flags must be cleared before GetKey
    // searches the slots.
    for (unsigned i = 0; i < kCryptoKeySlotCount; ++i)
        m_keys[i].used = false;
}

CktCrypto::~CktCrypto()
{
    // sodium_free wipes the memory before giving it back.
    sodium_free(m_password);
    sodium_free(m_keys);
    sodium_memzero(m_writingSalt, sizeof m_writingSalt);
}

// The result points into a slot and holds this key only until the slot is reused, so a caller
// should use it at once, as CktCryptoFile does.
const unsigned char* CktCrypto::GetKey(const unsigned char* salt, uint64_t opsLimit, uint64_t memLimit, int mode)
{
    if (!m_password || !m_keys)
        throw CktCryptoException(mode, "The encryption library is not available.");
    // With m_oneReadingKey set, the first read fixes the salt and limits, and a later read with
    // others fails before any derivation is spent on it.
    if (mode == 0 && m_oneReadingKey) {
        if (!m_hasReadingKey) {
            std::memcpy(m_readingSalt, salt, sizeof m_readingSalt);
            m_readingOpsLimit = opsLimit;
            m_readingMemLimit = memLimit;
            m_hasReadingKey = true;
        } else if (opsLimit != m_readingOpsLimit || memLimit != m_readingMemLimit ||
                   std::memcmp(salt, m_readingSalt, sizeof m_readingSalt) != 0) {
            throw CktCryptoException(mode, "The encrypted data does not use the key of its document.");
        }
    }
    for (unsigned i = 0; i < kCryptoKeySlotCount; ++i) {
        const KeySlot& slot = m_keys[i];
        if (slot.used && slot.opsLimit == opsLimit && slot.memLimit == memLimit &&
            std::memcmp(slot.salt, salt, sizeof slot.salt) == 0)
            return slot.key;
    }
    // Slots are reused in turn: with eight filled, the ninth different key replaces the first.
    KeySlot& slot = m_keys[m_nextSlot];
    m_nextSlot = (m_nextSlot + 1) % kCryptoKeySlotCount;
    // Cleared first, so that a failed derivation cannot leave the old salt matching a wiped key.
    slot.used = false;
    ++gCryptoDerivationCount;
    if (crypto_pwhash(slot.key, sizeof slot.key, reinterpret_cast<const char*>(m_password), m_passwordLength,
                      salt, opsLimit, static_cast<size_t>(memLimit), crypto_pwhash_ALG_ARGON2ID13) != 0) {
        sodium_memzero(slot.key, sizeof slot.key);
        throw CktCryptoException(mode, "The key could not be derived from the password.");
    }
    std::memcpy(slot.salt, salt, sizeof slot.salt);
    slot.opsLimit = opsLimit;
    slot.memLimit = memLimit;
    slot.used = true;
    return slot.key;
}

void CktCrypto::WriteWithReadingKey()
{
    if (!m_hasReadingKey)
        return;
    std::memcpy(m_writingSalt, m_readingSalt, sizeof m_writingSalt);
    m_hasWritingSalt = true;
    m_opsLimit = m_readingOpsLimit;
    m_memLimit = m_readingMemLimit;
}

uint64_t CktCrypto::GetDerivationCount()
{
    return gCryptoDerivationCount;
}

const unsigned char* CktCrypto::GetWritingKey(unsigned char* salt, uint64_t& opsLimit, uint64_t& memLimit)
{
    if (!m_password || !m_keys)
        throw CktCryptoException(1, "The encryption library is not available.");
    // The salt is drawn once per object, so later files reuse the derived key. Each file still
    // gets its own stream header from CktCryptoFile::StartWriting.
    if (!m_hasWritingSalt) {
        randombytes_buf(m_writingSalt, sizeof m_writingSalt);
        m_hasWritingSalt = true;
    }
    std::memcpy(salt, m_writingSalt, sizeof m_writingSalt);
    opsLimit = m_opsLimit;
    memLimit = m_memLimit;
    return GetKey(m_writingSalt, m_opsLimit, m_memLimit, 1);
}
