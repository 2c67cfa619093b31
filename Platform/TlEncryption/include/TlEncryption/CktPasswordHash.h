// Salted password hashes (Argon2id, in the self-describing text form "$argon2id$v=19$m=..."), so
// that a password can be checked later without being kept. Hashes read from documents are
// outside input: one naming work limits above CktCrypto's maximum is refused, never computed.
#pragma once

class CString;

class CktPasswordHash {
public:
    // The hash of the password with a new random salt and the default work limits; an empty
    // text when the hash cannot be made.
    static CString Hash(const CString& password);
    // The text has the form of a hash (it may still be refused by Verify).
    static bool IsHash(const CString& text);
    // The password is the one the hash was made from. False for a malformed hash and for one
    // whose limits lie beyond the maximum.
    static bool Verify(const CString& hash, const CString& password);
};
