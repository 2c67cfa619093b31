/*
 * Keeps a crypto failure's mode and text; null becomes empty.
 */
#include "CktCryptoException.h"

CktCryptoException::CktCryptoException(int mode, const char* message)
    : m_mode(mode), m_message(message ? message : "")
{
}

CktCryptoException::~CktCryptoException() = default;
