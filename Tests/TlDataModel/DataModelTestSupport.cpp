/*
 * Supplies what the data-model tests run on: element classes that stand in for model classes, the
 * content models that describe their attributes and children, and a host that records what
 * happens. SetUp installs the models once per process, then makes a fresh recording host and a
 * context bound to it. Objects made in that context find the host again through the context and
 * write their notifications to its log, while emitted deltas are kept in the host's two lists.
 * TearDown undoes this in reverse: elements, deltas, pooled memory, context, host.
 */
#include "DataModelTestSupport.h"
#include "DataModelTestClass.h"

#include "CktBitsetAttribute.h"
#include "CktChangePropertyDelta.h"
#include "CktDataModelClip.h"
#include "CktDataModelClipObject.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktDelta.h"
#include "CktIndexPathAttribute.h"
#include "CktXmlQNameAttribute.h"
#include "CktUniqueIdAttribute.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlContext.h"
#include "CktXmlContextBuilder.h"
#include "CktXmlDomain.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "SharedXmlDomain.h"
#include "DeltaTestSupport.h"
#include "PropertyTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <cstdlib>
#include <initializer_list>


namespace TlDataModelTest {

// The content models below and the direct-node tables of the value properties both name their
// attributes in this namespace, so the two spellings of a name have to stay equal.
const char16_t TestNamespaceUri[] = u"http://schemas.thoughtloom.org/Tests/DataModel";

CktXmlName Name(const char16_t* local)
{
    return CktXmlName(CString(TestNamespaceUri), CString(local));
}

std::string Utf8(const CString& text)
{
    return text.GetUTF8();
}

// Gives the text by which log entries refer to an element: its own name if it has one, otherwise
// the name of its schema type. Naming or renaming an element therefore changes the log lines a
// test has to expect.
std::string Label(const CktXmlElement* element)
{
    if (element == nullptr)
        return "null";
    if (!element->GetName().IsEmpty())
        return Utf8(element->GetName().GetLocalName());
    return Utf8(element->GetXmlTypeName().GetLocalName());
}

CktXmlDomain* SharedDomain()
{
    return TestSupport::SharedXmlDomain();
}

// The pools are first turned into garbage and the garbage is then freed; the other way round, what
// the purge yields would stay behind. SetUp and TearDown both call this, so no test starts with
// nodes of the one before.
void FreeNodeMemory()
{
    SharedDomain()->PurgeAllPoolsToGarbage();
    SharedDomain()->FreeAllGrabage();
}

// Content models.

namespace {

// One attribute of a content model: its qualified name and the map of the type that reads and
// writes its value.
struct TestAttributeUse {
    CktXmlName name;
    const CktXmlSchemaTypeMap* typeMap;
};

// One child element of a content model. The counts stand here as minimum, then maximum, the way
// the tables below write them; the CktXmlMarker constructor takes them in the opposite order.
struct TestParticle {
    CktXmlName name;
    uint8_t minOccurs;
    uint8_t maxOccurs;
    const CktXmlSchemaTypeMap* typeMap;
};

// Fills a type map by hand with attributes and child elements. The map is const, yet its setters
// change it, because the classes expose their static maps that way. The markers are made with new
// and handed to the map; nothing here deletes them.
void InstallModel(const CktXmlSchemaComplexTypeMap& map, std::initializer_list<TestAttributeUse> attributes,
                  std::initializer_list<TestParticle> particles = {})
{
    map.SetContentKind(CktXmlSchemaTypeMap::ElementOnlyContentKind);
    for (const TestAttributeUse& use : attributes) {
        map.SetAttributeMarker(use.name, new CktXmlAttributeMarker(CString(), false, use.typeMap));
        // Pairs the bare local name with the full name, in addition to the marker filed under the
        // full name.
        map.SetAttributeName(use.name.GetLocalName(), use.name);
    }
    for (const TestParticle& particle : particles) {
        // Maximum before minimum: swapping these two would turn an optional element (0, 1) into
        // one with minimum 1 and maximum 0.
        auto* marker = new CktXmlMarker(particle.name, particle.maxOccurs, particle.minOccurs, particle.typeMap);
        marker->ClearContext();
        map.AppendMarker(marker);
    }
    // Comes last, once the model is complete. The install helper in InstallReferenceContentModels
    // reads this flag to tell a finished model from an empty one.
    map.SetInitialized(true);
}

CktXmlName SupportCoreName(const char16_t* local)
{
    return CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(local));
}

CktXmlName SupportDeltaName(const char16_t* local)
{
    return CktXmlName(CString(ThoughtLoomDeltaNamespaceUri), CString(local));
}

// The models of the references and clips and of the test classes of collections, ranges and
// references; a model already installed (by another part of the support) is left alone.
void InstallReferenceContentModels()
{
    // Skips a map that is already initialized, so another part of the support may install the same
    // model earlier and its version stays.
    auto install = [](const CktXmlSchemaComplexTypeMap& map, std::initializer_list<TestAttributeUse> attributes,
                      std::initializer_list<TestParticle> particles = {}) {
        if (!map.IsInitialized())
            InstallModel(map, attributes, particles);
    };
    const CktXmlSchemaTypeMap* uniqueId = CktUniqueIdAttribute::GetThisSchemaTypeMap();
    const CktXmlSchemaTypeMap* bitset = CktBitsetAttribute::GetThisSchemaTypeMap();
    const TestAttributeUse objectId{SupportCoreName(OidAttributeName), uniqueId};
    const TestAttributeUse gen{SupportCoreName(GenAttributeName), bitset};
    const TestAttributeUse dirty{SupportCoreName(DirtyAttributeName), bitset};
    // Stands for an unlimited count in the tables below.
    constexpr uint8_t many = CktXmlMarker::UnboundedMaxOccurs;

    const CktXmlSchemaTypeMap* objectReference = CktDataModelObjectReference::GetThisSchemaTypeMap();
    const CktXmlSchemaTypeMap* propertyReference = CktDataModelPropertyReference::GetThisSchemaTypeMap();
    install(CktDataModelObjectReference::xmlSchemaTypeMapCktDataModelObjectReference,
            {{SupportCoreName(OidRefAttributeName), uniqueId}});
    // A property reference may hold one further property reference, of the same type as itself, so
    // references can nest to reach a property inside another property.
    install(CktDataModelPropertyReference::xmlSchemaTypeMapCktDataModelPropertyReference,
            {{SupportCoreName(QualifiedNameAttributeName), CktXmlQNameAttribute::GetThisSchemaTypeMap()},
             {SupportCoreName(IndexPathAttributeName), CktIndexPathAttribute::GetThisSchemaTypeMap()}},
            {{SupportCoreName(ContainingPropertyReferenceElementName), 0, 1, propertyReference}});
    // A clip object may carry the object itself, a reference to its parent object and a reference
    // to the containing property. They are all optional, so a partly filled clip object still fits
    // the model.
    install(CktDataModelClipObject::xmlSchemaTypeMapCktDataModelClipObject,
            {{SupportCoreName(IndexInPropertyAttributeName), CktXmlUnsignedIntAttribute::GetThisSchemaTypeMap()}},
            {{SupportCoreName(ObjectElementName), 0, 1, CktDataModelObject::GetThisSchemaTypeMap()},
             {SupportCoreName(ParentObjectReferenceElementName), 0, 1, objectReference},
             {SupportCoreName(ContainingPropertyReferenceElementName), 0, 1, propertyReference}});
    install(CktDataModelClip::xmlSchemaTypeMapCktDataModelClip, {},
            {{SupportCoreName(ClipObjectElementName), 0, many, CktDataModelClipObject::GetThisSchemaTypeMap()}});

    install(CktTestBoundaryProperty::xmlSchemaTypeMapCktTestBoundaryProperty, {dirty});
    install(CktTestBoundary::xmlSchemaTypeMapCktTestBoundary, {objectId, gen, dirty});
    install(CktTestRelationship::xmlSchemaTypeMapCktTestRelationship, {objectId, gen, dirty});

    // The same five attributes that InstallContentModels gives to CktTestValueProperty. They are
    // built again here because that function's variables are local to it.
    const TestAttributeUse flag{Name(u"Flag"), CktXmlBooleanAttribute::GetThisSchemaTypeMap()};
    const TestAttributeUse label{Name(u"Label"), CktXmlStringAttribute::GetThisSchemaTypeMap()};
    const TestAttributeUse width{Name(u"Width"), CktXmlFloatAttribute::GetThisSchemaTypeMap()};
    const TestAttributeUse size{Name(u"Size"), CktXmlFloatAttribute::GetThisSchemaTypeMap()};
    const TestAttributeUse color{Name(u"Color"), CktXmlUnsignedIntAttribute::GetThisSchemaTypeMap()};
    install(CktTestMergedValueProperty::xmlSchemaTypeMapCktTestMergedValueProperty, {dirty, flag, label, width, size, color});
    install(CktTestRepeatedValueProperty::xmlSchemaTypeMapCktTestRepeatedValueProperty, {dirty, flag, label, width, size, color});
    install(CktTestMatchingValueProperty::xmlSchemaTypeMapCktTestMatchingValueProperty, {dirty, flag, label, width, size, color});

    const CktXmlSchemaTypeMap* merged = CktTestMergedValueProperty::GetThisSchemaTypeMap();
    const CktXmlSchemaTypeMap* repeated = CktTestRepeatedValueProperty::GetThisSchemaTypeMap();
    const CktXmlSchemaTypeMap* formatGroup = CktTestFormatGroupProperty::GetThisSchemaTypeMap();
    install(CktTestTopicsProperty::xmlSchemaTypeMapCktTestTopicsProperty, {dirty},
            {{Name(u"Topic"), 0, many, CktTestTopic::GetThisSchemaTypeMap()},
             {Name(u"TestValue"), 0, 1, CktTestValueProperty::GetThisSchemaTypeMap()}});
    // The inner group has the type of the group itself, which lets format groups nest to any
    // depth.
    install(CktTestFormatGroupProperty::xmlSchemaTypeMapCktTestFormatGroupProperty, {dirty},
            {{Name(u"TestGroupRepeated"), 0, many, repeated},
             {Name(u"TestGroupMerged"), 0, 1, merged},
             {Name(u"TestInnerGroup"), 0, many, formatGroup}});
    // Mixes single and repeatable children: the merged, plain and holder properties may occur once
    // at most, the repeated, matching and format group properties without limit.
    install(CktTestFormattedObject::xmlSchemaTypeMapCktTestFormattedObject, {objectId, gen, dirty},
            {{Name(u"TestMerged"), 0, 1, merged},
             {Name(u"TestValue"), 0, 1, CktTestValueProperty::GetThisSchemaTypeMap()},
             {Name(u"TestRepeated"), 0, many, repeated},
             {Name(u"TestFormatGroup"), 0, many, formatGroup},
             {Name(u"TestMatching"), 0, many, CktTestMatchingValueProperty::GetThisSchemaTypeMap()},
             {Name(u"TestHolder"), 0, 1, CktTestHolderProperty::GetThisSchemaTypeMap()}});
}

}  // namespace

// The initializer of a static local runs once per process, however many tests call this, and the
// language makes it safe against two threads arriving together. InstallModel has no guard of its
// own, so it relies on this to avoid adding the same markers twice.
void InstallContentModels()
{
    static const bool installed = [] {
        const CktXmlSchemaTypeMap* uniqueId = CktUniqueIdAttribute::GetThisSchemaTypeMap();
        const CktXmlSchemaTypeMap* bitset = CktBitsetAttribute::GetThisSchemaTypeMap();
        const TestAttributeUse objectId{SupportCoreName(OidAttributeName), uniqueId};
        const TestAttributeUse gen{SupportCoreName(GenAttributeName), bitset};
        const TestAttributeUse dirty{SupportCoreName(DirtyAttributeName), bitset};

        InstallModel(CktTestObject::xmlSchemaTypeMapCktTestObject, {objectId, gen, dirty});
        InstallModel(CktTestTopic::xmlSchemaTypeMapCktTestTopic, {objectId, gen, dirty});
        // The map requires its RequiredValue child: minimum and maximum are both 1. The other
        // particles in these tables have minimum 0.
        InstallModel(CktTestMap::xmlSchemaTypeMapCktTestMap, {objectId, gen, dirty},
                     {{Name(u"RequiredValue"), 1, 1, CktTestValueProperty::GetThisSchemaTypeMap()}});

        InstallModel(CktTestGroupProperty::xmlSchemaTypeMapCktTestGroupProperty, {dirty});
        InstallModel(CktTestViewGroupProperty::xmlSchemaTypeMapCktTestViewGroupProperty, {dirty});
        InstallModel(CktTestDefaultsGroupProperty::xmlSchemaTypeMapCktTestDefaultsGroupProperty, {dirty});
        InstallModel(CktTestTopicAtLevelDefaultsGroupProperty::xmlSchemaTypeMapCktTestTopicAtLevelDefaultsGroupProperty, {dirty});
        InstallModel(CktTestStyleGroupProperty::xmlSchemaTypeMapCktTestStyleGroupProperty, {dirty});
        InstallModel(CktTestHolderProperty::xmlSchemaTypeMapCktTestHolderProperty, {dirty});

        const TestAttributeUse flag{Name(u"Flag"), CktXmlBooleanAttribute::GetThisSchemaTypeMap()};
        const TestAttributeUse label{Name(u"Label"), CktXmlStringAttribute::GetThisSchemaTypeMap()};
        const TestAttributeUse width{Name(u"Width"), CktXmlFloatAttribute::GetThisSchemaTypeMap()};
        const TestAttributeUse size{Name(u"Size"), CktXmlFloatAttribute::GetThisSchemaTypeMap()};
        const TestAttributeUse color{Name(u"Color"), CktXmlUnsignedIntAttribute::GetThisSchemaTypeMap()};
        InstallModel(CktTestValueProperty::xmlSchemaTypeMapCktTestValueProperty, {dirty, flag, label, width, size, color});
        // Leaves out Size and Color, in line with the three members in this class's direct-node
        // table.
        InstallModel(CktTestOtherValueProperty::xmlSchemaTypeMapCktTestOtherValueProperty, {dirty, flag, label, width});

        // The values before and after a change are typed by the base value property and not by one
        // test class, because the delta is meant for value properties in general.
        const CktXmlSchemaTypeMap* value = CktDataModelValueProperty::GetThisSchemaTypeMap();
        InstallModel(CktChangePropertyDelta::xmlSchemaTypeMapCktChangePropertyDelta,
                     {{SupportDeltaName(DeidAttributeName), uniqueId}, {SupportDeltaName(ForeignAttributeName), CktXmlBooleanAttribute::GetThisSchemaTypeMap()}},
                     {{SupportDeltaName(BeforeChangeValueElementName), 0, 1, value}, {SupportDeltaName(AfterChangeValueElementName), 0, 1, value},
                      {SupportDeltaName(ChangedPropertyReferenceElementName), 0, 1, CktDataModelPropertyReference::GetThisSchemaTypeMap()},
                      {SupportDeltaName(ChangedObjectReferenceElementName), 0, 1, CktDataModelObjectReference::GetThisSchemaTypeMap()}});
        // Runs after the models above. Its helper leaves initialized maps alone, so an overlap
        // would not install a model twice.
        InstallReferenceContentModels();
        // The delta and baseline classes.
        InstallDeltaContentModels();
        // The group, multi, object and objects properties and the default lookup.
        InstallPropertyContentModels();
        return true;
    }();
    (void)installed;
}

// Recording host.

CktRecordingDataModelHost::CktRecordingDataModelHost() = default;

CktRecordingDataModelHost::~CktRecordingDataModelHost()
{
    Clear();
}

// The host owns the deltas it was given and kept, so they are deleted before the lists are
// emptied. Afterwards the lists are empty, which makes a second call harmless: TearDown calls
// this, and then the destructor does.
void CktRecordingDataModelHost::Clear()
{
    for (CktDelta* delta : m_rollbackDeltas)
        delta->Delete();
    for (CktDelta* delta : m_rollforwardDeltas)
        delta->Delete();
    m_rollbackDeltas.clear();
    m_rollforwardDeltas.clear();
    m_log.clear();
}

// Builds entries such as "Rollback X", where X is the local name of the delta's schema type. It
// reads the delta, so it has to run before the delta is deleted.
std::string CktRecordingDataModelHost::DeltaEntry(const char* kind, CktDelta* delta) const
{
    return std::string(kind) + " " + Utf8(delta->GetXmlTypeName().GetLocalName());
}

// The null check matters while no document map is set: without it a null object would equal the
// null m_pDocumentMap and pass for the document.
bool CktRecordingDataModelHost::IsDocumentDataModelObject(CktDataModelObject* object)
{
    return object != nullptr && object == m_pDocumentMap;
}

// Views are numbered from 0, so with a count of 2 the indexes 0 and 1 are valid, and with a count
// of 0 none is.
bool CktRecordingDataModelHost::IsValidView(uint32_t viewIndex)
{
    return viewIndex < m_validViewCount;
}

// Inserts at the front, so the list reads in the order of application even when deltas arrive last
// first. m_deletingRollback has no effect on this path.
void CktRecordingDataModelHost::EmitRollbackDeltaToHead(CktDelta* delta)
{
    Log(DeltaEntry("RollbackHead", delta));
    m_rollbackDeltas.insert(m_rollbackDeltas.begin(), delta);
}

void CktRecordingDataModelHost::EmitRollbackDeltaToTail(CktDelta* delta)
{
    // Logged before the branch, because the delta may be gone after it.
    Log(DeltaEntry("Rollback", delta));
    // Lets a test play a host that throws rollback deltas away. The log still shows that one was
    // emitted, but the list does not grow.
    if (m_deletingRollback)
        delta->Delete();
    else
        m_rollbackDeltas.push_back(delta);
}

CktDelta* CktRecordingDataModelHost::GetLastEmittedRollbackDelta()
{
    // As a host may: the library never asks it, so undo must not depend on the answer.
    return nullptr;
}

void CktRecordingDataModelHost::EmitRollforwardDeltaToHead(CktDelta* delta)
{
    Log(DeltaEntry("RollforwardHead", delta));
    m_rollforwardDeltas.insert(m_rollforwardDeltas.begin(), delta);
}

void CktRecordingDataModelHost::EmitRollforwardDeltaToTail(CktDelta* delta)
{
    Log(DeltaEntry("Rollforward", delta));
    m_rollforwardDeltas.push_back(delta);
}

// Gives null while nothing has been emitted, since back() on an empty vector is undefined. The
// host keeps ownership of the delta it returns.
CktDelta* CktRecordingDataModelHost::GetLastEmittedRollforwardDelta()
{
    return m_rollforwardDeltas.empty() ? nullptr : m_rollforwardDeltas.back();
}

// Adds a recording driver just while m_attachingDrivers is set, so that setting has to be made
// before the objects concerned ask for their drivers. The driver gets this host and writes into
// the same log, which puts its entries in order with the host's own.
void CktRecordingDataModelHost::InitializeDrivers(CktDataModelObject* object, CAtlArray<CktDataModelObjectDriver*>& drivers)
{
    if (m_attachingDrivers)
        drivers.Add(new CktRecordingDriver(object, this));
}

// This and the handlers below log first and call the default host second. Whatever the default
// handling sets off is therefore logged after the notification that caused it.
void CktRecordingDataModelHost::OnValuePropertyModified(CktDataModelValueProperty* property)
{
    Log("ValuePropertyModified(" + Label(property) + ")");
    CktDefaultDataModelHost::OnValuePropertyModified(property);
}

void CktRecordingDataModelHost::OnBeforeValuePropertyModified(CktDataModelValueProperty* property)
{
    Log("BeforeValuePropertyModified(" + Label(property) + ")");
    CktDefaultDataModelHost::OnBeforeValuePropertyModified(property);
}

void CktRecordingDataModelHost::OnObjectRemoved(CktDataModelObject* object)
{
    Log("ObjectRemoved(" + Label(object) + ")");
    CktDefaultDataModelHost::OnObjectRemoved(object);
}

void CktRecordingDataModelHost::OnBeforeObjectRemoved(CktDataModelObject* object)
{
    Log("BeforeObjectRemoved(" + Label(object) + ")");
    CktDefaultDataModelHost::OnBeforeObjectRemoved(object);
}

void CktRecordingDataModelHost::OnObjectAdded(CktDataModelObject* object)
{
    Log("ObjectAdded(" + Label(object) + ")");
    CktDefaultDataModelHost::OnObjectAdded(object);
}

void CktRecordingDataModelHost::OnBeforeObjectAdded(CktDataModelObject* object)
{
    Log("BeforeObjectAdded(" + Label(object) + ")");
    CktDefaultDataModelHost::OnBeforeObjectAdded(object);
}

void CktRecordingDataModelHost::OnStyleModified(CktDataModelValueProperty* property)
{
    Log("StyleModified(" + Label(property) + ")");
    CktDefaultDataModelHost::OnStyleModified(property);
}

// Gives null when the context's host is of another class, and callers take that as a reason not to
// log.
CktRecordingDataModelHost* RecordingHostOf(const CktXmlSimpleNode* node)
{
    return dynamic_cast<CktRecordingDataModelHost*>(CktDataModelHost::FromContext(node->GetContext()));
}

// Recording driver.

int CktRecordingDriver::s_liveCount = 0;

// Lets a test see from s_liveCount whether drivers have been destroyed.
CktRecordingDriver::~CktRecordingDriver()
{
    --s_liveCount;
}

// Entries have the form "Driver(label).notification", which keeps them apart from the object's own
// entries of the form "label.notification".
void CktRecordingDriver::Log(const char* notification)
{
    m_pHost->Log("Driver(" + Label(m_pObject) + ")." + notification);
}

// Test object.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestObject, "CktTestObject", u"TestObject")

CktTestObject::CktTestObject() = default;
CktTestObject::~CktTestObject() = default;

// Searches the children for the view group whose array index equals viewIndex; the order of the
// children doesn't matter. Without create a missing group gives null and the object stays
// unchanged.
CktDataModelProperty* CktTestObject::GetViewGroupProperty(uint32_t viewIndex, bool create)
{
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (node->IsKindOf(&CktTestViewGroupProperty::classCktTestViewGroupProperty)
            && static_cast<CktTestViewGroupProperty*>(node)->GetArrayIndex() == viewIndex)
            return static_cast<CktTestViewGroupProperty*>(node);
    }
    if (!create)
        return nullptr;
    CktTestViewGroupProperty* group = CktTestViewGroupProperty::New(GetContext());
    // Name and index are set before the group is added, so it already answers to its view when it
    // becomes a child.
    group->SetName(Name(u"TestViewGroup"));
    group->SetArrayIndex(viewIndex);
    AddElement(group);
    return group;
}

bool CktTestObject::HasViewGroupProperty(uint32_t viewIndex)
{
    // Passes false for create, so that asking does not bring the group into being.
    return GetViewGroupProperty(viewIndex, false) != nullptr;
}

// Gives the highest index plus one and not the number of groups: groups for views 0 and 4 give 5.
// Without groups the result is 0.
uint32_t CktTestObject::GetDataModelViewGroupPropertiesArraySize()
{
    uint32_t size = 0;
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (node->IsKindOf(&CktTestViewGroupProperty::classCktTestViewGroupProperty)) {
            const uint32_t index = static_cast<CktTestViewGroupProperty*>(node)->GetArrayIndex();
            if (index + 1 > size)
                size = index + 1;
        }
    }
    return size;
}

// Uses the first holder among the children and adds one if there is none, so calling this can
// change the object.
CktTestHolderProperty* CktTestObject::GetHolder()
{
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (node->IsKindOf(&CktTestHolderProperty::classCktTestHolderProperty))
            return static_cast<CktTestHolderProperty*>(node);
    }
    return CktTestHolderProperty::NewAndAdd(this, Name(u"TestHolder"));
}

// Objects are put into the holder property and not directly below this object; ForEachHeldObject
// looks for them there.
void CktTestObject::AddChildObject(CktDataModelObject* object)
{
    GetHolder()->AddElement(object);
}

// Writes "label.notification", followed by the argument's label in brackets if there is one.
// Without a recording host it does nothing, so the test objects also work in a context with a
// different host.
void CktTestObject::LogNotification(const char* notification, const CktXmlElement* argument)
{
    if (CktRecordingDataModelHost* host = RecordingHostOf(this))
        host->Log(Label(this) + "." + notification + (argument != nullptr ? "(" + Label(argument) + ")" : std::string()));
}

// Visits the data-model objects directly inside the holders and skips other nodes. It goes one
// level down; deeper levels are reached because the called methods are overridden here and visit
// their own held objects in turn. The position has already moved on when the operation runs on a
// child.
template <class Operation>
void CktTestObject::ForEachHeldObject(Operation operation)
{
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (!node->IsKindOf(&CktTestHolderProperty::classCktTestHolderProperty))
            continue;
        auto* holder = static_cast<CktTestHolderProperty*>(node);
        for (POSITION held = holder->GetFirstChildPosition(); held != nullptr;) {
            CktXmlNode* child = holder->GetNextChild(held);
            if (child->IsKindOf(&CktDataModelObject::classCktDataModelObject))
                operation(static_cast<CktDataModelObject*>(child));
        }
    }
}

// Takes a pointer to a notification method so that the entered and left handlers can share one
// loop. The lambda takes the base type to which that pointer belongs.
void CktTestObject::RelayToHeldObjects(void (CktDataModelObjectInternal::*relay)())
{
    ForEachHeldObject([relay](CktDataModelObjectInternal* object) { (object->*relay)(); });
}

// Renews this object's own id first and then those of the held objects, so a whole subtree gets
// new ids from one call at its top.
void CktTestObject::RenewObjectId(bool keepFreeId)
{
    CktDataModelObject::RenewObjectId(keepFreeId);
    ForEachHeldObject([keepFreeId](CktDataModelObject* object) { object->RenewObjectId(keepFreeId); });
}

// The same map is passed by reference through the whole subtree, so the pairs of old and new ids
// gather in one place.
void CktTestObject::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    ForEachHeldObject([&oldToNew, keepBitsets](CktDataModelObject* object) { object->RenewObjectId(oldToNew, keepBitsets); });
}

// The restore map is just read on the way down, while result is shared by the whole subtree.
void CktTestObject::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    CktDataModelObject::RestoreObjectId(restore, result);
    ForEachHeldObject([&restore, &result](CktDataModelObject* object) { object->RestoreObjectId(restore, result); });
}

void CktTestObject::OnObjectModified(CktDataModelValueProperty* property)
{
    LogNotification("ObjectModified", property);
    CktDataModelObject::OnObjectModified(property);
    // The qualified call runs the base class handling alone. Calling this class's own override
    // would pass the news to the held objects here and again in the next line.
    CktDataModelObject::OnAncestorObjectModified(property);
    // From the view of a held object an ancestor has changed, so it gets the ancestor form of the
    // notification.
    ForEachHeldObject([property](CktDataModelObject* object) { object->AncestorObjectModified(property); });
}

// Passes the change further down without a log entry, unlike the entered and left handlers below.
// A test therefore sees one ObjectModified entry from the object itself and none from its
// descendants.
void CktTestObject::OnAncestorObjectModified(CktDataModelValueProperty* property)
{
    CktDataModelObject::OnAncestorObjectModified(property);
    ForEachHeldObject([property](CktDataModelObject* object) { object->AncestorObjectModified(property); });
}

// Logs itself first, then tells the held objects, and lets the base class act last. The log thus
// reads from the top down, and held objects hear that an ancestor has entered, not that they have.
void CktTestObject::OnObjectEntered()
{
    LogNotification("ObjectEntered");
    RelayToHeldObjects(&CktDataModelObjectInternal::AncestorObjectEntered);
    CktDataModelObject::OnObjectEntered();
}

// Repeats the relay at the next level, which carries the news from one entered object down to the
// deepest held one.
void CktTestObject::OnAncestorObjectEntered()
{
    LogNotification("AncestorObjectEntered");
    RelayToHeldObjects(&CktDataModelObjectInternal::AncestorObjectEntered);
    CktDataModelObject::OnAncestorObjectEntered();
}

// Keeps the order used for entering: own entry first, then the held objects, then the base class.
// Leaving is therefore also logged from the top down.
void CktTestObject::OnObjectLeft()
{
    LogNotification("ObjectLeft");
    RelayToHeldObjects(&CktDataModelObjectInternal::AncestorObjectLeft);
    CktDataModelObject::OnObjectLeft();
}

void CktTestObject::OnAncestorObjectLeft()
{
    LogNotification("AncestorObjectLeft");
    RelayToHeldObjects(&CktDataModelObjectInternal::AncestorObjectLeft);
    CktDataModelObject::OnAncestorObjectLeft();
}

// Map.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestMap, "CktMap", u"TestMap")

CktTestMap::CktTestMap() = default;
CktTestMap::~CktTestMap() = default;

// Topic.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestTopic, "CktTopic", u"TestTopic")

CktTestTopic::CktTestTopic() = default;
CktTestTopic::~CktTestTopic() = default;

// Two conditions must hold: the topic's kind is one that has a parent topic, and the parent object
// really is a topic. A kind outside KindsWithParentTopic gives null even when the topic sits below
// another one.
CktTestTopic* CktTestTopic::GetParentTopic()
{
    if ((m_kindFlags & KindsWithParentTopic) == 0)
        return nullptr;
    CktDataModelObject* parent = GetParentDataModelObject();
    if (parent == nullptr || !parent->IsKindOf(&classCktTestTopic))
        return nullptr;
    return static_cast<CktTestTopic*>(parent);
}

// Asks just for the callout flag and returns the parent whatever its class is; the caller can't
// take it for a relationship without checking.
CktDataModelObject* CktTestTopic::GetParentRelationship()
{
    return (m_kindFlags & KindRelationshipCallout) != 0 ? GetParentDataModelObject() : nullptr;
}

bool CktTestTopic::IsOrgChartIntegralTopic()
{
    // A root or label topic never counts, even when m_orgChart is set on it.
    if ((m_kindFlags & (KindRoot | KindLabel)) != 0)
        return false;
    return m_orgChart;
}

// Walks up from the parent, so the topic's own m_orgChart plays no part. The first org chart topic
// found gives true; a floating topic, or one with the 0x4000 bit, ends the search with false. The
// org chart test comes first, so a floating topic that is itself an org chart topic still gives
// true.
bool CktTestTopic::IsOrgChartIntegralSubTopic()
{
    for (CktTestTopic* parent = GetParentTopic(); parent != nullptr; parent = parent->GetParentTopic()) {
        if (parent->IsOrgChartIntegralTopic())
            return true;
        if (parent->IsFloatingTopic() || (parent->m_kindFlags & 0x4000) != 0)
            return false;
    }
    return false;
}

// Counts the topics between this one and the ancestor that stops the walk. With A as org chart
// topic, B below A and C below B, B has level 0 and C level 1. A result of 0 can also mean that
// the topic is in no org chart, so callers who care must ask IsOrgChartIntegralSubTopic first.
uint32_t CktTestTopic::GetOrgChartLevel()
{
    if (!IsOrgChartIntegralSubTopic())
        return 0;
    uint32_t level = 0;
    for (CktTestTopic* parent = GetParentTopic(); parent != nullptr; parent = parent->GetParentTopic()) {
        if ((parent->m_kindFlags & KindRoot) != 0 || parent->IsFloatingTopic() || parent->IsOrgChartIntegralTopic())
            break;
        ++level;
    }
    return level;
}

// Adds an empty boundary property when there is none. Code that merely wants to look should use
// FindBoundaryProperty, which leaves the topic unchanged.
CktDataModelProperty* CktTestTopic::GetBoundaryPropertyInternal()
{
    if (CktTestBoundaryProperty* boundary = FindBoundaryProperty())
        return boundary;
    return CktTestBoundaryProperty::NewAndAdd(this, Name(u"OneBoundary"));
}

CktTestBoundaryProperty* CktTestTopic::FindBoundaryProperty()
{
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (node->IsKindOf(&CktTestBoundaryProperty::classCktTestBoundaryProperty))
            return static_cast<CktTestBoundaryProperty*>(node);
    }
    return nullptr;
}

// Registered under its own name, so it stands for no class of the model.
TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestBoundaryProperty, "CktTestBoundaryProperty", u"TestBoundaryProperty")

CktTestBoundaryProperty::CktTestBoundaryProperty() = default;
CktTestBoundaryProperty::~CktTestBoundaryProperty() = default;

// Registered under the name of the model's boundary class, so a check for that record name finds
// this test class.
TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestBoundary, "CktBoundary", u"TestBoundary")

CktTestBoundary::CktTestBoundary() = default;
CktTestBoundary::~CktTestBoundary() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestRelationship, "CktRelationship", u"TestRelationship")

CktTestRelationship::CktTestRelationship() = default;
CktTestRelationship::~CktTestRelationship() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestFormattedObject, "CktTestFormattedObject", u"TestFormattedObject")

CktTestFormattedObject::CktTestFormattedObject() = default;
CktTestFormattedObject::~CktTestFormattedObject() = default;

// Group properties.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestGroupProperty, "CktTestGroupProperty", u"TestGroup")

CktTestGroupProperty::CktTestGroupProperty() = default;
CktTestGroupProperty::~CktTestGroupProperty() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestViewGroupProperty, "CktViewGroupProperty", u"TestViewGroup")

CktTestViewGroupProperty::CktTestViewGroupProperty() = default;
CktTestViewGroupProperty::~CktTestViewGroupProperty() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestDefaultsGroupProperty, "CktDefaultsGroupProperty", u"TestDefaultsGroup")

CktTestDefaultsGroupProperty::CktTestDefaultsGroupProperty() = default;
CktTestDefaultsGroupProperty::~CktTestDefaultsGroupProperty() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestTopicAtLevelDefaultsGroupProperty, "CktTopicAtLevelDefaultsGroupProperty",
                              u"TestTopicAtLevelDefaultsGroup")

CktTestTopicAtLevelDefaultsGroupProperty::CktTestTopicAtLevelDefaultsGroupProperty() = default;
CktTestTopicAtLevelDefaultsGroupProperty::~CktTestTopicAtLevelDefaultsGroupProperty() = default;

// Style.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestStyleGroupProperty, "CktStyleGroupProperty", u"TestStyleGroup")

CktTestStyleGroupProperty::CktTestStyleGroupProperty() = default;
CktTestStyleGroupProperty::~CktTestStyleGroupProperty() = default;

// Index 0 of the table is a filler that makes kind equal to the index: kind 8 is
// BoundaryDefaultsGroup. Kinds 0 and above 11 give an empty name. The upper limit must grow with
// the table.
CktXmlName CktTestStyleGroupProperty::GetDefaultsGroupName(uint32_t kind)
{
    static const char16_t* const names[] = {
        u"", u"RootTopicDefaultsGroup", u"RootSubTopicDefaultsGroup", u"CalloutTopicDefaultsGroup",
        u"CalloutSubTopicDefaultsGroup", u"LabelTopicDefaultsGroup", u"LabelSubTopicDefaultsGroup",
        u"RelationshipDefaultsGroup", u"BoundaryDefaultsGroup", u"ImageDefaultsGroup",
        u"OrgChartTopicDefaultsGroup", u"OrgChartSubTopicDefaultsGroup"};
    if (kind == 0 || kind > 11)
        return CktXmlName();
    return CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(names[kind]));
}

// Finds a group by class, name and, for kinds with levels, array index. For other kinds the level
// is ignored, so any value may be passed. The class check also accepts derived classes, which is
// how the groups for levels are found.
CktTestDefaultsGroupProperty* CktTestStyleGroupProperty::FindDefaultsGroup(uint32_t kind, uint32_t level)
{
    const CktXmlName name = GetDefaultsGroupName(kind);
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (!node->IsKindOf(&CktTestDefaultsGroupProperty::classCktTestDefaultsGroupProperty))
            continue;
        auto* group = static_cast<CktTestDefaultsGroupProperty*>(node);
        if (group->GetName() == name && (!HasLevels(kind) || group->GetArrayIndex() == level))
            return group;
    }
    return nullptr;
}

CktTestDefaultsGroupProperty* CktTestStyleGroupProperty::AddDefaultsGroup(uint32_t kind, uint32_t level)
{
    // Adding the same kind and level twice gives back the first group, so there is no duplicate
    // that FindDefaultsGroup would never reach.
    if (CktTestDefaultsGroupProperty* existing = FindDefaultsGroup(kind, level))
        return existing;
    CktTestDefaultsGroupProperty* group = HasLevels(kind)
                                              ? CktTestTopicAtLevelDefaultsGroupProperty::New(GetContext())
                                              : CktTestDefaultsGroupProperty::New(GetContext());
    group->SetName(GetDefaultsGroupName(kind));
    if (HasLevels(kind)) {
        group->SetArrayIndex(level);
        group->SetMandatory(false);
    } else {
        // Kinds 3, 5 and 10 are optional, and they are the kinds for which
        // FindNextDefaultsGroupProperty goes on to kind 1. Change the two lists together.
        group->SetMandatory(kind != 3 && kind != 5 && kind != 10);
    }
    AddElement(group);
    return group;
}

// Steps through the groups in which a default is looked up, from the most specific to the most
// general. kind and level form a cursor that is moved past the group returned, so the caller
// passes them back unchanged for the next one. Starting from kind 2 and level 3 with groups at
// levels 2 and 0, the calls give level 2, level 0, then kind 1, then null.
CktTestDefaultsGroupProperty* CktTestStyleGroupProperty::FindNextDefaultsGroupProperty(uint32_t& kind, uint32_t& level)
{
    while (kind != 0) {
        if (HasLevels(kind)) {
            // The level group at the level, else the nearest existing one below it.
            CktTestDefaultsGroupProperty* found = nullptr;
            uint32_t foundLevel = 0;
            // NoLevel means that this kind has no levels left to try, so the search is skipped and
            // the cursor moves to the next kind.
            if (level != NoLevel) {
                // Counts down to and including 0 without letting the unsigned counter go below it:
                // for level 3 the candidates are 3, 2, 1 and 0.
                for (uint32_t candidate = level + 1; candidate-- > 0;) {
                    if ((found = FindDefaultsGroup(kind, candidate)) != nullptr) {
                        foundLevel = candidate;
                        break;
                    }
                }
            }
            // The kind to continue with when the levels run out: 2 goes to 1, 4 to 3, 6 to 5 and
            // the remaining kind with levels to 10.
            const uint32_t more = kind == 2 ? 1 : kind == 4 ? 3 : kind == 6 ? 5 : 10;
            // Below a group found above level 0 there may be another, so the kind stays and the
            // next call starts one level lower. After level 0, or when nothing was found, the kind
            // is used up.
            if (found != nullptr && foundLevel > 0) {
                level = foundLevel - 1;
            } else {
                level = NoLevel;
                kind = more;
            }
            if (found != nullptr)
                return found;
            // Nothing at any level: goes on with the kind just set instead of returning null,
            // since null would tell the caller that the search is over.
            continue;
        }
        // Looked up before the switch changes kind. The cursor moves on whether or not the group
        // exists, which is what guarantees that the loop ends.
        CktTestDefaultsGroupProperty* group = FindDefaultsGroup(kind);
        switch (kind) {
        case 3:
        case 5:
        case 10:
            // Callout, label and org chart topics fall back to the root topic's defaults. The
            // other kinds handled here have nothing behind them, and kind 0 ends the search.
            kind = 1;
            break;
        default:
            kind = 0;
            break;
        }
        if (group != nullptr)
            return group;
    }
    return nullptr;
}

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestFormatGroupProperty, "CktTestFormatGroupProperty", u"TestFormatGroup")

CktTestFormatGroupProperty::CktTestFormatGroupProperty() = default;
CktTestFormatGroupProperty::~CktTestFormatGroupProperty() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestTopicsProperty, "CktTestTopicsProperty", u"TestTopics")

BEGIN_XML_DIRECT_NODES(CktTestTopicsProperty)
    XML_DIRECT_NODE(m_topics, TestNamespaceUri, u"Topic")
END_XML_DIRECT_NODES()

CktTestTopicsProperty::CktTestTopicsProperty() = default;
CktTestTopicsProperty::~CktTestTopicsProperty() = default;

// Holder.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestHolderProperty, "CktTestHolderProperty", u"TestHolder")

CktTestHolderProperty::CktTestHolderProperty() = default;
CktTestHolderProperty::~CktTestHolderProperty() = default;

// Covers the direct children that are data-model objects. The three methods below use it to pass a
// call on after the base class has dealt with the property itself.
template <class Operation>
void CktTestHolderProperty::ForEachObject(Operation operation)
{
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (node->IsKindOf(&CktDataModelObject::classCktDataModelObject))
            operation(static_cast<CktDataModelObject*>(node));
    }
}

void CktTestHolderProperty::AddBaseline()
{
    CktDataModelProperty::AddBaseline();
    // Without this step a baseline of the holder would leave out the objects in it.
    ForEachObject([](CktDataModelObject* object) { object->AddBaseline(); });
}

void CktTestHolderProperty::ResetDirtyAndGenBitsets()
{
    CktDataModelProperty::ResetDirtyAndGenBitsets();
    ForEachObject([](CktDataModelObject* object) { object->ResetDirtyAndGenBitsets(); });
}

// The same kind is passed to each held object, so one call verifies the holder and its contents by
// the same rules.
void CktTestHolderProperty::Verify(EktDataModelVerification kind)
{
    CktDataModelProperty::Verify(kind);
    ForEachObject([kind](CktDataModelObject* object) { object->Verify(kind); });
}

// Customizer.

float CktTestSizeCustomizer::CustomizeDefaultValue(const float& value, EktDefaultSourceUsed used)
{
    // Recorded even while the customizer is inactive, so a test can check which default source was
    // reported without changing the value.
    m_usedSeen.push_back(used);
    return m_active ? value + m_addend : value;
}

// Replaces the source with the test's choice while active and otherwise returns the one it was
// given.
EktDefaultSource CktTestSizeCustomizer::CustomizeDefaultSource(EktDefaultSource source)
{
    return m_active ? m_source : source;
}

// Value properties.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestValueProperty, "CktTestValueProperty", u"TestValue")

BEGIN_XML_DIRECT_NODES(CktTestValueProperty)
    XML_DIRECT_NODE(m_flag, TestNamespaceUri, u"Flag")
    XML_DIRECT_NODE(m_label, TestNamespaceUri, u"Label")
    XML_DIRECT_NODE(m_width, TestNamespaceUri, u"Width")
    XML_DIRECT_NODE(m_size, TestNamespaceUri, u"Size")
    XML_DIRECT_NODE(m_color, TestNamespaceUri, u"Color")
END_XML_DIRECT_NODES()

CktTestValueProperty::CktTestValueProperty() : m_sizeCustomizer(this), m_size(&m_sizeCustomizer)
{
}

CktTestValueProperty::~CktTestValueProperty() = default;

// Decides whether a source set by the test may answer a lookup. With onlyIfSet, the source must
// have its own direct value at index; an index beyond its values counts as not set. The count is
// tested first, so GetDataModelDirectValue is not asked for a position that doesn't exist.
CktDataModelValueProperty* CktTestValueProperty::Accept(CktDataModelValueProperty* candidate, bool onlyIfSet, uint32_t index)
{
    if (candidate == nullptr)
        return nullptr;
    if (onlyIfSet && (index >= candidate->GetDataModelDirectValueCount()
                      || candidate->GetDataModelDirectValue(index)->IsDirectValueNull()))
        return nullptr;
    return candidate;
}

CktDataModelValueProperty* CktTestValueProperty::FindDefaultDataModelValuePropertyFromStyle(bool onlyIfSet, uint32_t index)
{
    // With m_styleAnswersUnset the style returns its property even if the value is not set there,
    // which lets a test see how the lookup deals with such an answer.
    return Accept(m_pStyleSource, onlyIfSet && !m_styleAnswersUnset, index);
}

// This and the three lookups below each answer from a pointer of their own. A test can thus fill
// the sources one by one and see which of them the default lookup prefers.
CktDataModelValueProperty* CktTestValueProperty::FindDefaultDataModelValuePropertyFromParentStyle(bool onlyIfSet, uint32_t index)
{
    return Accept(m_pParentStyleSource, onlyIfSet, index);
}

CktDataModelValueProperty* CktTestValueProperty::FindDefaultDataModelValuePropertyFromParent(bool onlyIfSet, uint32_t index)
{
    return Accept(m_pParentSource, onlyIfSet, index);
}

CktDataModelValueProperty* CktTestValueProperty::FindDefaultDataModelValuePropertyFromAncestors(bool onlyIfSet, uint32_t index)
{
    return Accept(m_pAncestorsSource, onlyIfSet, index);
}

CktDataModelValueProperty* CktTestValueProperty::FindDefaultDataModelValuePropertyFromStyleSuperLevels(bool onlyIfSet, uint32_t index)
{
    return Accept(m_pSuperLevelsSource, onlyIfSet, index);
}

// Logs just when the test has switched it on and a recording host is there. An unset width appears
// as "none"; a width of 2 appears as "2.000000", because std::to_string writes six decimals.
void CktTestValueProperty::LogValidation(const char* what)
{
    CktRecordingDataModelHost* host = RecordingHostOf(this);
    if (m_loggingValidation && host != nullptr)
        host->Log(Label(this) + "." + what + "(Width " + (m_width.IsDirectValueNull() ? std::string("none") : std::to_string(m_width.GetValue())) + ")");
}

void CktTestValueProperty::OnValidateMandatoryDefaultsProperty()
{
    // Logged before the base class runs, so the entry shows the width as it was before validation
    // could change it.
    LogValidation("ValidateMandatoryDefaults");
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}

void CktTestValueProperty::OnValidateDefaultsProperty()
{
    LogValidation("ValidateDefaults");
    CktDataModelValueProperty::OnValidateDefaultsProperty();
}

// Both values change inside one pair of calls, so the model treats them as a single modification.
// The Before call must precede the first SetValue, while the old values are still there.
void CktTestValueProperty::SetFlagAndWidth(bool flag, float width)
{
    BeforeValuePropertyModified();
    m_flag.SetValue(flag);
    m_width.SetValue(width);
    AfterValuePropertyModified();
}

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestMergedValueProperty, "CktTestMergedValueProperty", u"TestMergedValue")

CktTestMergedValueProperty::CktTestMergedValueProperty() = default;
CktTestMergedValueProperty::~CktTestMergedValueProperty() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestRepeatedValueProperty, "CktTestRepeatedValueProperty",
                              u"TestRepeatedValue")

CktTestRepeatedValueProperty::CktTestRepeatedValueProperty() = default;
CktTestRepeatedValueProperty::~CktTestRepeatedValueProperty() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestMatchingValueProperty, "CktTestMatchingValueProperty",
                              u"TestMatchingValue")

CktTestMatchingValueProperty::CktTestMatchingValueProperty() = default;
CktTestMatchingValueProperty::~CktTestMatchingValueProperty() = default;

// Two properties match when they are of this class and have equal labels; the other values play no
// part. The class is tested before the cast, and null never matches.
bool CktTestMatchingValueProperty::Match(CktDataModelProperty* candidate)
{
    return candidate != nullptr && candidate->IsKindOf(&classCktTestMatchingValueProperty)
           && static_cast<CktTestMatchingValueProperty*>(candidate)->m_label.GetValue() == m_label.GetValue();
}

// Copies the label, which is what Match compares, so the newly made property matches its model
// from then on. A null model, or one of another class, leaves the label as it is.
void CktTestMatchingValueProperty::AfterMatchCreated(CktDataModelProperty* model)
{
    if (model != nullptr && model->IsKindOf(&classCktTestMatchingValueProperty))
        m_label.SetValue(static_cast<CktTestMatchingValueProperty*>(model)->m_label.GetValue());
}

// Shares the names Flag, Label and Width with CktTestValueProperty but is a class of its own, so
// tests can tell equal names from equal types.
TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestOtherValueProperty, "CktTestOtherValueProperty", u"TestOtherValue")

BEGIN_XML_DIRECT_NODES(CktTestOtherValueProperty)
    XML_DIRECT_NODE(m_flag, TestNamespaceUri, u"Flag")
    XML_DIRECT_NODE(m_label, TestNamespaceUri, u"Label")
    XML_DIRECT_NODE(m_width, TestNamespaceUri, u"Width")
END_XML_DIRECT_NODES()

CktTestOtherValueProperty::CktTestOtherValueProperty() = default;
CktTestOtherValueProperty::~CktTestOtherValueProperty() = default;

// Fixture.

namespace {

// CreateContext needs a builder, but the tests make their elements directly and parse no document,
// so the hooks do nothing and the result list of MatchContext stays as it was passed in.
class CktTestNullContextBuilder : public CktXmlContextBuilder {
public:
    void BuildContextBase(CktXmlContext*) override {}
    void BuildContext(CktXmlContext*) override {}
    void MatchContext(CktXmlContext*, CAtlList<CktXmlSchemaMatchResult*>&) override {}
};

}  // namespace

void DataModelTest::SetUp()
{
    // Comes first, because elements made in the new context rely on the content models being
    // there.
    InstallContentModels();
    FreeNodeMemory();
    // The host must exist before the context, which receives it on creation. InitializeContext
    // then completes the link from the host's side.
    m_pHost = new CktRecordingDataModelHost();
    CktTestNullContextBuilder builder;
    m_pContext = SharedDomain()->CreateContext(m_pHost, &builder);
    m_pHost->InitializeContext(m_pContext);
}

void DataModelTest::TearDown()
{
    for (CktXmlElement* root : m_roots) {
        // Skips roots that a test has deleted, and those it has since put below another element:
        // their parent takes them along, and deleting them here as well would do it twice.
        if (!root->IsDeleted() && root->GetParentElement() == nullptr)
            root->Delete();
    }
    m_roots.clear();
    // The deltas are deleted while the context still exists. The host's destructor calls Clear
    // again later and finds empty lists.
    m_pHost->Clear();
    FreeNodeMemory();
    // The context goes before the host, because it refers to the host; the other order would leave
    // it with a dangling pointer while it is being destroyed.
    delete m_pContext;
    m_pContext = nullptr;
    delete m_pHost;
    m_pHost = nullptr;
}

CktTestMap* DataModelTest::MakeDocumentMap()
{
    CktTestMap* map = Make<CktTestMap>(u"Map");
    // Set before the map enters, so IsDocumentDataModelObject already answers true for it during
    // the notifications of ObjectEntered.
    m_pHost->SetDocumentMap(map);
    map->ObjectEntered();
    // Drops the entries made by entering the map, so that a test's log starts with its own
    // actions. Deltas emitted so far stay in the host's lists.
    m_pHost->GetLog().clear();
    return map;
}

}  // namespace TlDataModelTest
