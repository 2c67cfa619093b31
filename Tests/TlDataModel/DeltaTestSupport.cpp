/*
 * Backs the delta tests with XML content models for the delta, baseline and test types, small
 * property and topic classes that deltas can work on, and a text dump for comparing trees.
 * InstallDeltaContentModels fills the schema type maps and leaves alone those already set up. A
 * test topic finds or creates its named child properties, and one of these holds further topics,
 * which makes the trees recursive. DumpTree turns such a tree into indented lines, while the
 * recording host logs the callbacks around applying a delta.
 */
#include "DeltaTestSupport.h"

#include "CktAddObjectDelta.h"
#include "CktBitsetAttribute.h"
#include "CktChangePropertyDelta.h"
#include "CktDataModelBaseline.h"
#include "CktDataModelBaselinesProperty.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelPropertyReference.h"
#include "CktGroupDelta.h"
#include "CktIndexPathAttribute.h"
#include "CktRemoveObjectDelta.h"
#include "CktUniqueIdAttribute.h"
#include "CktXmlAttribute.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlCharacters.h"
#include "CktXmlMarker.h"
#include "CktXmlQNameAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace TlDataModelTest {

namespace {

struct DeltaAttributeUse {
    CktXmlName name;
    const CktXmlSchemaTypeMap* typeMap;
};

// The bounds are listed minimum first, so {name, 0, 1, map} is an optional single child. Both are
// bytes, so a bound has to fit in 0 to 255.
struct DeltaParticle {
    CktXmlName name;
    uint8_t minOccurs;
    uint8_t maxOccurs;
    const CktXmlSchemaTypeMap* typeMap;
};

// Installs the model unless the type map has one already.
void InstallDeltaModel(const CktXmlSchemaComplexTypeMap& map, std::initializer_list<DeltaAttributeUse> attributes,
                       std::initializer_list<DeltaParticle> particles = {})
{
    // A map that already has a model keeps it unchanged, because appending the markers again would
    // list its children twice.
    if (map.IsInitialized())
        return;
    map.SetContentKind(CktXmlSchemaTypeMap::ElementOnlyContentKind);
    for (const DeltaAttributeUse& use : attributes) {
        map.SetAttributeMarker(use.name, new CktXmlAttributeMarker(CString(), false, use.typeMap));
        // The qualified name is also registered under its bare local name, so each attribute needs
        // both calls.
        map.SetAttributeName(use.name.GetLocalName(), use.name);
    }
    for (const DeltaParticle& particle : particles) {
        // The marker constructor takes the maximum before the minimum, the reverse of the field
        // order in DeltaParticle. Swapping them would compile without complaint, since both are
        // the same type.
        auto* marker = new CktXmlMarker(particle.name, particle.maxOccurs, particle.minOccurs, particle.typeMap);
        marker->ClearContext();
        map.AppendMarker(marker);
    }
    // Set last, once the attributes and markers are in place, because this flag is what makes a
    // later call return early.
    map.SetInitialized(true);
}

CktXmlName DeltaSupportCoreName(const char16_t* local)
{
    return CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(local));
}

CktXmlName DeltaSupportName(const char16_t* local)
{
    return CktXmlName(CString(ThoughtLoomDeltaNamespaceUri), CString(local));
}

// A qualified name is written as "{namespace}local", so the text depends on the namespace itself
// and not on a prefix. Other attributes supply their own text, and a missing value gives an empty
// string.
std::string AttributeText(CktXmlAttribute* attribute)
{
    if (auto* qualified = dynamic_cast<CktXmlQNameAttribute*>(attribute)) {
        const auto* name = static_cast<const CktXmlName*>(qualified->GetValue());
        return name == nullptr ? std::string() : "{" + Utf8(name->GetNamespaceUri()) + "}" + Utf8(name->GetLocalName());
    }
    const char16_t* text = attribute->WriteValue(nullptr);
    return text == nullptr ? std::string() : Utf8(CString(text));
}

// Writes one line for the element, then its children in document order, each level two spaces
// deeper: depth 2 starts with four spaces. Names appear without their namespace, so elements that
// differ only in namespace look the same. Child nodes that are neither elements nor characters
// leave no trace in the output.
void DumpElement(const CktXmlElement* element, bool skipMarks, bool skipEmpty, int depth, std::string& out)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += Utf8(element->GetName().GetLocalName()) + " [" + Utf8(element->GetXmlTypeName().GetLocalName()) + "]";
    std::vector<std::pair<std::string, std::string>> attributes;
    const CktXmlAttributeMap& map = element->GetAttributeMap();
    for (POSITION pos = map.GetHeadPosition(); pos != nullptr;) {
        // GetNext also moves pos on, so the continue below cannot get stuck on a skipped
        // attribute.
        CktXmlAttribute* attribute = map.GetNext(pos)->m_value;
        const std::string name = Utf8(attribute->GetName().GetLocalName());
        // The marks are matched by local name alone, whatever their namespace. Leaving them out
        // lets two trees compare equal when they differ only in this bookkeeping.
        if (skipMarks && (name == "Dirty" || name == "Gen"))
            continue;
        attributes.emplace_back(name, AttributeText(attribute));
    }
    // Sorting by name, then text, keeps the line independent of the order in which the attribute
    // map yields its entries.
    std::sort(attributes.begin(), attributes.end());
    for (const auto& [name, text] : attributes)
        out += " " + name + "=\"" + text + "\"";
    out += "\n";
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = element->GetNextChild(pos);
        if (node->IsElement()) {
            // An empty property is dropped whole, attributes included. The topic getters create a
            // property on first use, so without this a tree that was merely looked at could dump
            // differently from an untouched one.
            if (skipEmpty && node->IsKindOf(&CktDataModelProperty::classCktDataModelProperty)
                && static_cast<CktDataModelProperty*>(node)->IsEmpty())
                continue;
            DumpElement(static_cast<CktXmlElement*>(node), skipMarks, skipEmpty, depth + 1, out);
        } else if (node->IsCharacters()) {
            const char16_t* text = static_cast<CktXmlCharacters*>(node)->WriteCharacters(nullptr);
            out.append(static_cast<size_t>(depth + 1) * 2, ' ');
            // The text is quoted but not escaped, so quotes or line breaks inside it appear as
            // they are.
            out += "\"" + (text == nullptr ? std::string() : Utf8(CString(text))) + "\"\n";
        }
    }
}

}  // namespace

void InstallDeltaContentModels()
{
    // The initializer of a function-local static runs once, so any test may call this function and
    // later calls cost next to nothing.
    static const bool installed = [] {
        const CktXmlSchemaTypeMap* uniqueId = CktUniqueIdAttribute::GetThisSchemaTypeMap();
        const CktXmlSchemaTypeMap* unsignedInt = CktXmlUnsignedIntAttribute::GetThisSchemaTypeMap();
        const CktXmlSchemaTypeMap* objectReference = CktDataModelObjectReference::GetThisSchemaTypeMap();
        const CktXmlSchemaTypeMap* propertyReference = CktDataModelPropertyReference::GetThisSchemaTypeMap();
        const DeltaAttributeUse deltaId{DeltaSupportName(DeidAttributeName), uniqueId};
        const DeltaAttributeUse foreign{DeltaSupportName(ForeignAttributeName), CktXmlBooleanAttribute::GetThisSchemaTypeMap()};

        InstallDeltaModel(CktDataModelObjectReference::xmlSchemaTypeMapCktDataModelObjectReference,
                          {{DeltaSupportCoreName(OidRefAttributeName), uniqueId}});
        // The one optional child has the same type as its owner, so a property reference can nest
        // to any depth, one containing property per level.
        InstallDeltaModel(CktDataModelPropertyReference::xmlSchemaTypeMapCktDataModelPropertyReference,
                          {{DeltaSupportCoreName(QualifiedNameAttributeName), CktXmlQNameAttribute::GetThisSchemaTypeMap()},
                           {DeltaSupportCoreName(IndexPathAttributeName), CktIndexPathAttribute::GetThisSchemaTypeMap()}},
                          {{DeltaSupportCoreName(ContainingPropertyReferenceElementName), 0, 1, propertyReference}});
        // The containing property reference is named in the delta namespace here, but in the core
        // namespace when it is nested inside a property reference. The two names are not
        // interchangeable.
        InstallDeltaModel(CktAddObjectDelta::xmlSchemaTypeMapCktAddObjectDelta,
                          {deltaId, foreign, {DeltaSupportName(IndexInPropertyAttributeName), unsignedInt}},
                          {{DeltaSupportName(ToAddObjectElementName), 0, 1, CktDataModelObject::GetThisSchemaTypeMap()},
                           {DeltaSupportName(ParentObjectReferenceElementName), 0, 1, objectReference},
                           {DeltaSupportName(ContainingPropertyReferenceElementName), 0, 1, propertyReference}});
        InstallDeltaModel(CktRemoveObjectDelta::xmlSchemaTypeMapCktRemoveObjectDelta, {deltaId, foreign},
                          {{DeltaSupportName(ToRemoveObjectReferenceElementName), 0, 1, objectReference}});
        // The child type is the base CktDelta, not one concrete delta, and its number is
        // unbounded, so a group can hold a mixed list.
        InstallDeltaModel(CktGroupDelta::xmlSchemaTypeMapCktGroupDelta,
                          {deltaId, foreign, {DeltaSupportName(DescriptionAttributeName), CktXmlStringAttribute::GetThisSchemaTypeMap()}},
                          {{DeltaSupportName(DeltaElementName), 0, CktXmlMarker::UnboundedMaxOccurs, CktDelta::GetThisSchemaTypeMap()}});
        const CktXmlSchemaTypeMap* bitset = CktBitsetAttribute::GetThisSchemaTypeMap();
        const DeltaAttributeUse dirty{DeltaSupportCoreName(DirtyAttributeName), bitset};
        // Sub-topics refer to the topic type, whose own model is installed further down and refers
        // back to sub-topics. Passing type map pointers is what lets the two types name each
        // other.
        InstallDeltaModel(CktTestSubTopicsProperty::xmlSchemaTypeMapCktTestSubTopicsProperty, {dirty},
                          {{Name(u"Topic"), 0, CktXmlMarker::UnboundedMaxOccurs, CktTestDeltaTopic::GetThisSchemaTypeMap()}});
        InstallDeltaModel(CktTestSingleObjectProperty::xmlSchemaTypeMapCktTestSingleObjectProperty, {dirty},
                          {{Name(u"Object"), 0, 1, CktTestObject::GetThisSchemaTypeMap()}});
        InstallDeltaModel(CktTestDeltaTopic::xmlSchemaTypeMapCktTestDeltaTopic,
                          {{DeltaSupportCoreName(OidAttributeName), uniqueId}, {DeltaSupportCoreName(GenAttributeName), bitset}, dirty},
                          {{Name(u"Value"), 0, 1, CktTestValueProperty::GetThisSchemaTypeMap()},
                           {Name(u"StyleGroup"), 0, 1, CktTestStyleGroupProperty::GetThisSchemaTypeMap()},
                           {Name(u"SubTopics"), 0, 1, CktTestSubTopicsProperty::GetThisSchemaTypeMap()},
                           {Name(u"Boundary"), 0, 1, CktTestSingleObjectProperty::GetThisSchemaTypeMap()}});
        InstallDeltaModel(CktDataModelBaseline::xmlSchemaTypeMapCktDataModelBaseline,
                          {{DeltaSupportCoreName(BidAttributeName), uniqueId}, {DeltaSupportCoreName(IndexAttributeName), unsignedInt}});
        InstallDeltaModel(CktDataModelBaselinesProperty::xmlSchemaTypeMapCktDataModelBaselinesProperty,
                          {{DeltaSupportCoreName(DirtyAttributeName), CktBitsetAttribute::GetThisSchemaTypeMap()}},
                          {{DeltaSupportCoreName(BaselineElementName), 0, CktXmlMarker::UnboundedMaxOccurs,
                            CktDataModelBaseline::GetThisSchemaTypeMap()}});
        return true;
    }();
    (void)installed;
}

// Sub-topics.

IMPLEMENT_XML_COMPLEX_CLASS(CktTestSubTopicsProperty, TestNamespaceUri, u"TestSubTopics")

BEGIN_XML_DIRECT_NODES(CktTestSubTopicsProperty)
    XML_DIRECT_NODE(m_topics, TestNamespaceUri, u"Topic")
END_XML_DIRECT_NODES()

CktTestSubTopicsProperty::CktTestSubTopicsProperty() = default;
CktTestSubTopicsProperty::~CktTestSubTopicsProperty() = default;

// FindIndex gives no position for an index past the end, which becomes a null result, so callers
// can probe without checking the count first.
CktTestDeltaTopic* CktTestSubTopicsProperty::GetAt(uint32_t index) const
{
    POSITION pos = m_topics.FindIndex(index);
    return pos != nullptr ? m_topics.GetTypedElementAt(pos) : nullptr;
}

// Index 0 puts the topic first, also in an empty list, and an index at or past the count puts it
// last: with three topics, 1 lands between the first two and 5 appends. A null object or one of
// another kind returns false before the list is touched.
bool CktTestSubTopicsProperty::TryToInsertBefore(uint32_t index, CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTestDeltaTopic::classCktTestDeltaTopic))
        return false;
    auto* topic = static_cast<CktTestDeltaTopic*>(object);
    if (index == 0)
        m_topics.AddHeadTypedElement(topic);
    else if (index >= GetCount())
        m_topics.AddTailTypedElement(topic);
    else
        m_topics.InsertTypedElementBefore(m_topics.FindIndex(index), topic);
    return true;
}

// An index at or past the count puts the topic first, the opposite end from TryToInsertBefore.
// With three topics, index 2 makes it the last one, while index 3 or 0xFFFFFFFF makes it the
// first. In an empty list every index takes this path.
bool CktTestSubTopicsProperty::TryToInsertAfter(uint32_t index, CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTestDeltaTopic::classCktTestDeltaTopic))
        return false;
    auto* topic = static_cast<CktTestDeltaTopic*>(object);
    if (index >= GetCount())
        m_topics.AddHeadTypedElement(topic);
    else
        m_topics.InsertTypedElementAfter(m_topics.FindIndex(index), topic);
    return true;
}

bool CktTestSubTopicsProperty::TryToAddHead(CktDataModelObject* object)
{
    return TryToInsertBefore(0, object);
}

bool CktTestSubTopicsProperty::TryToAddTail(CktDataModelObject* object)
{
    // The largest index is at or past any count that can occur here, so it selects the append
    // branch; on an empty list the topic simply becomes the only one.
    return TryToInsertBefore(0xFFFFFFFF, object);
}

// One object.

IMPLEMENT_XML_COMPLEX_CLASS(CktTestSingleObjectProperty, TestNamespaceUri, u"TestSingleObject")

BEGIN_XML_DIRECT_NODES(CktTestSingleObjectProperty)
    XML_DIRECT_NODE(m_object, TestNamespaceUri, u"Object")
END_XML_DIRECT_NODES()

CktTestSingleObjectProperty::CktTestSingleObjectProperty() = default;
CktTestSingleObjectProperty::~CktTestSingleObjectProperty() = default;

void CktTestSingleObjectProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_object, object);
}

CktDataModelObject* CktTestSingleObjectProperty::DetachDataModelObject()
{
    // The pointer is read before the slot is cleared, because afterwards the slot could no longer
    // supply it. An empty slot returns null and is not written to.
    CktTestObject* held = m_object.GetTypedElement();
    if (held != nullptr)
        m_object.SetTypedElement(nullptr);
    return held;
}

// Topic.

IMPLEMENT_XML_COMPLEX_CLASS(CktTestDeltaTopic, TestNamespaceUri, u"TestDeltaTopic")

CktTestDeltaTopic::CktTestDeltaTopic() = default;
CktTestDeltaTopic::~CktTestDeltaTopic() = default;

// Returns the first child that has both the wanted type and the full qualified name; a child that
// matches only one of the two is passed over. The tree is not changed, and null means that the
// property has not been created.
template <class T>
T* CktTestDeltaTopic::FindChild(const char16_t* name) const
{
    const CktXmlName wanted = Name(name);
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        // GetNextChild advances pos, so it has to be called exactly once per round.
        auto* child = dynamic_cast<T*>(GetNextChild(pos));
        if (child != nullptr && child->GetName() == wanted)
            return child;
    }
    return nullptr;
}

// Creates the child when the search finds none, so a getter built on this can change the tree. A
// second call finds the child made by the first and returns it. Code that must only look should
// use the Find methods, which return null instead.
template <class T>
T* CktTestDeltaTopic::GetChild(const char16_t* name)
{
    if (T* found = FindChild<T>(name))
        return found;
    return T::NewAndAdd(this, Name(name));
}

CktTestValueProperty* CktTestDeltaTopic::GetValue()
{
    return GetChild<CktTestValueProperty>(u"Value");
}

CktTestStyleGroupProperty* CktTestDeltaTopic::GetStyleGroup()
{
    return GetChild<CktTestStyleGroupProperty>(u"StyleGroup");
}

CktTestSubTopicsProperty* CktTestDeltaTopic::GetSubTopics()
{
    return GetChild<CktTestSubTopicsProperty>(u"SubTopics");
}

CktTestSingleObjectProperty* CktTestDeltaTopic::GetBoundary()
{
    return GetChild<CktTestSingleObjectProperty>(u"Boundary");
}

CktTestValueProperty* CktTestDeltaTopic::FindValue() const
{
    return FindChild<CktTestValueProperty>(u"Value");
}

CktTestStyleGroupProperty* CktTestDeltaTopic::FindStyleGroup() const
{
    return FindChild<CktTestStyleGroupProperty>(u"StyleGroup");
}

CktTestSubTopicsProperty* CktTestDeltaTopic::FindSubTopics() const
{
    return FindChild<CktTestSubTopicsProperty>(u"SubTopics");
}

CktTestSingleObjectProperty* CktTestDeltaTopic::FindBoundary() const
{
    return FindChild<CktTestSingleObjectProperty>(u"Boundary");
}

void CktRecordingDeltaHost::OnBeforeApplyDelta(CktDelta* delta)
{
    // Only the delta's type name is logged, so two deltas of one type give identical entries and
    // are told apart by their order in the log.
    m_pHost->Log("ApplyBefore(" + Utf8(delta->GetXmlTypeName().GetLocalName()) + ")");
}

void CktRecordingDeltaHost::OnAfterApplyDelta(CktDelta* delta)
{
    m_pHost->Log("ApplyAfter(" + Utf8(delta->GetXmlTypeName().GetLocalName()) + ")");
}

// Starts the dump at depth 0, so the given element is never indented, wherever it sits in a larger
// tree. A null element gives an empty string. The skipEmpty test applies to children only, so the
// starting element is written even if it is an empty property.
std::string DumpTree(const CktXmlElement* element, bool skipMarks, bool skipEmpty)
{
    std::string out;
    if (element != nullptr)
        DumpElement(element, skipMarks, skipEmpty, 0, out);
    return out;
}

}  // namespace TlDataModelTest
