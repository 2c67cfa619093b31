/*
 * Exercises the host that data model objects report to: its registry of objects by id, the renewal
 * of ids, the clean-up of view groups, the event hooks and the way from a context to its host.
 * Most tests use the fixture's recording host, whose log shows which hooks ran; one builds a
 * default host to check its plain answers. Registry entries are found by the id an object had when
 * it was registered, so an id that changes needs a new registration.
 */
#include "CktDataModelHost.h"
#include "CktDefaultDataModelHost.h"
#include "CktXmlContext.h"
#include "DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Log = std::vector<std::string>;

class CktDataModelHostTest : public DataModelTest {};

TEST_F(CktDataModelHostTest, RegistryFindsObjectsByTheirPresentId)
{
    CktTestObject* first = Make<CktTestObject>(u"First");
    CktTestObject* second = Make<CktTestObject>(u"Second");
    m_pHost->RegisterDataModelObject(first);
    m_pHost->RegisterDataModelObject(second);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(first->GetObjectId()), first);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(second->GetObjectId()), second);
    CktId unknown;
    unknown.MakeUnique();
    EXPECT_EQ(m_pHost->FindDataModelObjectById(unknown), nullptr);

    // Registering under an id already held replaces the entry.
    second->InitializeObjectId(first->GetObjectId());
    // The count remains 2 afterwards: the id of first now leads to second, and the entry under
    // second's former id is still there.
    m_pHost->RegisterDataModelObject(second);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(first->GetObjectId()), second);
    EXPECT_EQ(m_pHost->GetDataModelObjectRegistry().GetCount(), 2u);

    // Unregistering goes by the id the object has now, so it is the shared id that stops being
    // found.
    m_pHost->UnregisterDataModelObject(second);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(first->GetObjectId()), nullptr);
}

// Renewing gives the map and its topics new ids and moves their registry entries along. The old
// ids must find nothing and the new ones must find the same objects as before.
TEST_F(CktDataModelHostTest, RenewedIdsMoveEveryRegisteredObject)
{
    CktTestMap* map = MakeDocumentMap();
    std::vector<CktTestTopic*> topics;
    // The map's id comes first, so the old id of topics[i] is at oldIds[i + 1].
    std::vector<CktId> oldIds{map->GetObjectId()};
    for (const char16_t* name : {u"One", u"Two", u"Three"}) {
        CktTestTopic* topic = Make<CktTestTopic>(name);
        map->AddChildObject(topic);
        topic->ObjectEntered();
        topic->AddBaseline();
        topics.push_back(topic);
        oldIds.push_back(topic->GetObjectId());
    }

    m_pHost->RenewObjectsIds(map);

    // One map and three topics make 4. Entries left behind under the old ids would bring the count
    // to 8.
    EXPECT_EQ(m_pHost->GetDataModelObjectRegistry().GetCount(), 4u);
    for (const CktId& oldId : oldIds)
        EXPECT_EQ(m_pHost->FindDataModelObjectById(oldId), nullptr);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(map->GetObjectId()), map);
    for (size_t i = 0; i < topics.size(); ++i) {
        EXPECT_NE(topics[i]->GetObjectId(), oldIds[i + 1]);
        EXPECT_EQ(m_pHost->FindDataModelObjectById(topics[i]->GetObjectId()), topics[i]);
        // Each topic had a baseline added above, yet its bitset is 0 after the renewal.
        EXPECT_EQ(topics[i]->GetGenBitset().GetValue(), 0u);
    }
}

// With a valid view count of 1, the group for view 0 stays and those for views 1 and 3 are
// removed. The groups are spread over two objects to show that the clean-up does not stop at the
// first one.
TEST_F(CktDataModelHostTest, CleaningViewGroupsAsksEveryRegisteredObject)
{
    m_pHost->SetValidViewCount(1);
    CktTestObject* first = Make<CktTestObject>(u"First");
    CktTestObject* second = Make<CktTestObject>(u"Second");
    first->GetViewGroupProperty(1, true);
    second->GetViewGroupProperty(0, true);
    second->GetViewGroupProperty(3, true);
    m_pHost->RegisterDataModelObject(first);
    m_pHost->RegisterDataModelObject(second);

    m_pHost->CleanUnusedViewGroupProperties();

    EXPECT_FALSE(first->HasViewGroupProperty(1));
    EXPECT_TRUE(second->HasViewGroupProperty(0));
    EXPECT_FALSE(second->HasViewGroupProperty(3));
    // The test registered these objects itself, so it also takes them out of the registry before
    // the fixture ends.
    m_pHost->UnregisterDataModelObject(first);
    m_pHost->UnregisterDataModelObject(second);
}

TEST_F(CktDataModelHostTest, EventsCallTheirHooks)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    auto* value = MakeChild<CktTestValueProperty>(object, u"Value");
    // The events are raised through the internal interface. Each call must reach its own hook once
    // and in order, so the expected log repeats the calls line by line.
    CktDataModelHostInternal* events = m_pHost;
    events->BeforeObjectAdded(object);
    events->ObjectAdded(object);
    events->BeforeValuePropertyModified(value);
    events->ValuePropertyModified(value);
    events->StyleModified(value);
    events->BeforeObjectRemoved(object);
    events->ObjectRemoved(object);
    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeObjectAdded(Object)", "ObjectAdded(Object)", "BeforeValuePropertyModified(Value)",
                                      "ValuePropertyModified(Value)", "StyleModified(Value)", "BeforeObjectRemoved(Object)",
                                      "ObjectRemoved(Object)"}));
}

// A host that overrides nothing has to be usable as it is: questions get false, counts get 0,
// objects get null and the image name is empty. The context is the one thing it holds, null until
// InitializeContext is called.
TEST_F(CktDataModelHostTest, DefaultHostAnswersNoZeroOrNothing)
{
    CktDefaultDataModelHost host;
    EXPECT_EQ(host.GetContext(), nullptr);
    host.InitializeContext(m_pContext);
    EXPECT_EQ(host.GetContext(), m_pContext);
    EXPECT_EQ(host.GetMap(), nullptr);
    EXPECT_FALSE(host.IsEmittingRollbackDeltasEnabled());
    EXPECT_FALSE(host.IsEmittingRollforwardDeltasEnabled());
    EXPECT_FALSE(host.IsNativeSchemasReadingEnabled());
    EXPECT_FALSE(host.IsForeignSchemasReadingEnabled());
    EXPECT_FALSE(host.IsNativeSchemasWritingEnabled());
    EXPECT_FALSE(host.IsForeignSchemasWritingEnabled());
    EXPECT_FALSE(host.IsReadingReducedDataModel());
    EXPECT_FALSE(host.IsCustomPropertyEmittingChangeRollbackDeltas(CString(u"urn:x")));
    EXPECT_FALSE(host.IsCustomPropertyModifyingDocument(CString(u"urn:x")));
    EXPECT_FALSE(host.IsValidView(0));
    EXPECT_FALSE(host.IsClosing());
    EXPECT_EQ(host.GetViewsArraySize(), 0u);
    EXPECT_EQ(host.GetLastEmittedRollforwardDelta(), nullptr);
    EXPECT_EQ(host.GetActiveViewSelectionProperty(), nullptr);
    EXPECT_EQ(host.CreateImageObject(), nullptr);
    EXPECT_TRUE(host.GetImageObjectName(nullptr).IsEmpty());
}

// The host is found through the context's owner. Both a null context and the NoContext value
// answer null, so callers have to expect a missing host. An object made by the fixture reaches the
// same host through GetHost.
TEST_F(CktDataModelHostTest, HostOfAContextIsItsOwnerWhenThatIsAHost)
{
    EXPECT_EQ(CktDataModelHost::FromContext(m_pContext), m_pHost);
    EXPECT_EQ(CktDataModelHost::FromContext(nullptr), nullptr);
    EXPECT_EQ(CktDataModelHost::FromContext(CktXmlSimpleNode::NoContext), nullptr);
    CktTestObject* object = Make<CktTestObject>(u"Object");
    EXPECT_EQ(object->GetHost(), m_pHost);
}

}  // namespace
}  // namespace TlDataModelTest
