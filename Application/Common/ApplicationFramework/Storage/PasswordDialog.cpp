/*
 * Finds a password that opens a document, first in the keychain and then by asking through the
 * installed prompt. DoModal leads the way: whatever the source, a password is kept in m_password
 * only after TestPassword accepted it. Keychain items are filed under the document's path and the
 * text form of its alias record, and carry the program's creator code, so that an item can still
 * be found after the document has moved. The prompt is shared by the whole process and must be
 * installed before DoModal can ask.
 */
#include "PasswordDialog.h"

#include "CktDocumentStorageHost.h"
#include "CktPasswordPrompt.h"
#include "CktPathUtilities.h"
#include "CktVersionInfo.h"
#include "Security/CktKeychain.h"

#include <Carbon/Aliases.h>

#include <cstdio>

namespace PasswordDialogState {

// Hands out a reference to the one slot, so that SetPrompt can assign through it; it starts as
// null on first use.
CktPasswordPrompt*& Prompt()
{
    static CktPasswordPrompt* prompt = nullptr;
    return prompt;
}

// Storing and searching must use this same value, or items of moved documents are not found again.
std::string Creator()
{
    return CktVersionInfo::GetInfoValue(CString(u"CFBundleSignature")).GetUTF8();
}

}  // namespace PasswordDialogState

PasswordDialog::PasswordDialog(CktDocumentStorageProtectionKeyTest* keyTest, const CString& path, bool useKeychain)
    : m_pKeyTest(keyTest), m_path(path), m_useKeychain(useKeychain)
{
}

PasswordDialog::~PasswordDialog() = default;

void PasswordDialog::SetPrompt(CktPasswordPrompt* prompt)
{
    PasswordDialogState::Prompt() = prompt;
}

CktPasswordPrompt* PasswordDialog::GetPrompt()
{
    return PasswordDialogState::Prompt();
}

// Without a key test no password is accepted, and DoModal then gives 0.
bool PasswordDialog::TestPassword(const CString& text)
{
    return m_pKeyTest != nullptr && m_pKeyTest->Test(text);
}

int PasswordDialog::DoModal()
{
    CString remembered;
    // The remembered password is tested because it may no longer fit the document; when it fails,
    // the user is asked as if none were stored.
    if (m_useKeychain && PasswordFromKeychain(remembered) && TestPassword(remembered)) {
        m_password = remembered;
        return 1;
    }
    CktPasswordPrompt* prompt = GetPrompt();
    if (prompt == nullptr)
        return 0;
    CString typed;
    bool remember = false;
    // Only a password that opens the document counts as given.
    if (prompt->Run(*this, typed, remember) != 1 || !TestPassword(typed))
        return 0;
    m_password = typed;
    // A failure to remember the password does not change the answer, since the document can be
    // opened anyway.
    if (remember && m_useKeychain)
        StorePasswordInKeychain(m_path, typed);
    return 1;
}

// A space goes before every fourth byte but the first: the five bytes 1, 2, 3, 4, 255 become
// "<01020304 ff>".
std::string PasswordDialog::AccountText(const std::vector<uint8_t>& bytes)
{
    std::string text = "<";
    char hex[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0 && i % 4 == 0)
            text += ' ';
        std::snprintf(hex, sizeof(hex), "%02x", bytes[i]);
        text += hex;
    }
    text += '>';
    return text;
}

// Reads back what AccountText writes, but takes spaces anywhere and capital digits too. "<0a 0B>"
// gives 10 and 11; "<0a0>" fails because a half byte is left over, and "<>" because it holds none.
// After a failure bytes may hold the part read so far.
bool PasswordDialog::ParseAccountText(const std::string& text, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (text.size() < 2 || text.front() != '<' || text.back() != '>')
        return false;
    int high = -1;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return high < 0 && !bytes.empty();
}

bool PasswordDialog::PasswordFromKeychain(CString& password)
{
    const std::string path = m_path.GetUTF8();
    const std::vector<uint8_t> alias = FSNewAliasDataFromPath(path.c_str());
    if (alias.empty())
        return false;
    const std::string account = AccountText(alias);
    CktKeychain& keychain = CktKeychain::Default();
    std::string found;
    if (keychain.FindGenericPassword(path, account, found)) {
        password = CString(found.c_str());
        return true;
    }
    // The document may have moved: an item of ours whose alias finds this file is brought up
    // to date.
    for (const CktKeychainItem& item : keychain.FindByCreator(PasswordDialogState::Creator())) {
        // Accounts that are not alias text are passed over, and an alias counts only when it
        // resolves to exactly this path.
        std::vector<uint8_t> bytes;
        std::string resolved;
        if (!ParseAccountText(item.account, bytes) || !FSResolveAliasData(bytes, path.c_str(), resolved) ||
            resolved != path)
            continue;
        // A copy is changed because ReplaceItem still needs the old service and account to name
        // the item.
        CktKeychainItem updated = item;
        updated.label = CktPathUtilities::FileWithExtensionFromFilename(m_path).GetUTF8();
        updated.service = path;
        updated.account = account;
        keychain.ReplaceItem(item.service, item.account, updated);
        password = CString(item.password.c_str());
        return true;
    }
    return false;
}

bool PasswordDialog::StorePasswordInKeychain(const CString& documentPath, const CString& password)
{
    const std::string path = documentPath.GetUTF8();
    const std::vector<uint8_t> alias = FSNewAliasDataFromPath(path.c_str());
    if (alias.empty())
        return false;
    const std::string account = AccountText(alias);
    CktKeychain& keychain = CktKeychain::Default();
    if (!keychain.SetGenericPassword(path, account, password.GetUTF8()))
        return false;
    // The creator set here is what the search in PasswordFromKeychain goes by.
    keychain.SetAttributes(path, account, CktPathUtilities::FileWithExtensionFromFilename(documentPath).GetUTF8(),
                           PasswordDialogState::Creator(),
                           CString::StringFromResource(CString(u"IDS_KEYCHAIN_KIND").GetNativeString()).GetUTF8());
    return true;
}
