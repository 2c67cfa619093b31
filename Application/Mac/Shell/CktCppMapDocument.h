// The host document of a map document: what the platform-neutral document asks of its window
// (the edited mark, names, picture objects), and the owner of that document.
#pragma once

#include "CString.h"
#include "CktHostDocument.h"

#include <memory>

class CktDocument;
class OktMapDocument;

class CktCppMapDocument : public CktHostDocument {
public:
    explicit CktCppMapDocument(OktMapDocument* document);
    ~CktCppMapDocument() override;
    CktCppMapDocument(const CktCppMapDocument&) = delete;
    CktCppMapDocument& operator=(const CktCppMapDocument&) = delete;

    CktDocument* GetDocument() const { return m_document.get(); }

    void SetModified(bool modified) override;
    bool IsEdited() override;
    CString GetDisplayName() override;
    CString GetFilePath() override;
    void SetOpenedPath(const CString& path) override;
    CObject* CreateImageObject(const unsigned char* bytes, uint32_t length) override;

    // Writes the document to the path through the store command; storage warnings are shown
    // unless quiet. Failures are reported by the command's storage host and answer false.
    bool Store(const CString& path, bool flag, bool quiet, bool storePath);

private:
    OktMapDocument* m_owner;
    std::unique_ptr<CktDocument> m_document;
    CString m_displayName;
    CString m_openedPath;
};
