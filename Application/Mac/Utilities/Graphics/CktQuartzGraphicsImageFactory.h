// The Quartz images: PDF bytes become a PDF image, every other type a bitmap image. Loading the
// drawing layer installs one.
#pragma once

#include "CktGraphicsImageFactory.h"

class CktQuartzGraphicsImageFactory : public CktGraphicsImageFactory {
public:
    CktGraphicsImage* CreateImage(const CktImageData& data, const char* type, const CString& sourceURL,
                                   const CktImageDecodeBudgetRef& budget) override;
    CktGraphicsImage* CreateFileIcon(const CString& path) override;
    CktGraphicsImage* CreateURLApplicationIcon(const CString& url) override;
};
