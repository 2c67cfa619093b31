// The base of every element class of a complex schema type (every document class). Its
// content model comes from its class's complex type map, and it reaches its attributes and
// children through direct members: member objects bound by XML name that follow the
// element's attribute map and child list through the element's add and remove hooks.
//
// A class declares its statics, factories and members with the macros of
// TlXmlClassStatics.h and the member templates CktXmlDirectAttribute, CktXmlDirectElement,
// CktXmlDirectElementList and CktXmlDirectElementArray.
#pragma once

#include "CktXmlTypedElement.h"

#include <cstdint>

class CktXmlDirectAttributeBase;
class CktXmlDirectNode;
class CktXmlDirectNodeWithMarker;
class CktXmlSchemaComplexTypeMap;
class CktXmlSchemaDirectNodeMap;

class CktXmlTypedComplexElement : public CktXmlTypedElement {
    DECLARE_RUNTIME_CLASS(CktXmlTypedComplexElement)
public:
    CktXmlTypedComplexElement();
    ~CktXmlTypedComplexElement() override;

    // The content model of the class's complex type map.
    bool HasMarkers() const override;
    bool HasAttributeMarkers() const override;
    const CktXmlNodeList* GetMarkers() const override;
    const CktXmlAttributeMarkerMap* GetAttributeMarkers() const override;
    const CktXmlAttributeNameMap* GetAttributeNames() const override;
    bool CreatesRequiredNodes() const override;

    // The class's complex type map; null when the class has only a plain one.
    const CktXmlSchemaComplexTypeMap* GetComplexTypeMap() const;
    // The bound member of a name; null when the class has none.
    CktXmlDirectNode* GetDirectNode(const CktXmlName& name) const;
    // The same when it is an attribute member.
    CktXmlDirectAttributeBase* GetDirectAttribute(const CktXmlName& name) const;
    // The attribute member of the name when it is declared with the type map's class.
    CktXmlDirectAttributeBase* FindHoldingMember(const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap) const override;

    // AfterInitialize, Suspend or Resume on every bound member.
    void AfterInitializeDirectNodes();
    void SuspendDirectNodes();
    void ResumeDirectNodes();

protected:
    // Binds the class's members (classes with members override it through the macros).
    virtual void InitializeDirectNodes();
    // Binds one member: its marker (or the open marker), its entry in the type map, then
    // Initialize.
    void InitializeDirectNode(CktXmlDirectAttributeBase& member, const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap);
    void InitializeDirectNode(CktXmlDirectNodeWithMarker& member, const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap);

    void OnBeforeInitialize() override;
    void OnAfterInitialize() override;
    void OnBeforeDelete() override;
    void OnAfterAddNode(CktXmlNode* node, CktXmlMarker* marker) override;
    void OnBeforeRemoveNode(CktXmlNode* node) override;
    void OnAfterAddAttribute(CktXmlAttribute* attribute) override;
    void OnReplaceAttribute(CktXmlAttribute* replaced) override;
    void OnBeforeRemoveAttribute(CktXmlAttribute* attribute) override;
    uint32_t GetNodeTypeFlags() const override;

private:
    const CktXmlSchemaDirectNodeMap* BindDirectNode(CktXmlDirectNode& member, const CktXmlName& name,
                                                    const CktXmlSchemaTypeMap* typeMap);
    // The member of an entry in an object of the given size (0: not known).
    CktXmlDirectNode* GetDirectNodeAt(const CktXmlSchemaDirectNodeMap& entry, int32_t objectSize) const;
    void ForEachDirectNode(void (CktXmlDirectNode::*operation)());
};
