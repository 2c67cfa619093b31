// Asks for the password of a protected document: a password remembered in the keychain for
// the document is used without asking when it opens the document; otherwise the installed
// prompt asks, and the password is remembered when the user wants it.
#pragma once

#include "CString.h"

#include <cstdint>
#include <string>
#include <vector>

class CktDocumentStorageProtectionKeyTest;
class CktPasswordPrompt;

class PasswordDialog {
public:
    // useKeychain false neither looks up nor remembers a password.
    PasswordDialog(CktDocumentStorageProtectionKeyTest* keyTest, const CString& path, bool useKeychain = true);
    virtual ~PasswordDialog();
    PasswordDialog(const PasswordDialog&) = delete;
    PasswordDialog& operator=(const PasswordDialog&) = delete;

    // 1 with an accepted password, 0 when cancelled (or when no prompt is installed).
    virtual int DoModal();
    virtual bool TestPassword(const CString& text);

    const CString& GetPassword() const { return m_password; }
    const CString& GetPath() const { return m_path; }

    // The prompt of the process (not owned); null shows nothing.
    static void SetPrompt(CktPasswordPrompt* prompt);
    static CktPasswordPrompt* GetPrompt();

    // The keychain account of the document: the alias record as "<0a0b0c0d 0e0f...>".
    static std::string AccountText(const std::vector<uint8_t>& bytes);
    static bool ParseAccountText(const std::string& text, std::vector<uint8_t>& bytes);
    // Remembers the open password of the document file in the keychain (service: the path,
    // account: the alias record's text); false when it could not.
    static bool StorePasswordInKeychain(const CString& path, const CString& password);

private:
    bool PasswordFromKeychain(CString& password);

    CktDocumentStorageProtectionKeyTest* m_pKeyTest;
    CString m_password;
    CString m_path;
    bool m_useKeychain;
};
