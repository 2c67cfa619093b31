// XML of another vocabulary kept on a document object: one custom property per outside
// vocabulary, named by its "Uri", holds attributes of any name and child elements and text
// that the document vocabulary does not define, as the reader found them, and writes them back
// unchanged. Objects keep their custom properties in an array by "Index".
#pragma once

#include "CAtlArray.h"
#include "CString.h"
#include "CktDataModelMultiProperty.h"
#include "CktXmlDirectAttribute.h"
#include "TlXmlClassStatics.h"

class CktXmlAnyUriAttribute;

class CktCustomProperty : public CktDataModelMultiProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCustomProperty, CktDataModelMultiProperty)
    DECLARE_XML_ELEMENT_NAME(CktCustomProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    // Core "Uri".
    static const CktXmlName UriAttributeXmlName;

    CktCustomProperty();
    ~CktCustomProperty() override;

    // A new custom property named "Custom", with its "Uri".
    static CktCustomProperty* New(CktXmlContext* context, const CString& uri);

    // The "Uri"; empty while absent.
    const CString& GetUri() const;

    // A custom attribute gets the value as its text, made when missing; one change of the
    // property. Core names (those of the bases and "Uri") change nothing.
    void SetCustomAttributeValue(const CktXmlName& name, const CString& value);
    // Deletes a custom attribute; nothing for a core name or a missing attribute.
    void RemoveCustomAttribute(const CktXmlName& name);
    // Deletes every custom attribute and every child node; "Uri" and the core attributes stay.
    void RemoveAllCustomAttributes();

    // Empty when the value property is and no child node is left.
    bool IsEmpty() override;
    // Custom properties are told apart by "Uri".
    bool IsMatching() override;
    bool Match(CktDataModelProperty* candidate) override;
    void AfterMatchCreated(CktDataModelProperty* model) override;
    bool IsCoreAttributeName(const CktXmlName& name) override;
    // Takes over the other's "Uri", custom attributes and children.
    void SetFrom(CktDataModelValueProperty* other) override;
    // Both asked of the host for this "Uri"; false without a host.
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

protected:
    // Custom attributes are written with their namespace, the core ones as usual.
    void OnBeforeWriteAttribute(CktXmlAttribute* attribute, bool& qualified) override;
    void OnAfterWriteAttribute(CktXmlAttribute* attribute) override;

    CktXmlDirectAttribute<CString, CktXmlAnyUriAttribute> m_uri;

private:
    // The name under which the element keeps an attribute of that name.
    CktXmlName ResolveAttributeName(const CktXmlName& name);
    // The custom attributes and the child nodes, in order.
    void CollectCustomContent(CAtlArray<CktXmlAttribute*>& attributes, CAtlArray<CktXmlNode*>& children);
};
