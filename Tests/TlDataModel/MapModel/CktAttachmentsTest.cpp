// Attachments: public index against slot and "Index", removal, reading without "Index", the
// identifier across copies, undo and redo, and an archive round trip.
#include "CMemFile.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktAttachmentsPermissionsProperty.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "MapContentTestSupport.h"
#include "MapModelTestSupport.h"

#include <functional>
#include <string>

namespace TlDataModelTest {
namespace {

// Fixture for one topic's attachment group. Each test gets a new document map with one subtopic,
// and the helpers work on whatever group m_pGroup points to at the time of the call.
class AttachmentsTest : public UtcMapModelTest {
protected:
    void SetUp() override
    {
        UtcMapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pGroup = m_pTopic->GetAttachmentGroupProperty();
    }
    CktAttachmentDataProperty* AddFile(const char16_t* name, const char* content)
    {
        return AddTestAttachment(m_pGroup, name, content);
    }
    // Lists the attachments in public order as "name:Index ", for example "b.txt:1 c.txt:2 ".
    // Every entry ends in a space, so expected strings need the trailing one too.
    std::string Names()
    {
        std::string names;
        for (uint32_t i = 0; i < m_pGroup->GetAttachmentCount(); ++i)
            names += Utf8Of(m_pGroup->GetAttachment(i)->m_fileName.GetValue()) + ":" +
                     std::to_string(m_pGroup->GetAttachment(i)->m_index.GetValue()) + " ";
        return names;
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktAttachmentGroupProperty* m_pGroup = nullptr;
};

TEST_F(AttachmentsTest, PublicIndexesSkipEmptyEntriesAndIndexValuesAreReused)
{
    // A new attachment has its identifier and "Index" 0 at once, but without a file it is not
    // counted publicly. It still takes slot 0 and keeps its "Index" from being given out again.
    CktAttachmentDataProperty* fresh = m_pGroup->CreateNewAttachment();
    EXPECT_EQ(0u, fresh->m_index.GetValue());
    EXPECT_FALSE(fresh->m_attachmentId.IsNull());
    EXPECT_EQ(0u, m_pGroup->GetAttachmentCount());
    EXPECT_EQ(nullptr, m_pGroup->GetAttachment(0));

    AddFile(u"b.txt", "bee");
    AddFile(u"c.txt", "sea");
    EXPECT_EQ("b.txt:1 c.txt:2 ", Names());
    // 99 is a start value that no slot here has. Public index 0 maps to slot 1 because the empty
    // entry sits in slot 0. The failed lookup of public index 2 must leave the output as it was,
    // at 1.
    uint32_t slot = 99;
    EXPECT_TRUE(m_pGroup->GetInternalIndex(0, slot));
    EXPECT_EQ(1u, slot);
    EXPECT_FALSE(m_pGroup->GetInternalIndex(2, slot));
    EXPECT_EQ(1u, slot);

    // Public index 0 is b.txt, not the empty entry. The file left keeps its "Index" 2 instead of
    // being renumbered, and removing at 5, past the end, does nothing.
    m_pGroup->RemoveAttachment(0);
    EXPECT_EQ("c.txt:2 ", Names());
    m_pGroup->RemoveAttachment(5);
    EXPECT_EQ(1u, m_pGroup->GetAttachmentCount());
    // The empty entry holds 0 and c.txt holds 2, so the smallest free value is the 1 that b.txt
    // gave up. The new file still comes last in public order, which shows that order and "Index"
    // are independent. With 0, 1 and 2 taken, the next free value is 3.
    EXPECT_EQ(1u, AddFile(u"d.txt", "dee")->m_index.GetValue());
    EXPECT_EQ("c.txt:2 d.txt:1 ", Names());
    EXPECT_EQ(3u, m_pGroup->FindUniqueXmlIndex());

    // Removing all also takes the uncounted empty entry: otherwise the next new attachment could
    // not get 0.
    m_pGroup->RemoveAllAttachment();
    EXPECT_TRUE(m_pGroup->IsAttachmentsEmpty());
    EXPECT_EQ(0u, m_pGroup->CreateNewAttachment()->m_index.GetValue());
}

TEST_F(AttachmentsTest, EntriesReadWithoutIndexGetTheSmallestFreeOnes)
{
    AddFile(u"a", "1");
    AddFile(u"b", "2");
    AddFile(u"c", "3");
    std::string xml = XmlText(m_pMap);
    // The first keeps "Index" 0, the others lose theirs.
    for (const char* gone : {" Index=\"1\"", " Index=\"2\""}) {
        // The pattern includes the leading space, so erasing it leaves well-formed XML. The
        // assertion comes first because erasing at npos would throw.
        const size_t at = xml.find(gone);
        ASSERT_NE(std::string::npos, at) << xml;
        xml.erase(at, std::string(gone).size());
    }
    CMemFile file;
    file.Write(xml.data(), static_cast<unsigned>(xml.size()));
    CktXmlContext* context = nullptr;
    auto* read = dynamic_cast<CktMap*>(Track(CktTestDocumentStorage::OpenRaw(&file, MakeMapHost(), context)));
    TrackContext(context);
    ASSERT_NE(nullptr, read);
    // Points the helper at the map just read. In reading order, b and c get 1 and 2, since a still
    // holds 0.
    m_pGroup = Central(read)->GetFirstSubTopic()->GetAttachmentGroupProperty();
    EXPECT_EQ("a:0 b:1 c:2 ", Names());
}

TEST_F(AttachmentsTest, TheIdentifierTravelsWithACopyAndSizesAreFloats)
{
    CktAttachmentDataProperty* first = AddFile(u"a", "1");
    CktAttachmentDataProperty* second = AddFile(u"b", "2");
    EXPECT_FALSE(first->m_attachmentId.GetValue() == second->m_attachmentId.GetValue());
    EXPECT_FALSE(first->Match(second));
    // SetFrom copies the identifier along with the file name, so two attachments that did not
    // match before now do.
    second->SetFrom(first);
    EXPECT_TRUE(first->Match(second));
    EXPECT_EQ("a", Utf8Of(second->m_fileName.GetValue()));

    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it becomes 16777216.
    // Sizes above 2^24 are therefore not exact in general.
    first->m_fileSize.SetValue(16777217.0f);
    EXPECT_EQ(16777216.0f, first->m_fileSize.GetValue());
}

TEST_F(AttachmentsTest, UndoThenRedoOfEachKindOfAttachmentEdit)
{
    AddFile(u"a.txt", "aaa");
    AddFile(u"b.txt", "bbb");
    AddFile(u"c.txt", "ccc");
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"add", [this] { AddFile(u"d.txt", "ddd"); }},
        {"rename", [this] { m_pGroup->GetAttachment(1)->m_fileName.SetValue(CString(u"renamed")); }},
        {"new bytes", [this] {
             CktXmlByteArray bytes;
             bytes.Add(7);
             m_pGroup->GetAttachment(0)->SetData(bytes);
         }},
        {"remove the last", [this] { m_pGroup->RemoveAttachment(2); }},
        {"remove the middle", [this] { m_pGroup->RemoveAttachment(1); }},
        {"read-only", [this] { m_pGroup->GetAttachmentsPermissionsProperty()->m_readOnly.SetValue(true); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ExpectUndoAndRedo(m_pMap, e.edit);
    }
}

TEST_F(AttachmentsTest, AnArchiveKeepsTheFilesAndTheirValues)
{
    // The file name is plain data, and the round trip has to give it back unchanged, dots and
    // slashes included.
    AddFile(u"../../etc/passwd", "not a path here");
    CktAttachmentDataProperty* folder = AddFile(u"Folder", "zip bytes");
    folder->m_type.SetValue(kAttachmentTypeFolder);
    m_pGroup->GetAttachmentsPermissionsProperty()->m_readOnly.SetValue(true);
    const std::string expected = XmlText(m_pMap);
    // Confirms that the folder type really reaches the XML, so the archive comparison below covers
    // a type value too.
    EXPECT_NE(std::string::npos, expected.find("Type=\"urn:corvane:Folder\"")) << expected;

    ExpectSameMapFromArchive(m_pMap);
}

}  // namespace
}  // namespace TlDataModelTest
