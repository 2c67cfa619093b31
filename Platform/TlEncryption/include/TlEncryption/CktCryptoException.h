// The failure of an encryption or decryption: thrown by value, caught by reference.
#pragma once

#include <cstdint>

class CktCryptoException {
public:
    // mode: 0 while decrypting, 1 while encrypting. message: a static text, never a secret.
    CktCryptoException(int mode, const char* message);
    CktCryptoException(const CktCryptoException&) = default;
    CktCryptoException& operator=(const CktCryptoException&) = default;
    virtual ~CktCryptoException();

    int32_t m_mode;
    const char* m_message;
};
