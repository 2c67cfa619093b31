/*
 * Exercises clips, the ordered containers that carry copied data model objects together with where
 * each came from. A clip object wraps one object and, where known, a reference to its parent, a
 * reference to its containing property and an index. The tests first cover object references by
 * themselves, then filling, walking, removing, sorting and verifying a clip. The last test writes
 * a clip as XML, reads it into a second context with schema validation and resolves the property
 * reference against the source object. Objects added to a clip belong to it until they are
 * removed.
 */
#include "CktDataModelClip.h"
#include "CktDataModelClipObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktDataModelVerificationException.h"
#include "CktDataModelContextBuilder.h"
#include "CktXmlAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlDomain.h"
#include "CktXmlException.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlSchemaMatchResult.h"
#include "TlXmlConstants.h"
#include "DataModelTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// The value that stands for a missing index. It has to differ from 0, which is a real position.
constexpr uint32_t NoIndex = CktDataModelClipObject::NoIndex;

class CktDataModelClipTest : public DataModelTest {
protected:
    // A reference to an id whose first byte is the given one.
    CktDataModelObjectReference* ReferenceTo(unsigned char firstByte)
    {
        // Ids made here differ in their first byte alone, which therefore decides how they
        // compare. The last byte is set so that the id has a nonzero byte even for a first byte of
        // 0.
        CktId id;
        id.GetBytes()[0] = firstByte;
        id.GetBytes()[15] = 1;
        // Neither this reference nor the objects from Topic are tracked by the fixture, because
        // the clip they are added to takes them over.
        CktDataModelObjectReference* reference = CktDataModelObjectReference::New(m_pContext);
        reference->SetObjectIdRef(id);
        return reference;
    }
    CktTestTopic* Topic(const char16_t* name)
    {
        CktTestTopic* topic = CktTestTopic::New(m_pContext);
        topic->SetName(Name(name));
        return topic;
    }
    // Each object's name before it entered the clip is kept as its label text.
    static std::vector<std::string> Order(CktDataModelClip* clip, const std::vector<CktDataModelObject*>& objects,
                                          const std::vector<std::string>& labels)
    {
        // Entering a clip renames an object, so its own name cannot identify it afterwards. The
        // objects are matched by address instead, and labels[i] belongs to objects[i]; both
        // vectors must have the same length and order.
        std::vector<std::string> order;
        // GetNextObject returns the object at the position and then moves the position on, which
        // becomes null after the last one.
        for (POSITION pos = clip->GetHeadObjectPosition(); pos != nullptr;) {
            CktDataModelObject* object = clip->GetNextObject(pos);
            for (size_t i = 0; i < objects.size(); ++i) {
                if (objects[i] == object)
                    order.push_back(labels[i]);
            }
        }
        return order;
    }
};

TEST_F(CktDataModelClipTest, ReferenceResolvesWhileTheObjectIsInTheDocument)
{
    CktTestMap* map = MakeDocumentMap();
    CktTestTopic* topic = Make<CktTestTopic>(u"Topic");
    map->AddChildObject(topic);
    topic->ObjectEntered();
    // Adding the topic is logged too. The log is cleared so that the check below sees just the
    // making of the reference.
    m_pHost->GetLog().clear();

    CktDataModelObjectReference* reference = CktDataModelObjectReference::New(topic);
    Track(reference);
    EXPECT_EQ(reference->GetContext(), topic->GetContext());
    EXPECT_EQ(reference->GetObjectIdRef(), topic->GetObjectId());
    EXPECT_EQ(reference->GetHost(), m_pHost);
    EXPECT_EQ(reference->ResolveObject(), topic);
    // Written directly: nobody heard of it.
    EXPECT_TRUE(m_pHost->GetLog().empty());

    // The topic stays a child of the map here; only its leaving is announced. Resolution thus
    // follows the enter and leave calls and not the place in the tree.
    topic->ObjectLeft();
    EXPECT_EQ(reference->ResolveObject(), nullptr);

    // A reference to an object that never entered resolves to nothing either.
    CktTestTopic* stranger = Make<CktTestTopic>(u"Stranger");
    reference->SetObject(stranger);
    // The id is stored even though nothing can be found under it, so setting a reference does not
    // require the object to be in the document.
    EXPECT_EQ(reference->GetObjectIdRef(), stranger->GetObjectId());
    EXPECT_EQ(reference->ResolveObject(), nullptr);
}

TEST_F(CktDataModelClipTest, SettingAReferenceInsideAValuePropertyIsAChangeOfThatProperty)
{
    CktTestMap* map = MakeDocumentMap();
    CktTestTopic* topic = Make<CktTestTopic>(u"Topic");
    map->AddChildObject(topic);
    topic->ObjectEntered();
    CktTestValueProperty* selection = MakeChild<CktTestValueProperty>(map, u"TestValue");
    CktDataModelObjectReference* reference = CktDataModelObjectReference::NewAndAdd(selection, Name(u"ObjectReference"));
    EXPECT_EQ(reference->GetContainingProperty(), selection);
    m_pHost->SetEmittingDeltas(false, false);
    m_pHost->GetLog().clear();

    reference->SetObject(topic);
    EXPECT_EQ(reference->ResolveObject(), topic);
    // The log is copied, so the two searches work on a fixed list. They look for the opening and
    // the closing entry of the bracket around the write.
    const std::vector<std::string> log = m_pHost->GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "BeforeValuePropertyModified(TestValue)"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "ValuePropertyModified(TestValue)"), log.end());

    // Inside a clip object the same write notifies nobody.
    CktDataModelClip* clip = Make<CktDataModelClip>();
    clip->AddObjectTail(Topic(u"Copied"), ReferenceTo(1), nullptr, NoIndex);
    CktDataModelObjectReference* parent = clip->GetHeadParentObjectReference();
    ASSERT_NE(parent, nullptr);
    // The notification goes to the containing property. A reference inside a clip object has none,
    // so there is nobody to tell.
    EXPECT_EQ(parent->GetContainingProperty(), nullptr);
    m_pHost->GetLog().clear();
    parent->SetObject(topic);
    EXPECT_EQ(parent->GetObjectIdRef(), topic->GetObjectId());
    EXPECT_TRUE(m_pHost->GetLog().empty());
}

TEST_F(CktDataModelClipTest, ClipObjectsKeepTheObjectAndWhereItCameFrom)
{
    CktDataModelClip* clip = Make<CktDataModelClip>();
    EXPECT_TRUE(clip->IsEmpty());
    EXPECT_EQ(clip->GetHost(), m_pHost);

    CktTestFormattedObject* source = Make<CktTestFormattedObject>(u"Source");
    // The reference describes a property of another object, which stays outside the clip. The clip
    // holds the reference and not the property.
    CktDataModelPropertyReference* propertyReference =
        CktDataModelPropertyReference::New(MakeChild<CktTestValueProperty>(source, u"TestValue"));
    CktTestTopic* first = Topic(u"First");
    CktTestTopic* second = Topic(u"Second");
    CktTestTopic* third = Topic(u"Third");
    // Two additions at the tail and one at the head give the order third, first, second. Between
    // them the three cover an object with both references and no index, one with index 0 and one
    // with index 7.
    clip->AddObjectTail(first, ReferenceTo(1), propertyReference, NoIndex);
    clip->AddObjectTail(second, nullptr, nullptr, 0);
    clip->AddObjectHead(third, nullptr, nullptr, 7);
    EXPECT_EQ(clip->GetCount(), 3u);

    EXPECT_EQ(clip->GetHeadObject(), third);
    EXPECT_TRUE(clip->HasHeadIndexInContainingProperty());
    EXPECT_EQ(clip->GetHeadIndexInContainingProperty(), 7u);
    EXPECT_EQ(clip->GetHeadParentObjectReference(), nullptr);
    EXPECT_EQ(clip->GetHeadContainingPropertyReference(), nullptr);

    POSITION pos = clip->GetHeadObjectPosition();
    // The result is dropped on purpose: the call serves to move from the third topic to the first.
    clip->GetNextObject(pos);
    // The index all ones is no index; 0 is stored.
    EXPECT_EQ(clip->GetObjectAt(pos), first);
    EXPECT_FALSE(clip->HasIndexInContainingPropertyAt(pos));
    ASSERT_NE(clip->GetParentObjectReferenceAt(pos), nullptr);
    EXPECT_EQ(clip->GetParentObjectReferenceAt(pos)->GetObjectIdRef().GetBytes()[0], 1);
    EXPECT_EQ(clip->GetContainingPropertyReferenceAt(pos), propertyReference);
    clip->GetNextObject(pos);
    EXPECT_EQ(clip->GetObjectAt(pos), second);
    EXPECT_TRUE(clip->HasIndexInContainingPropertyAt(pos));
    EXPECT_EQ(clip->GetIndexInContainingPropertyAt(pos), 0u);
    // Reading the last object also takes the position to null, which is how the loops over a clip
    // know when to stop.
    EXPECT_EQ(clip->GetNextObject(pos), second);
    EXPECT_EQ(pos, nullptr);

    CktDataModelClipObject* clipObject = clip->GetClipObjectAt(clip->GetHeadObjectPosition());
    // Both labels come from the role in the clip: the wrapper is a "ClipObject" and the topic
    // inside is an "Object", whatever it was called before.
    EXPECT_EQ(Label(clipObject), "ClipObject");
    EXPECT_EQ(Label(third), "Object");
    // The object's parent is its wrapper and not the clip itself. The source object was merely
    // referred to and does not count as being in the clip.
    EXPECT_EQ(third->GetParentElement(), clipObject);
    EXPECT_TRUE(third->IsInClip());
    EXPECT_FALSE(source->IsInClip());

    // Inserting before a position.
    CktTestTopic* fourth = Topic(u"Fourth");
    // Two steps from the head lead past the third and first topics to the second. Inserting before
    // it gives third, first, fourth, second.
    POSITION last = clip->GetHeadObjectPosition();
    clip->GetNextObject(last);
    clip->GetNextObject(last);
    clip->InsertObjectBefore(last, fourth, nullptr, nullptr, NoIndex);
    std::vector<CktDataModelObject*> order;
    for (POSITION at = clip->GetHeadObjectPosition(); at != nullptr;)
        order.push_back(clip->GetNextObject(at));
    EXPECT_EQ(order, (std::vector<CktDataModelObject*>{third, first, fourth, second}));
}

TEST_F(CktDataModelClipTest, RemovingTheHeadHandsTheObjectOver)
{
    CktDataModelClip* clip = Make<CktDataModelClip>();
    // An empty clip answers with null instead of failing.
    EXPECT_EQ(clip->RemoveHeadObject(), nullptr);
    CktTestTopic* topic = Topic(u"Topic");
    clip->AddObjectTail(topic, ReferenceTo(2), nullptr, 3);

    CktDataModelObject* removed = clip->RemoveHeadObject();
    // Removal passes ownership to the caller. The topic has no parent from here on, so it is
    // handed to the fixture to be cleaned up.
    Track(removed);
    EXPECT_EQ(removed, topic);
    EXPECT_TRUE(clip->IsEmpty());
    // The wrapper goes away with its references, but the object is detached from it first and
    // survives.
    EXPECT_EQ(removed->GetParentElement(), nullptr);
    EXPECT_FALSE(removed->IsDeleted());
    EXPECT_FALSE(removed->IsInClip());
}

TEST_F(CktDataModelClipTest, SortBringsTheObjectsOfOneParentTogetherInIndexOrder)
{
    // Describes one object to add. A negative parent means it goes in with neither parent
    // reference nor index, and its index field is then ignored.
    struct Entry {
        const char* label;
        int parent;  // first id byte of the parent; -1 for no index
        uint32_t index;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<std::string> sorted;
    };
    // In the second case the sortable objects sit in slots 0, 2 and 3 with indexes 5, 2 and 0.
    // Sorted, they fill the same slots as 0, 2 and 5, and "free" stays in slot 1. In the third
    // case 0x80 must follow 0x7F; compared as signed bytes it would be -128 and come first.
    const Case cases[] = {
        {"by parent, then by index", {{"P2/0", 2, 0}, {"P1/3", 1, 3}, {"P1/1", 1, 1}}, {"P1/1", "P1/3", "P2/0"}},
        {"objects without index keep their slot",
         {{"P1/5", 1, 5}, {"free", -1, 0}, {"P1/2", 1, 2}, {"P1/0", 1, 0}},
         {"P1/0", "free", "P1/2", "P1/5"}},
        {"ids compare as unsigned bytes", {{"P80/0", 0x80, 0}, {"P7f/0", 0x7F, 0}}, {"P7f/0", "P80/0"}},
        {"already sorted", {{"P1/0", 1, 0}, {"P1/1", 1, 1}, {"P2/0", 2, 0}}, {"P1/0", "P1/1", "P2/0"}},
        {"reversed", {{"P3/0", 3, 0}, {"P2/0", 2, 0}, {"P1/1", 1, 1}, {"P1/0", 1, 0}}, {"P1/0", "P1/1", "P2/0", "P3/0"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CktDataModelClip* clip = Make<CktDataModelClip>();
        std::vector<CktDataModelObject*> objects;
        std::vector<std::string> labels;
        for (const Entry& entry : test.entries) {
            // All topics get the same name, since the label kept beside each one tells them apart.
            CktTestTopic* topic = Topic(u"Topic");
            objects.push_back(topic);
            labels.push_back(entry.label);
            if (entry.parent < 0)
                clip->AddObjectTail(topic, nullptr, nullptr, NoIndex);
            else
                clip->AddObjectTail(topic, ReferenceTo(static_cast<unsigned char>(entry.parent)), nullptr, entry.index);
        }
        clip->Sort();
        EXPECT_EQ(Order(clip, objects, labels), test.sorted);
        // Sorting moves entries around, so the count guards against one being lost or doubled on
        // the way.
        EXPECT_EQ(clip->GetCount(), test.entries.size());
    }
}

TEST_F(CktDataModelClipTest, VerifyThrowsForTheFirstObjectWithoutIdOrAClipObjectWithoutObject)
{
    CktDataModelClip* clip = Make<CktDataModelClip>();
    CktTestTopic* good = Topic(u"Good");
    CktTestTopic* bad = Topic(u"Bad");
    CktTestTopic* later = Topic(u"Later");
    clip->AddObjectTail(good, nullptr, nullptr, NoIndex);
    clip->AddObjectTail(bad, nullptr, nullptr, NoIndex);
    clip->AddObjectTail(later, nullptr, nullptr, NoIndex);
    // A missing parent, property reference or index is no fault. Objects with ids are enough to
    // pass.
    EXPECT_NO_THROW(clip->Verify(kDataModelVerificationClipWrite));

    CktTestTopic* child = CktTestTopic::New(m_pContext);
    // The child is nested inside the second object, so finding it requires the check to go down
    // into each object's children.
    bad->AddChildObject(child);
    const CktXmlName objectId{CString(ThoughtLoomCoreNamespaceUri), CString(OidAttributeName)};
    // Deleting the attribute itself is what leaves the object without an id. The third object
    // loses its id as well, so that there are two faults to choose from.
    child->GetAttribute(objectId)->Delete();
    later->GetAttribute(objectId)->Delete();
    ASSERT_FALSE(child->HasObjectId());
    CktDataModelObject* failed = nullptr;
    // The exception is caught by hand because its object is needed. If nothing is thrown, failed
    // stays null and the comparison below fails. Getting the child shows that the check follows
    // clip order and stops before it reaches the third object.
    try {
        clip->Verify(kDataModelVerificationClipRead);
    } catch (const CktDataModelVerificationException& exception) {
        failed = exception.GetObject();
    }
    EXPECT_EQ(failed, child);

    // A damaged clip object without its object.
    CktDataModelClip* damaged = Make<CktDataModelClip>();
    damaged->AddObjectTail(Topic(u"Gone"), nullptr, nullptr, NoIndex);
    // Takes the object out of its wrapper while the wrapper stays in the clip, a state that the
    // clip's own removal does not leave behind. The freed object is tracked, as nothing else owns
    // it now.
    CktDataModelObject* gone = damaged->GetClipObjectAt(damaged->GetHeadObjectPosition())->RemoveDataModelObject();
    Track(gone);
    EXPECT_THROW(damaged->Verify(kDataModelVerificationClipRead), CktDataModelVerificationException);
}

}  // namespace
}  // namespace TlDataModelTest

namespace TlDataModelTest {
namespace {

// Declares just what the copied topics need: a TestTopic type that extends the core Object type
// and may hold one TestValue, whose attributes are all optional. Full validation would otherwise
// reject these types as undeclared. The import names a namespace but no location, so the core
// schema has to come from the cache.
const char16_t ClipTestTestSchema[] =
    u"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:cor='http://schemas.thoughtloom.org/ThoughtLoom/Core/2003'"
    u" xmlns:t='http://schemas.thoughtloom.org/Tests/DataModel' targetNamespace='http://schemas.thoughtloom.org/Tests/DataModel'"
    u" elementFormDefault='qualified'>"
    u"<xs:import namespace='http://schemas.thoughtloom.org/ThoughtLoom/Core/2003'/>"
    u"<xs:complexType name='TestTopic'><xs:complexContent><xs:extension base='cor:Object'><xs:sequence>"
    u"<xs:element ref='t:TestValue' minOccurs='0'/></xs:sequence></xs:extension></xs:complexContent></xs:complexType>"
    u"<xs:complexType name='TestValue'>"
    u"<xs:attribute name='Dirty' type='xs:string'/><xs:attribute name='Flag' type='xs:boolean'/>"
    u"<xs:attribute name='Label' type='xs:string'/><xs:attribute name='Width' type='xs:float'/>"
    u"<xs:attribute name='Size' type='xs:float'/><xs:attribute name='Color' type='xs:unsignedInt'/></xs:complexType>"
    u"<xs:element name='TestValue' type='t:TestValue'/>"
    u"</xs:schema>";

// A context whose sandbox validates clips against the native schemas of the resources and the
// small schema of the test classes above.
class CktClipSchemaBuilder : public CktXmlContextBuilder {
public:
    // The host is passed on to the native builder, which does the part of the work that does not
    // concern the test classes.
    explicit CktClipSchemaBuilder(CktDataModelHost* host) : m_native(host) {}
    // Nothing is added at this stage; BuildContext does all the registering.
    void BuildContextBase(CktXmlContext*) override {}
    void BuildContext(CktXmlContext* context) override
    {
        // The native schemas go in before the test schema, because the latter extends a type that
        // they define.
        m_native.BuildContextForNativeSchemasFromResources(context);
        m_native.BuildContextForNamespacePrefixes(context);
        context->GetSchemaCache()->AddSchemaFromXmlString(CString(TestNamespaceUri), CString(ClipTestTestSchema), true);
    }
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>& results) override
    {
        // Reports the test namespace as matched. CAtlList stores the bare pointer and does not
        // delete what it points to, so the result is left to whoever owns the list.
        results.AddTail(new CktXmlSchemaMatchResult(CString(TestNamespaceUri), 0, SchemaVersionSuffixNone));
    }

private:
    CktDataModelContextBuilder m_native;
};

TEST_F(CktDataModelClipTest, ClipTravelsAsXml)
{
    CktDataModelClip* clip = Make<CktDataModelClip>();
    CktTestFormattedObject* source = Make<CktTestFormattedObject>(u"Source");
    CktTestFormatGroupProperty* group = CktTestFormatGroupProperty::NewAndAdd(source, Name(u"TestFormatGroup"));
    // Gives the outer step of the property path a number other than 0, so that it can be told from
    // the inner one in the text and after reading.
    group->SetArrayIndex(2);
    // The reference covers two levels, TestGroupMerged inside TestFormatGroup, and keeps them as a
    // chain: the inner reference holds one to its containing property.
    CktDataModelPropertyReference* propertyReference =
        CktDataModelPropertyReference::New(CktTestMergedValueProperty::NewAndAdd(group, Name(u"TestGroupMerged")));
    CktTestTopic* topic = Topic(u"Topic");
    MakeChild<CktTestValueProperty>(topic, u"TestValue")->m_label.SetValue(CString(u"copied"));
    // Copied now to compare with the object that is read back, which is a different object with
    // the same identity.
    const CktId topicId = topic->GetObjectId();
    clip->AddObjectTail(topic, ReferenceTo(9), propertyReference, 4);
    clip->AddObjectTail(Topic(u"Other"), nullptr, nullptr, NoIndex);
    clip->Verify(kDataModelVerificationClipWrite);

    const std::string text = Utf8(clip->WriteToXmlString(false, nullptr));
    // The texts leave out the namespace prefix and start at the colon, so they match whichever
    // prefix the writer picks. Index paths 0 and 2 belong to the inner and outer step of the
    // property reference.
    for (const char* expected : {":Clip ", ":ClipObject IndexInProperty=\"4\"", ":Object xsi:type=", ":ParentObjectReference OIdRef=",
                                 "IndexPath=\"0\"", "IndexPath=\"2\"", ":TestGroupMerged\"", ":TestFormatGroup\"", "Label=\"copied\""})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    // The clip object without an index writes none.
    EXPECT_EQ(text.find("IndexInProperty", text.find("IndexInProperty") + 1), std::string::npos);

    // Reading happens in a second context with a host of its own. The clip read back must belong
    // to that host, as it would after being pasted elsewhere.
    CktRecordingDataModelHost readingHost;
    CktClipSchemaBuilder builder(&readingHost);
    CktXmlContext* readingContext = SharedDomain()->CreateContext(&readingHost, &builder);
    readingHost.InitializeContext(readingContext);
    // Stays null if reading throws. The handler reports the exception's message as a test failure,
    // and the assertion below then ends the test before the pointer is used.
    CktXmlElement* read = nullptr;
    try {
        read = CktXmlElement::ReadFromXmlString(readingContext, CString(text.c_str()),
                                                SchemaValidationFullChecking, nullptr);
    } catch (const CktXmlException& exception) {
        ADD_FAILURE() << Utf8(exception.GetMessage());
    }
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsKindOf(&CktDataModelClip::classCktDataModelClip));
    // The cast below is unchecked, so the kind is tested again as a condition; the expectation
    // alone would let the test run on.
    if (read->IsKindOf(&CktDataModelClip::classCktDataModelClip)) {
        auto* back = static_cast<CktDataModelClip*>(read);
        ASSERT_EQ(back->GetCount(), 2u);
        EXPECT_EQ(back->GetHost(), &readingHost);
        CktDataModelObject* object = back->GetHeadObject();
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsKindOf(&CktTestTopic::classCktTestTopic));
        EXPECT_EQ(object->GetObjectId(), topicId);
        EXPECT_TRUE(object->IsInClip());
        ASSERT_NE(back->GetHeadParentObjectReference(), nullptr);
        EXPECT_EQ(back->GetHeadParentObjectReference()->GetObjectIdRef().GetBytes()[0], 9);
        CktDataModelPropertyReference* readReference = back->GetHeadContainingPropertyReference();
        ASSERT_NE(readReference, nullptr);
        // The chain is checked from the inside out: TestGroupMerged first, then the
        // TestFormatGroup that contains it, with index 2.
        EXPECT_EQ(readReference->GetQualifiedName(), Name(u"TestGroupMerged"));
        ASSERT_EQ(readReference->GetIndexPath().GetCount(), 1u);
        ASSERT_NE(readReference->GetContainingPropertyReference(), nullptr);
        EXPECT_EQ(readReference->GetContainingPropertyReference()->GetQualifiedName(), Name(u"TestFormatGroup"));
        EXPECT_EQ(readReference->GetContainingPropertyReference()->GetIndexPath()[0], 2u);
        EXPECT_TRUE(back->HasHeadIndexInContainingProperty());
        EXPECT_EQ(back->GetHeadIndexInContainingProperty(), 4u);
        POSITION second = back->GetHeadObjectPosition();
        back->GetNextObject(second);
        // What was missing when the clip was written is still missing after reading: the second
        // object gets no index and no parent reference.
        EXPECT_FALSE(back->HasIndexInContainingPropertyAt(second));
        EXPECT_EQ(back->GetParentObjectReferenceAt(second), nullptr);
        EXPECT_NO_THROW(back->Verify(kDataModelVerificationClipRead));

        // The reference read back resolves against the object of the document it came from.
        CktDataModelProperty* resolved = readReference->ResolveProperty(source, nullptr);
        ASSERT_NE(resolved, nullptr);
        // The property found lies in the very group that was given index 2, so the path was
        // followed through both levels of the original object, which never left its own context.
        EXPECT_EQ(resolved->GetParentElement(), group);
    }
    // The element is deleted before the context it was read into, and the host's records and the
    // node memory are cleared in between. The context goes last; the host and builder it was made
    // with live until the end of the test.
    read->Delete();
    readingHost.Clear();
    FreeNodeMemory();
    delete readingContext;
}

}  // namespace
}  // namespace TlDataModelTest
