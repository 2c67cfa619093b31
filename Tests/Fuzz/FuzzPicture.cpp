/*
 * Decodes arbitrary bytes as an image and returns whether they were accepted; a bitmap must also
 * export to a non-empty PNG, while other kinds pass once their sizes are checked.
 */
#include "CMemFile.h"
#include "CktGraphicsImage.h"
#include "FuzzTargets.h"

#include <memory>

bool TlFuzz::DecodePicture(const uint8_t* data, size_t size)
{
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(data, size));
    if (!image || !image->IsValid())
        return false;
    const CktFloatSize pixels = image->GetPixelSize();
    const CktFloatSize millimetres = image->GetSize();
    // The negated comparison also catches NaN, which width < 0 would let through.
    if (!(pixels.width >= 0) || !(millimetres.width >= 0))
        __builtin_trap();
    if (image->GetKind() == CktGraphicsImage::kKindBitmap) {
        CMemFile file(1024);
        image->WriteAs(&file, CString("public.png"));
        if (file.GetLength() == 0)
            return false;
    }
    return true;
}

#ifdef TL_FUZZER
TL_FUZZ_ENTRY_POINT(TlFuzz::DecodePicture)
#endif
