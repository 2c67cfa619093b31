/*
 * Stores attributes and child nodes of an outside vocabulary on a document object, under a URI
 * that tells one such property from another. Names are first resolved to the form the element
 * keeps and then tested against the core names, so the custom calls cannot touch the URI or the
 * attributes of the bases. Each edit runs between BeforeValuePropertyModified and
 * AfterValuePropertyModified, so a batch of deletions and additions counts as one change. The host
 * is asked by URI how changes to the property are to be treated.
 */
#include "CktCustomProperty.h"

#include "CktDataModelHost.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlAttribute.h"
#include "CktXmlCharacters.h"
#include "CktXmlContext.h"
#include "CktXmlNode.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <string>

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomProperty, ThoughtLoomCoreNamespaceUri, CustomTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCustomProperty, ThoughtLoomCoreNamespaceUri, CustomElementName)

const CktXmlName CktCustomProperty::UriAttributeXmlName{CString(TlXmlStaticText(ThoughtLoomCoreNamespaceUri)),
                                                        CString(TlXmlStaticText(UriAttributeName))};

BEGIN_XML_DIRECT_NODES(CktCustomProperty)
    XML_DIRECT_NODE(m_uri, ThoughtLoomCoreNamespaceUri, UriAttributeName)
END_XML_DIRECT_NODES()

CktCustomProperty::CktCustomProperty() = default;

CktCustomProperty::~CktCustomProperty() = default;

CktCustomProperty* CktCustomProperty::New(CktXmlContext* context, const CString& uri)
{
    CktCustomProperty* property = New(context);
    property->SetName(xmlElementNameCktCustomProperty);
    property->m_uri.SetValue(uri);
    return property;
}

const CString& CktCustomProperty::GetUri() const
{
    // The function returns a reference, so the empty result must outlive the call; a local string
    // would leave the caller with a dangling reference.
    static const CString empty;
    return m_uri.IsNull() ? empty : m_uri.GetValue();
}

CktXmlName CktCustomProperty::ResolveAttributeName(const CktXmlName& name)
{
    // An attribute named without namespace may stand for a declared one (such as "Uri").
    CktXmlName resolved = name;
    const CktXmlSchemaTypeMap* typeMap = nullptr;
    // The lookup may rewrite the name passed in, and that is the result wanted; the type map it
    // also reports is not used.
    FindSchemaAttribute(resolved, typeMap);
    return resolved;
}

bool CktCustomProperty::IsCoreAttributeName(const CktXmlName& name)
{
    // The URI is added to the names the base already reserves, so it counts as core for removal,
    // copying and writing alike.
    return name == UriAttributeXmlName || CktDataModelMultiProperty::IsCoreAttributeName(name);
}

void CktCustomProperty::CollectCustomContent(CAtlArray<CktXmlAttribute*>& attributes, CAtlArray<CktXmlNode*>& children)
{
    // The call is qualified to get the element's own map of attributes, whatever a class in
    // between may declare under that name.
    const CktXmlAttributeMap& map = CktXmlElement::GetAttributeMap();
    for (POSITION pos = map.GetHeadPosition(); pos != nullptr;) {
        CktXmlAttribute* attribute = map.GetNext(pos)->m_value;
        // Pointers are only gathered here. The callers delete afterwards, because deleting during
        // the walk would pull the current position out from under it.
        if (!IsCoreAttributeName(attribute->GetName()))
            attributes.Add(attribute);
    }
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr;)
        children.Add(GetNextChild(pos));
}

void CktCustomProperty::SetCustomAttributeValue(const CktXmlName& name, const CString& value)
{
    const CktXmlName resolved = ResolveAttributeName(name);
    // The test must use the resolved name: a plain "Uri" may pass as custom, yet resolve to the
    // declared core attribute.
    if (IsCoreAttributeName(resolved))
        return;
    BeforeValuePropertyModified();
    AddAttribute(resolved, value.GetUTF16Ptr());
    AfterValuePropertyModified();
}

void CktCustomProperty::RemoveCustomAttribute(const CktXmlName& name)
{
    const CktXmlName resolved = ResolveAttributeName(name);
    if (IsCoreAttributeName(resolved))
        return;
    CktXmlAttribute* attribute = GetAttribute(resolved);
    // Leaving before the notification means that removing a missing attribute is not reported as a
    // change.
    if (attribute == nullptr)
        return;
    BeforeValuePropertyModified();
    attribute->Delete();
    AfterValuePropertyModified();
}

void CktCustomProperty::RemoveAllCustomAttributes()
{
    CAtlArray<CktXmlAttribute*> attributes;
    CAtlArray<CktXmlNode*> children;
    // Gathered before the change is announced, then deleted from the arrays, so no list is walked
    // while it shrinks.
    CollectCustomContent(attributes, children);
    BeforeValuePropertyModified();
    for (size_t i = 0; i < attributes.GetCount(); ++i)
        attributes[i]->Delete();
    for (size_t i = 0; i < children.GetCount(); ++i)
        children[i]->Delete();
    AfterValuePropertyModified();
}

bool CktCustomProperty::IsEmpty()
{
    // Child nodes are counted here as well, so a property with only child content is not taken for
    // empty.
    return CktDataModelMultiProperty::IsEmpty() && GetFirstChildPosition() == nullptr;
}

bool CktCustomProperty::IsMatching()
{
    return true;
}

bool CktCustomProperty::Match(CktDataModelProperty* candidate)
{
    // The kind is tested first because the cast below is unchecked.
    if (candidate == nullptr || !candidate->IsKindOf(&classCktCustomProperty))
        return false;
    // An absent URI reads as empty, so two properties without one match each other.
    return static_cast<CktCustomProperty*>(candidate)->GetUri() == GetUri();
}

void CktCustomProperty::AfterMatchCreated(CktDataModelProperty* model)
{
    if (model != nullptr && model->IsKindOf(&classCktCustomProperty)) {
        auto* custom = static_cast<CktCustomProperty*>(model);
        // Without the URI the new property would not match its model, since Match compares nothing
        // else.
        m_uri.SetValue(custom->GetUri());
        // The property made again (by a redo after the write clean-up dropped it empty) takes
        // the index of the one it stands for; the object's array moves it on when that is taken.
        if (!custom->m_index.IsNull())
            SetArrayIndex(custom->GetArrayIndex());
    }
}

void CktCustomProperty::SetFrom(CktDataModelValueProperty* other)
{
    // Copying from itself must be kept out: the deletions below would empty the source before it
    // is read.
    if (other != nullptr && other != this && other->IsKindOf(&classCktCustomProperty)) {
        auto* source = static_cast<CktCustomProperty*>(other);
        CAtlArray<CktXmlAttribute*> attributes;
        CAtlArray<CktXmlNode*> children;
        CollectCustomContent(attributes, children);
        BeforeValuePropertyModified();
        // Absence is copied as absence; GetUri alone would turn a missing URI into an empty but
        // present one.
        if (source->m_uri.IsNull())
            m_uri.SetNull(true);
        else
            m_uri.SetValue(source->GetUri());
        for (size_t i = 0; i < attributes.GetCount(); ++i)
            attributes[i]->Delete();
        for (size_t i = 0; i < children.GetCount(); ++i)
            children[i]->Delete();
        const CktXmlAttributeMap& sourceAttributes = source->CktXmlElement::GetAttributeMap();
        for (POSITION pos = sourceAttributes.GetHeadPosition(); pos != nullptr;) {
            CktXmlAttribute* attribute = sourceAttributes.GetNext(pos)->m_value;
            // Core attributes are left out of this loop; the URI was already set above.
            if (source->IsCoreAttributeName(attribute->GetName()))
                continue;
            // The written text lives in a shared buffer: it is copied before it is read again.
            const char16_t* written = attribute->WriteValue(GetContext());
            const std::u16string text = written != nullptr ? std::u16string(written) : std::u16string();
            // The value is passed on as text, so the attribute made here is independent of the
            // source's; a null text becomes an empty value.
            AddAttribute(attribute->GetName(), text.c_str());
        }
        for (POSITION pos = source->GetFirstChildPosition(); pos != nullptr;) {
            CktXmlNode* node = source->GetNextChild(pos);
            if (node->IsElement()) {
                // Elements are cloned because the source keeps its own nodes, and a clone that
                // comes back null is skipped. Adding in walking order keeps mixed text and
                // elements in sequence: text, element, text stays so.
                if (CktXmlElement* clone = static_cast<CktXmlElement*>(node)->Clone())
                    AddElement(clone);
            } else if (node->IsCharacters()) {
                AddCharactersClone(static_cast<CktXmlCharacters*>(node));
            }
        }
        AfterValuePropertyModified();
    }
    // This stands outside the test above, so the base also handles a null, a property of another
    // kind or this object itself.
    CktDataModelMultiProperty::SetFrom(other);
}

bool CktCustomProperty::IsEmittingChangeRollbackDeltas()
{
    CktDataModelHost* host = GetHost();
    // The host decides per URI, so two custom properties on one object can get different answers.
    return host != nullptr && host->IsCustomPropertyEmittingChangeRollbackDeltas(GetUri());
}

bool CktCustomProperty::IsModifyingDocument()
{
    CktDataModelHost* host = GetHost();
    return host != nullptr && host->IsCustomPropertyModifyingDocument(GetUri());
}

void CktCustomProperty::OnBeforeWriteAttribute(CktXmlAttribute* attribute, bool& qualified)
{
    // The flag is turned on for custom names and off for core ones, overwriting what the caller
    // passed in.
    qualified = !IsCoreAttributeName(attribute->GetName());
}

void CktCustomProperty::OnAfterWriteAttribute(CktXmlAttribute*)
{
}
