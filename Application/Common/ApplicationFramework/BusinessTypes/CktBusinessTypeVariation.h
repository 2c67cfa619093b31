// A variation of a business type: its own URI, name and icon. Nothing makes one yet; the
// lookups of a type's variations still search them.
#pragma once

#include "CktCustomInteractiveObject.h"

class CktGraphicsImage;

class CktBusinessTypeVariation : public CktCustomInteractiveObject {
    DECLARE_RUNTIME_CLASS(CktBusinessTypeVariation)
public:
    CktBusinessTypeVariation(const CString& uri, const CString& imagePath);
    ~CktBusinessTypeVariation() override;

    const CString& GetUri() const { return m_uri; }
    CktGraphicsImage* GetImage() const;

private:
    CString m_uri;
};
