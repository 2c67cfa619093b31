// The base of the registered kinds of interactive data attached to topics: a name, a file path,
// a text, a kind and one owned object that belongs to the file.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <cstdint>

class CktCustomInteractiveObject : public CObject {
    DECLARE_RUNTIME_CLASS(CktCustomInteractiveObject)
public:
    // The path is set through this class's own SetFilePath.
    CktCustomInteractiveObject(const CString& name, const CString& path, uint32_t kind);
    ~CktCustomInteractiveObject() override;
    CktCustomInteractiveObject(const CktCustomInteractiveObject&) = delete;
    CktCustomInteractiveObject& operator=(const CktCustomInteractiveObject&) = delete;

    virtual CObject* GetOwnedObject() const { return m_pOwnedObject; }
    // Deletes the owned object, then sets the path through the most derived SetFilePath.
    virtual void ReplaceFilePath(const CString& path);
    virtual const CString& GetFilePath() const { return m_filePath; }
    virtual const CString& GetName() const { return m_name; }
    virtual void SetName(const CString& name) { m_name = name; }
    virtual const CString& GetText() const { return m_text; }
    virtual void SetText(const CString& text) { m_text = text; }
    virtual uint32_t GetKind() const { return m_kind; }
    // Deletes the object owned before and takes the new one over.
    virtual void SetOwnedObject(CObject* object);
    // Deletes the owned object (it belongs to the old file) and keeps the path.
    virtual void SetFilePath(const CString& path);

private:
    CString m_filePath;
    CString m_name;
    CString m_text;
    CObject* m_pOwnedObject = nullptr;
    uint32_t m_kind;
};
