// The storage host of the open, store and new-document commands: shows failures as the command
// asks, lets the user be asked for passwords when it is interactive, and knows a password in
// advance when one is given.
#pragma once

#include "CObject.h"
#include "CktDocumentStorageHost.h"

class CktNewOpenCommandDocumentStorageHost : public CObject, public CktDocumentStorageHost {
    DECLARE_RUNTIME_CLASS(CktNewOpenCommandDocumentStorageHost)
public:
    CktNewOpenCommandDocumentStorageHost(bool reportErrors, bool interactive, const CString& password,
                                         bool storeDocumentPath);
    ~CktNewOpenCommandDocumentStorageHost() override;

    // A preset password is tested; a non-interactive host reports a wrong one as a decryption
    // error. An interactive host without one runs the password prompt.
    CString GetPassword(const CString& path, CktDocumentStorageProtectionKeyTest* keyTest, bool& accepted) override;
    // Unprotected: full access. Protected: read-only for a non-interactive host; an
    // interactive one asks through the prompt, and a cancelled prompt opens read-only.
    CString GetModifyPermission(const CString& path, CktDocumentStorageProtectionKeyTest* keyTest, int32_t& result,
                                const CString& modifyPassword) override;
    CString GetText() override { return CString(); }
    bool IsDocumentPathStored() override { return m_bStoreDocumentPath; }
    bool AreDocumentPropertiesRefreshed() override { return m_bRefreshProperties; }
    void SetDocumentPropertiesRefreshed(bool refreshed) { m_bRefreshProperties = refreshed; }
    void ReportXmlError(const CString& path, const CktXmlException& e) override;
    void ReportZipError(const CString& path, const CktZipException& e) override;
    void ReportCryptoError(const CString& path, const CktCryptoException& e) override;
    void ReportDataModelError(const CString& path, const CString& what) override;
    // Shown like the other errors, with the file's name and the system's reason.
    void ReportFileError(const CString& path, CFileException* e) override;
    void ReportStorageError(const CString& path, int32_t code, int32_t osError) override;
    void ReportFileLocked(const CString& path, const CString& user, const CString& email) override;
    void OnDocumentOpened(const CString&, CktDocument*) override {}
    bool OnBeginOperation() override { return true; }
    bool OnEndOperation() override { return true; }
    CktApplicationTransformationTemplate* ChooseTransformationTemplate(const CktTransformationTemplateList&) override
    {
        return nullptr;
    }

    // The key of the description of a storage error code.
    static const char16_t* StorageErrorKey(int32_t code);
    static const char16_t* ZipErrorKey(int32_t code);
    // The key of the sentence that says why a file operation failed, by its File Manager result
    // code; null for a code without one.
    static const char16_t* FileErrorReasonKey(int32_t osError);

protected:
    // Shows a titled report through the application's host; null description keys show none.
    virtual void ShowError(const char16_t* titleKey, const CString& description);
    virtual void ShowMessage(const CString& text);
    // The description, said of the file at the path by its name.
    static CString InFile(const CString& path, const CString& description);

    bool m_bReportErrors;
    bool m_bInteractive;
    bool m_bStoreDocumentPath;
    bool m_bRefreshProperties = true;
    // An error was shown by this host.
    bool m_bErrorShown = false;
    CString m_strPassword;
};
