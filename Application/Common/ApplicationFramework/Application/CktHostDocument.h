// What a document needs of its window: the edited mark, its names and image objects. The
// platform document implements it.
#pragma once

#include "CString.h"

#include <cstdint>

class CObject;

class CktHostDocument {
public:
    virtual ~CktHostDocument() = default;

    // Marks the window's document edited (true) or clean.
    virtual void SetModified(bool modified) = 0;
    // Whether the window's document is marked edited.
    virtual bool IsEdited() = 0;
    virtual CString GetDisplayName() = 0;
    // The path of the document's file, else the last path it had; empty for unsaved documents.
    virtual CString GetFilePath() = 0;
    virtual void SetOpenedPath(const CString& path) = 0;
    // An image object made from encoded bytes; null when they hold no image.
    virtual CObject* CreateImageObject(const unsigned char* bytes, uint32_t length) = 0;
};
