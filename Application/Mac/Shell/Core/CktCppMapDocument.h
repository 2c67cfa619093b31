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
    OktMapDocument* GetOwner() const { return m_owner; }

    bool IsEdited() override;
    void SetModified(bool modified) override;
    CString GetDisplayName() override;
    // Nothing: the window's name follows the file.
    void SetDisplayName(const CString& name) override;
    CString GetFilePath() override;
    bool Store(const CString& path, bool flag, bool quiet, bool storePath) override;
    // Quietly writes the document as it stands, its revision, dates and path kept.
    bool StoreCopyAside(const CString& path);
    // Once the current event is handled: closing deletes this host and its document, which the
    // caller may still be using.
    void Close(bool ask) override;
    void ShowWindows() override;
    void HideWindows() override;
    void ActivateForSheet() override;
    void SetOpenedPath(const CString& path) override;
    CObject* CreateImageObject(const unsigned char* bytes, uint32_t length) override;

private:
    static int CloseLater(void* host);

    unsigned m_closeSource = 0;
    bool m_closeAsks = false;
    OktMapDocument* m_owner;
    std::unique_ptr<CktDocument> m_document;
    CString m_displayName;
    CString m_openedPath;
};
