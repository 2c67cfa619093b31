// Saving and opening maps through the document storage, as File > Save and File > Open do, for
// the map-view benchmarks.
#pragma once

#include "CString.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktDocumentStorageHost.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace MapViewBenchmarkSupport {

// Fails loudly: a benchmark of a failed open or save measures nothing.
class StorageHost : public CktDocumentStorageHost {
public:
    CString GetPassword(const CString&, CktDocumentStorageProtectionKeyTest*, bool& accepted) override
    {
        accepted = false;
        return CString();
    }
    CString GetModifyPermission(const CString&, CktDocumentStorageProtectionKeyTest*, int32_t& result,
                                const CString&) override
    {
        result = kModifyFullAccess;
        return CString();
    }
    CString GetText() override { return CString(); }
    bool IsDocumentPathStored() override { return true; }
    void ReportXmlError(const CString&, const CktXmlException&) override { m_failed = true; }
    void ReportZipError(const CString&, const CktZipException&) override { m_failed = true; }
    void ReportCryptoError(const CString&, const CktCryptoException&) override { m_failed = true; }
    void ReportDataModelError(const CString&, const CString&) override { m_failed = true; }
    void ReportFileError(const CString&, CFileException*) override { m_failed = true; }
    void ReportStorageError(const CString&, int32_t, int32_t) override { m_failed = true; }
    void ReportFileLocked(const CString&, const CString&, const CString&) override { m_failed = true; }
    void OnDocumentOpened(const CString&, CktDocument*) override {}
    bool OnBeginOperation() override { return true; }
    bool OnEndOperation() override { return true; }
    CktApplicationTransformationTemplate* ChooseTransformationTemplate(const CktTransformationTemplateList&) override
    {
        return nullptr;
    }

    bool m_failed = false;
};

// The document stored at the path, through the storage.
inline void StoreMap(CktDocument* document, const std::string& path)
{
    StorageHost host;
    bool ok = false;
    document->GetStorage()->Store(CString(path.c_str()), ok, &host);
    if (!ok || host.m_failed)
        throw std::runtime_error("the map was not stored");
}

// The map at the path, opened into a fresh document through the storage.
inline std::unique_ptr<CktDocument> OpenStoredMap(const std::string& path)
{
    auto document = std::make_unique<CktDocument>(nullptr, false);
    StorageHost host;
    bool ok = false;
    bool transformed = false;
    document->GetStorage()->Open(CString(path.c_str()), false, ok, transformed, &host);
    if (!ok || host.m_failed)
        throw std::runtime_error("the map was not opened");
    return document;
}

}  // namespace MapViewBenchmarkSupport
