/*
 * Checks the registry of business types: what start-up puts into it, how types are found by URI,
 * which container definition a kind gets, and how a change to a table definition reaches open
 * documents. The application's registry is shared by the tests of a process, so tests that add or
 * change types work on a local one. A topic finds its type through the stored URI and falls back
 * on its stored kind. The start-up by run mode needs a process without a registry and therefore
 * runs as a death test.
 */
#include "ApplicationTestSupport.h"

#include "CktApplication.h"
#include "CktAttributeBoxDataContainerDefinition.h"
#include "CktBusinessDataContainerDefinition.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessType.h"
#include "CktBusinessTypeRegistry.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktMap.h"
#include "CktModifyTableDefinitionCommand.h"
#include "CktTableDataContainerDefinition.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace ThoughtLoomTest {
namespace BusinessTypesTest {

class CktBusinessTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use
        // m_registry without checking it for null.
        ASSERT_TRUE(CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication));
        m_registry = CktApplication::GetBusinessTypeManager();
        ASSERT_NE(nullptr, m_registry);
    }

    CktBusinessTypeRegistry* m_registry = nullptr;
};

TEST_F(CktBusinessTypesTest, StartUpRegistersTheTableAndTheAttributeBoxTypes)
{
    // A second start-up keeps the types it has.
    ASSERT_TRUE(CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication));
    // The same pointer and a count of 2 show that the second call neither replaced the registry
    // nor added the types again.
    EXPECT_EQ(m_registry, CktApplication::GetBusinessTypeManager());
    EXPECT_EQ(2u, m_registry->GetBusinessTypeCount());
    const CString table(CktBusinessTypeRegistry::kTableTypeUri);
    const CString box(CktBusinessTypeRegistry::kAttributeBoxTypeUri);
    EXPECT_EQ(0, m_registry->FindBusinessTypeIndex(table));
    EXPECT_EQ(1, m_registry->FindBusinessTypeIndex(box));
    // Indexes start at 0 and serial numbers at 1, so the table type is at index 0 with number 1.
    EXPECT_EQ(1u, m_registry->FindBusinessType(table)->GetSerialNumber());
    EXPECT_EQ(2u, m_registry->FindBusinessType(box)->GetSerialNumber());
    EXPECT_EQ(kBusinessDataTypeTable, m_registry->FindBusinessType(table)->GetContainerKind());
    EXPECT_EQ(kBusinessDataTypeCustomProperties, m_registry->FindBusinessType(box)->GetContainerKind());
    // URIs compare exactly.
    for (const char16_t* other : {u"", u"http://schemas.thoughtloom.org/ThoughtLoom/businesstypecoretable/2004",
                                  u"http://schemas.thoughtloom.org/ThoughtLoom/BusinessTypeCoreTable/2004/"}) {
        // The candidates differ from the table's URI by letter case or by a trailing slash. A miss
        // gives -1 for the index and null for the type.
        EXPECT_EQ(-1, m_registry->FindBusinessTypeIndex(CString(other)));
        EXPECT_EQ(nullptr, m_registry->FindBusinessType(CString(other)));
    }
    // Neither built-in type has variations or a refresh button.
    for (const CString& uri : {table, box}) {
        CktBusinessType* type = m_registry->FindBusinessType(uri);
        EXPECT_EQ(nullptr, type->FindVariation(CString(u"")));
        EXPECT_EQ(-1, type->FindVariationIndex(uri));
        EXPECT_FALSE(type->GetDataContainerDefinition()->IsRefreshable());
        EXPECT_FALSE(type->GetDataContainerDefinition()->IsPinnable());
        EXPECT_TRUE(type->GetDataContainerDefinition()->IsCollapsible());
    }
}

TEST_F(CktBusinessTypesTest, TheBuiltInTableDefinitionReadsItsDefaults)
{
    CktBusinessType* type = m_registry->FindBusinessType(CString(CktBusinessTypeRegistry::kTableTypeUri));
    CktTableDataContainerDefinition* definition = type->GetTableDataContainerDefinition();
    ASSERT_NE(nullptr, definition);
    EXPECT_EQ(nullptr, type->GetAttributeBoxDataContainerDefinition());
    // With true the call gives the effective count, 50 rows or 26 columns; with false it gives the
    // stored one, where 0 means that none was set.
    EXPECT_EQ(50u, definition->GetDefaultRowCount(true));
    EXPECT_EQ(0u, definition->GetDefaultRowCount(false));
    EXPECT_EQ(26u, definition->GetDefaultColumnCount(true));
    EXPECT_EQ(0u, definition->GetDefaultColumnCount(false));
    EXPECT_EQ(0x7Fu, definition->m_optionBits);
    EXPECT_TRUE(definition->m_rowHeaderEnabled);
    EXPECT_TRUE(definition->m_columnHeaderEnabled);
    // An empty optional means that there is no alternate colour, which a colour value of 0 could
    // not express.
    EXPECT_FALSE(definition->m_alternateRowColor.has_value());
    EXPECT_EQ(0.0f, definition->m_rowHeadersWidth);
    EXPECT_TRUE(definition->IsResizable());
    EXPECT_EQ(0.0f, definition->GetDefaultSize().width);

    CktBusinessType* box = m_registry->FindBusinessType(CString(CktBusinessTypeRegistry::kAttributeBoxTypeUri));
    ASSERT_NE(nullptr, box->GetAttributeBoxDataContainerDefinition());
    // A type has the definition of its own kind, and the getter for the other kind returns null,
    // so callers have to check before use.
    EXPECT_EQ(nullptr, box->GetTableDataContainerDefinition());
    EXPECT_EQ(25.0f, box->GetAttributeBoxDataContainerDefinition()->GetDefaultNameColumnWidth());
    EXPECT_EQ(55.0f, box->GetAttributeBoxDataContainerDefinition()->GetDefaultBoxWidth());
    EXPECT_TRUE(box->GetAttributeBoxDataContainerDefinition()->IsShortFormByDefault());
}

TEST_F(CktBusinessTypesTest, TypesOfEveryKindGetTheirDefinitionAndSerialNumber)
{
    // A fresh registry, so serial numbers start at 1 and the application's two types stay as they
    // are.
    CktBusinessTypeRegistry registry;
    struct Case {
        int32_t kind;
        bool collapsible;
    };
    uint32_t serial = 0;
    // Kinds 2, 3 and 4 can collapse; 1, 0 and the unknown 99 cannot. An unknown kind is still
    // registered and keeps its number. The decimal text of the kind serves as the URI, which keeps
    // the six URIs distinct.
    for (const Case& c : {Case{2, true}, Case{3, true}, Case{4, true}, Case{1, false}, Case{0, false}, Case{99, false}}) {
        const CString uri(std::to_string(c.kind).c_str());
        const uint32_t next = registry.AddBusinessType(uri, c.kind);
        EXPECT_EQ(serial + 1, next);
        serial = next;
        CktBusinessType* type = registry.FindBusinessType(uri);
        ASSERT_NE(nullptr, type);
        EXPECT_EQ(c.kind, type->GetContainerKind());
        EXPECT_EQ(c.collapsible, type->GetDataContainerDefinition()->IsCollapsible()) << c.kind;
        // Added types are never refreshable.
        EXPECT_FALSE(type->GetDataContainerDefinition()->IsRefreshable());
    }
    // 99 was added sixth, so its index is 5 while its serial number is 6.
    EXPECT_EQ(5, registry.FindBusinessTypeIndex(CString("99")));
    registry.RemoveAll();
    EXPECT_EQ(0u, registry.GetBusinessTypeCount());
    EXPECT_EQ(-1, registry.FindBusinessTypeIndex(CString("2")));
}

TEST_F(CktBusinessTypesTest, ATopicsKindComesFromItsTypeOrItsStoredKind)
{
    std::unique_ptr<CktDocument> document(MakeMapDocument());
    CktTopic* topic = CentralTopic(document.get());
    EXPECT_EQ(nullptr, GetTopicBusinessType(topic));
    EXPECT_EQ(kBusinessDataTypeNone, GetTopicBusinessDataKind(topic));
    CktBusinessDataProperty* data = topic->GetBusinessDataGroupProperty()->GetBusinessDataProperty();
    data->m_uri.SetValue(CString(u"urn:nobody:registered"));
    data->m_businessDataType.SetValue(kBusinessDataTypeTable);
    EXPECT_EQ(nullptr, GetTopicBusinessType(topic));
    // The URI leads to no type, so the kind stored in the topic is used.
    EXPECT_EQ(kBusinessDataTypeTable, GetTopicBusinessDataKind(topic));
    // The registered type decides over the stored kind.
    data->m_uri.SetValue(CString(CktBusinessTypeRegistry::kAttributeBoxTypeUri));
    EXPECT_NE(nullptr, GetTopicBusinessType(topic));
    // The topic still stores the table kind, so this result can only come from the registered
    // type.
    EXPECT_EQ(kBusinessDataTypeCustomProperties, GetTopicBusinessDataKind(topic));
}

TEST_F(CktBusinessTypesTest, ChangingATableDefinitionTellsEveryOpenDocument)
{
    const CString uri(u"urn:test:tables");
    CktBusinessTypeRegistry registry;
    registry.AddBusinessType(uri, kBusinessDataTypeTable);
    CktTableDataContainerDefinition* definition = registry.FindBusinessType(uri)->GetTableDataContainerDefinition();

    CktTestHostApplication host;
    std::unique_ptr<CktDocument> first(MakeMapDocument());
    std::unique_ptr<CktDocument> second(MakeMapDocument());
    // The host's list of documents is how the command reaches them; the local registry knows of
    // none.
    host.m_documents = {first.get(), second.get()};
    CktApplication* application = CktApplication::Instance();
    // The host is a local object, so the application must get its former host back before this one
    // goes out of scope.
    CktHostApplication* previous = application->GetHostApplication();
    application->SetHostApplication(&host);
    // Declared after the documents, so the recorders are destroyed before the publishers they were
    // given.
    CktEventRecorder firstEvents(first->GetEventPublisher());
    CktEventRecorder secondEvents(second->GetEventPublisher());

    // The counts start at their effective defaults: writing them back changes nothing.
    CktModifyTableDefinitionCommand same(uri, &registry);
    ASSERT_TRUE(same.CanExecute());
    same.Execute();
    EXPECT_FALSE(same.Changed());
    // The stored count stays 0: the command compares effective counts, so writing back 50 does not
    // turn the default into a set value.
    EXPECT_EQ(0u, definition->m_defaultRowCount);
    EXPECT_TRUE(firstEvents.Ids({kEventBusinessDataModified}).empty());

    // Only the row-headers width: still a change for every document.
    CktModifyTableDefinitionCommand width(uri, &registry);
    width.SetRowHeadersWidth(12.5f);
    width.Execute();
    EXPECT_TRUE(width.Changed());
    EXPECT_EQ(12.5f, definition->m_rowHeadersWidth);
    // One event in each document, and none left over from the command before, which changed
    // nothing.
    EXPECT_EQ(std::vector<uint32_t>{kEventBusinessDataModified}, firstEvents.Ids({kEventBusinessDataModified}));
    EXPECT_EQ(std::vector<uint32_t>{kEventBusinessDataModified}, secondEvents.Ids({kEventBusinessDataModified}));
    // The event carries the document's own map as its object.
    EXPECT_EQ(static_cast<CObject*>(second->GetMap()), secondEvents.m_objects.back());

    CktModifyTableDefinitionCommand colour(uri, &registry);
    colour.SetAlternateRowColor(0xFFEEEEEE);
    colour.SetOptionBit(0x1, false);
    colour.SetRowCount(7);
    colour.Execute();
    EXPECT_EQ(0xFFEEEEEEu, definition->m_alternateRowColor.value_or(0));
    // 0x6E has the bits 0x1 and 0x10 clear, where the built-in table type's 0x7F has both set.
    // SetOptionBit() here asks just for 0x1.
    EXPECT_EQ(0x6Eu, definition->m_optionBits);
    EXPECT_EQ(7u, definition->GetDefaultRowCount(true));
    CktModifyTableDefinitionCommand clear(uri, &registry);
    // Removing the colour is a request of its own. Setting no colour leaves the present one alone,
    // as with the width command above.
    clear.SetAlternateRowColorNull();
    clear.Execute();
    EXPECT_FALSE(definition->m_alternateRowColor.has_value());

    // A URI without a table type: nothing to run.
    CktModifyTableDefinitionCommand none(CString(u"urn:none"), &registry);
    // CanExecute() is the guard for a missing type, so Execute() is not called here.
    EXPECT_FALSE(none.CanExecute());
    application->SetHostApplication(previous);
}

// In a process of its own: other run modes leave the registry unmade; an interactive one makes it
// with the two built-in types. Exits with 0 when all holds.
void BusinessTypesStartInInteractiveModesOnly()
{
    CktApplication* application = CktApplication::Instance();
    bool held = CktApplication::GetBusinessTypeManager() == nullptr;
    // These modes have to come first: a registry once made is kept, so after mode 5 the null check
    // could no longer hold.
    for (uint32_t mode : {0u, 3u, 4u, 6u}) {
        application->CreateBusinessTypeManager(mode);
        held = held && CktApplication::GetBusinessTypeManager() == nullptr;
    }
    application->CreateBusinessTypeManager(5);
    held = held && CktApplication::GetBusinessTypeManager() != nullptr &&
           CktApplication::GetBusinessTypeManager()->GetBusinessTypeCount() == 2;
    // _Exit() ends the process at once, without destructors or exit handlers, and its code is the
    // only result that the parent sees.
    std::_Exit(held ? 0 : 1);
}

// A plain TEST, because the fixture's SetUp() would make the registry before the child could find
// it missing.
TEST(CktBusinessTypesStartUpTest, OnlyTheInteractiveRunModesRegisterTheTypes)
{
    // In this style GoogleTest starts the program anew for the child and runs just this test
    // there. A forked child would inherit a registry made by earlier tests. GoogleTest restores
    // the flag after the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(BusinessTypesStartInInteractiveModesOnly(), ::testing::ExitedWithCode(0), "");
}

}  // namespace BusinessTypesTest
}  // namespace ThoughtLoomTest
