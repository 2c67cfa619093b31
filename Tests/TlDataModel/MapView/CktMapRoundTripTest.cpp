// A whole map (a topic tree three deep, floating topics, callouts on a topic and on a callout,
// a tag, a bookmark, control-strip icons, two views with selection, zoom and scroll) written as an archive and as plain XML and read
// back with the same XML; the archive's own schemas validate its document outside the program;
// undo then redo of each kind of edit gives the same XML again.
#include "CMemFile.h"
#include "CktCustomProperty.h"
#include "CktDataModelLibUtilities.h"
#include "CktDelta.h"
#include "CktMap.h"
#include "CktSubTopicsProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "MapView/MapViewHostTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace TlDataModelTest {
namespace {

class MapRoundTripTest : public MapReadBackTest {
protected:
    // The whole map; edits find their topics by id, since undo and redo bring back copies. The
    // selected objects are left alone by the edits: a selection is view state, which undo
    // does not restore.
    CktMap* BuildMap()
    {
        const CktWholeMap whole = BuildWholeMap();
        m_pDeep = whole.deep;
        m_mainId = whole.main->GetObjectId();
        m_deepId = whole.deep->GetObjectId();
        return whole.map;
    }

    std::string Text(CktXmlElement* root) { return XmlText(root); }
    // The map archive read with the reading host; tracked.
    CktXmlElement* OpenMapArchive(CMemFile& archive)
    {
        CktXmlContext* context = nullptr;
        CktXmlElement* read = CktTestDocumentStorage::OpenArchive(&archive, m_pReadHost, kDocumentTypeMapArchive,
                                                                   CktTestDocumentStorage::NoPassword, context);
        TrackContext(context);
        return Track(read);
    }
    // The text with the change marks reset first: undo and redo mark what they change.
    std::string Snapshot(CktMap* map)
    {
        map->ResetDirtyAndGenBitsets();
        return Text(map);
    }
    // The two texts from where they first differ.
    static std::string Difference(const std::string& a, const std::string& b)
    {
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        const size_t from = i > 80 ? i - 80 : 0;
        return "\n" + a.substr(from, 240) + "\n" + b.substr(from, 240);
    }

    CktTopic* Find(const CktId& id) { return static_cast<CktTopic*>(m_pViewHost->FindDataModelObjectById(id)); }

    CktTopic* m_pDeep = nullptr;
    CktId m_mainId;
    CktId m_deepId;
};

TEST_F(MapRoundTripTest, TheArchiveAndThePlainXmlReadBackTheSameMap)
{
    CktMap* map = BuildMap();
    const std::string expected = Text(map);
    EXPECT_NE(std::string::npos, expected.find("ScrollPosition"));
    for (const char* part : {"TopicViewGroup", "ObjectReference", "TopicBookmark", "Bookmark", "CustomControlStripData", "FloatingTopics"})
        EXPECT_NE(std::string::npos, expected.find(part)) << part;

    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pViewHost, m_pViewContext, &archive);
    CktXmlElement* read = OpenMapArchive(archive);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(&CktMap::classCktMap, read->GetRuntimeClass());
    EXPECT_EQ(expected, Text(read));

    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    CktXmlContext* rawContext = nullptr;
    CktXmlElement* rawRead = Track(CktTestDocumentStorage::OpenRaw(&raw, m_pReadHost, rawContext));
    TrackContext(rawContext);
    ASSERT_NE(nullptr, rawRead);
    EXPECT_EQ(expected, Text(rawRead));
}

// xmllint, given only the archive's schema entries, accepts its document (skipped where it is
// not installed).
TEST_F(MapRoundTripTest, TheArchivesSchemasValidateItsDocumentOutsideTheProgram)
{
    if (std::system("xmllint --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    CktMap* map = BuildMap();
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pViewHost, m_pViewContext, &archive);

    char folder[] = "/tmp/tlxsdXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string root(folder);
    ASSERT_EQ(0, mkdir((root + "/xsd").c_str(), 0700));
    std::vector<std::string> written;
    for (const CktTestDocumentStorage::Entry& entry : CktTestDocumentStorage::ReadEntries(archive)) {
        const std::string name = Utf8Of(entry.name);
        if (name != "Document.xml" && (name.rfind("xsd/", 0) != 0 || name == "xsd/"))
            continue;
        std::ofstream out(root + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(entry.bytes.data()), static_cast<std::streamsize>(entry.bytes.size()));
        written.push_back(root + "/" + name);
    }
    const std::string output = root + "/output.txt";
    const int status = std::system(("cd '" + root + "' && xmllint --nonet --noout --schema xsd/ThoughtLoomApplication.xsd Document.xml > '" +
                                    output + "' 2>&1")
                                       .c_str());
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& path : written)
        std::remove(path.c_str());
    std::remove(output.c_str());
    rmdir((root + "/xsd").c_str());
    rmdir(folder);
    EXPECT_GE(written.size(), 5u);
    EXPECT_EQ(0, status) << text;
    EXPECT_NE(std::string::npos, text.find("Document.xml validates")) << text;
}

// Archives written before carry schemas that import one another by the bundle's file names.
TEST_F(MapRoundTripTest, AnArchiveWhoseSchemasImportTheBundleNamesStillOpens)
{
    CktMap* map = BuildMap();
    const std::string expected = Text(map);
    CMemFile archive;
    CktTestDocumentStorage::SaveArchive(map, m_pViewHost, m_pViewContext, &archive);
    std::vector<CktTestDocumentStorage::Entry> entries = CktTestDocumentStorage::ReadEntries(archive);
    int rewritten = 0;
    for (CktTestDocumentStorage::Entry& entry : entries) {
        std::string text(entry.bytes.begin(), entry.bytes.end());
        for (size_t at; (at = text.find("schemaLocation=\"ThoughtLoom")) != std::string::npos; ++rewritten)
            text.insert(at + std::string("schemaLocation=\"").size(), "_");
        entry.bytes.assign(text.begin(), text.end());
    }
    EXPECT_EQ(3, rewritten);
    CMemFile old;
    CktTestDocumentStorage::WriteEntries(entries, old);
    CktXmlElement* read = OpenMapArchive(old);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(expected, Text(read));
}

TEST_F(MapRoundTripTest, UndoThenRedoOfEachEditGivesTheSameXml)
{
    CktMap* map = BuildMap();
    m_pViewHost->SetEmittingDeltas(true);
    struct Edit {
        const char* name;
        std::function<void()> apply;
    };
    const CktXmlName mark(CString(u"urn:test"), CString(u"Mark"));
    const Edit edits[] = {
        {"add", [this] { Find(m_mainId)->AddSubTopic(nullptr)->AddFloatingTopic(nullptr); }},
        {"remove", [this] { Find(m_deepId)->Delete(); }},
        {"move",
         [this, map] {
             CktTopic* main = Find(m_mainId);
             auto* copy = static_cast<CktTopic*>(main->Clone());
             main->Delete();
             map->GetTopicProperty()->GetTopic()->GetLastSubTopic()->GetSubTopicsProperty()->TryToAddTail(copy);
         }},
        {"value change",
         [this, &mark] { Find(m_mainId)->GetCustomProperty(CString(u"urn:test"))->SetCustomAttributeValue(mark, CString(u"2")); }},
        // The central topic replaced by a copy with new ids; the selections, which would lose
        // their objects, are emptied before.
        {"in-place replacement",
         [map] {
             CktTopicProperty* holder = map->GetTopicProperty();
             auto* replacement = static_cast<CktTopic*>(holder->GetTopic()->Clone());
             replacement->RenewObjectId(false);
             holder->AttachDataModelObject(replacement);
         }},
    };
    for (const Edit& edit : edits) {
        if (std::string(edit.name) == "in-place replacement")
            map->RemoveAllDataModelObjectsFromSelection();
        m_pViewHost->ClearDeltas();
        const std::string before = Snapshot(map);
        edit.apply();
        const std::string after = Snapshot(map);
        ASSERT_NE(before, after) << edit.name;
        ASSERT_GT(m_pViewHost->GetRollbackCount(), 0u) << edit.name;
        ASSERT_TRUE(m_pViewHost->Undo()) << edit.name;
        EXPECT_TRUE(before == Snapshot(map)) << edit.name << Difference(before, Snapshot(map));
        ASSERT_TRUE(m_pViewHost->Redo()) << edit.name;
        EXPECT_TRUE(after == Snapshot(map)) << edit.name << Difference(after, Snapshot(map));
    }
}

}  // namespace
}  // namespace TlDataModelTest
