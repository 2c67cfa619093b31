// The element operations the layer uses: child-list and attribute-map changes with their
// hooks, creation of attributes, children and character data, and the fragment queries.
#pragma once

#include "Position.h"

class CktXmlAttribute;
class CktXmlAttributeMap;
class CktXmlCharacters;
class CktXmlElement;
class CktXmlElementMap;
class CktXmlMarker;
class CktXmlMemoryFile;
class CktXmlName;
class CktXmlNode;
class CktXmlNodeList;
class CktXmlSchemaTypeMap;

// Pure interface without state: each operation is pure virtual, so a changed signature must be
// followed in every implementing class.
class CktXmlElementInternal {
public:
    // Virtual, so deleting through a pointer to this interface runs the destructor of the derived
    // class.
    virtual ~CktXmlElementInternal() = default;

    virtual void SetName(const CktXmlName& name) = 0;
    // CreateRequiredAttributes calls this after BeforeCreate or BeforeRead and ahead of ReadValue,
    // so a default text is read into an attribute already added.
    virtual void AddAttributeInternal(CktXmlAttribute* attribute) = 0;
    virtual void RemoveAttributeInternal(CktXmlAttribute* attribute) = 0;
    virtual void RemoveAttributeAtInternal(POSITION position) = 0;
    // The marker names the run the node joins, null for a run at the head of the list without one.
    // AddRunTail comes here only when no later marker ends the run.
    virtual POSITION AddNodeTailInternal(CktXmlNode* node, CktXmlMarker* marker) = 0;
    virtual POSITION AddNodeHeadInternal(CktXmlNode* node, CktXmlMarker* marker) = 0;
    // CreateRequiredElements chains through this: with a minimum of 3, the first child goes to the
    // run's head and the other two each after the one before.
    virtual POSITION InsertNodeAfterInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker) = 0;
    // Position and marker may belong to different runs: AddRunTail passes the position of the next
    // run's marker, but the marker of the run being extended.
    virtual POSITION InsertNodeBeforeInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker) = 0;
    virtual void RemoveNodeInternal(CktXmlNode* node) = 0;
    virtual void RemoveNodeAtInternal(POSITION position) = 0;
    virtual void SetNodeAtInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker) = 0;
    virtual void SwapNodesInternal(POSITION first, POSITION second) = 0;
    virtual void MoveNodeToTailInternal(POSITION position) = 0;
    virtual void MoveNodeToHeadInternal(POSITION position) = 0;
    virtual CktXmlNodeList& GetNodeList() = 0;
    virtual CktXmlAttributeMap& GetAttributeMap() = 0;
    virtual CktXmlElementMap& GetElementMap() = 0;
    // An implementation may leave skip untouched, so the caller sets it before the call.
    virtual void BeforeWriteAttribute(CktXmlAttribute* attribute, bool& skip) = 0;
    virtual void AfterWriteAttribute(CktXmlAttribute* attribute) = 0;
    virtual void BeforeReadElement(const CktXmlName& name, bool& skip) = 0;
    virtual CktXmlAttribute* CreateAttribute(const CktXmlName& name, bool schemaOnly) = 0;
    // AddAttribute(name, text) for a name that FindSchemaAttribute has already resolved to
    // resolved and typeMap (null when undeclared).
    virtual CktXmlAttribute* AddResolvedAttribute(const CktXmlName& resolved, const CktXmlSchemaTypeMap* typeMap,
                                                  const char16_t* text) = 0;
    virtual CktXmlElement* CreateElement(const CktXmlName& name, bool schemaOnly) = 0;
    virtual CktXmlCharacters* CreateCharacters() = 0;
    virtual bool HasFragment() = 0;
    virtual CktXmlMemoryFile* GetFragmentMemoryFile() = 0;
    virtual const char16_t* GetFragmentEncoding() = 0;
};
