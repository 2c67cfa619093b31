// What a document needs of its window: the edited mark, its names, storing, closing, its windows
// and image objects. The platform document implements it.
#pragma once

#include "CString.h"

#include <cstdint>

class CObject;

class CktHostDocument {
public:
    virtual ~CktHostDocument() = default;

    // Whether the window's document is marked edited.
    virtual bool IsEdited() = 0;
    // Marks the window's document edited (true) or clean.
    virtual void SetModified(bool modified) = 0;
    virtual CString GetDisplayName() = 0;
    // A new title of the document; the window's name may keep following its file.
    virtual void SetDisplayName(const CString& name) = 0;
    // The path of the document's file, else the last path it had; empty for unsaved documents.
    virtual CString GetFilePath() = 0;
    // Writes the document to the path through the store command; storage warnings are shown
    // unless quiet. Failures are reported by the command's storage host and answer false.
    virtual bool Store(const CString& path, bool flag, bool quiet, bool storePath) = 0;
    // Closes the document, first asking to save an edited one when asked to; declined, it stays.
    virtual void Close(bool ask) = 0;
    // Brings the document's windows to the front, or takes them off the screen.
    virtual void ShowWindows() = 0;
    virtual void HideWindows() = 0;
    // Makes the window that shows the document's sheets the key window.
    virtual void ActivateForSheet() = 0;
    virtual void SetOpenedPath(const CString& path) = 0;
    // An image object made from encoded bytes; null when they hold no image.
    virtual CObject* CreateImageObject(const unsigned char* bytes, uint32_t length) = 0;
};
