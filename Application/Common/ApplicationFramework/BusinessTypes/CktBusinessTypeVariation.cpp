/*
 * Stores a variation's URI and hands its image path to the base class, whose owned object is read
 * back as the icon.
 */
#include "CktBusinessTypeVariation.h"

#include "CktGraphicsImage.h"

IMPLEMENT_RUNTIME_CLASS(CktBusinessTypeVariation, CktCustomInteractiveObject)

CktBusinessTypeVariation::CktBusinessTypeVariation(const CString& uri, const CString& imagePath)
    : CktCustomInteractiveObject(CString(), imagePath, 0), m_uri(uri)
{
}

CktBusinessTypeVariation::~CktBusinessTypeVariation() = default;

CktGraphicsImage* CktBusinessTypeVariation::GetImage() const
{
    // Null when the owned object is missing or of another class.
    return dynamic_cast<CktGraphicsImage*>(GetOwnedObject());
}
