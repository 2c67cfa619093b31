// Class registration and XML type binding: the names every registered class carries, the
// global elements of the document roots, the creation protocol and the revival of pooled
// objects, that the bundled schemas describe every registered type, and that every member of
// every class is in its binding list under a name its schema type declares.
#include "CAtlMap.h"
#include "CRuntimeClass.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktCustomProperty.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelClassRecords.h"
#include "CktDataModelClip.h"
#include "CktDataModelClipObject.h"
#include "CktDataModelMultiProperty.h"
#include "CktDataModelObject.h"
#include "CktDataModelProperty.h"
#include "CktDelta.h"
#include "CktGroupDelta.h"
#include "CktMap.h"
#include "CktMapPart.h"
#include "CktMarkersSet.h"
#include "CktStyle.h"
#include "CktXmlAttributeMarkerMap.h"
#include "CktXmlContext.h"
#include "CktXmlDirectNode.h"
#include "CktXmlMarker.h"
#include "CktXmlNameElementTraits.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlTypedComplexElement.h"
#include "DataModelTestSupport.h"
#include "FileFormatTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace TlDataModelTest {

// A property that notes where it stood when its creation hooks ran.
class CktCreationProbe : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCreationProbe, CktDataModelValueProperty)
public:
    // The address 1 marks a hook that has not run. It equals neither null nor a real parent, so a
    // skipped hook fails the test's comparisons. It must not be dereferenced.
    CktXmlElement* m_parentBeforeCreate = reinterpret_cast<CktXmlElement*>(1);
    CktXmlElement* m_parentAfterCreate = reinterpret_cast<CktXmlElement*>(1);

protected:
    void OnBeforeCreate() override
    {
        // The parent is read before the base hook runs, so the note shows the state on entry.
        m_parentBeforeCreate = GetParentElement();
        CktDataModelValueProperty::OnBeforeCreate();
    }
    void OnAfterCreate() override
    {
        m_parentAfterCreate = GetParentElement();
        CktDataModelValueProperty::OnAfterCreate();
    }
};

// Completes the declaration in the class body and gives the probe its type name, CreationProbe in
// the test namespace.
IMPLEMENT_XML_COMPLEX_CLASS(CktCreationProbe, TestNamespaceUri, u"CreationProbe")

namespace {

bool RegistrationStartsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix simply compares unequal, so no length check is needed here.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool RegistrationEndsWith(const std::string& text, const std::string& suffix)
{
    // The length check must come first: with a shorter text the unsigned subtraction would wrap
    // and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Kept as UTF-8 strings so that namespaces compare by content and print readably in failure
// messages.
const std::string RegistrationCoreUri = Utf8Of(CString(ThoughtLoomCoreNamespaceUri));
const std::string RegistrationPrimitiveUri = Utf8Of(CString(ThoughtLoomPrimitiveNamespaceUri));
const std::string RegistrationApplicationUri = Utf8Of(CString(ThoughtLoomApplicationNamespaceUri));
const std::string RegistrationDeltaUri = Utf8Of(CString(ThoughtLoomDeltaNamespaceUri));

// The type name and namespace a class must have: the class name without "Ckt", a leading
// "DataModel" and a final "Property" or "Attribute", but for the listed exceptions.
std::pair<std::string, std::string> RegistrationExpectedTypeName(const std::string& className, bool element)
{
    // Built on the first call, which comes from a running test, so the namespace strings it copies
    // are initialised by then.
    static const std::map<std::string, std::pair<std::string, std::string>> exceptions = {
        // Marker values.
        {"CktStockIconProperty", {"OneStockIcon", RegistrationApplicationUri}},
        {"CktCustomIconProperty", {"OneCustomIcon", RegistrationApplicationUri}},
        {"CktDataModelObjectProperty", {"OneObject", RegistrationCoreUri}},
        {"CktDataModelMultiProperty", {"Multiple", RegistrationCoreUri}},
        {"CktTopicProperty", {"OneTopic", RegistrationApplicationUri}},
        {"CktSummaryTopicProperty", {"OneSummaryTopic", RegistrationApplicationUri}},
        {"CktBoundaryProperty", {"OneBoundary", RegistrationApplicationUri}},
        {"CktImageProperty", {"OneImage", RegistrationApplicationUri}},
        {"CktInkSketchProperty", {"OneInkSketch", RegistrationApplicationUri}},
        {"CktTopicTagProperty", {"TopicBookmark", RegistrationApplicationUri}},
        {"CktAttributeDataValueFormatAttribute", {"CustomPropertyDataValueFormat", RegistrationPrimitiveUri}},
        {"CktAttributeDataValueTypeAttribute", {"CustomPropertyDataValueType", RegistrationPrimitiveUri}},
        {"CktChartTickMarkTypeAttribute", {"TickMarkType", RegistrationPrimitiveUri}},
        // Attribute boxes.
        {"CktAttributeBoxBusinessDataProperty", {"CustomPropertiesBusinessData", RegistrationApplicationUri}},
        {"CktAttributeGroup", {"CustomPropertyGroup", RegistrationApplicationUri}},
        {"CktAttribute", {"CustomProperty", RegistrationApplicationUri}},
        {"CktAttributeValue", {"CustomPropertyValue", RegistrationApplicationUri}},
    };
    if (auto found = exceptions.find(className); found != exceptions.end())
        return found->second;
    // Drops the three letters of "Ckt", then the nine of "DataModel" if present.
    // CktDataModelBinaryDataProperty becomes DataModelBinaryDataProperty, then BinaryDataProperty,
    // and the suffix loop leaves BinaryData.
    std::string name = className.substr(3);
    if (RegistrationStartsWith(name, "DataModel"))
        name = name.substr(9);
    for (const char* suffix : {"Property", "Attribute"}) {
        // The size test keeps a name that consists of the suffix alone: CktDataModelProperty gives
        // Property, not an empty name. The break removes one suffix at most.
        if (RegistrationEndsWith(name, suffix) && name.size() > std::string(suffix).size()) {
            name.resize(name.size() - std::string(suffix).size());
            break;
        }
    }
    std::string uri;
    if (element) {
        // The Delta ending is tested before the other rules, so it wins over a CktDataModel
        // prefix. CktGroupDelta falls in the delta namespace, CktDataModelClip in core and CktMap
        // in application.
        if (RegistrationEndsWith(className, "Delta"))
            uri = RegistrationDeltaUri;
        else if (RegistrationStartsWith(className, "CktDataModel") || className == "CktCustomProperty")
            uri = RegistrationCoreUri;
        else
            uri = RegistrationApplicationUri;
    } else {
        // Attribute types are primitive except for these three, which are compared by full class
        // name. A new attribute type in the core namespace has to be added here or the naming test
        // fails.
        const bool core = className == "CktBitsetAttribute" || className == "CktIndexPathAttribute" ||
                          className == "CktUniqueIdAttribute";
        uri = core ? RegistrationCoreUri : RegistrationPrimitiveUri;
    }
    return {name, uri};
}

bool RegistrationIsDocumentNamespace(const CString& uri)
{
    const std::string text = Utf8Of(uri);
    return text == RegistrationCoreUri || text == RegistrationPrimitiveUri || text == RegistrationApplicationUri || text == RegistrationDeltaUri;
}

// Every registered type map of the document namespaces with its class name.
std::vector<std::pair<const CktXmlSchemaTypeMap*, bool>> RegistrationDocumentTypeMaps()
{
    std::vector<std::pair<const CktXmlSchemaTypeMap*, bool>> found;
    // The flag travels with each map because the expected namespace follows different rules for
    // element and attribute types.
    const std::pair<CktXmlSchemaTypeRegistry::CktTypeMaps*, bool> registries[] = {
        {CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps, true},
        {CktXmlSchemaTypeRegistry::m_pSchemaAttributeTypeMaps, false}};
    for (const auto& [maps, element] : registries) {
        // GetNext returns the current entry and moves the position on, which is why the loop
        // header has no step. The same pattern is used for the other map walks here.
        for (POSITION pos = maps->GetStartPosition(); pos != nullptr;) {
            const CktXmlSchemaTypeMap* map = maps->GetNext(pos)->m_value;
            if (RegistrationIsDocumentNamespace(map->GetTypeName().GetNamespaceUri()))
                found.emplace_back(map, element);
        }
    }
    return found;
}

std::string RegistrationClassName(const CktXmlSchemaTypeMap* map)
{
    return Utf8Of(CString(map->GetTypeRuntimeClass()->m_className));
}

// The direct nodes made while it lives.
class CktRegistrationMemberRecorder : public CktXmlDirectNode::CktConstructionObserver {
public:
    // The destructor clears the observer instead of restoring an earlier one, so two recorders
    // must not be alive at the same time.
    CktRegistrationMemberRecorder() { CktXmlDirectNode::SetConstructionObserver(this); }
    ~CktRegistrationMemberRecorder() { CktXmlDirectNode::SetConstructionObserver(nullptr); }
    // A copy would clear the observer in its own destructor while the first recorder was still
    // listening.
    CktRegistrationMemberRecorder(const CktRegistrationMemberRecorder&) = delete;
    CktRegistrationMemberRecorder& operator=(const CktRegistrationMemberRecorder&) = delete;

    // Only the address is kept. The node's type and binding are examined later, when its owner has
    // been fully built and initialised.
    void DirectNodeConstructed(CktXmlDirectNode* node) override { m_nodes.push_back(node); }

    std::vector<CktXmlDirectNode*> m_nodes;
};

std::string RegistrationMemberTypeName(const CktXmlDirectNode* member)
{
    // Dereferencing gives the dynamic type, so a failure names the member's real class and not
    // just CktXmlDirectNode.
    const char* mangled = typeid(*member).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Falls back to the mangled name if demangling fails. The demangled buffer comes from malloc,
    // hence the free below, which accepts null as well.
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    return name;
}

std::string RegistrationNameText(const CktXmlName& name)
{
    return "{" + Utf8Of(name.GetNamespaceUri()) + "}" + Utf8Of(name.GetLocalName());
}

// Every registered type map of a class that makes typed complex elements.
std::vector<const CktXmlSchemaComplexTypeMap*> RegistrationComplexClassMaps()
{
    std::vector<const CktXmlSchemaComplexTypeMap*> found;
    const CktXmlSchemaTypeRegistry::CktTypeMaps* maps = CktXmlSchemaTypeRegistry::m_pSchemaElementTypeMaps;
    for (POSITION pos = maps->GetStartPosition(); pos != nullptr;) {
        const CktXmlSchemaTypeMap* map = maps->GetNext(pos)->m_value;
        const CRuntimeClass* runtimeClass = map->GetTypeRuntimeClass();
        // These conditions carry the casts that follow: the class test allows MakeBoundObject to
        // treat the new object as a typed complex element, and the kind test allows the cast of
        // the map. Namespaces are not filtered, so callers that need document types must check for
        // themselves.
        if (map->CanCreateObject()
            && runtimeClass->IsDerivedFrom(&CktXmlTypedComplexElement::classCktXmlTypedComplexElement)
            && map->IsKindOf(&CktXmlSchemaComplexTypeMap::classCktXmlSchemaComplexTypeMap))
            found.push_back(static_cast<const CktXmlSchemaComplexTypeMap*>(map));
    }
    return found;
}

class ClassRegistrationTest : public FileFormatTest {
protected:
    // A new object of the map's class (never a pooled one) with its members bound, and the
    // direct nodes it was made with.
    CktXmlTypedComplexElement* MakeBoundObject(const CktXmlSchemaTypeMap* map, std::vector<CktXmlDirectNode*>& members)
    {
        // Calls the runtime class directly instead of New. A revived object would not construct
        // its members again, and the recorder would then hear nothing.
        CObject* made = nullptr;
        {
            // The inner scope ends the recording before the object is initialised, so nodes made
            // during initialisation are not taken for members.
            CktRegistrationMemberRecorder recorder;
            made = map->GetTypeRuntimeClass()->CreateObject();
            members = recorder.m_nodes;
        }
        auto* object = static_cast<CktXmlTypedComplexElement*>(made);
        // Binds the members to the new object and gives it the context. Checks on IsInitialized
        // and GetDirectNode make sense only after this step.
        CktXmlElement::InitializeNewElement(object, m_pContext);
        Track(object);
        // Only the object's own members: a constructor may make other objects.
        const char* begin = reinterpret_cast<const char*>(object);
        // The object's bytes form a half-open range: with an address of 1000 and a size of 200,
        // nodes at 1000 to 1199 stay. Members inherited from base classes lie inside it too, so
        // they are checked along with the class's own.
        const char* end = begin + map->GetTypeRuntimeClass()->m_objectSize;
        std::erase_if(members, [begin, end](CktXmlDirectNode* member) {
            const char* address = reinterpret_cast<const char*>(member);
            return address < begin || address >= end;
        });
        return object;
    }
};

TEST_F(ClassRegistrationTest, EveryRegisteredClassCarriesTheTypeNameItsClassNameGives)
{
    const auto maps = RegistrationDocumentTypeMaps();
    // Without a lower bound, an empty or half-filled registry would let the loop pass with little
    // or nothing compared.
    ASSERT_GT(maps.size(), 80u);
    for (const auto& [map, element] : maps) {
        const std::string className = RegistrationClassName(map);
        // The expectation is worked out from the class name alone, so a new class either follows
        // the naming rule or needs an entry in the exceptions list.
        const auto expected = RegistrationExpectedTypeName(className, element);
        EXPECT_EQ(Utf8Of(map->GetTypeName().GetLocalName()), expected.first) << className;
        EXPECT_EQ(Utf8Of(map->GetTypeName().GetNamespaceUri()), expected.second) << className;
    }
}

TEST_F(ClassRegistrationTest, TheBundledSchemasDescribeEveryRegisteredType)
{
    // A type the schemas leave out would stay without content model: its objects could be
    // neither read nor given their required children.
    for (const auto& [map, element] : RegistrationDocumentTypeMaps())
        EXPECT_TRUE(map->IsInitialized()) << RegistrationClassName(map);
    // Two samples with different content kinds show that the type maps hold what the schema says
    // and not one common default.
    EXPECT_EQ(CktMap::xmlSchemaTypeMapCktMap.GetContentKind(), CktXmlSchemaTypeMap::ElementOnlyContentKind);
    EXPECT_EQ(CktCustomProperty::xmlSchemaTypeMapCktCustomProperty.GetContentKind(), CktXmlSchemaTypeMap::MixedContentKind);
}

TEST_F(ClassRegistrationTest, EveryMemberOfEveryClassIsInItsBindingList)
{
    // A member left out of the list knows neither its name nor its owner: it reads nothing
    // and writes nothing.
    size_t classes = 0;
    // Both totals are tested at the end, so a filter or recorder that finds nothing cannot make
    // the test pass.
    size_t members = 0;
    for (const CktXmlSchemaComplexTypeMap* map : RegistrationComplexClassMaps()) {
        std::vector<CktXmlDirectNode*> made;
        const CktXmlTypedComplexElement* object = MakeBoundObject(map, made);
        ++classes;
        members += made.size();
        for (const CktXmlDirectNode* member : made) {
            // Member names do not exist at run time, so the message gives the type and the byte
            // offset, from which the member can be found in the class layout.
            EXPECT_TRUE(member->IsInitialized())
                << RegistrationClassName(map) << ": the member " << RegistrationMemberTypeName(member) << " at offset "
                << reinterpret_cast<const char*>(member) - reinterpret_cast<const char*>(object)
                << " is in no binding list (BEGIN_XML_DIRECT_NODES ... END_XML_DIRECT_NODES)";
        }
    }
    EXPECT_GT(classes, 40u);
    EXPECT_GT(members, 100u);
}

TEST_F(ClassRegistrationTest, EveryBoundMemberIsAnElementOrAttributeOfItsClassSchemaType)
{
    size_t checked = 0;
    for (const CktXmlSchemaComplexTypeMap* map : RegistrationComplexClassMaps()) {
        // Types outside the four document namespaces, such as those of test classes, are left out
        // because the comparison is with the document schemas.
        if (!RegistrationIsDocumentNamespace(map->GetTypeName().GetNamespaceUri()))
            continue;
        std::vector<CktXmlDirectNode*> made;
        const CktXmlTypedComplexElement* object = MakeBoundObject(map, made);
        // Stops at a type without schema data, since every binding of it would otherwise be
        // reported as undeclared.
        ASSERT_TRUE(map->IsInitialized()) << RegistrationClassName(map);
        const CktXmlSchemaComplexTypeMap::CktDirectNodeMaps& entries = map->GetDirectNodeMaps();
        for (POSITION pos = entries.GetStartPosition(); pos != nullptr;) {
            const CktXmlName& name = entries.GetNext(pos)->m_key;
            // Goes from the class-wide list of names to the member of this one object. The
            // assertion protects the calls on it below.
            const CktXmlDirectNode* member = object->GetDirectNode(name);
            ASSERT_NE(member, nullptr) << RegistrationClassName(map) << " " << RegistrationNameText(name);
            ++checked;
            // Attributes and elements are declared in different places: attributes are looked up
            // by name in a map, elements are searched for among the template markers.
            if (member->GetDirectNodeType() == CktXmlDirectNode::DirectAttributeType) {
                EXPECT_TRUE(map->GetAttributeMarkers().Lookup(name) != nullptr)
                    << RegistrationClassName(map) << " binds the attribute " << RegistrationNameText(name)
                    << ", which its schema type " << Utf8Of(map->GetTypeName().GetLocalName()) << " does not declare";
                continue;
            }
            bool declared = false;
            // GetNext moves the marker position on, and the loop ends at the first marker with the
            // bound name.
            for (POSITION marker = map->GetTemplateMarkers().GetHeadPosition(); marker != nullptr && !declared;)
                declared = static_cast<const CktXmlMarker*>(CktXmlNodeList::GetNext(marker))->GetName() == name;
            EXPECT_TRUE(declared) << RegistrationClassName(map) << " binds the element " << RegistrationNameText(name)
                                  << ", which its schema type " << Utf8Of(map->GetTypeName().GetLocalName())
                                  << " does not declare";
        }
    }
    EXPECT_GT(checked, 50u);
}

TEST_F(ClassRegistrationTest, TheDocumentRootsAreGlobalElementsOfTheirClasses)
{
    // CktMap appears twice because maps and map templates are two element names for one class.
    const struct {
        const char16_t* namespaceUri;
        const char16_t* name;
        const CktXmlSchemaTypeMap* typeMap;
    } roots[] = {
        {ThoughtLoomApplicationNamespaceUri, MapElementName, &CktMap::xmlSchemaTypeMapCktMap},
        {ThoughtLoomApplicationNamespaceUri, MapTemplateElementName, &CktMap::xmlSchemaTypeMapCktMap},
        {ThoughtLoomApplicationNamespaceUri, MapPartElementName, &CktMapPart::xmlSchemaTypeMapCktMapPart},
        {ThoughtLoomApplicationNamespaceUri, StyleElementName, &CktStyle::xmlSchemaTypeMapCktStyle},
        {ThoughtLoomApplicationNamespaceUri, MarkersSetElementName, &CktMarkersSet::xmlSchemaTypeMapCktMarkersSet},
        {ThoughtLoomCoreNamespaceUri, ClipElementName, &CktDataModelClip::xmlSchemaTypeMapCktDataModelClip},
        {ThoughtLoomDeltaNamespaceUri, GroupDeltaElementName, &CktGroupDelta::xmlSchemaTypeMapCktGroupDelta},
        {ThoughtLoomApplicationNamespaceUri, AttributeBoxBusinessDataElementName,
         &CktAttributeBoxBusinessDataProperty::xmlSchemaTypeMapCktAttributeBoxBusinessDataProperty},
    };
    for (const auto& root : roots) {
        const CktXmlName name{CString(root.namespaceUri), CString(root.name)};
        // Lookup returns the entry or null, so the assertion must precede the access to its value.
        const auto* pair = CktXmlSchemaGlobalElementMap::m_pSchemaGlobalElementMaps->Lookup(name);
        ASSERT_NE(pair, nullptr) << Utf8Of(CString(root.name));
        // Compares addresses: the element must lead to the class's own static type map, not to an
        // equal one.
        EXPECT_EQ(pair->m_value->GetTypeMap(), root.typeMap) << Utf8Of(CString(root.name));
    }
    // The map's second root name is a static of its own; New names a map after the first.
    EXPECT_EQ(CktMap::xmlSchemaGlobalElementMapCktMap0.GetElementName(),
              CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(MapTemplateElementName)));
}

TEST_F(ClassRegistrationTest, NewNamesOnlyObjectsOfClassesWithAGlobalElement)
{
    CktMap* map = static_cast<CktMap*>(Track(CktMap::New(m_pContext)));
    EXPECT_EQ(Utf8Of(map->GetName().GetLocalName()), "Map");
    EXPECT_EQ(map->GetSchemaGlobalElementMap(), &CktMap::xmlSchemaGlobalElementMapCktMap);
    auto* data = static_cast<CktDataModelBinaryDataProperty*>(Track(CktDataModelBinaryDataProperty::New(m_pContext)));
    // A class without a global element gives New nothing to name the object after, so the name
    // stays empty and the element map null.
    EXPECT_TRUE(data->GetName().GetLocalName().IsEmpty());
    EXPECT_EQ(data->GetSchemaGlobalElementMap(), nullptr);
    // Named after the class's element name by its own factory.
    auto* custom = static_cast<CktCustomProperty*>(Track(CktCustomProperty::New(m_pContext, CString(u"urn:x"))));
    EXPECT_EQ(custom->GetName(), CktCustomProperty::xmlElementNameCktCustomProperty);
    // By the naming rule above, this type name is Custom in the core namespace, and the element
    // carries the same one.
    EXPECT_EQ(CktCustomProperty::xmlElementNameCktCustomProperty, CktCustomProperty::xmlTypeNameCktCustomProperty);
    EXPECT_EQ(CktCustomProperty::UriAttributeXmlName, CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(u"Uri")));
}


TEST_F(ClassRegistrationTest, TheFrameworksAttributeAndElementNamesAreClassStatics)
{
    const struct {
        const CktXmlName* name;
        const char16_t* namespaceUri;
        const char* localName;
    } names[] = {
        {&CktDataModelProperty::DirtyAttributeXmlName(), ThoughtLoomCoreNamespaceUri, "Dirty"},
        {&CktDataModelMultiProperty::IndexAttributeXmlName(), ThoughtLoomCoreNamespaceUri, "Index"},
        {&CktDataModelObject::UnsupportedPOidAttributeXmlName, ThoughtLoomCoreNamespaceUri, "POId"},
        {&CktDataModelObject::xmlElementNameCktDataModelObject, ThoughtLoomCoreNamespaceUri, "Object"},
        {&CktDelta::xmlElementNameCktDelta, ThoughtLoomDeltaNamespaceUri, "Delta"},
    };
    for (const auto& entry : names) {
        EXPECT_EQ(Utf8Of(entry.name->GetNamespaceUri()), Utf8Of(CString(entry.namespaceUri))) << entry.localName;
        EXPECT_EQ(Utf8Of(entry.name->GetLocalName()), entry.localName);
    }
    EXPECT_EQ(CktDataModelObject::xmlElementNameCktDataModelObject, CktDataModelObject::xmlTypeNameCktDataModelObject);
    EXPECT_EQ(CktDelta::xmlElementNameCktDelta, CktDelta::xmlTypeNameCktDelta);
    // The clip's object and the group's deltas are bound under those names.
    Track(CktDataModelClipObject::New(m_pContext));
    Track(CktGroupDelta::New(m_pContext));
    EXPECT_NE(CktDataModelClipObject::xmlSchemaTypeMapCktDataModelClipObject.GetDirectNodeMaps().Lookup(
                  CktDataModelObject::xmlElementNameCktDataModelObject),
              nullptr);
    EXPECT_NE(CktGroupDelta::xmlSchemaTypeMapCktGroupDelta.GetDirectNodeMaps().Lookup(CktDelta::xmlElementNameCktDelta),
              nullptr);
}

TEST_F(ClassRegistrationTest, NewAndAddCreatesTheNodeOutsideTheTreeAndAddsItBeforeOnAfterCreate)
{
    CktXmlElement* part = Track(CktMapPart::New(m_pContext));
    const CktXmlName documentGroup{CString(ThoughtLoomApplicationNamespaceUri), CString(DocumentGroupElementName)};
    // The name passed in differs from the probe's own type name, so the later check shows that the
    // caller's name is used.
    CktCreationProbe* added = CktCreationProbe::NewAndAdd(part, documentGroup);
    // Null here and part below together prove the order: the first hook ran outside the tree and
    // the second after the insertion. The probe is not tracked separately, as it is now a child of
    // part.
    EXPECT_EQ(added->m_parentBeforeCreate, nullptr);
    EXPECT_EQ(added->m_parentAfterCreate, part);
    EXPECT_EQ(added->GetName(), documentGroup);
    EXPECT_EQ(added->GetContext(), m_pContext);

    CktCreationProbe* alone = static_cast<CktCreationProbe*>(Track(CktCreationProbe::New(m_pContext)));
    EXPECT_EQ(alone->m_parentBeforeCreate, nullptr);
    // Null instead of the initial marker shows that the second hook runs for a lone object too,
    // only without a parent.
    EXPECT_EQ(alone->m_parentAfterCreate, nullptr);
}

TEST_F(ClassRegistrationTest, APooledObjectServesAnotherContextWithItsBindingsIntact)
{
    CktXmlContext* other = MakeContext(MakeHost());
    // Not tracked, because the test deletes it by hand. Tracking it as well would register the
    // same address twice once the object is revived.
    CktMap* first = CktMap::New(m_pContext);
    // The id is copied before Delete, since the revived object has the same address and its id can
    // no longer be compared through the old pointer.
    const CktId firstId = first->GetObjectId();
    first->Delete();

    CktMap* revived = static_cast<CktMap*>(Track(CktMap::New(other)));
    // Equal addresses prove the reuse. No other map may be created between Delete and New, or it
    // could take the pooled object first.
    EXPECT_EQ(revived, first);
    EXPECT_EQ(revived->GetContext(), other);
    EXPECT_EQ(Utf8Of(revived->GetName().GetLocalName()), "Map");
    // Its members work without being bound again: it has a new id, and the required holder
    // once.
    ASSERT_TRUE(revived->HasObjectId());
    EXPECT_FALSE(revived->GetObjectId() == firstId);
    const std::string text = XmlText(revived);
    // Equal first and last positions mean at most one occurrence. They are also equal when the
    // text is not found at all, so the next check is needed to make it exactly one.
    EXPECT_EQ(text.find("<ap:OneTopic/>"), text.rfind("<ap:OneTopic/>"));
    EXPECT_NE(text.find("<ap:OneTopic/>"), std::string::npos);
}

TEST_F(ClassRegistrationTest, TheFrameworkKnowsTheRealRootsAndTheTestStandInsAlike)
{
    // Classes that the framework finds by name are recognised by the name of the class or of
    // a base, so neither the library's own class nor a test stand-in of the same name depends
    // on which of them registered last.
    CktXmlElement* map = Track(CktMap::New(m_pContext));
    EXPECT_TRUE(CktDataModelClassRecords::IsKindOf(map, CktDataModelClassRecords::GetMapClass()));
    EXPECT_TRUE(static_cast<CktMap*>(map)->IsInMap(false));
    CktTestMap* standIn = static_cast<CktTestMap*>(Track(CktTestMap::New(m_pContext)));
    EXPECT_TRUE(CktDataModelClassRecords::IsKindOf(standIn, CktDataModelClassRecords::GetMapClass()));
    EXPECT_TRUE(standIn->IsInMap(false));
    // The negative case: without it, a check that accepted every class would pass.
    EXPECT_FALSE(CktDataModelClassRecords::IsKindOf(Track(CktStyle::New(m_pContext)), CktDataModelClassRecords::GetMapClass()));
}

TEST_F(ClassRegistrationTest, KindsAskedAgainInAnyOrderAnswerAsTheClassNamesSay)
{
    // Answers are kept per pair of classes: asked again, in another order and mixed with other
    // pairs, each still says whether the class or a base carries the record's name.
    using Records = CktDataModelClassRecords;
    const std::vector<CktXmlElement*> objects = {Track(CktMap::New(m_pContext)), Track(CktTestMap::New(m_pContext)),
                                                 Track(CktStyle::New(m_pContext))};
    const std::vector<const CRuntimeClass*> records = {Records::GetMapClass(), Records::GetClipObjectClass(),
                                                       Records::GetGroupPropertyClass(), Records::GetViewGroupPropertyClass(),
                                                       Records::GetDefaultsGroupPropertyClass(), Records::GetTopicClass(),
                                                       Records::GetBoundaryClass(), Records::GetRelationshipClass(),
                                                       objects[2]->GetRuntimeClass()};
    // The independent reference answer: it walks from the object's class up through its bases and
    // compares names, keeping nothing between calls. A null record matches nothing.
    const auto byName = [](const CObject* object, const CRuntimeClass* record) {
        for (const CRuntimeClass* base = object->GetRuntimeClass(); base != nullptr; base = base->m_pBaseClass)
            if (record != nullptr && Utf8Of(CString(base->m_className)) == Utf8Of(CString(record->m_className)))
                return true;
        return false;
    };
    int kinds = 0;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < objects.size() * records.size(); ++i) {
            // The middle round runs backwards through the 27 pairs, from 26 to 0. Pair 7, for
            // example, is object 7 % 3 = 1 with record 7 / 3 = 2, the CktTestMap object against
            // the group property class.
            const size_t at = round == 1 ? objects.size() * records.size() - 1 - i : i;
            const CObject* object = objects[at % objects.size()];
            const CRuntimeClass* record = records[at / objects.size()];
            const bool kind = Records::IsKindOf(object, record);
            EXPECT_EQ(kind, byName(object, record)) << "round " << round << ", pair " << at;
            kinds += kind ? 1 : 0;
        }
    }
    // Maps, stand-in maps and styles are each their own class and none of the others.
    EXPECT_EQ(kinds, 3 * 3);

    // Many records of alternating names, so that kept pairs of one class meet in one place.
    // Records live as long as the process, as real ones do.
    static const CString names[] = {CString(u"CktMap"), CString(u"CktNoSuchClass")};
    // Value-initialised, so these records have no base class and carry only a name. Being static,
    // their addresses are not reused while answers are kept for them.
    static std::array<CRuntimeClass, 200> named{};
    for (size_t i = 0; i < named.size(); ++i)
        named[i].m_className = names[i % 3 == 0 ? 0 : 1].GetNativeString();
    // The first round asks about each record for the first time, the second asks again after all
    // the others have been through, so an answer kept for the wrong record would show.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < named.size(); ++i)
            EXPECT_EQ(Records::IsKindOf(objects[0], &named[i]), i % 3 == 0) << "round " << round << ", record " << i;
}

}  // namespace
}  // namespace TlDataModelTest
