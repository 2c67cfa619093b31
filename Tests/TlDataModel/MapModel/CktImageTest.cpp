// Images and their picture data: decoding and caching through the host, storing pictures,
// alternate renditions, the library picture, the size, the holder on the topic, reading,
// writing (plain and as archive parts) and undo and redo of each kind of edit.
#include "CMemFile.h"
#include "CktAlternateImageDataProperty.h"
#include "CktCrc32.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktImageViewGroupProperty.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktXmlByteArray.h"
#include "CktXmlContext.h"
#include "CktXmlException.h"
#include "FakePictureTestSupport.h"
#include "MapModelTestSupport.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace TlDataModelTest {
namespace {

void SetTestBytes(CktImageDataProperty* data, const std::string& text)
{
    // Stores exactly the characters of the text, without a terminating zero, so byte counts and
    // checksums match the string. The image type is left alone; a test that wants the picture
    // decoded sets it separately.
    CktXmlByteArray bytes;
    for (char c : text)
        bytes.Add(static_cast<unsigned char>(c));
    data->SetData(bytes);
}

std::string BytesOf(CktImageDataProperty* data)
{
    // Null data gets a text of its own, so a failed comparison tells missing bytes from an empty
    // array.
    if (data->IsDataNull())
        return "<null>";
    const CktXmlByteArray& bytes = data->GetData();
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetCount());
}

class ImageTest : public MapModelTest {
protected:
    // Supplies the host with counters and switches that these tests read and set; SetUp relies on
    // this exact type.
    CktMapModelHost* CreateMapHost() override { return new CktImageTestHost(); }

    void SetUp() override
    {
        MapModelTest::SetUp();
        // The cast holds because CreateMapHost above makes this type. It is the same object as
        // m_pMapHost, not a second host.
        m_pHostFake = static_cast<CktImageTestHost*>(m_pMapHost);
        m_pMap = MakeMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pImage = m_pTopic->GetImageProperty()->AddImage(nullptr);
    }

    // Goes through m_pImage on each call, so it follows when a derived fixture replaces the image.
    CktImageDataProperty* Data() { return m_pImage->GetImageDataProperty(); }

    CktImageTestHost* m_pHostFake = nullptr;
    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktImage* m_pImage = nullptr;
};

TEST_F(ImageTest, ThePictureIsDecodedByTheHostAsTheBytesAndTheTypeAllow)
{
    struct Case {
        const char* name;
        const char* bytes;  // null: no bytes
        bool typed;
        const char* withoutFallback;  // tag, or null
        const char* withFallback;
        // The four asks are two rounds of one ask without and one with the fallback. The decodable
        // picture costs one call, the other three asks being met from the cache. Bytes that fail
        // cost a call each time, 4 in all. If the bytes or the type are missing, the host is not
        // called.
        int decodes;  // host calls for the four asks
    };
    // The unknown image stands in as soon as either bytes or a type are present. With neither
    // there is no picture to replace, so even the ask with fallback answers null.
    const Case cases[] = {
        {"decodable", "PIC main 5 6", true, "main", "main", 1},
        {"undecodable", "garbage", true, nullptr, "unknown", 4},
        {"too large", "PIC huge 20000 5", true, nullptr, "unknown", 4},
        {"bytes without type", "PIC main 5 6", false, nullptr, "unknown", 0},
        {"type without bytes", nullptr, true, nullptr, "unknown", 0},
        {"neither", nullptr, false, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CktImageDataProperty* data = Data();
        // All rows share one property, so the bytes, type and cached picture of the previous row
        // have to go first.
        data->Empty();
        if (c.bytes != nullptr)
            SetTestBytes(data, c.bytes);
        if (c.typed)
            data->m_imageType.SetValue(kImageTypePngImage);
        m_pHostFake->m_decodes = 0;
        for (int round = 0; round < 2; ++round) {
            CktFakePicture* plain = AsPicture(data->GetImageObject(false));
            // These checks do not stop the test, so the conditions around the tag comparisons keep
            // a wrong null from being dereferenced.
            EXPECT_EQ(c.withoutFallback == nullptr, plain == nullptr);
            if (plain != nullptr && c.withoutFallback != nullptr) {
                EXPECT_EQ(c.withoutFallback, plain->m_tag);
            }
            CktFakePicture* fallback = AsPicture(data->GetImageObject(true));
            EXPECT_EQ(c.withFallback == nullptr, fallback == nullptr);
            if (fallback != nullptr && c.withFallback != nullptr) {
                EXPECT_EQ(c.withFallback, fallback->m_tag);
            }
        }
        // A decoded picture is kept; one that failed is asked for again.
        EXPECT_EQ(c.decodes, m_pHostFake->m_decodes);
    }
}

TEST_F(ImageTest, StoringAPictureKeepsTheHostsBytesAndDecodesThemAnew)
{
    // The fake picture is written as its tag and two sizes, which gives "PIC stored 7 8" below.
    CktFakePicture picture("stored", 7.0f, 8.0f);
    Data()->SetImageObject(kImageTypeMetafileImage, &picture, CString(u"custom"));
    EXPECT_EQ("PIC stored 7 8", BytesOf(Data()));
    EXPECT_EQ(kImageTypeMetafileImage, Data()->m_imageType.GetValue());
    EXPECT_EQ("custom", Utf8Of(Data()->m_customImageType.GetValue()));
    EXPECT_EQ(kImageTypeMetafileImage, m_pHostFake->m_savedType);
    EXPECT_TRUE(m_pHostFake->m_savedFlag);
    // A length estimate above what the host writes adds nothing to the bytes.
    m_pHostFake->m_lengthExcess = 100;
    CktFakePicture estimated("estimated", 1.0f, 2.0f);
    Data()->SetImageObject(kImageTypeMetafileImage, &estimated, CString(u"custom"));
    EXPECT_EQ("PIC estimated 1 2", BytesOf(Data()));
    // Puts the first picture back, as the checks that follow expect the tag "stored".
    Data()->SetImageObject(kImageTypeMetafileImage, &picture, CString(u"custom"));

    // The property keeps the bytes, not the object passed in. The picture returned is a new one
    // decoded from those bytes, so the caller's may live on the stack.
    CObject* decoded = Data()->GetImageObject(false);
    ASSERT_NE(nullptr, decoded);
    EXPECT_NE(&picture, decoded);
    EXPECT_EQ("stored", AsPicture(decoded)->m_tag);

    // The object it decoded changes nothing, not even the dirty mark.
    Data()->ResetDirtyAndGenBitsets();
    const std::string before = XmlText(m_pMap);
    // The type and the custom name passed here differ from the stored ones, yet the XML must stay
    // equal. Handing back the property's own decoded picture is thus ignored as a whole, type and
    // name included, and the cached object stays in place.
    Data()->SetImageObject(kImageTypePngImage, decoded, CString());
    EXPECT_EQ(before, XmlText(m_pMap));
    EXPECT_EQ(decoded, Data()->GetImageObject(false));

    // Emptying drops the cache: the host is asked again, and has nothing to decode.
    Data()->Empty();
    EXPECT_TRUE(Data()->IsDataNull());
    EXPECT_TRUE(Data()->m_imageType.IsNull());
    EXPECT_TRUE(Data()->m_customImageType.IsNull());
    // Null even with the fallback allowed, because the bytes and the type are both gone.
    EXPECT_EQ(nullptr, Data()->GetImageObject(true));
}

TEST_F(ImageTest, CopyingDropsTheCachedPictureAndKeepsTheAlternatesIndexes)
{
    SetTestBytes(Data(), "PIC first 1 1");
    Data()->m_imageType.SetValue(kImageTypePngImage);
    // Fills the cache on purpose: a copy that kept the old picture would still answer "first"
    // below.
    ASSERT_EQ("first", AsPicture(Data()->GetImageObject(false))->m_tag);
    CktImage* other = Central(m_pMap)->GetImageProperty()->AddImage(nullptr);
    SetTestBytes(other->GetImageDataProperty(), "PIC second 2 2");
    other->GetImageDataProperty()->m_imageType.SetValue(kImageTypeIconImage);
    Data()->SetFrom(other->GetImageDataProperty());
    EXPECT_EQ("second", AsPicture(Data()->GetImageObject(false))->m_tag);
    EXPECT_EQ(kImageTypeIconImage, Data()->m_imageType.GetValue());
    SetTestBytes(other->GetImageDataProperty(), "PIC third 3 3");
    // The check before this filled the cache again with "second", so MergeWith has to drop it just
    // as SetFrom did.
    Data()->MergeWith(other->GetImageDataProperty());
    EXPECT_EQ("third", AsPicture(Data()->GetImageObject(false))->m_tag);

    CktImageDataProperty* source = other->GetAlternateImageDataProperty()->GetAlternateImage(1, true);
    SetTestBytes(source, "PIC alt 1 1");
    // The source has an alternate at index 1 only and the target one at index 0 only. After the
    // copy the target has index 1 and no index 0, so the list is replaced, not merged, and the gap
    // is not closed up.
    m_pImage->GetAlternateImageDataProperty()->GetAlternateImage(0, true);
    m_pImage->GetAlternateImageDataProperty()->SetFrom(other->GetAlternateImageDataProperty());
    EXPECT_FALSE(m_pImage->GetAlternateImageDataProperty()->HasAlternateImage(0));
    ASSERT_TRUE(m_pImage->GetAlternateImageDataProperty()->HasAlternateImage(1));
    EXPECT_EQ("PIC alt 1 1", BytesOf(m_pImage->GetAlternateImageDataProperty()->GetAlternateImage(1, false)));
    // The alternate is copied into an object of its own, not shared between the two images.
    EXPECT_NE(source, m_pImage->GetAlternateImageDataProperty()->GetAlternateImage(1, false));
}

TEST_F(ImageTest, ANullPictureEmptiesAndOnAnEmptyPropertyRecordsNothing)
{
    CktMap* map = MakeDocumentMap();
    CktImage* image = Central(map)->GetImageProperty()->AddImage(nullptr);
    // From here on, edits are recorded. Emptying a property that is already empty must add no
    // entry to the undo history.
    m_pMapHost->SetEmittingDeltas(true);
    image->GetImageDataProperty()->SetImageObject(kImageTypePngImage, nullptr, CString());
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());

    CktFakePicture picture("p", 1.0f, 1.0f);
    image->GetImageDataProperty()->SetImageObject(kImageTypePngImage, &picture, CString(u"c"));
    // Drops what storing the picture recorded, so the count below belongs to the emptying alone.
    // Bytes, type and custom type are all cleared, but under a single rollback.
    m_pMapHost->ClearDeltas();
    image->GetImageDataProperty()->SetImageObject(kImageTypePngImage, nullptr, CString());
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    EXPECT_TRUE(image->GetImageDataProperty()->IsDataNull());
    EXPECT_TRUE(image->GetImageDataProperty()->m_imageType.IsNull());
    EXPECT_TRUE(image->GetImageDataProperty()->m_customImageType.IsNull());
    m_pMapHost->SetEmittingDeltas(false);
}

TEST_F(ImageTest, TheBestPictureFallsBackThroughAlternatesAndLibrary)
{
    SetTestBytes(Data(), "broken");
    // The metafile type matters: the library is consulted for metafiles only, so another type
    // would leave that step of the fallback out.
    Data()->m_imageType.SetValue(kImageTypeMetafileImage);
    // Nothing decodes and the library has nothing: the unknown image.
    EXPECT_EQ(&m_pHostFake->m_unknown, m_pImage->GetImageObject(true));
    EXPECT_EQ(nullptr, m_pImage->GetImageDataProperty()->GetImageObject(false));

    // An alternate at index 1 decodes while index 0 is empty.
    CktImageDataProperty* second = m_pImage->GetAlternateImageDataProperty()->GetAlternateImage(1, true);
    EXPECT_FALSE(m_pImage->GetAlternateImageDataProperty()->HasAlternateImage(0));
    EXPECT_EQ(2u, m_pImage->GetAlternateImageDataProperty()->GetAlternateImagesCount());
    EXPECT_FALSE(m_pImage->HasAlternateImages());
    // With bytes and a type, the alternate can be decoded, and the best picture comes from it
    // although index 0 is empty.
    SetTestBytes(second, "PIC second 1 1");
    second->m_imageType.SetValue(kImageTypePngImage);
    ASSERT_NE(nullptr, AsPicture(m_pImage->GetImageObject(true)));
    EXPECT_EQ("second", AsPicture(m_pImage->GetImageObject(true))->m_tag);
    // Unbest, the data's own answer.
    EXPECT_EQ(&m_pHostFake->m_unknown, m_pImage->GetImageObject(false));
}

TEST_F(ImageTest, TheLibraryIsAskedOnceForMetafilesOnlyUntilThePictureChanges)
{
    m_pHostFake->m_libraryAnswers = false;
    SetTestBytes(Data(), "PIC png 1 1");
    Data()->m_imageType.SetValue(kImageTypePngImage);
    // A PNG never reaches the library, so the lookup counter stays at 0.
    EXPECT_EQ(nullptr, m_pImage->GetLibraryImageObject());
    EXPECT_EQ(0, m_pHostFake->m_libraryLookups);

    // The same bytes under the metafile type do lead to a lookup. The miss is remembered, so the
    // second ask does not raise the counter above 1.
    Data()->m_imageType.SetValue(kImageTypeMetafileImage);
    EXPECT_EQ(nullptr, m_pImage->GetLibraryImageObject());
    EXPECT_EQ(nullptr, m_pImage->GetLibraryImageObject());
    EXPECT_EQ(1, m_pHostFake->m_libraryLookups);
    // The library is searched by the CRC-32 of the stored bytes; 11 is the length of the text,
    // without a terminating zero.
    EXPECT_EQ(CktCrc32("PIC png 1 1", 11), m_pHostFake->m_lastChecksum);

    CktFakePicture picture("meta", 2.0f, 2.0f);
    // Storing a new picture forgets the earlier miss. Without that, the library would not be asked
    // again, although it now has an answer.
    m_pImage->SetImageObject(kImageTypeMetafileImage, &picture);
    m_pHostFake->m_libraryAnswers = true;
    CObject* library = m_pImage->GetLibraryImageObject();
    ASSERT_NE(nullptr, library);
    EXPECT_EQ("library", AsPicture(library)->m_tag);
    // A hit is remembered too: the same object comes back and the total stays at 2, one lookup for
    // each picture.
    EXPECT_EQ(library, m_pImage->GetLibraryImageObject());
    EXPECT_EQ(2, m_pHostFake->m_libraryLookups);
    EXPECT_EQ(CktCrc32("PIC meta 2 2", 12), m_pHostFake->m_lastChecksum);
    // The image deletes its library picture (the sanitizer build sees a leak otherwise).
}

TEST_F(ImageTest, StoringAPictureReplacesTheAlternatesWhenTheDocumentSavesThem)
{
    m_pHostFake->m_savingAlternates = true;
    // An old alternate at index 2 would make the count 3 if it stayed. The count of 1 below shows
    // that the list was cleared before the host's rendition went in at index 0.
    m_pImage->GetAlternateImageDataProperty()->GetAlternateImage(2, true);
    CktFakePicture picture("main", 2.0f, 3.0f);
    m_pImage->SetImageObject(kImageTypePngImage, &picture);
    ASSERT_TRUE(m_pImage->HasAlternateImages());
    CktAlternateImageDataProperty* alternates = m_pImage->GetAlternateImageDataProperty();
    EXPECT_EQ(1u, alternates->GetAlternateImagesCount());
    CktImageDataProperty* alternate = alternates->GetAlternateImage(0, false);
    // The rendition brings its own bytes and type from the host, not those of the main picture.
    EXPECT_EQ("PIC alternate 1 2", BytesOf(alternate));
    EXPECT_EQ(kImageTypeIconImage, alternate->m_imageType.GetValue());
    EXPECT_EQ("", Utf8Of(alternate->m_customImageType.GetValue()));
    // No custom name is passed to the image, yet its data ends up with one, while the alternate's
    // stays empty.
    EXPECT_EQ("fake-name", Utf8Of(Data()->m_customImageType.GetValue()));

    // A null picture empties the data and drops the alternates without asking for new ones.
    const int asked = m_pHostFake->m_alternatesAsked;
    m_pImage->SetImageObject(kImageTypePngImage, nullptr);
    EXPECT_EQ(asked, m_pHostFake->m_alternatesAsked);
    EXPECT_FALSE(m_pImage->HasAlternateImages());
    // Asks through the pointer taken earlier: the alternates are dropped, but the list that held
    // them stays in use.
    EXPECT_EQ(0u, alternates->GetAlternateImagesCount());
    EXPECT_TRUE(Data()->IsDataNull());

    // A host without rendition leaves the list empty.
    m_pHostFake->m_givesAlternates = false;
    m_pImage->SetImageObject(kImageTypePngImage, &picture);
    EXPECT_FALSE(m_pImage->HasAlternateImages());
}

TEST_F(ImageTest, TheSizeIsMeasuredOnceWhenMissing)
{
    CktFakePicture picture("sized", 12.5f, 4.25f);
    m_pImage->SetImageObject(kImageTypePngImage, &picture);
    // Storing a picture does not create the size. The first GetImageSizeProperty call does,
    // measuring the picture as 12.5 by 4.25, and later calls return the same object. Both numbers
    // are exact in binary, so plain equality works.
    EXPECT_FALSE(m_pImage->HasImageSizeProperty());
    CktImageSizeProperty* size = m_pImage->GetImageSizeProperty();
    float width = 0.0f;
    float height = 0.0f;
    size->GetSize(width, height);
    EXPECT_EQ(12.5f, width);
    EXPECT_EQ(4.25f, height);
    EXPECT_EQ(size, m_pImage->GetImageSizeProperty());

    // A size given at creation is returned as it is; this image has no picture that could be
    // measured.
    CktImage* made = CktImage::New(m_pMapContext, 3.0f, 4.0f);
    made->GetImageSizeProperty()->GetSize(width, height);
    EXPECT_EQ(3.0f, width);
    EXPECT_EQ(4.0f, height);
    EXPECT_NE(nullptr, made->GetImageDataProperty());
    // No topic holds this image, so the test deletes it.
    made->Delete();
}

TEST_F(ImageTest, RemovingAlternatesWithoutAListMakesNone)
{
    // SetUp never asks for the alternates, so there is no list yet. Removing must not create one
    // as a side effect, which would add an empty member to the image.
    m_pImage->RemoveAllAlternateImages();
    // Asked with the Has method, since the getter makes the list when it is missing.
    EXPECT_FALSE(m_pImage->HasAlternateImageDataProperty());
    EXPECT_FALSE(m_pImage->HasAlternateImages());
}

TEST_F(ImageTest, TheHolderMakesTakesAndRefusesImages)
{
    CktTopic* topic = Central(m_pMap)->AddSubTopic(nullptr);
    CktId id;
    id.MakeUnique();
    CktImage* image = topic->GetImageProperty()->AddImage(&id);
    EXPECT_EQ(id, image->GetObjectId());
    EXPECT_EQ(topic, image->GetContainingTopic());
    EXPECT_FALSE(image->IsSelectable());
    EXPECT_NE(nullptr, image->GetImageDataProperty());

    // Anything else than an image is refused, and the image held stays.
    CktTopic* intruder = CktTopic::New(m_pMapContext);
    // A refused object stays outside the map, so it goes to Track.
    Track(intruder);
    topic->GetImageProperty()->AttachDataModelObject(intruder);
    EXPECT_EQ(image, topic->GetImageProperty()->GetImage());

    // Detaching cuts the link on both sides but leaves the image alive, so the same object can be
    // attached again.
    EXPECT_EQ(image, topic->GetImageProperty()->DetachDataModelObject());
    EXPECT_EQ(nullptr, topic->GetImageProperty()->GetImage());
    EXPECT_EQ(nullptr, image->GetContainingTopic());
    topic->GetImageProperty()->AttachDataModelObject(image);
    EXPECT_EQ(image, topic->GetImageProperty()->GetImage());
    topic->GetImageProperty()->RemoveImage();
    EXPECT_EQ(nullptr, topic->GetImageProperty()->GetImage());
}

TEST_F(ImageTest, ViewGroupsAreMadePerView)
{
    // With false, a missing group is only reported as null. Making the group for view 1 then gives
    // an array size of 2, with view 0 still empty.
    EXPECT_EQ(nullptr, m_pImage->GetViewGroupProperty(1, false));
    CktImageViewGroupProperty* group = m_pImage->GetImageViewGroupProperty(1, true);
    ASSERT_NE(nullptr, group);
    EXPECT_TRUE(m_pImage->HasViewGroupProperty(1));
    EXPECT_FALSE(m_pImage->HasViewGroupProperty(0));
    EXPECT_EQ(2u, m_pImage->GetDataModelViewGroupPropertiesArraySize());
}

// A map with an image of every part: size, data, a view group and two alternates.
void FillImage(CktImage* image, CktImageTestHost* host)
{
    // While this is on, storing the picture also puts the host's rendition at alternate index 0.
    host->m_savingAlternates = true;
    CktFakePicture picture("full", 9.0f, 6.5f);
    image->SetImageObject(kImageTypePngImage, &picture);
    // Called for its effect: the missing size is measured from the picture just stored, so this
    // has to come after it.
    image->GetImageSizeProperty();
    image->GetImageViewGroupProperty(0, true);
    // Must follow the storing above, which clears the alternates and would drop this one.
    CktImageDataProperty* second = image->GetAlternateImageDataProperty()->GetAlternateImage(1, true);
    SetTestBytes(second, "PIC second 1 1");
    second->m_imageType.SetValue(kImageTypeMetafileImage);
    // Switched off again, so a later store asks for renditions only if a test turns this on
    // itself.
    host->m_savingAlternates = false;
}

TEST_F(ImageTest, AnImageIsReadBackAsWritten)
{
    FillImage(m_pImage, m_pHostFake);
    // The map is read with a host of its own, so nothing can be taken from the objects or caches
    // of the first one.
    CktMapModelHost* host = MakeMapHost();
    CktXmlContext* context = nullptr;
    CktMap* read = ReadBack(m_pMap, host, context);
    TrackContext(context);
    ASSERT_NE(nullptr, read);
    Track(read);
    EXPECT_EQ(XmlText(m_pMap), XmlText(read));
    CktImage* image = read->GetTopicProperty()->GetTopic()->GetFirstSubTopic()->GetImageProperty()->GetImage();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ("PIC full 9 6.5", BytesOf(image->GetImageDataProperty()));
    // The two are the host's rendition at index 0 and the one added by hand at index 1.
    EXPECT_EQ(2u, image->GetAlternateImageDataProperty()->GetAlternateImagesCount());
}

TEST_F(ImageTest, AnArchiveCarriesThePicturesAsParts)
{
    FillImage(m_pImage, m_pHostFake);
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(m_pMap, m_pMapHost, m_pMapContext, &archive);
    size_t parts = 0;
    // Adds 1 for an entry that starts with "bin/" and contains ".bin|"; rfind with position 0
    // tests the start only. The condition is evaluated as a whole before the choice between 1 and
    // 0.
    for (const std::string& entry : CktTestDocumentStorage::ListEntries(archive))
        parts += entry.rfind("bin/", 0) == 0 && entry.find(".bin|") != std::string::npos ? 1 : 0;
    // One part for the main picture and one for each of the two alternates; the size and the view
    // group add none.
    EXPECT_EQ(3u, parts);
    std::string report;
    EXPECT_TRUE(ValidatesWithItsOwnSchemas(archive, report)) << report;

    CktXmlElement* read = OpenArchiveBack(archive);
    ASSERT_NE(nullptr, read);
    // Equal XML means that the picture bytes were brought back from their parts into the elements.
    EXPECT_EQ(XmlText(m_pMap), XmlText(read));
}

TEST_F(ImageTest, AnUnknownImageTypeReadsAsPngAndIsWrittenBackAsRead)
{
    SetTestBytes(Data(), "PIC x 1 1");
    Data()->m_imageType.SetValue(kImageTypeIconImage);
    std::string text = XmlText(m_pMap);
    const size_t at = text.find("urn:corvane:IconImage");
    ASSERT_NE(std::string::npos, at);
    // The edited text serves twice, as the input to read and as the output expected at the end.
    text.replace(at, std::strlen("urn:corvane:IconImage"), "urn:example:Other");
    CMemFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    // Writing leaves the position at the end of the file, so it is moved back to where reading has
    // to start.
    file.SeekToBegin();
    CktXmlContext* context = nullptr;
    CktMap* read = nullptr;
    try {
        read = dynamic_cast<CktMap*>(CktTestDocumentStorage::OpenRaw(&file, MakeMapHost(), context));
    } catch (const CktXmlException& e) {
        // FAIL leaves the test at once, so the lines below do not run with a context that was
        // never set, and the exception's message appears in the report.
        FAIL() << Utf8Of(e.GetMessage());
    }
    TrackContext(context);
    ASSERT_NE(nullptr, read);
    Track(read);
    CktImage* image = read->GetTopicProperty()->GetTopic()->GetFirstSubTopic()->GetImageProperty()->GetImage();
    ASSERT_NE(nullptr, image);
    // The value in memory is PNG, while the XML written next still has the unknown type name.
    // Opening and saving such a map therefore does not change its type.
    EXPECT_EQ(kImageTypePngImage, image->GetImageDataProperty()->m_imageType.GetValue());
    EXPECT_EQ(text, XmlText(read));
}

// Each edit starts from a map of its own that is the document and holds a full image.
class ImageUndoTest : public ImageTest {
protected:
    void StartDocument()
    {
        // Skipped on the first call. Later the old document has to be released before a new one is
        // set, in the fixed order of before, null map, after.
        if (m_pDocument != nullptr) {
            m_pDocument->BeforeDocumentUninitialize();
            m_pMapHost->SetDocumentMap(nullptr);
            m_pDocument->AfterDocumentUninitialize();
        }
        m_pDocument = MakeMap();
        // The members are pointed at the new map. The edits reach them through this, so they act
        // on the current document and not on the one just released.
        m_pTopic = Central(m_pDocument)->AddSubTopic(nullptr);
        m_pImage = m_pTopic->GetImageProperty()->AddImage(nullptr);
        // Filled before the map becomes the document, so building the image is not part of the
        // edit that gets undone.
        FillImage(m_pImage, m_pHostFake);
        m_pDocument->BeforeDocumentInitialize();
        m_pMapHost->SetDocumentMap(m_pDocument);
        m_pDocument->AfterDocumentInitialize();
    }

    void TearDown() override
    {
        // The document is released while the host still exists, so this comes before the base
        // class tears down. The pointer is null if the test never started a document.
        if (m_pDocument != nullptr) {
            m_pDocument->BeforeDocumentUninitialize();
            m_pMapHost->SetDocumentMap(nullptr);
            m_pDocument->AfterDocumentUninitialize();
        }
        ImageTest::TearDown();
    }

    CktMap* m_pDocument = nullptr;
};

TEST_F(ImageUndoTest, EachKindOfEditIsUndoneAndRedone)
{
    // Captured by reference in the edits, so it has to outlive the loop that runs them.
    CktFakePicture picture("next", 4.0f, 5.0f);
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"add image", [this] { Central(m_pDocument)->GetImageProperty()->AddImage(nullptr); }},
        {"remove image", [this] { m_pTopic->GetImageProperty()->RemoveImage(); }},
        {"delete the topic", [this] { m_pTopic->Delete(); }},
        {"store picture", [this, &picture] { m_pImage->SetImageObject(kImageTypePngImage, &picture); }},
        {"store picture with alternates",
         [this, &picture] {
             // The switch is on only while the edit itself runs; undo and redo happen with it off
             // and must restore the alternates from what was recorded.
             m_pHostFake->m_savingAlternates = true;
             m_pImage->SetImageObject(kImageTypeMetafileImage, &picture);
             m_pHostFake->m_savingAlternates = false;
         }},
        {"null picture", [this] { m_pImage->SetImageObject(kImageTypePngImage, nullptr); }},
        {"empty data", [this] { Data()->Empty(); }},
        {"resize", [this] { m_pImage->GetImageSizeProperty()->SetSize(1.5f, 2.5f); }},
        {"remove alternates", [this] { m_pImage->RemoveAllAlternateImages(); }},
        {"alternate picture",
         [this, &picture] {
             // With false no alternate is made, so this relies on the one that FillImage put at
             // index 1.
             m_pImage->GetAlternateImageDataProperty()->GetAlternateImage(1, false)->SetImageObject(kImageTypePngImage, &picture, CString());
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // A fresh document for each edit keeps them independent. After "delete the topic", for
        // example, the old m_pTopic and m_pImage would be of no use to the next edit.
        StartDocument();
        ExpectUndoAndRedo(m_pDocument, edit);
    }
}

}  // namespace
}  // namespace TlDataModelTest
