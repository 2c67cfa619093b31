/*
 * Picks the image class for a block of bytes by its type identifier and passes icon requests to
 * CktIconRefGraphicsImage. One global instance registers itself with the base factory during
 * static initialisation.
 */
#include "CktQuartzGraphicsImageFactory.h"

#include "CktCGImageGraphicsImage.h"
#include "CktIconRefGraphicsImage.h"
#include "CktQuartzPDFGraphicsImage.h"

#include <ImageIO/CGImageSource.h>

#include <cstring>

namespace CktQuartzGraphicsImageFactoryDetail {

CktQuartzGraphicsImageFactory g_factory;
// The comma expression runs Install for its effect and yields true. g_factory stands above it
// because globals of one source file are constructed in order.
const bool g_installed = (CktGraphicsImageFactory::Install(&g_factory), true);

}  // namespace CktQuartzGraphicsImageFactoryDetail

CktGraphicsImage* CktQuartzGraphicsImageFactory::CreateImage(const CktImageData& data, const char* type, const CString& sourceURL,
                                   const CktImageDecodeBudgetRef& budget)
{
    CktQuartzGraphicsImage* image = nullptr;
    // strcmp needs a type that is not null. The decode budget goes to bitmaps; a PDF opens at page
    // 1 without it.
    if (std::strcmp(type, kUTTypePDF) == 0)
        image = new CktQuartzPDFGraphicsImage(data, 1);
    else
        image = new CktCGImageGraphicsImage(data, budget);
    if (!sourceURL.IsEmpty())
        image->SetSourceURL(sourceURL);
    return image;
}

CktGraphicsImage* CktQuartzGraphicsImageFactory::CreateFileIcon(const CString& path)
{
    return CktIconRefGraphicsImage::CreateFromPath(path);
}

CktGraphicsImage* CktQuartzGraphicsImageFactory::CreateURLApplicationIcon(const CString& url)
{
    return CktIconRefGraphicsImage::CreateForURLApplication(url);
}
