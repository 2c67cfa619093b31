// A host whose picture objects are fake pictures with their own byte format, for the image
// and notes tests.
#pragma once

#include "CObject.h"
#include "CktCrc32.h"
#include "CktImageDataProperty.h"
#include "MapModelTestSupport.h"

#include <cstdio>
#include <string>
#include <utility>

namespace TlDataModelTest {

// The fake host's picture: a size in millimetres and a tag. Its bytes are
// "PIC <tag> <width> <height>"; anything else does not decode.
class CktFakePicture : public CObject {
public:
    CktFakePicture(std::string tag, float width, float height) : m_tag(std::move(tag)), m_width(width), m_height(height) {}
    std::string Encode() const
    {
        // The text is cut to 127 characters and a terminating null. With %g whole sizes lose their
        // decimals: tag "library", 3.0 by 4.0, gives "PIC library 3 4".
        char text[128];
        std::snprintf(text, sizeof text, "PIC %s %g %g", m_tag.c_str(), m_width, m_height);
        return text;
    }
    std::string m_tag;
    float m_width;
    float m_height;
};

// Gives null for a null pointer and for an object that is not a fake picture.
inline CktFakePicture* AsPicture(CObject* object)
{
    return dynamic_cast<CktFakePicture*>(object);
}

// The public counters and last-seen values let a test check which calls were made, and the flags
// choose the answers. Nothing is reset between calls.
class CktImageTestHost : public CktMapModelHost {
public:
    ~CktImageTestHost() override = default;

    CObject* CreateImageObject(const unsigned char* bytes, uint32_t count) override
    {
        // Counted before parsing, so bytes that fail to decode count too.
        ++m_decodes;
        // The bytes come with a length and need not end in a null; the copy gives sscanf the
        // terminated text it needs.
        const std::string text(reinterpret_cast<const char*>(bytes), count);
        // Room for the 63 characters that %63s admits and the null. Sizes are compared only after
        // all three fields were read: exactly 10000 passes, while "PIC a 20000 5" gives null.
        char tag[64] = {};
        float width = 0.0f;
        float height = 0.0f;
        // Sizes from bytes are not trusted: a picture beyond 10 m does not decode.
        if (std::sscanf(text.c_str(), "PIC %63s %g %g", tag, &width, &height) != 3 || width > 10000.0f || height > 10000.0f)
            return nullptr;
        return new CktFakePicture(tag, width, height);
    }
    // This picture is a member, not made with new like the others, so callers must not delete it.
    CObject* GetUnknownImageObject() override { return &m_unknown; }
    uint32_t GetImageObjectFileLength(CObject* image) override
    {
        // A non-zero excess makes the reported length larger than what SaveImageObjectToFile
        // writes. An object that is not a fake picture gives 0, without the excess.
        return AsPicture(image) != nullptr ? static_cast<uint32_t>(AsPicture(image)->Encode().size()) + m_lengthExcess : 0;
    }
    void SaveImageObjectToFile(EktImageType type, CObject* image, CFile* file, bool flag) override
    {
        m_savedType = type;
        m_savedFlag = flag;
        // The image must be a fake picture here, as the cast result is used directly; the same
        // holds for GetImageObjectSize.
        const std::string bytes = AsPicture(image)->Encode();
        file->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    }
    void GetImageObjectSize(CObject* image, float& width, float& height) override
    {
        width = AsPicture(image)->m_width;
        height = AsPicture(image)->m_height;
    }
    CObject* GetAlternateImage(CktImage*, EktImageType& type) override
    {
        // Counted even when no alternate is given; in that case type keeps the caller's value.
        ++m_alternatesAsked;
        if (!m_givesAlternates)
            return nullptr;
        type = kImageTypeIconImage;
        return new CktFakePicture("alternate", 1.0f, 2.0f);
    }
    CObject* GetLibraryImageObjectForChecksum(const CktCrc32& checksum) override
    {
        ++m_libraryLookups;
        // Recorded whether or not the library answers, so a test can check the checksum of a
        // failed lookup.
        m_lastChecksum = checksum;
        return m_libraryAnswers ? new CktFakePicture("library", 3.0f, 4.0f) : nullptr;
    }
    CString GetImageObjectName(CObject*) override { return CString(u"fake-name"); }
    bool IsSavingAlternateImages() override { return m_savingAlternates; }

    CktFakePicture m_unknown{"unknown", 10.0f, 10.0f};
    uint32_t m_lengthExcess = 0;
    int m_decodes = 0;
    int m_alternatesAsked = 0;
    int m_libraryLookups = 0;
    bool m_givesAlternates = true;
    bool m_savingAlternates = false;
    bool m_libraryAnswers = false;
    EktImageType m_savedType = kImageTypePngImage;
    bool m_savedFlag = false;
    CktCrc32 m_lastChecksum;
};

}  // namespace TlDataModelTest
