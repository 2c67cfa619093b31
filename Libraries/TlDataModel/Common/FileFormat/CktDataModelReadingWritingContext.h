// What the XML reading or writing of one document carries for its nodes: the zip archive and
// the crypto object of the document (each may be null), and which binary-data property has
// read each part of the archive during this load. Made by the document storage for one load or
// save and handed to the reader or writer as the operation's context object.
#pragma once

#include "CAtlMap.h"
#include "CObject.h"
#include "CString.h"

class CktCrypto;
class CktDataModelBinaryDataProperty;
class CktZipArchive;

class CktDataModelReadingWritingContext : public CObject {
    DECLARE_RUNTIME_CLASS(CktDataModelReadingWritingContext)
public:
    using CktPartsRead = CAtlMap<CString, CktDataModelBinaryDataProperty*>;

    // Neither is owned.
    CktDataModelReadingWritingContext(CktZipArchive* archive, CktCrypto* crypto);
    // Releases neither the archive, the crypto object nor the properties.
    ~CktDataModelReadingWritingContext() override;
    CktDataModelReadingWritingContext(const CktDataModelReadingWritingContext&) = delete;
    CktDataModelReadingWritingContext& operator=(const CktDataModelReadingWritingContext&) = delete;

    CktZipArchive* GetArchive() const { return m_pArchive; }
    void SetArchive(CktZipArchive* archive) { m_pArchive = archive; }
    CktCrypto* GetCrypto() const { return m_pCrypto; }
    void SetCrypto(CktCrypto* crypto) { m_pCrypto = crypto; }

    // The property recorded for a part, or null.
    CktDataModelBinaryDataProperty* FindDataModelBinaryDataPropertyRead(const CString& name) const;
    // Records or replaces the property for a part.
    void SetDataModelBinaryDataPropertyRead(const CString& name, CktDataModelBinaryDataProperty* property);

    // A part that could not be read (damaged, or not decrypted). The XML reader goes on after
    // a node's failure, so the storage asks here whether the document is whole.
    void SetPartReadFailure(const CString& name);
    bool HasPartReadFailure() const { return !m_failedPartName.IsEmpty(); }
    // The first part that failed.
    const CString& GetFailedPartName() const { return m_failedPartName; }

    // Whether properties that are not always serialisable (view state such as the notes
    // window, lock and presence records) are read and written; off unless asked for.
    void SetNonSerializablePropertiesEnabled(bool enabled) { m_nonSerializablePropertiesEnabled = enabled; }
    bool IsNonSerializablePropertiesEnabled() const { return m_nonSerializablePropertiesEnabled; }

private:
    CktZipArchive* m_pArchive;
    CktCrypto* m_pCrypto;
    CktPartsRead m_partsRead;
    CString m_failedPartName;
    bool m_nonSerializablePropertiesEnabled = false;
};
