/*
 * Answers the storage's password questions and shows its failures, guided by one switch for
 * interaction and one for error reports. Passwords come from a preset value or a modal dialog.
 * Failures are mapped to resource keys, worded in the user's language, usually tied to the file's
 * name, and passed to ShowError, which uses the host application's dialog or, without one, stderr.
 * ShowError also remembers that something was shown, which lets ReportStorageError drop a
 * follow-up message.
 */
#include "CktNewOpenCommandDocumentStorageHost.h"

#include "CFileException.h"
#include "CktApplication.h"
#include "CktCryptoException.h"
#include "CktHostApplication.h"
#include "CktPathUtilities.h"
#include "CktXmlException.h"
#include "CktZipException.h"
#include "PasswordDialog.h"

#include <Carbon/Files.h>

#include <cstdio>

IMPLEMENT_RUNTIME_CLASS(CktNewOpenCommandDocumentStorageHost, CObject)

namespace CktNewOpenCommandHostTexts {

CString Localized(const char16_t* key)
{
    return CString::StringFromResource(CString(key).GetNativeString());
}

// A text read from a file as a message shows it: on one line, and cut after a length that fits
// any message box (never inside a surrogate pair).
CString ForMessage(const CString& text)
{
    constexpr int kLongest = 64;
    const int length = text.GetLength();
    // The limit includes the ellipsis. A text of 64 units is kept whole; one of 65 keeps 63 and
    // gains the ellipsis. If the 63rd unit is the first half of a surrogate pair, only 62 are
    // kept.
    int kept = length <= kLongest ? length : kLongest - 1;
    if (kept < length && kept > 0 && text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF)
        --kept;
    CString shown;
    // Control characters, line breaks and tabs among them, each become one space, so the count of
    // kept units still holds.
    for (int i = 0; i < kept; ++i)
        shown += text[i] < 0x20 || text[i] == 0x7F ? u' ' : text[i];
    if (kept < length)
        shown += u'\u2026';
    return shown;
}

}  // namespace CktNewOpenCommandHostTexts

CktNewOpenCommandDocumentStorageHost::CktNewOpenCommandDocumentStorageHost(bool reportErrors, bool interactive,
                                                                           const CString& password,
                                                                           bool storeDocumentPath)
    : m_bReportErrors(reportErrors),
      m_bInteractive(interactive),
      m_bStoreDocumentPath(storeDocumentPath),
      m_strPassword(password)
{
}

CktNewOpenCommandDocumentStorageHost::~CktNewOpenCommandDocumentStorageHost() = default;

// The caller has to go by accepted, not by the returned text: a preset password that fails its
// test is still returned. With neither a preset password nor a user to ask, the answer is empty,
// not accepted, and nothing is reported.
CString CktNewOpenCommandDocumentStorageHost::GetPassword(const CString& path, CktDocumentStorageProtectionKeyTest* keyTest,
                                                          bool& accepted)
{
    accepted = false;
    CString answer = m_strPassword;
    if (answer.IsEmpty() && m_bInteractive) {
        PasswordDialog dialog(keyTest, path);
        // Cancelling leaves the answer empty and accepted false, without an error message.
        if (dialog.DoModal() == 1) {
            answer = dialog.GetPassword();
            accepted = true;
        }
        return answer;
    }
    if (!answer.IsEmpty() && !m_bInteractive) {
        // A preset password is tested before it is used; a wrong one is a decryption error.
        accepted = keyTest != nullptr && keyTest->Test(answer);
        if (!accepted)
            ReportCryptoError(path, CktCryptoException(0, "wrong password"));
    }
    return answer;
}

CString CktNewOpenCommandDocumentStorageHost::GetModifyPermission(const CString& path,
                                                                  CktDocumentStorageProtectionKeyTest* keyTest,
                                                                  int32_t& result, const CString& modifyPassword)
{
    // An empty modify password means that the document has no protection against changes, so
    // nobody is asked.
    if (modifyPassword.IsEmpty()) {
        result = kModifyFullAccess;
        return CString();
    }
    // Without a user to ask, a protected document opens read-only; the preset password is not
    // tried, as it answers GetPassword only.
    if (!m_bInteractive) {
        result = kModifyReadOnly;
        return CString();
    }
    // The modify password is never remembered in the keychain, which holds open passwords.
    PasswordDialog dialog(keyTest, path, false);
    if (dialog.DoModal() == 1) {
        result = kModifyFullAccess;
        return dialog.GetPassword();
    }
    // Cancelling the dialog still lets the document open, read-only. This host never answers
    // kModifyRefused.
    result = kModifyReadOnly;
    return CString();
}

// The flag is set even when the text only reaches stderr. Checking whether errors are to be
// reported is left to the callers.
void CktNewOpenCommandDocumentStorageHost::ShowError(const char16_t* titleKey, const CString& description)
{
    m_bErrorShown = true;
    const CString caption = CktNewOpenCommandHostTexts::Localized(titleKey);
    CktHostApplication* host = CktApplication::GetApplication()->GetHostApplication();
    if (host != nullptr)
        host->ShowExceptionDialog(caption, description);
    else
        std::fprintf(stderr, "%s: %s\n", caption.GetUTF8().c_str(), description.GetUTF8().c_str());
}

// Leaves m_bErrorShown alone, so a notice about a locked file does not suppress a later storage
// error.
void CktNewOpenCommandDocumentStorageHost::ShowMessage(const CString& text)
{
    CktHostApplication* host = CktApplication::GetApplication()->GetHostApplication();
    if (host != nullptr)
        host->MessageBox(text, CktHostApplication::kMessageBoxWarning);
    else
        std::fprintf(stderr, "%s\n", text.GetUTF8().c_str());
}

// Ties a description to the file's name, without its folder. An empty path, as when reading from a
// resource, gives the description alone; an empty description gives a text that only names the
// file.
CString CktNewOpenCommandDocumentStorageHost::InFile(const CString& path, const CString& description)
{
    if (path.IsEmpty())
        return description;
    const CString name = CktPathUtilities::FileWithExtensionFromFilename(path);
    CString named;
    // The localized formats receive the name first and the description second, so a translation
    // has to fit that order.
    if (description.IsEmpty())
        named.Format(CktNewOpenCommandHostTexts::Localized(u"IDS_ERROR_FILE_NAME_FORMAT"), name.GetNativeString());
    else
        named.Format(CktNewOpenCommandHostTexts::Localized(u"IDS_ERROR_IN_FILE_FORMAT"), name.GetNativeString(),
                     description.GetNativeString());
    return named;
}

void CktNewOpenCommandDocumentStorageHost::ReportXmlError(const CString& path, const CktXmlException& e)
{
    ShowError(u"IDS_XML_ERROR", InFile(path, e.GetMessage()));
}

// The code is the index into the table, so the order of the keys must follow the codes: code 2
// gives the CRC text.
const char16_t* CktNewOpenCommandDocumentStorageHost::ZipErrorKey(int32_t code)
{
    static const char16_t* const keys[] = {u"IDS_ZIP_ERROR_BUFFER",
                                           u"IDS_ZIP_ERROR_COMPRESSION_METHOD_NOT_SUPPORTED",
                                           u"IDS_ZIP_ERROR_CRC",
                                           u"IDS_ZIP_ERROR_DATA",
                                           u"IDS_ZIP_ERROR_DEFLATE_ERRNO",
                                           u"IDS_ZIP_ERROR_DIRECTORY_NOT_FOUND",
                                           u"IDS_ZIP_ERROR_ENCRYPTION_NOT_SUPPORTED",
                                           u"IDS_ZIP_ERROR_FILE_NAMES_DUPLICATED",
                                           u"IDS_ZIP_ERROR_INVALID_DIRECTORY_HEADER",
                                           u"IDS_ZIP_ERROR_MEMORY",
                                           u"IDS_ZIP_ERROR_STREAM",
                                           u"IDS_ZIP_ERROR_VERSION"};
    // The bound repeats the number of entries and has to change with the table. Codes such as -1
    // or 12 give null, and the report then names only the file.
    return code >= 0 && code < 12 ? keys[code] : nullptr;
}

void CktNewOpenCommandDocumentStorageHost::ReportZipError(const CString& path, const CktZipException& e)
{
    if (!m_bReportErrors)
        return;
    const char16_t* key = ZipErrorKey(e.m_code);
    ShowError(u"IDS_ZIP_ERROR", InFile(path, key != nullptr ? CktNewOpenCommandHostTexts::Localized(key) : CString()));
}

void CktNewOpenCommandDocumentStorageHost::ReportCryptoError(const CString& path, const CktCryptoException& e)
{
    if (!m_bReportErrors)
        return;
    // Decrypting (0) and encrypting (1) have their words; any other code has none.
    const char16_t* key = e.m_mode == 0 ? u"IDS_CRYPTO_ERROR_DECRYPTING" : e.m_mode == 1 ? u"IDS_CRYPTO_ERROR_ENCRYPTING" : nullptr;
    ShowError(u"IDS_CRYPTO_ERROR", InFile(path, key != nullptr ? CktNewOpenCommandHostTexts::Localized(key) : CString()));
}

void CktNewOpenCommandDocumentStorageHost::ReportDataModelError(const CString& path, const CString&)
{
    // The text passed in is dropped: the user sees the general title and the file's name, not the
    // internal reason.
    if (m_bReportErrors)
        ShowError(u"IDS_DATA_MODEL_ERROR", InFile(path, CString()));
}

void CktNewOpenCommandDocumentStorageHost::ReportFileError(const CString& path, CFileException* e)
{
    if (!m_bReportErrors)
        return;
    CString description;
    // The format takes the full path itself, so InFile is not used here. A null exception is
    // reported with cause 0 and system error 0, for which no reason is added.
    description.Format(CktNewOpenCommandHostTexts::Localized(u"IDS_FILE_ERROR_FORMAT"), path.GetNativeString(),
                       static_cast<int>(e != nullptr ? e->m_cause : 0), static_cast<int>(e != nullptr ? e->m_osError : 0));
    if (const char16_t* reason = FileErrorReasonKey(e != nullptr ? e->m_osError : 0)) {
        description += CString(u" ");
        description += CktNewOpenCommandHostTexts::Localized(reason);
    }
    ShowError(u"IDS_FILE_ERROR", description);
}

// Turns Carbon file error codes into a reason the user can understand. Both permission codes share
// one text. An unlisted code gives null, so the message shows just its numbers.
const char16_t* CktNewOpenCommandDocumentStorageHost::FileErrorReasonKey(int32_t osError)
{
    switch (osError) {
    case fnfErr: return u"IDS_FILE_ERROR_REASON_NOT_FOUND";
    case dirNFErr: return u"IDS_FILE_ERROR_REASON_NO_FOLDER";
    case notAFileErr: return u"IDS_FILE_ERROR_REASON_NOT_A_FILE";
    case afpAccessDenied:
    case permErr: return u"IDS_FILE_ERROR_REASON_NO_PERMISSION";
    case vLckdErr: return u"IDS_FILE_ERROR_REASON_READ_ONLY_VOLUME";
    case fLckdErr: return u"IDS_FILE_ERROR_REASON_LOCKED";
    case fBsyErr: return u"IDS_FILE_ERROR_REASON_IN_USE";
    case dskFulErr: return u"IDS_FILE_ERROR_REASON_DISK_FULL";
    case fsDataTooBigErr: return u"IDS_FILE_ERROR_REASON_TOO_LARGE";
    case bdNamErr: return u"IDS_FILE_ERROR_REASON_BAD_NAME";
    case tmfoErr: return u"IDS_FILE_ERROR_REASON_TOO_MANY_FILES";
    case memFullErr: return u"IDS_FILE_ERROR_REASON_MEMORY";
    case ioErr: return u"IDS_FILE_ERROR_REASON_IO";
    default: return nullptr;
    }
}

// Never returns null, unlike the zip and file lookups: an unlisted code gets the unknown-error
// text, so the result can go straight to Localized.
const char16_t* CktNewOpenCommandDocumentStorageHost::StorageErrorKey(int32_t code)
{
    switch (code) {
    case kStorageErrorInnerDocumentNotFound: return u"IDS_STORAGE_ERROR_ARCHIVE_INNER_DOCUMENT_NOT_FOUND";
    case kStorageErrorReplaceFileFailed: return u"IDS_STORAGE_ERROR_REPLACE_FILE_FAILED";
    case kStorageErrorTemplateRootNotMap: return u"IDS_STORAGE_ERROR_TEMPLATE_GLOBAL_ELEMENT_IS_NOT_SUPPORTED";
    case kStorageErrorMapRootNameNotSupported: return u"IDS_STORAGE_ERROR_MAP_TYPED_GLOBAL_ELEMENT_IS_NOT_SUPPORTED";
    case kStorageErrorRootNotSupported: return u"IDS_STORAGE_ERROR_GLOBAL_ELEMENT_IS_NOT_SUPPORTED";
    case kStorageErrorInsufficientSpace: return u"IDS_STORAGE_ERROR_INSUFFICIENT_STORAGE_SPACE";
    default: return u"IDS_STORAGE_ERROR_UNKNOWN";
    }
}

void CktNewOpenCommandDocumentStorageHost::ReportStorageError(const CString& path, int32_t code, int32_t osError)
{
    // A file that is no archive has had its error shown: that it then holds no document says
    // nothing more, and contradicts it.
    if (!m_bReportErrors || (code == kStorageErrorInnerDocumentNotFound && m_bErrorShown))
        return;
    CString description = CktNewOpenCommandHostTexts::Localized(StorageErrorKey(code));
    // Zero means that no system error was involved; otherwise its number is added to the
    // description before the file's name is.
    if (osError != 0)
        description.AppendFormat(CktNewOpenCommandHostTexts::Localized(u"IDS_SYSTEM_ERROR_FORMAT"), static_cast<int>(osError));
    ShowError(u"IDS_STORAGE_ERROR", InFile(path, description));
}

void CktNewOpenCommandDocumentStorageHost::ReportFileLocked(const CString& path, const CString& user, const CString& email)
{
    // Depends on interaction, not on the error switch, so the notice also appears when error
    // reports are turned off.
    if (!m_bInteractive)
        return;
    // Both come from the lock file another program wrote.
    const CString shownUser = user.IsEmpty() ? CktNewOpenCommandHostTexts::Localized(u"IDS_ERROR_LOCK_UNKNOWN_USER")
                                             : CktNewOpenCommandHostTexts::ForMessage(user);
    const CString shownEmail = email.IsEmpty() ? CktNewOpenCommandHostTexts::Localized(u"IDS_ERROR_LOCK_UNKNOWN_EMAIL")
                                               : CktNewOpenCommandHostTexts::ForMessage(email);
    CString text;
    // The arguments are path, user and email, in that order. An absent user or email has already
    // been replaced by a localized placeholder, so the sentence has no gaps.
    text.Format(CktNewOpenCommandHostTexts::Localized(u"IDS_ERROR_FILE_LOCKED"), path.GetNativeString(),
                shownUser.GetNativeString(), shownEmail.GetNativeString());
    ShowMessage(text);
}
