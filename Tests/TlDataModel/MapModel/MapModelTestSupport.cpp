/*
 * Builds maps for tests, saves and reopens them, and records edits to check undo and redo. SetUp
 * makes a host and then a context for it, and MakeMap creates its maps in that context.
 * ExpectUndoAndRedo has the host report emission as on only while the edit runs; Undo and Redo
 * then apply the recorded deltas with it off. TearDown releases things in a fixed order: deltas,
 * then what the base fixture tracks, then the hosts.
 */
#include "MapModelTestSupport.h"

#include "CMemFile.h"
#include "CktDelta.h"
#include "CktMap.h"
#include "CktStyle.h"
#include "CktStyleGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktXmlContext.h"
#include "CktXmlException.h"
#include "TlDataModelVocabulary.h"

#include <cstdlib>
#include <ctime>

namespace TlDataModelTest {

CktMapModelHost::~CktMapModelHost()
{
    ClearDeltas();
}

CktMap* CktMapModelHost::GetMap()
{
    return dynamic_cast<CktMap*>(m_pDocumentMap);
}

void CktMapModelHost::ClearDeltas()
{
    for (auto* list : {&m_rollback, &m_rollforward, &m_undone}) {
        for (CktDelta* delta : *list)
            delta->Delete();
        list->clear();
    }
}

bool CktMapModelHost::Undo()
{
    // Applying a delta changes the map, and with emission on those changes could add to the lists
    // being walked. The earlier setting is put back at the end.
    const bool emitting = m_emitting;
    m_emitting = false;
    bool applied = true;
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    // Deltas A, B and C are applied as C, B, A, since each expects the state its own edit left.
    // Apply stands left of the &&, so the rest still run after one fails.
    for (auto it = m_rollback.rbegin(); it != m_rollback.rend(); ++it)
        applied = (*it)->Apply(false, context, kDeltaApplicationRollback, nullptr) && applied;
    for (CktDelta* delta : m_rollback)
        delta->Delete();
    m_rollback.clear();
    // Only the step undone last can be redone, so what remains of an earlier undo is deleted
    // before its list is replaced.
    for (CktDelta* delta : m_undone)
        delta->Delete();
    m_undone = std::move(m_rollforward);
    m_rollforward.clear();
    m_emitting = emitting;
    return applied;
}

bool CktMapModelHost::Redo()
{
    // With emission off no rollback deltas are recorded here, so a redone step cannot be undone
    // again through this host.
    const bool emitting = m_emitting;
    m_emitting = false;
    bool applied = true;
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    for (CktDelta* delta : m_undone)
        applied = delta->Apply(false, context, kDeltaApplicationRollforward, nullptr) && applied;
    for (CktDelta* delta : m_undone)
        delta->Delete();
    m_undone.clear();
    m_emitting = emitting;
    return applied;
}

void MapModelTest::SetUp()
{
    FileFormatTest::SetUp();
    // Called from SetUp rather than a constructor, so that a derived fixture's override takes
    // effect.
    m_pMapHost = CreateMapHost();
    m_pMapContext = MakeContext(m_pMapHost);
}

CktMapModelHost* MapModelTest::CreateMapHost()
{
    return new CktMapModelHost();
}

void MapModelTest::TearDown()
{
    // Deltas go while their maps still exist, and the hosts outlive the base TearDown because
    // documents released there may still call them.
    m_pMapHost->ClearDeltas();
    for (CktMapModelHost* host : m_otherHosts)
        host->ClearDeltas();
    FileFormatTest::TearDown();
    delete m_pMapHost;
    m_pMapHost = nullptr;
    for (CktMapModelHost* host : m_otherHosts)
        delete host;
    m_otherHosts.clear();
}

CktMapModelHost* MapModelTest::MakeMapHost()
{
    m_otherHosts.push_back(new CktMapModelHost());
    return m_otherHosts.back();
}

CktMap* MapModelTest::MakeMap()
{
    CktMap* map = CktMap::New(m_pMapContext);
    Track(map);
    // The schema makes the required "OneTopic" with the map.
    if (CentralHolder(map) == nullptr)
        CktTopicProperty::NewAndAdd(map, CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(OneTopicElementName)));
    return map;
}

CktTopicProperty* MapModelTest::CentralHolder(CktMap* map)
{
    for (POSITION pos = map->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = map->GetNextChild(pos);
        if (node->IsKindOf(&CktTopicProperty::classCktTopicProperty))
            return static_cast<CktTopicProperty*>(node);
    }
    return nullptr;
}

CktTopic* MapModelTest::Central(CktMap* map)
{
    return CentralHolder(map)->GetTopic();
}

CktMap* MapModelTest::MakeDocumentMap()
{
    CktMap* map = MakeMap();
    // The map becomes the host's document between the two calls, so IsDocumentDataModelObject
    // answers true for it only from the second on.
    map->BeforeDocumentInitialize();
    m_pMapHost->SetDocumentMap(map);
    map->AfterDocumentInitialize();
    return map;
}

CktStyleGroupProperty* MapModelTest::ReadDefaultStyleGroup()
{
    CktXmlElement* root = nullptr;
    try {
        root = CktXmlElement::ReadFromResource(m_pMapContext, CString(u"DefaultStyle"), CString(u"UTF-8"),
                                               SchemaValidationFullChecking, nullptr);
    } catch (const CktXmlException& e) {
        ADD_FAILURE() << Utf8Of(e.GetMessage());
        return nullptr;
    }
    // A null root also casts to null, so the branch below serves both a missing root and one of
    // another type.
    auto* style = dynamic_cast<CktStyle*>(root);
    if (style == nullptr) {
        ADD_FAILURE() << "The default style is no style document";
        if (root != nullptr)
            root->Delete();
        return nullptr;
    }
    // Detached before the style is deleted, so that the group outlives it.
    CktStyleGroupProperty* group = style->DetachStyleGroupProperty();
    style->Delete();
    return group;
}

CktMap* MapModelTest::MakeStyledDocumentMap()
{
    CktMap* map = MakeMap();
    // Set before the map is initialised as a document, so the style sheet is already in place
    // then.
    map->SetStyleGroupProperty(ReadDefaultStyleGroup());
    map->BeforeDocumentInitialize();
    m_pMapHost->SetDocumentMap(map);
    map->AfterDocumentInitialize();
    return map;
}

std::string MapModelTest::Snapshot(CktMap* map)
{
    map->ResetDirtyAndGenBitsets();
    return XmlText(map);
}

void MapModelTest::ExpectUndoAndRedo(CktMap* map, const std::function<void()>& edit, const std::function<void()>& afterUndo)
{
    const std::string before = Snapshot(map);
    // Drops deltas from building the map; otherwise Undo would go back past the edit.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    edit();
    m_pMapHost->SetEmittingDeltas(false);
    const std::string after = Snapshot(map);
    // An edit that changes nothing would pass the undo and redo checks without testing them.
    ASSERT_NE(before, after);
    ASSERT_TRUE(m_pMapHost->Undo());
    EXPECT_EQ(before, Snapshot(map));
    if (afterUndo)
        afterUndo();
    ASSERT_TRUE(m_pMapHost->Redo());
    EXPECT_EQ(after, Snapshot(map));
}

CktMap* MapModelTest::ReadBack(CktMap* map, CktDataModelHost* host, CktXmlContext*& context)
{
    CMemFile file;
    CktTestDocumentStorage::SaveRaw(map, &file);
    try {
        return dynamic_cast<CktMap*>(CktTestDocumentStorage::OpenRaw(&file, host, context));
    } catch (const CktXmlException& e) {
        ADD_FAILURE() << Utf8Of(e.GetMessage()) << "\n" << XmlText(map);
        return nullptr;
    }
}

CktXmlElement* MapModelTest::ReadBackArchive(CktMap* map, CMemFile& archive)
{
    CktTestDocumentStorage::SaveArchive(map, m_pMapHost, m_pMapContext, &archive);
    return OpenArchiveBack(archive);
}

CktXmlElement* MapModelTest::ExpectSameMapFromArchive(CktMap* map)
{
    const std::string expected = XmlText(map);
    CMemFile archive;
    CktXmlElement* read = ReadBackArchive(map, archive);
    EXPECT_NE(nullptr, read);
    // A fatal assertion needs a function returning void, so the null case is left by hand.
    if (read == nullptr)
        return nullptr;
    EXPECT_EQ(expected, XmlText(read));
    std::string report;
    EXPECT_TRUE(ValidatesWithItsOwnSchemas(archive, report)) << report;
    return read;
}

CktXmlElement* MapModelTest::OpenArchiveBack(CMemFile& archive)
{
    CktXmlContext* context = nullptr;
    CktXmlElement* read = nullptr;
    try {
        read = CktTestDocumentStorage::OpenArchive(&archive, MakeMapHost(), kDocumentTypeMapArchive, nullptr, context);
    } catch (const CktXmlException& e) {
        ADD_FAILURE() << Utf8Of(e.GetMessage());
    }
    // Reached after an exception too, since the context may have been set before the read failed.
    TrackContext(context);
    Track(read);
    return read;
}

CktMap* MapModelTest::ReadBackReduced(CktMap* map)
{
    CMemFile file;
    CktTestDocumentStorage::SaveRaw(map, &file);
    CktMapModelHost* host = MakeMapHost();
    // Has to be set before opening, as it governs the reading; a new host keeps it away from other
    // reads.
    host->SetReadingReducedDataModel(true);
    CktXmlContext* context = nullptr;
    CktXmlElement* root = CktTestDocumentStorage::OpenRaw(&file, host, context);
    TrackContext(context);
    Track(root);
    return dynamic_cast<CktMap*>(root);
}

void UtcMapModelTest::SetUp()
{
    MapModelTest::SetUp();
    // The C library takes up the changed TZ value through tzset.
    setenv("TZ", "UTC", 1);
    tzset();
}

void UtcMapModelTest::TearDown()
{
    MapModelTest::TearDown();
    unsetenv("TZ");
    tzset();
}

}  // namespace TlDataModelTest
