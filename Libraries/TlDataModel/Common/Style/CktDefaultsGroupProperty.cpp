/*
 * Drives the default properties held as children of a style sheet group. Reading and creating take
 * the same path: missing properties are added, then each value property is validated, and the base
 * class is called last. The group's element name is translated into a kind and level, which also
 * decides whether the group can be reset from a super level. The reset and validation passes share
 * one loop over the children.
 */
#include "CktDefaultsGroupProperty.h"

#include "CktDataModelValueProperty.h"
#include "CktDataModelValuePropertyInternal.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri, DefaultsGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri, DefaultsGroupElementName)

CktDefaultsGroupProperty::CktDefaultsGroupProperty() = default;

CktDefaultsGroupProperty::~CktDefaultsGroupProperty() = default;

bool CktDefaultsGroupProperty::IsMandatory()
{
    return true;
}

bool CktDefaultsGroupProperty::IsEmpty()
{
    return false;
}

namespace CktDefaultsGroupNames {

// The first value property child of the group; the kind and level of a property inside a
// group are those of the group.
template <class Operation>
void ForEachDefaultsProperty(CktDefaultsGroupProperty* group, Operation operation)
{
    for (POSITION pos = group->GetFirstChildPosition(); pos != nullptr;) {
        // The position moves on before the operation runs, and children that are not value
        // properties are passed over.
        CktXmlNode* node = group->GetNextChild(pos);
        if (node->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
            operation(static_cast<CktDataModelValueProperty*>(node));
    }
}

}  // namespace CktDefaultsGroupNames

void CktDefaultsGroupProperty::GetStyleDefaults(EktStyleDefaults& kind, uint32_t& level)
{
    struct SktGroupKind {
        const char16_t* name;
        EktStyleDefaults kind;
        bool levelled;
    };
    // Maps element names to kinds; the flag marks the sub-topic groups, which exist once per level
    // and so take their level from the array index.
    static const SktGroupKind kinds[] = {
        {RootSubTopicDefaultsGroupElementName, kStyleDefaultsRootSubTopic, true},
        {OrgChartSubTopicDefaultsGroupElementName, kStyleDefaultsOrgChartSubTopic, true},
        {CalloutSubTopicDefaultsGroupElementName, kStyleDefaultsCalloutSubTopic, true},
        {LabelSubTopicDefaultsGroupElementName, kStyleDefaultsLabelSubTopic, true},
        {RootTopicDefaultsGroupElementName, kStyleDefaultsRootTopic, false},
        {OrgChartTopicDefaultsGroupElementName, kStyleDefaultsOrgChartTopic, false},
        {CalloutTopicDefaultsGroupElementName, kStyleDefaultsCalloutTopic, false},
        {LabelTopicDefaultsGroupElementName, kStyleDefaultsLabelTopic, false},
        {RelationshipDefaultsGroupElementName, kStyleDefaultsRelationship, false},
        {BoundaryDefaultsGroupElementName, kStyleDefaultsBoundary, false},
        {ImageDefaultsGroupElementName, kStyleDefaultsImage, false}};
    // Both results are set before any test, so a foreign namespace or an unknown name still leaves
    // defined values for the caller.
    kind = kStyleDefaultsNone;
    level = NoStyleDefaultsLevel;
    const CktXmlName& name = GetName();
    if (name.GetNamespaceUri() != CString(ThoughtLoomApplicationNamespaceUri))
        return;
    for (const SktGroupKind& entry : kinds) {
        if (name.GetLocalName() == CString(entry.name)) {
            kind = entry.kind;
            // A root sub-topic group with array index 2 answers level 2, whereas a root topic
            // group keeps NoStyleDefaultsLevel whatever its index.
            if (entry.levelled)
                level = GetArrayIndex();
            return;
        }
    }
}

void CktDefaultsGroupProperty::AfterReadOrCreate()
{
    const bool mandatory = IsMandatory();
    CktDefaultsGroupNames::ForEachDefaultsProperty(this, [mandatory](CktDataModelValueProperty* property) {
        auto* internal = static_cast<CktDataModelValuePropertyInternal*>(property);
        // Validation by kind goes first because mandatory validation fills only members that are
        // still default; in the reverse order the general values would take the places meant for
        // the kind's own.
        internal->ValidateDefaultsProperty();
        if (mandatory)
            internal->ValidateMandatoryDefaultsProperty();
    });
}

void CktDefaultsGroupProperty::ResetDefaultsGroupProperty()
{
    CktDefaultsGroupNames::ForEachDefaultsProperty(this, [](CktDataModelValueProperty* property) {
        static_cast<CktDataModelValuePropertyInternal*>(property)->ResetDefaultsProperty();
    });
}

void CktDefaultsGroupProperty::ResetDefaultsGroupPropertyToSuperLevel()
{
    EktStyleDefaults kind;
    uint32_t level;
    GetStyleDefaults(kind, level);
    // The sub-topic kinds and the org chart, callout and label topic kinds go on to the reset. A
    // kind added to the enumeration would also go on unless it is listed here.
    switch (kind) {
    case kStyleDefaultsNone:
    case kStyleDefaultsRootTopic:
    case kStyleDefaultsRelationship:
    case kStyleDefaultsBoundary:
    case kStyleDefaultsImage:
        return;
    default:
        break;
    }
    CktDefaultsGroupNames::ForEachDefaultsProperty(this, [](CktDataModelValueProperty* property) {
        static_cast<CktDataModelValuePropertyInternal*>(property)->ResetDefaultsPropertyToSuperLevel();
    });
}

// Hook for derived groups; an override has to add its properties as children of this group for the
// validation that follows to find them.
void CktDefaultsGroupProperty::AddMissingDefaultsProperties()
{
}

void CktDefaultsGroupProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Adding comes before validating, since AfterReadOrCreate visits only children that already
    // exist.
    AddMissingDefaultsProperties();
    AfterReadOrCreate();
    CktDataModelGroupProperty::OnAfterRead(context);
}

void CktDefaultsGroupProperty::OnAfterCreate()
{
    AddMissingDefaultsProperties();
    AfterReadOrCreate();
    CktDataModelGroupProperty::OnAfterCreate();
}
