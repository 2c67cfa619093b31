// The password of a protected document and the keys made from it. Each encrypted file names the
// salt and the Argon2id work limits of its key; keys are derived once per salt and limits and kept
// until the object goes. The password and the keys live in guarded memory and are wiped on
// destruction. Not for use from more than one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

class CString;

class CktCrypto {
public:
    // Argon2id work limits: passes over memory, and memory in bytes. New files get the default;
    // a file asking for more than the maximum, or less than the minimum, is refused on reading.
    static const uint64_t MinOpsLimit;
    static const uint64_t MinMemLimit;
    static const uint64_t DefaultOpsLimit;
    static const uint64_t DefaultMemLimit;
    static const uint64_t MaxOpsLimit;
    static const uint64_t MaxMemLimit;

    explicit CktCrypto(const CString& password);
    // The limits for the files this object writes, brought into [minimum, maximum].
    CktCrypto(const CString& password, uint64_t opsLimit, uint64_t memLimit);
    CktCrypto(const CktCrypto&) = delete;
    CktCrypto& operator=(const CktCrypto&) = delete;
    ~CktCrypto();

    uint64_t GetOpsLimit() const { return m_opsLimit; }
    uint64_t GetMemLimit() const { return m_memLimit; }

    // From now on every file read must name the salt and limits of the first one read (the
    // parts of a document share the key of its inner document): a file naming others is
    // refused as damaged, before a key is derived for it.
    void RequireOneReadingKey() { m_oneReadingKey = true; }
    // Once a file has been read under the one reading key: the files written from now on use
    // that key too, so that what was read and what is written share it without deriving another.
    // Nothing changes before then.
    void WriteWithReadingKey();
    // The keys derived so far by every object of the process.
    static uint64_t GetDerivationCount();

private:
    friend class CktCryptoFile;
    struct KeySlot;

    // The key of the given salt and limits (limits already checked), derived when not yet
    // known; throws CktCryptoException with mode when it cannot be made. The pointer is valid
    // until the next call.
    const unsigned char* GetKey(const unsigned char* salt, uint64_t opsLimit, uint64_t memLimit, int mode);
    // The key for writing, with its salt (chosen once per object) and limits.
    const unsigned char* GetWritingKey(unsigned char* salt, uint64_t& opsLimit, uint64_t& memLimit);

    unsigned char* m_password;  // UTF-8, guarded memory; null when the library could not start
    size_t m_passwordLength;
    KeySlot* m_keys;  // guarded memory
    unsigned m_nextSlot;
    uint64_t m_opsLimit;
    uint64_t m_memLimit;
    unsigned char m_writingSalt[16];
    bool m_hasWritingSalt;
    bool m_oneReadingKey = false;
    bool m_hasReadingKey = false;
    unsigned char m_readingSalt[16] = {};
    uint64_t m_readingOpsLimit = 0;
    uint64_t m_readingMemLimit = 0;
};
