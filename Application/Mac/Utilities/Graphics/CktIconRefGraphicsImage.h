// The icon of a file or a file type: 32 pixels square on screen, drawn through a 128-pixel
// bitmap when printing or exporting. Icons have no bytes and an all-zero signature.
#pragma once

#include "CktGraphicsImage.h"

struct OpaqueIconRef;
typedef OpaqueIconRef* IconRef;

class CktIconRefGraphicsImage : public CktGraphicsImage {
    DECLARE_RUNTIME_CLASS(CktIconRefGraphicsImage)
public:
    explicit CktIconRefGraphicsImage(IconRef icon);
    ~CktIconRefGraphicsImage() override;

    CktFloatSize GetPixelSize() const override;
    CktFloatSize GetSize() const override;
    void Draw(CktGraphicsContext* context, const CktFloatRect& rect) override;
    void DrawAtPoint(CktGraphicsContext* context, const CktFloatPoint& point) override;
    bool IsValid() const override;
    CktGraphicsImage* Clone() const override;
    const SktImageSignature& GetSignature() const override;

    // The icon of the file at the path, else of its extension, else of no particular type.
    static CktGraphicsImage* CreateFromPath(const CString& path);
    // As CreateFromPath for "file:" URLs; none for others.
    static CktGraphicsImage* CreateFromURL(const CString& url);
    // The icon of the application that would open the URL; none when there is none.
    static CktGraphicsImage* CreateForURLApplication(const CString& url);

    IconRef GetIcon() const { return m_icon; }

private:
    // An image holding the icon, whose reference it takes over; none for none.
    static CktGraphicsImage* Adopt(IconRef icon);

    IconRef m_icon;
};
