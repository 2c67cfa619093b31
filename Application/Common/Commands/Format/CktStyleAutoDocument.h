// A windowless document opened from the sample map among the program's resources, into which a
// style is copied so that its preview can be drawn; its host stands in for a window.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktHostDocument.h"

class CktDocument;

class CktStyleAutoDocumentHost : public CktHostDocument {
public:
    bool IsEdited() override { return m_edited; }
    void SetModified(bool modified) override { m_edited = modified; }
    CString GetDisplayName() override { return m_name; }
    void SetDisplayName(const CString& name) override { m_name = name; }
    CString GetFilePath() override { return m_name; }
    bool Store(const CString&, bool, bool, bool) override { return false; }
    void Close(bool) override {}
    void ShowWindows() override {}
    void HideWindows() override {}
    void ActivateForSheet() override {}
    void SetOpenedPath(const CString&) override {}
    CObject* CreateImageObject(const unsigned char* bytes, uint32_t length) override;

private:
    bool m_edited = false;
    CString m_name;
};

class CktStyleAutoDocument : public CObject {
    DECLARE_RUNTIME_CLASS(CktStyleAutoDocument)
public:
    // The sample map "StyleStoringPreview" with a defaults group for every kind of topic.
    CktStyleAutoDocument();
    ~CktStyleAutoDocument() override;
    CktStyleAutoDocument(const CktStyleAutoDocument&) = delete;
    CktStyleAutoDocument& operator=(const CktStyleAutoDocument&) = delete;

    // Null when the sample map could not be opened.
    CktDocument* GetDocument() const { return m_document; }

private:
    CktDocument* m_document = nullptr;
    CktStyleAutoDocumentHost* m_host = nullptr;
};
