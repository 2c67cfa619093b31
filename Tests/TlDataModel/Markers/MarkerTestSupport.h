// Shared pieces of the marker tests: a host whose pictures are fake pictures (cloned for the
// icon image cache, stock icons and the unknown custom icon kept apart) and that logs what it
// hears, and a fixture with a map that is the host's document.
#pragma once

#include "CFile.h"
#include "CktIconSignature.h"
#include "MapModel/FakePictureTestSupport.h"

#include <memory>
#include <string>
#include <vector>

class CMemFile;
class CktCustomIconImageDataProperty;
class CktMap;
class CktMarkersSetGroupProperty;
class CktTopic;

namespace TlDataModelTest {

class CktMarkerTestHost : public CktImageTestHost {
public:
    ~CktMarkerTestHost() override = default;

    CObject* CloneImageObject(CObject* image) override
    {
        ++m_clones;
        CktFakePicture* picture = AsPicture(image);
        return picture != nullptr ? new CktFakePicture(picture->m_tag + "-copy", picture->m_width, picture->m_height) : nullptr;
    }
    CObject* GetStockIconImageObjectForIconType(EktIconType type) override
    {
        m_stockAsked.push_back(type);
        return &m_stock;
    }
    CObject* GetUnknownCustomIconImageObject() override { return &m_unknownCustom; }

    // What the host heard: "added <type>", "removed <type>", "changed <element>".
    std::vector<std::string> m_heard;
    int m_clones = 0;
    std::vector<EktIconType> m_stockAsked;
    CktFakePicture m_stock{"stock", 4.0f, 4.0f};
    CktFakePicture m_unknownCustom{"unknown-icon", 4.0f, 4.0f};

protected:
    void OnObjectAdded(CktDataModelObject* object) override;
    void OnObjectRemoved(CktDataModelObject* object) override;
    void OnValuePropertyModified(CktDataModelValueProperty* property) override;
};

// The signature the application makes for picture bytes: their CRC-32, little-endian, then
// twelve zero bytes.
CktIconSignature SignatureOfBytes(const std::string& bytes);
// The fake picture's signature, from the bytes it is written as.
CktIconSignature SignatureOf(const CktFakePicture& picture);
// Gives a picture the bytes of the fake picture directly, for hosts that make no pictures.
void GiveTestPicture(CktCustomIconImageDataProperty* data, const CktFakePicture& picture);
// Fills the legend with one entry of every kind, sets with markers and options, and names.
// The custom icons show the two pictures, made by the host or, without, given as bytes.
void FillTestLegend(CktMarkersSetGroupProperty* legend, CktFakePicture& moon, CktFakePicture& star, bool hostMakesPictures);

class MarkerTest : public MapModelTest {
protected:
    CktMapModelHost* CreateMapHost() override { return new CktMarkerTestHost(); }
    void SetUp() override;
    void TearDown() override;

    CktMarkerTestHost* Host() const { return static_cast<CktMarkerTestHost*>(m_pMapHost); }
    CktMarkersSetGroupProperty* Legend() const;
    void FillLegend(CktMarkersSetGroupProperty* legend) { FillTestLegend(legend, m_moon, m_star, true); }
    // The map archive (with the password, if any) opened by a new marker host, kept to the
    // end of the test; null, with a failure, when it cannot be opened.
    CktXmlElement* OpenWithMarkerHost(CMemFile& archive, const char* password = nullptr);

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktFakePicture m_star{"star", 3.0f, 3.0f};
    CktFakePicture m_moon{"moon", 2.0f, 2.0f};

private:
    std::vector<std::unique_ptr<CktMarkerTestHost>> m_readingHosts;
};

}  // namespace TlDataModelTest
