// Notes: the slots and URIs of embedded pictures through the clean-up cycle, the URI reader,
// second renditions of the pictures, emptiness, reduced reading, undo and redo, and an archive that keeps the pictures.
#include "CMemFile.h"
#include "CktImageDataProperty.h"
#include "CktMap.h"
#include "CktNotesDataProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesInkDataProperty.h"
#include "CktNotesPermissionsProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "EktImageType.h"
#include "FakePictureTestSupport.h"
#include "MapContentTestSupport.h"
#include "MapModelTestSupport.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// The bytes of the text, in an array that lives to the end of the test.
const CktXmlByteArray& NotesTestBytes(const char* text)
{
    // The vector holds pointers, so when it grows the arrays themselves do not move and references
    // returned earlier stay valid. Being static, it keeps gathering arrays until the program ends.
    static std::vector<std::unique_ptr<CktXmlByteArray>> kept;
    kept.push_back(std::make_unique<CktXmlByteArray>());
    // The terminating zero is not copied, so "x" gives an array of exactly one byte.
    for (const char* at = text; *at != 0; ++at)
        kept.back()->Add(static_cast<unsigned char>(*at));
    return *kept.back();
}

class NotesTest : public MapModelTest {
protected:
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pNotes = m_pTopic->GetNotesGroupProperty();
    }
    std::string Add(const char* bytes, const char16_t* extension = u"png")
    {
        return Utf8Of(m_pNotes->AddNotesDataAndCreateUri(NotesTestBytes(bytes), CString(extension)));
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktNotesGroupProperty* m_pNotes = nullptr;
};

TEST_F(NotesTest, SlotsAreReusedLowestFirstAfterACleanUpCycle)
{
    EXPECT_EQ("tlnotes://0.png", Add("zero"));
    EXPECT_EQ("tlnotes://1.pdf", Add("one", u"pdf"));
    EXPECT_EQ("tlnotes://2.png", Add("two"));

    // A clean-up cycle has three steps: mark every entry unused, claim the ones still wanted
    // through UseNotesDataAndCreateUri, then remove the rest. An entry not claimed between the
    // first and the last step loses its picture.
    m_pNotes->MarkAllNotesDataUnused();
    CString uri(u"untouched");
    // Slot 7 does not exist among the three entries. The call reports failure and leaves the
    // caller's string alone.
    EXPECT_FALSE(m_pNotes->UseNotesDataAndCreateUri(7, uri));
    EXPECT_EQ("untouched", Utf8Of(uri));
    EXPECT_TRUE(m_pNotes->UseNotesDataAndCreateUri(1, uri));
    EXPECT_EQ("tlnotes://1.pdf", Utf8Of(uri));
    m_pNotes->RemoveAllUnusedNotesData();
    // Entries 0 and 2 are emptied but keep their places, so the count stays 3 and the URI of
    // picture 1 still names the same slot.
    EXPECT_EQ(3u, m_pNotes->GetNotesDataPropertyCount());
    ASSERT_NE(nullptr, m_pNotes->GetNotesDataProperty(0));
    EXPECT_TRUE(m_pNotes->GetNotesDataProperty(0)->IsEmpty());
    // An emptied entry has no URI to give.
    EXPECT_FALSE(m_pNotes->UseNotesDataAndCreateUri(0, uri));
    EXPECT_FALSE(m_pNotes->IsNotesEmpty());

    // New pictures fill the lowest empty slot first: 0, then 2. Only when no gap is left does the
    // next one go to the end as 3, which makes the count 4.
    EXPECT_EQ("tlnotes://0.png", Add("new zero"));
    EXPECT_EQ("tlnotes://2.png", Add("new two"));
    EXPECT_EQ("tlnotes://3.png", Add("three"));
    EXPECT_EQ(4u, m_pNotes->GetNotesDataPropertyCount());
    const std::string xml = XmlText(m_pTopic);
    // The entries are written in slot order, not in the order they were added: the picture now in
    // slot 0 is newer than the one in slot 1 and still comes first.
    EXPECT_LT(xml.find("tlnotes://0.png"), xml.find("tlnotes://1.pdf")) << xml;
    EXPECT_LT(xml.find("tlnotes://1.pdf"), xml.find("tlnotes://2.png")) << xml;

    // No entry used: every entry goes.
    m_pNotes->MarkAllNotesDataUnused();
    m_pNotes->RemoveAllUnusedNotesData();
    EXPECT_EQ(0u, m_pNotes->GetNotesDataPropertyCount());
    EXPECT_TRUE(m_pNotes->IsNotesEmpty());
    // With the list cut down to nothing, numbering starts again at 0.
    EXPECT_EQ("tlnotes://0.png", Add("again"));
    m_pNotes->RemoveAllNotesData();
    EXPECT_TRUE(m_pNotes->IsNotesEmpty());
}

TEST_F(NotesTest, OnlyTheFormTheWriterMakesResolves)
{
    // Eight pictures fill slots 0 to 7, so in the table below 7 is the last number that resolves
    // and 8 the first that does not.
    for (int i = 0; i < 8; ++i)
        Add("x");
    // The match is exact: the scheme is case-sensitive, the number has no sign, blank or leading
    // zero, and a dot must follow it. The last case is a number too large for 32 bits, which must
    // resolve to nothing as well.
    const struct {
        const char16_t* uri;
        int slot;  // -1: nothing
    } cases[] = {
        {u"tlnotes://0.png", 0},   {u"tlnotes://7.png", 7},   {u"tlnotes://3", -1},       {u"TLNOTES://0.png", -1},
        {u" tlnotes://0.png", -1}, {u"tlnotes://007.png", -1}, {u"tlnotes://x.png", -1},   {u"tlnotes://-1.png", -1},
        {u"tlnotes://+1.png", -1}, {u"tlnotes://.png", -1},   {u"tlnotes://8.png", -1},   {u"tlnotes:// 1.png", -1},
        {u"tlnotes://99999999999.png", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8Of(CString(c.uri)));
        CktNotesDataProperty* entry = m_pNotes->LookupNotesDataProperty(CString(c.uri));
        EXPECT_EQ(c.slot < 0 ? nullptr : m_pNotes->GetNotesDataProperty(static_cast<uint32_t>(c.slot)), entry);
    }

    CktXmlByteArray bytes;
    CString extension(u"kept");
    // A value that no slot can have, so the 0 expected below must have been written by the call.
    int index = -5;
    // The extension is everything after the first dot that follows the number, so a second dot
    // belongs to it. An empty extension is accepted too, as the next lookup shows with "6.".
    EXPECT_TRUE(m_pNotes->LookupNotesDataAndGetExtension(CString(u"tlnotes://0.png.bak"), bytes, extension, index));
    EXPECT_EQ("png.bak", Utf8Of(extension));
    EXPECT_EQ(0, index);
    EXPECT_EQ(1u, bytes.GetCount());
    EXPECT_TRUE(m_pNotes->LookupNotesDataAndGetExtension(CString(u"tlnotes://6."), bytes, extension, index));
    EXPECT_EQ("", Utf8Of(extension));
    EXPECT_EQ(6, index);
    // An emptied entry still occupies slot 3 but has no picture to give. The failed lookup leaves
    // the extension and the index untouched, so index still holds the 6 from the lookup before.
    m_pNotes->GetNotesDataProperty(3)->Empty();
    extension = CString(u"kept");
    EXPECT_FALSE(m_pNotes->LookupNotesDataAndGetExtension(CString(u"tlnotes://3.png"), bytes, extension, index));
    EXPECT_EQ("kept", Utf8Of(extension));
    EXPECT_EQ(6, index);
}

TEST_F(NotesTest, AReducedDataModelReadsNotesWithoutChildren)
{
    // A picture, a permission and the XHTML preview are set, so that three kinds of child are
    // there to be left out by the reduced reading.
    Add("picture");
    m_pNotes->GetNotesPermissionsProperty()->m_readOnly.SetValue(true);
    m_pNotes->GetNotesXhtmlDataProperty()->m_previewPlainText.SetValue(CString(u"preview"));
    CktMap* reduced = ReadBackReduced(m_pMap);
    ASSERT_NE(nullptr, reduced);
    const std::string xml = XmlText(reduced);
    EXPECT_EQ(std::string::npos, xml.find("NotesData")) << xml;
    EXPECT_EQ(std::string::npos, xml.find("ReadOnly")) << xml;
    EXPECT_EQ(std::string::npos, xml.find("preview")) << xml;
}

TEST_F(NotesTest, UndoThenRedoOfEachKindOfNotesEdit)
{
    Add("first");
    Add("second");
    // The edits build on each other: "add a picture" fills slot 2, so the clean-up that follows
    // keeps slot 1 and empties slots 0 and 2, and undo has to bring both back.
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"add a picture", [this] { Add("third"); }},
        {"clean up keeping one", [this] {
             m_pNotes->MarkAllNotesDataUnused();
             CString uri;
             m_pNotes->UseNotesDataAndCreateUri(1, uri);
             m_pNotes->RemoveAllUnusedNotesData();
         }},
        {"read-only", [this] { m_pNotes->GetNotesPermissionsProperty()->m_readOnly.SetValue(true); }},
        {"ink", [this] { m_pNotes->GetNotesInkDataProperty()->SetData(NotesTestBytes("ink")); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ExpectUndoAndRedo(m_pMap, e.edit);
    }
}

TEST_F(NotesTest, TheXhtmlRecordsNoRollbackDeltaAndDropsItsPreviewOnEachStore)
{
    CktNotesXhtmlDataProperty* xhtml = m_pNotes->GetNotesXhtmlDataProperty();
    NotesTestReadXhtml(xhtml, NotesTestXhtml);
    xhtml->m_previewPlainText.SetValue(CString(u"Two"));
    // The first reading and the preview are set up before recording starts, so the rollback count
    // below covers the second reading alone.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    NotesTestReadXhtml(xhtml, NotesTestXhtml);
    m_pMapHost->SetEmittingDeltas(false);
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());
    // Storing the XHTML again drops the preview made from the former content, even though the same
    // content was read.
    EXPECT_TRUE(xhtml->m_previewPlainText.IsNull());
    EXPECT_FALSE(m_pNotes->IsNotesEmpty());
    xhtml->m_previewPlainText.SetValue(CString(u"Two"));
    // Emptying clears the preview along with the XHTML; a preview left behind would keep a stale
    // text with no content to match.
    xhtml->Empty();
    EXPECT_TRUE(xhtml->m_previewPlainText.IsNull());
    EXPECT_TRUE(m_pNotes->IsNotesEmpty());
}

TEST_F(NotesTest, AnArchiveKeepsTwoPicturesAndTheInk)
{
    FillTestNotes(m_pNotes);
    auto* readMap = dynamic_cast<CktMap*>(ExpectSameMapFromArchive(m_pMap));
    ASSERT_NE(nullptr, readMap);
    CktNotesGroupProperty* notes = Central(readMap)->GetFirstSubTopic()->GetNotesGroupProperty();
    CktXmlByteArray bytes;
    CString extension;
    int index = 0;
    ASSERT_TRUE(notes->LookupNotesDataAndGetExtension(CString(u"tlnotes://1.pdf"), bytes, extension, index));
    // The string is built with the byte count, because the stored bytes carry no terminating zero.
    EXPECT_EQ(std::string("%PDF second"), std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetCount()));
}

// Second renditions of the pictures, made by a host with fake pictures.
class NotesAlternateTest : public NotesTest {
protected:
    // The host is the one thing this fixture changes; the map, the topic and the notes still come
    // from NotesTest::SetUp.
    CktMapModelHost* CreateMapHost() override { return new CktImageTestHost(); }
};

TEST_F(NotesAlternateTest, TheSecondRenditionIsStoredReadAndRemovedThroughTheUri)
{
    Add("first");
    const CString uri(u"tlnotes://0.png");
    EXPECT_FALSE(m_pNotes->HasAlternateImage(uri));
    EXPECT_EQ(nullptr, m_pNotes->GetAlternateImage(uri));
    // A URI that names no entry leaves the picture to the caller.
    CktFakePicture kept("kept", 1.0f, 1.0f);
    // The picture is a local variable, so this call must neither delete it nor keep a pointer to
    // it when slot 5 does not exist.
    m_pNotes->SetAlternateImage(CString(u"tlnotes://5.png"), kImageTypePngImage, &kept);
    m_pNotes->RemoveAlternateImages(CString(u"tlnotes://5.png"));
    EXPECT_FALSE(m_pNotes->HasAlternateImage(CString(u"tlnotes://5.png")));

    m_pNotes->SetAlternateImage(uri, kImageTypePngImage, new CktFakePicture("old", 2.0f, 2.0f));
    // Storing a second picture replaces the first instead of adding to it: the count stays 1, and
    // both the type and the picture are those of this call.
    m_pNotes->SetAlternateImage(uri, kImageTypeMetafileImage, new CktFakePicture("second", 4.0f, 3.0f));
    ASSERT_TRUE(m_pNotes->HasAlternateImage(uri));
    CktNotesDataProperty* entry = m_pNotes->GetNotesDataProperty(0);
    EXPECT_EQ(1u, entry->GetAlternateImagesCount());
    EXPECT_EQ(kImageTypeMetafileImage, entry->GetAlternateImage(0, false)->m_imageType.GetValue());
    CktFakePicture* picture = AsPicture(m_pNotes->GetAlternateImage(uri));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ("second", picture->m_tag);
    const std::string xml = XmlText(m_pTopic);
    EXPECT_LT(xml.find("ImageUri="), xml.find("<ap:AlternateImages")) << xml;
    ExpectSameMapFromArchive(m_pMap);

    // A null picture removes the renditions and stores none.
    m_pNotes->SetAlternateImage(uri, kImageTypePngImage, nullptr);
    EXPECT_FALSE(m_pNotes->HasAlternateImage(uri));
    EXPECT_EQ(0u, entry->GetAlternateImagesCount());
}

TEST_F(NotesAlternateTest, AnEntryWithOnlyARenditionIsNotFreeAndEmptyingDropsIt)
{
    Add("first");
    const CString uri(u"tlnotes://0.png");
    m_pNotes->SetAlternateImage(uri, kImageTypePngImage, new CktFakePicture("second", 4.0f, 3.0f));
    CktNotesDataProperty* entry = m_pNotes->GetNotesDataProperty(0);
    // Takes away the bytes and the stored URI, so that the rendition is the last thing the entry
    // holds.
    entry->SetDataNull();
    entry->m_imageUri.SetNull();
    EXPECT_FALSE(entry->IsEmpty());
    // Slot 0 still counts as taken because of its rendition, so the next picture would go to slot
    // 1, just past the end.
    EXPECT_EQ(1u, m_pNotes->FindNextOpenDataIndex());
    // The lookup goes by the slot number in the URI passed in, not by the URI stored in the entry,
    // which is null by now.
    EXPECT_TRUE(m_pNotes->HasAlternateImage(uri));

    // Unlike clearing the bytes and the URI one by one, emptying drops the renditions as well, and
    // that makes slot 0 free again.
    entry->Empty();
    EXPECT_EQ(0u, entry->GetAlternateImagesCount());
    EXPECT_TRUE(entry->IsEmpty());
    EXPECT_EQ(0u, m_pNotes->FindNextOpenDataIndex());
}

TEST_F(NotesAlternateTest, UndoThenRedoOfEachKindOfRenditionEdit)
{
    Add("first");
    Add("second");
    const CString uri(u"tlnotes://1.png");
    // Order matters: "replace" needs the rendition that "store" left, and "remove" takes it away,
    // so the last edit starts from an entry with a picture and no rendition.
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"store", [&] { m_pNotes->SetAlternateImage(uri, kImageTypePngImage, new CktFakePicture("a", 1.0f, 2.0f)); }},
        {"replace", [&] { m_pNotes->SetAlternateImage(uri, kImageTypeMetafileImage, new CktFakePicture("b", 3.0f, 4.0f)); }},
        {"remove", [&] { m_pNotes->RemoveAlternateImages(uri); }},
        {"store and empty the entry", [&] {
             // The rendition is made and dropped again within one edit. Undo must end with the
             // picture and no rendition, redo with an empty entry.
             m_pNotes->SetAlternateImage(uri, kImageTypePngImage, new CktFakePicture("c", 5.0f, 6.0f));
             m_pNotes->GetNotesDataProperty(1)->Empty();
         }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ExpectUndoAndRedo(m_pMap, e.edit);
    }
}

}  // namespace
}  // namespace TlDataModelTest
