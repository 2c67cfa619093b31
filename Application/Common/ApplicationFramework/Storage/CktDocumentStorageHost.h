// What document storage asks of whoever runs one of its operations: passwords, the permission
// to modify, and the reports of every failure. The storage never talks to the user itself.
#pragma once

#include "CString.h"
#include "CktApplicationTransformationPackage.h"

#include <cstdint>

class CFileException;
class CktCryptoException;
class CktDocument;
class CktDocumentStorageProtectionKeyTest;
class CktXmlException;
class CktZipException;

class CktDocumentStorageHost {
public:
    enum : int32_t { kModifyRefused = 0, kModifyReadOnly = 1, kModifyFullAccess = 2 };
    enum : int32_t {
        kStorageErrorInnerDocumentNotFound = 1,
        kStorageErrorReplaceFileFailed = 2,
        kStorageErrorTemplateRootNotMap = 3,
        kStorageErrorMapRootNameNotSupported = 4,
        kStorageErrorRootNotSupported = 5,
        kStorageErrorInsufficientSpace = 6
    };

    virtual ~CktDocumentStorageHost() = default;

    // The open password of an encrypted document; accepted tells whether it may be used.
    virtual CString GetPassword(const CString& path, CktDocumentStorageProtectionKeyTest* keyTest, bool& accepted) = 0;
    // result: 2 full access, 1 read-only, 0 refuse (preset to 0 by the storage).
    virtual CString GetModifyPermission(const CString& path, CktDocumentStorageProtectionKeyTest* keyTest,
                                        int32_t& result, const CString& modifyPassword) = 0;
    virtual CString GetText() = 0;
    virtual bool IsDocumentPathStored() = 0;
    // False for a copy written aside (a recovery copy): the document's revision, dates,
    // statistics and path stay as they are, in the document and in the copy.
    virtual bool AreDocumentPropertiesRefreshed() { return true; }
    virtual void ReportXmlError(const CString& path, const CktXmlException& e) = 0;
    virtual void ReportZipError(const CString& path, const CktZipException& e) = 0;
    virtual void ReportCryptoError(const CString& path, const CktCryptoException& e) = 0;
    // Any other failure while building, verifying or writing the object tree; the text says
    // what failed where one is known.
    virtual void ReportDataModelError(const CString& path, const CString& what) = 0;
    // The storage deletes the exception afterwards.
    virtual void ReportFileError(const CString& path, CFileException* e) = 0;
    virtual void ReportStorageError(const CString& path, int32_t code, int32_t osError) = 0;
    virtual void ReportFileLocked(const CString& path, const CString& user, const CString& email) = 0;
    virtual void OnDocumentOpened(const CString& path, CktDocument* document) = 0;
    virtual bool OnBeginOperation() = 0;
    virtual bool OnEndOperation() = 0;
    virtual void Reserved() {}
    virtual CktApplicationTransformationTemplate* ChooseTransformationTemplate(
        const CktTransformationTemplateList& candidates) = 0;
};

// Tells whether a candidate password opens a document (or lets it be modified). Never throws.
class CktDocumentStorageProtectionKeyTest {
public:
    virtual ~CktDocumentStorageProtectionKeyTest() = default;
    virtual bool Test(const CString& password) = 0;
};
