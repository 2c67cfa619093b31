/*
 * Lets an operation on a property that contains other properties reach those children. Most
 * methods run the CktDataModelProperty version first, then walk the child list and repeat the
 * operation on the nodes that are properties; as the calls are virtual, a group inside a group
 * carries them further down. Defaults invalidation instead tells value properties and nested
 * groups apart, and before a write the empty optional children are removed before the base class
 * takes over.
 */
#include "CktDataModelGroupProperty.h"

#include "CAtlArray.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelGroupProperty, ThoughtLoomCoreNamespaceUri, GroupTypeName)

namespace {

// The child node as a data-model property, or null.
CktDataModelProperty* CktDataModelGroupChildProperty(CktXmlNode* node)
{
    // The kind test is what makes the cast below valid. Nodes of other kinds give null, which the
    // callers skip; the node itself must not be null.
    if (!node->IsKindOf(&CktDataModelProperty::classCktDataModelProperty))
        return nullptr;
    return static_cast<CktDataModelProperty*>(node);
}

}  // namespace

CktDataModelGroupProperty::CktDataModelGroupProperty() = default;

CktDataModelGroupProperty::~CktDataModelGroupProperty() = default;

bool CktDataModelGroupProperty::IsEmpty()
{
    // GetNextChild moves pos on as it returns the node, so the loops here have no step of their
    // own.
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktDataModelProperty* child = CktDataModelGroupChildProperty(GetNextChild(pos));
        if (child != nullptr && !child->IsEmpty())
            return false;
    }
    // A group without child properties ends up here too and counts as empty.
    return true;
}

bool CktDataModelGroupProperty::IsDirtyPropagatedToObject()
{
    return true;
}

void CktDataModelGroupProperty::Verify(EktDataModelVerification kind)
{
    CktDataModelProperty::Verify(kind);
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* child = CktDataModelGroupChildProperty(GetNextChild(pos)))
            child->Verify(kind);
    }
}

void CktDataModelGroupProperty::ResetDirtyAndGenBitsets()
{
    CktDataModelProperty::ResetDirtyAndGenBitsets();
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* child = CktDataModelGroupChildProperty(GetNextChild(pos)))
            child->ResetDirtyAndGenBitsets();
    }
}

void CktDataModelGroupProperty::AddBaseline()
{
    CktDataModelProperty::AddBaseline();
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* child = CktDataModelGroupChildProperty(GetNextChild(pos)))
            static_cast<CktDataModelPropertyInternal*>(child)->AddBaseline();
    }
}

void CktDataModelGroupProperty::RenewDirty()
{
    CktDataModelProperty::RenewDirty();
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        if (CktDataModelProperty* child = CktDataModelGroupChildProperty(GetNextChild(pos)))
            static_cast<CktDataModelPropertyInternal*>(child)->RenewDirty();
    }
}

void CktDataModelGroupProperty::InitializeDirtyFromProperty(CktDataModelProperty* other)
{
    if (other == nullptr)
        return;
    CktDataModelProperty::InitializeDirtyFromProperty(other);
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktDataModelProperty* child = CktDataModelGroupChildProperty(GetNextChild(pos));
        if (child == nullptr)
            continue;
        // Pairs by name and array index, not by position: with children of one name at indexes 0
        // and 1, the child at index 1 takes from the other group's index 1 even if that one comes
        // first there.
        for (POSITION otherPos = other->GetFirstChildPosition(); otherPos != nullptr;) {
            CktXmlNode* node = other->GetNextChild(otherPos);
            if (!node->IsElement() || static_cast<CktXmlElement*>(node)->GetName() != child->GetName())
                continue;
            CktDataModelProperty* partner = CktDataModelGroupChildProperty(node);
            if (partner == nullptr || partner->GetArrayIndex() != child->GetArrayIndex())
                continue;
            auto* internal = static_cast<CktDataModelPropertyInternal*>(child);
            internal->InitializeDirtyFromProperty(partner);
            // Marked after the bitset is taken over, so that the partner's bits cannot replace the
            // mark.
            internal->MarkDirty();
            break;
        }
    }
}

void CktDataModelGroupProperty::InvalidateDefaultsCacheForGroup(CktDataModelValueProperty* changed)
{
    // A change that invalidates every cache reaches the values of the groups too, as it
    // reaches those held by the objects directly.
    const bool all = changed == nullptr || changed->IsInvalidatingAllDefaultsCaches();
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = GetNextChild(pos);
        if (node->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty)) {
            auto* value = static_cast<CktDataModelValueProperty*>(node);
            // With a null changed, all is already true, so changed is not dereferenced. Otherwise
            // only values with the same schema type map as the changed one lose their cached
            // default.
            if (all || value->GetSchemaTypeMap() == changed->GetSchemaTypeMap())
                static_cast<CktDataModelValuePropertyInternal*>(value)->InvalidateDefaultsCache();
        } else if (node->IsKindOf(&classCktDataModelGroupProperty)) {
            // CktDataModelGroupPropertyInternal is unrelated to CktXmlNode, so the cast has to go
            // through the group class, which derives from both.
            static_cast<CktDataModelGroupPropertyInternal*>(static_cast<CktDataModelGroupProperty*>(node))
                ->InvalidateDefaultsCacheForGroup(changed);
        }
    }
}

void CktDataModelGroupProperty::OnBeforeWrite(CktXmlNodeWritingContext* context)
{
    // Children are only noted during the walk and deleted after it, since deleting one would
    // change the list that pos is stepping through.
    CAtlArray<CktDataModelProperty*> dropped;
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;) {
        CktDataModelProperty* child = CktDataModelGroupChildProperty(GetNextChild(pos));
        if (child == nullptr || !child->IsEmpty())
            continue;
        // A name the model does not list is never required.
        const CktXmlMarker* particle = FindTemplateMarker(child->GetName());
        // An empty child with a minimum of 1 is kept, one with a minimum of 0 is dropped.
        if (particle != nullptr && particle->GetMinOccurs() >= 1)
            continue;
        dropped.Add(child);
    }
    for (size_t i = 0; i < dropped.GetCount(); ++i) {
        if (dropped[i]->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
            static_cast<CktDataModelValueProperty*>(dropped[i])->DeleteAsEmpty();
        else
            dropped[i]->Delete();
    }
    CktDataModelProperty::OnBeforeWrite(context);
}
