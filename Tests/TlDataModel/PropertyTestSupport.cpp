/*
 * Gives the property test classes their schema content models and answers default lookups for the
 * test topics and styles. InstallPropertyContentModels fills the type maps once and puts
 * CktTestDefaultLookupServices in front of another lookup service. A lookup on a test object is
 * answered from that object, while one on a foreign object goes on to the next service if there is
 * one. The topic properties further down keep their topics in direct nodes, whose names agree with
 * the attributes and child elements of the models.
 */
#include "PropertyTestSupport.h"
#include "DataModelTestClass.h"

#include "CktBitsetAttribute.h"
#include "CktUniqueIdAttribute.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <initializer_list>


namespace TlDataModelTest {

namespace {

struct PropertyAttributeUse {
    CktXmlName name;
    const CktXmlSchemaTypeMap* typeMap;
};

// One child element of a content model. The limits stand in the order minimum, maximum, so 0, 1 is
// an optional child and 1, 1 a required one.
struct PropertyParticle {
    CktXmlName name;
    uint8_t minOccurs;
    uint8_t maxOccurs;
    const CktXmlSchemaTypeMap* typeMap;
};

// Installs the model unless the type map has one already.
void InstallPropertyModel(const CktXmlSchemaComplexTypeMap& map, std::initializer_list<PropertyAttributeUse> attributes,
                          std::initializer_list<PropertyParticle> particles = {})
{
    // Markers are appended below, so a second pass over the same map would list the child elements
    // twice.
    if (map.IsInitialized())
        return;
    map.SetContentKind(CktXmlSchemaTypeMap::ElementOnlyContentKind);
    for (const PropertyAttributeUse& use : attributes) {
        map.SetAttributeMarker(use.name, new CktXmlAttributeMarker(CString(), false, use.typeMap));
        // The full name is registered under the local one alone, so two attributes of a type must
        // differ in local name, even across namespaces.
        map.SetAttributeName(use.name.GetLocalName(), use.name);
    }
    for (const PropertyParticle& particle : particles) {
        // The constructor takes the maximum before the minimum, the reverse of PropertyParticle.
        auto* marker = new CktXmlMarker(particle.name, particle.maxOccurs, particle.minOccurs, particle.typeMap);
        marker->ClearContext();
        map.AppendMarker(marker);
    }
    // Set last, so that this function marks a map only once its attributes and child elements are
    // all in.
    map.SetInitialized(true);
}

CktXmlName PropertyCoreName(const char16_t* local)
{
    return CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(local));
}

// Null and objects of other classes give null, which the lookups take as the sign to ask the next
// service. The static_cast relies on the IsKindOf test before it.
CktTestTopic* PropertyTestTopic(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTestTopic::classCktTestTopic))
        return nullptr;
    return static_cast<CktTestTopic*>(object);
}

CktTestStyleGroupProperty* PropertyTestStyle(CktDataModelGroupProperty* style)
{
    if (style == nullptr || !style->IsKindOf(&CktTestStyleGroupProperty::classCktTestStyleGroupProperty))
        return nullptr;
    return static_cast<CktTestStyleGroupProperty*>(style);
}

}  // namespace

void InstallPropertyContentModels()
{
    // The initializer of a function-local static runs once, however often this is called, and
    // concurrent first calls wait for it.
    static const bool installed = [] {
        const PropertyAttributeUse dirty{PropertyCoreName(DirtyAttributeName), CktBitsetAttribute::GetThisSchemaTypeMap()};
        const PropertyAttributeUse index{PropertyCoreName(IndexAttributeName), CktXmlUnsignedIntAttribute::GetThisSchemaTypeMap()};
        // The names of Width and, further down, Color must match the XML_DIRECT_NODE entries of
        // the classes that hold them.
        const PropertyAttributeUse width{Name(u"Width"), CktXmlFloatAttribute::GetThisSchemaTypeMap()};
        const CktXmlSchemaTypeMap* value = CktTestValueProperty::GetThisSchemaTypeMap();
        const CktXmlSchemaTypeMap* topic = CktTestTopic::GetThisSchemaTypeMap();

        InstallPropertyModel(CktDataModelGroupProperty::xmlSchemaTypeMapCktDataModelGroupProperty, {dirty});
        InstallPropertyModel(CktDataModelMultiProperty::xmlSchemaTypeMapCktDataModelMultiProperty, {dirty, index});
        InstallPropertyModel(CktTestMultiProperty::xmlSchemaTypeMapCktTestMultiProperty, {dirty, index, width});
        // Required must appear exactly once, while Optional may be left out; both hold the same
        // value type.
        InstallPropertyModel(CktTestRequiringGroupProperty::xmlSchemaTypeMapCktTestRequiringGroupProperty, {dirty},
                             {{Name(u"Required"), 1, 1, value}, {Name(u"Optional"), 0, 1, value}});
        InstallPropertyModel(CktTestOneTopicProperty::xmlSchemaTypeMapCktTestOneTopicProperty, {dirty},
                             {{Name(u"Topic"), 0, 1, topic}});
        InstallPropertyModel(CktTestTopicListProperty::xmlSchemaTypeMapCktTestTopicListProperty, {dirty},
                             {{Name(u"Topic"), 0, CktXmlMarker::UnboundedMaxOccurs, topic}});
        const PropertyAttributeUse color{Name(u"Color"), CktXmlUnsignedIntAttribute::GetThisSchemaTypeMap()};
        InstallPropertyModel(CktTestStyledValueProperty::xmlSchemaTypeMapCktTestStyledValueProperty, {dirty, color, width});
        InstallPropertyModel(CktTestConnectionGroupProperty::xmlSchemaTypeMapCktTestConnectionGroupProperty, {dirty});
        const PropertyAttributeUse objectId{PropertyCoreName(OidAttributeName), CktUniqueIdAttribute::GetThisSchemaTypeMap()};
        const PropertyAttributeUse gen{PropertyCoreName(GenAttributeName), CktBitsetAttribute::GetThisSchemaTypeMap()};
        InstallPropertyModel(CktTestImage::xmlSchemaTypeMapCktTestImage, {objectId, gen, dirty});
        InstallPropertyModel(CktTestBranchTopic::xmlSchemaTypeMapCktTestBranchTopic, {objectId, gen, dirty},
                             {{Name(u"Topics"), 0, 1, CktTestTopicListProperty::GetThisSchemaTypeMap()},
                              {Name(u"OneTopic"), 0, 1, CktTestOneTopicProperty::GetThisSchemaTypeMap()}});
        // Install's result is kept as the next service, which then answers for objects that aren't
        // test objects. The static guard above keeps this instance from being installed again and
        // chained to itself.
        CktTestDefaultLookupServices::Instance().SetNext(CktDefaultLookupServices::Install(&CktTestDefaultLookupServices::Instance()));
        return true;
    }();
    (void)installed;
}

// Default-lookup services.

CktTestDefaultLookupServices& CktTestDefaultLookupServices::Instance()
{
    // Created on first use and kept until the program ends, so the pointer given to Install stays
    // valid while tests run.
    static CktTestDefaultLookupServices services;
    return services;
}

// The topic lookups share one pattern: a test topic answers for itself, and anything else, null
// included, goes to the next service. Without a next service the result is 0, null or false.
uint16_t CktTestDefaultLookupServices::GetTopicKind(CktDataModelObject* topic)
{
    CktTestTopic* testTopic = PropertyTestTopic(topic);
    if (testTopic == nullptr && m_pNext != nullptr)
        return m_pNext->GetTopicKind(topic);
    return testTopic != nullptr ? testTopic->GetKindFlags() : 0;
}

uint32_t CktTestDefaultLookupServices::GetTopicLevel(CktDataModelObject* topic)
{
    CktTestTopic* testTopic = PropertyTestTopic(topic);
    if (testTopic == nullptr && m_pNext != nullptr)
        return m_pNext->GetTopicLevel(topic);
    return testTopic != nullptr ? testTopic->GetLevel() : 0;
}

CktDataModelObject* CktTestDefaultLookupServices::GetParentTopic(CktDataModelObject* topic)
{
    CktTestTopic* testTopic = PropertyTestTopic(topic);
    if (testTopic == nullptr && m_pNext != nullptr)
        return m_pNext->GetParentTopic(topic);
    return testTopic != nullptr ? testTopic->GetParentTopic() : nullptr;
}

CktDataModelObject* CktTestDefaultLookupServices::GetParentRelationship(CktDataModelObject* topic)
{
    CktTestTopic* testTopic = PropertyTestTopic(topic);
    if (testTopic == nullptr && m_pNext != nullptr)
        return m_pNext->GetParentRelationship(topic);
    return testTopic != nullptr ? testTopic->GetParentRelationship() : nullptr;
}

bool CktTestDefaultLookupServices::IsOrgChartIntegralTopic(CktDataModelObject* topic)
{
    CktTestTopic* testTopic = PropertyTestTopic(topic);
    if (testTopic == nullptr && m_pNext != nullptr)
        return m_pNext->IsOrgChartIntegralTopic(topic);
    return testTopic != nullptr && testTopic->IsOrgChartIntegralTopic();
}

bool CktTestDefaultLookupServices::IsOrgChartIntegralSubTopic(CktDataModelObject* topic)
{
    CktTestTopic* testTopic = PropertyTestTopic(topic);
    if (testTopic == nullptr && m_pNext != nullptr)
        return m_pNext->IsOrgChartIntegralSubTopic(topic);
    return testTopic != nullptr && testTopic->IsOrgChartIntegralSubTopic();
}

uint32_t CktTestDefaultLookupServices::GetOrgChartLevel(CktDataModelObject* topic)
{
    CktTestTopic* testTopic = PropertyTestTopic(topic);
    if (testTopic == nullptr && m_pNext != nullptr)
        return m_pNext->GetOrgChartLevel(topic);
    return testTopic != nullptr ? testTopic->GetOrgChartLevel() : 0;
}

// The kind of host decides here, not the kind of object. A recording host is answered from its
// document map and not forwarded, so one without a map, or whose map has no style child, gets
// null.
CktDataModelGroupProperty* CktTestDefaultLookupServices::GetStyleGroupProperty(CktDataModelHost* host)
{
    auto* recording = dynamic_cast<CktRecordingDataModelHost*>(host);
    if (recording == nullptr && m_pNext != nullptr)
        return m_pNext->GetStyleGroupProperty(host);
    CktDataModelObject* map = recording != nullptr ? recording->GetDocumentMap() : nullptr;
    if (map == nullptr)
        return nullptr;
    // GetNextChild returns the child at pos and moves pos on, so the loop ends once pos is null.
    // The first style found wins.
    for (POSITION pos = map->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = map->GetNextChild(pos);
        if (node->IsKindOf(&CktTestStyleGroupProperty::classCktTestStyleGroupProperty))
            return static_cast<CktTestStyleGroupProperty*>(node);
    }
    return nullptr;
}

// m_pDefaultStyle is the answer for a recording host, and also for another host when there is no
// next service.
CktDataModelGroupProperty* CktTestDefaultLookupServices::GetDefaultStyleGroupProperty(CktDataModelHost* host)
{
    if (dynamic_cast<CktRecordingDataModelHost*>(host) == nullptr && m_pNext != nullptr)
        return m_pNext->GetDefaultStyleGroupProperty(host);
    return m_pDefaultStyle;
}

// kind and level carry the state of the walk in and out, so a caller can pass them back to get the
// following group. For a foreign style both are left to the next service.
CktDataModelGroupProperty* CktTestDefaultLookupServices::FindNextDefaultsGroupProperty(CktDataModelGroupProperty* style,
                                                                                        EktStyleDefaults& kind, uint32_t& level)
{
    CktTestStyleGroupProperty* testStyle = PropertyTestStyle(style);
    if (testStyle == nullptr && m_pNext != nullptr)
        return m_pNext->FindNextDefaultsGroupProperty(style, kind, level);
    if (testStyle == nullptr) {
        // With nobody to ask, the walk ends: kind is reset and level stays as it was.
        kind = kStyleDefaultsNone;
        return nullptr;
    }
    // The test style takes its kind as a uint32_t reference, to which an enum variable can't bind,
    // hence the copy. Without the write-back after the call the caller would stay at the old kind.
    uint32_t walkKind = static_cast<uint32_t>(kind);
    CktTestDefaultsGroupProperty* group = testStyle->FindNextDefaultsGroupProperty(walkKind, level);
    kind = static_cast<EktStyleDefaults>(walkKind);
    return group;
}

// Relationship, boundary and image defaults are each fetched directly by a fixed kind, without the
// walk above.
CktDataModelGroupProperty* CktTestDefaultLookupServices::GetRelationshipDefaultsGroupProperty(CktDataModelGroupProperty* style)
{
    CktTestStyleGroupProperty* testStyle = PropertyTestStyle(style);
    if (testStyle == nullptr && m_pNext != nullptr)
        return m_pNext->GetRelationshipDefaultsGroupProperty(style);
    return testStyle != nullptr ? testStyle->FindDefaultsGroup(kStyleDefaultsRelationship) : nullptr;
}

CktDataModelGroupProperty* CktTestDefaultLookupServices::GetBoundaryDefaultsGroupProperty(CktDataModelGroupProperty* style)
{
    CktTestStyleGroupProperty* testStyle = PropertyTestStyle(style);
    if (testStyle == nullptr && m_pNext != nullptr)
        return m_pNext->GetBoundaryDefaultsGroupProperty(style);
    return testStyle != nullptr ? testStyle->FindDefaultsGroup(kStyleDefaultsBoundary) : nullptr;
}

CktDataModelGroupProperty* CktTestDefaultLookupServices::GetImageDefaultsGroupProperty(CktDataModelGroupProperty* style)
{
    CktTestStyleGroupProperty* testStyle = PropertyTestStyle(style);
    if (testStyle == nullptr && m_pNext != nullptr)
        return m_pNext->GetImageDefaultsGroupProperty(style);
    return testStyle != nullptr ? testStyle->FindDefaultsGroup(kStyleDefaultsImage) : nullptr;
}

// Null is answered here with true and not forwarded, unlike in the other style lookups. A foreign
// group gets the next service's answer, or true without one.
bool CktTestDefaultLookupServices::IsMandatory(CktDataModelGroupProperty* defaultsGroup)
{
    if (defaultsGroup == nullptr || !defaultsGroup->IsKindOf(&CktTestDefaultsGroupProperty::classCktTestDefaultsGroupProperty))
        return m_pNext != nullptr && defaultsGroup != nullptr ? m_pNext->IsMandatory(defaultsGroup) : true;
    return static_cast<CktTestDefaultsGroupProperty*>(defaultsGroup)->IsMandatory();
}

// Multi property.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestMultiProperty, "CktTestMultiProperty", u"TestMulti")

BEGIN_XML_DIRECT_NODES(CktTestMultiProperty)
    XML_DIRECT_NODE(m_width, TestNamespaceUri, u"Width")
END_XML_DIRECT_NODES()

CktTestMultiProperty::CktTestMultiProperty() = default;
CktTestMultiProperty::~CktTestMultiProperty() = default;

// Requiring group.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestRequiringGroupProperty, "CktTestRequiringGroupProperty", u"TestRequiringGroup")

CktTestRequiringGroupProperty::CktTestRequiringGroupProperty() = default;
CktTestRequiringGroupProperty::~CktTestRequiringGroupProperty() = default;

// Property of one topic.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestOneTopicProperty, "CktTestOneTopicProperty", u"TestOneTopic")

BEGIN_XML_DIRECT_NODES(CktTestOneTopicProperty)
    XML_DIRECT_NODE(m_topic, TestNamespaceUri, u"Topic")
END_XML_DIRECT_NODES()

CktTestOneTopicProperty::CktTestOneTopicProperty() = default;
CktTestOneTopicProperty::~CktTestOneTopicProperty() = default;

// Unlike the list's insertion methods, this makes no class check of its own and returns no result;
// the exchange is left to ReplaceDataModelObject.
void CktTestOneTopicProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_topic, object);
}

CktDataModelObject* CktTestOneTopicProperty::DetachDataModelObject()
{
    // Read before the slot is cleared, since the slot no longer leads to the topic afterwards. An
    // empty slot isn't set again, and the caller gets null.
    CktTestTopic* topic = m_topic.GetTypedElement();
    if (topic != nullptr)
        m_topic.SetTypedElement(nullptr);
    return topic;
}

// List of topics.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestTopicListProperty, "CktTestTopicListProperty", u"TestTopicList")

BEGIN_XML_DIRECT_NODES(CktTestTopicListProperty)
    XML_DIRECT_NODE(m_topics, TestNamespaceUri, u"Topic")
END_XML_DIRECT_NODES()

CktTestTopicListProperty::CktTestTopicListProperty() = default;
CktTestTopicListProperty::~CktTestTopicListProperty() = default;

// Gives the insertion methods the same test as the lookups, so null and foreign objects are
// refused with false before the list is touched.
CktTestTopic* CktTestTopicListProperty::AsTopic(CktDataModelObject* object)
{
    return PropertyTestTopic(object);
}

// With A B C in the list, index 1 gives A X B C, while 3 or 0xFFFFFFFF finds no position and gives
// A B C X.
bool CktTestTopicListProperty::TryToInsertBefore(uint32_t index, CktDataModelObject* object)
{
    CktTestTopic* topic = AsTopic(object);
    if (topic == nullptr)
        return false;
    // The all-bits-set index and an index at or past the end mean last.
    POSITION before = index != 0xFFFFFFFF ? m_topics.FindIndex(index) : nullptr;
    if (before != nullptr)
        m_topics.InsertTypedElementBefore(before, topic);
    else
        m_topics.AddTailTypedElement(topic);
    return true;
}

// A missing position falls to the opposite end from TryToInsertBefore: with A B C, index 1 gives A
// B X C and index 3 gives X A B C. To append here, the index must be that of the last topic, 2 in
// this list.
bool CktTestTopicListProperty::TryToInsertAfter(uint32_t index, CktDataModelObject* object)
{
    CktTestTopic* topic = AsTopic(object);
    if (topic == nullptr)
        return false;
    // After the all-bits-set index or past the end means first.
    POSITION after = index != 0xFFFFFFFF ? m_topics.FindIndex(index) : nullptr;
    if (after != nullptr)
        m_topics.InsertTypedElementAfter(after, topic);
    else
        m_topics.AddHeadTypedElement(topic);
    return true;
}

bool CktTestTopicListProperty::TryToAddHead(CktDataModelObject* object)
{
    CktTestTopic* topic = AsTopic(object);
    if (topic == nullptr)
        return false;
    m_topics.AddHeadTypedElement(topic);
    return true;
}

// Has the same effect as TryToInsertBefore with index 0xFFFFFFFF.
bool CktTestTopicListProperty::TryToAddTail(CktDataModelObject* object)
{
    CktTestTopic* topic = AsTopic(object);
    if (topic == nullptr)
        return false;
    m_topics.AddTailTypedElement(topic);
    return true;
}

// Styled value property.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestStyledValueProperty, "CktTestStyledValueProperty",
                                   u"TestStyledValue")

BEGIN_XML_DIRECT_NODES(CktTestStyledValueProperty)
    XML_DIRECT_NODE(m_color, TestNamespaceUri, u"Color")
    XML_DIRECT_NODE(m_width, TestNamespaceUri, u"Width")
END_XML_DIRECT_NODES()

CktTestStyledValueProperty::CktTestStyledValueProperty() = default;
CktTestStyledValueProperty::~CktTestStyledValueProperty() = default;

// Stand-ins.

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestConnectionGroupProperty, "CktConnectionGroupProperty",
                                   u"TestConnectionGroup")

CktTestConnectionGroupProperty::CktTestConnectionGroupProperty() = default;
CktTestConnectionGroupProperty::~CktTestConnectionGroupProperty() = default;

TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestBranchTopic, "CktTestBranchTopic", u"TestBranchTopic")

CktTestBranchTopic::CktTestBranchTopic() = default;
CktTestBranchTopic::~CktTestBranchTopic() = default;

// The macro is given "CktImage" rather than the C++ class name, just as
// CktTestConnectionGroupProperty is given "CktConnectionGroupProperty"; the other classes here
// pass their own names.
TLDM_IMPLEMENT_STAND_IN_CLASS(CktTestImage, "CktImage", u"TestImage")

CktTestImage::CktTestImage() = default;
CktTestImage::~CktTestImage() = default;

}  // namespace TlDataModelTest
