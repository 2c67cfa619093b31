// Makes the images of the drawing layer from encoded bytes. The drawing layer installs one when it
// is loaded; without one no bytes become an image.
#pragma once

#include "CktGraphicsImage.h"

class CktGraphicsImageFactory {
public:
    CktGraphicsImageFactory() = default;
    CktGraphicsImageFactory(const CktGraphicsImageFactory&) = delete;
    CktGraphicsImageFactory& operator=(const CktGraphicsImageFactory&) = delete;
    virtual ~CktGraphicsImageFactory();

    // A new image of the bytes, whose type identifier was told from them, the caller's; the URL
    // they were read from, empty when they were not read from a file; the document's decoding
    // budget, or none. None when the type is not drawn.
    virtual CktGraphicsImage* CreateImage(const CktImageData& data, const char* type, const CString& sourceURL,
                                          const CktImageDecodeBudgetRef& budget) = 0;
    // A new icon of the file or folder at the path, the caller's; none by default.
    virtual CktGraphicsImage* CreateFileIcon(const CString& path);
    // A new icon of the application that would open the URL, the caller's; none by default.
    virtual CktGraphicsImage* CreateURLApplicationIcon(const CString& url);

    // The installed factory, or none.
    static CktGraphicsImageFactory* Get();
    // Takes the factory for every later image; the caller keeps it alive.
    static void Install(CktGraphicsImageFactory* factory);
};
