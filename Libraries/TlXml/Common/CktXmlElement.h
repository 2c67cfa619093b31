// The XML element of the object model: a name, an ordered child list (content-model markers
// included), an attribute map and, once asked for, a map of the child elements by name. Typed
// elements and every document class derive from it and customise it through its hooks.
#pragma once

#include "CktXmlAttributeMap.h"
#include "CktXmlElementInternal.h"
#include "CktXmlElementMap.h"
#include "CktXmlName.h"
#include "CktXmlNode.h"
#include "CktXmlNodeList.h"
#include "TlXmlConstants.h"

#include <cstdint>

class CFile;
class CString;
class CktXmlDirectAttributeBase;
class CktXmlAttributeMarkerMap;
class CktXmlAttributeNameMap;
class CktXmlSchemaGlobalElementMap;
class CktXmlSchemaTypeMap;

class CktXmlElement : public CktXmlNode, public CktXmlElementInternal {
    DECLARE_CREATABLE_CLASS(CktXmlElement)
public:
    static constexpr uint32_t FragmentMemoryFileInitialSize = 4096;
    static constexpr uint32_t FragmentMemoryFileGrowSize = 65536;

    // xs:anyType, the type of a plain element.
    static const CktXmlName m_anyTypeName;
    static CktXmlSchemaTypeMap m_anyTypeMap;
    static const CktXmlName XmlNilAttributeQName;   // xsi:nil
    static const CktXmlName XmlTypeAttributeQName;  // xsi:type

    CktXmlElement();
    CktXmlElement(CktXmlContext* context, const CktXmlName& name);
    ~CktXmlElement() override;

    // State flag of an element that keeps its children behind content-model markers.
    static constexpr uint32_t HoldsMarkersFlag = 0x400;

    const CktXmlName& GetName() const { return m_name; }
    // The content kind of the element's type map; 0 without one.
    uint32_t GetContentKind() const;
    // Whether the element keeps its children in content-model order behind markers (set when
    // it is initialized, before any marker is there).
    bool HoldsMarkers() const { return (m_flags & HoldsMarkersFlag) != 0; }
    // Content-model markers stand in the child list for each particle that has held a child
    // and, once a child of an undeclared name came, for the open marker after them, in model
    // order, chained from the first. Without the open marker the last particle's run ends at
    // the end of the list. The run at the head of the list needs no marker: the particle it
    // belongs to is kept in the element's state instead, until a child of an earlier particle
    // comes (most elements hold one run or more of their first particles' children).
    CktXmlMarker* GetFirstMarker() const { return m_pFirstMarker; }
    // The open marker, last of the chain when it is there.
    CktXmlMarker* GetOpenMarker() const;
    // The template of the particle a child of the name belongs to (the later one when the
    // model names it twice); null when the name is undeclared or the element holds no markers.
    const CktXmlMarker* FindTemplateMarker(const CktXmlName& name) const;
    // The marker behind which children of the name stand: the open marker for an undeclared
    // name; null when the element holds no markers or the particle (or, for an undeclared
    // name, the open marker) has no marker yet, its run standing at the head without one.
    CktXmlMarker* FindMarker(const CktXmlName& name) const;
    // The same, putting the particle's (or the open) marker in its place first when it has none.
    CktXmlMarker* GetOrDeployMarker(const CktXmlName& name);

    // Where the children of one particle (or of undeclared names) stand: after `marker`, or
    // from the head of the list when it is null, and before `end`, or to the end of the list
    // when it is null. `held` is false when the element holds no markers or the particle has
    // no run yet.
    struct CktChildRun {
        bool held = false;
        CktXmlMarker* marker = nullptr;
        CktXmlMarker* end = nullptr;
    };
    CktChildRun FindRun(const CktXmlName& name) const;
    // The same, making the particle's run first when it has none (a marker only when children
    // of other particles stand before it).
    CktChildRun GetOrMakeRun(const CktXmlName& name);
    // The run's first node (perhaps its end marker, when it is empty) and last node (perhaps
    // its own marker).
    CktXmlNode* GetRunHead(const CktChildRun& run) const;
    CktXmlNode* GetRunTail(const CktChildRun& run) const;
    // Adds the node first or last in the run.
    POSITION AddRunHead(const CktChildRun& run, CktXmlNode* node);
    POSITION AddRunTail(const CktChildRun& run, CktXmlNode* node);
    const CktXmlNodeList& GetNodeList() const { return m_nodes; }
    // The attributes, each an object: values the element holds get their attribute made first.
    const CktXmlAttributeMap& GetAttributeMap() const
    {
        MakeHeldAttributes();
        return m_attributes;
    }
    // The attributes as kept: an entry may hold its value instead (CktXmlAttributeMap::IsHeld).
    const CktXmlAttributeMap& GetAttributeEntries() const { return m_attributes; }
    // Keeps the value of the name without an attribute object when the name's values may be
    // held (CktXmlHeldAttributes), the element declares it with that class and it is absent or
    // held already; false, changing nothing, otherwise.
    bool HoldAttributeValue(const CktXmlName& name, const CRuntimeClass* attributeClass, uint64_t bits);
    // Removes a held value of the name, or an entry that points at a member (an attribute
    // object stays).
    void RemoveHeldAttributeValue(const CktXmlName& name);
    // The direct member that may keep values of the name, read as the type map's class, with
    // no attribute object (CktXmlAttributeMap::IsHeldInMember); null for none.
    virtual CktXmlDirectAttributeBase* FindHoldingMember(const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap) const;
    // The attribute of the name, made from the held value when it is held; null when absent.
    CktXmlAttribute* MakeHeldAttribute(const CktXmlName& name);
    // Reads an attribute of a document: a held entry (CktXmlAttributeMap::IsHeld) when the
    // value is held, else the attribute as AddResolvedAttribute makes it.
    CktXmlAttribute* ReadResolvedAttribute(const CktXmlName& resolved, const CktXmlSchemaTypeMap* typeMap,
                                           const char16_t* text);
    const CktXmlElementMap& GetElementMap() const;

    // The type the element stands for.
    virtual const CktXmlName& GetXmlTypeName() const;
    virtual const CktXmlSchemaTypeMap* GetSchemaTypeMap() const;
    virtual const CktXmlSchemaGlobalElementMap* GetSchemaGlobalElementMap() const;
    virtual const CktXmlName& GetXsiTypeName() const;
    // The content model of the type (none for a plain element).
    virtual bool HasMarkers() const;
    virtual bool HasAttributeMarkers() const;
    virtual const CktXmlNodeList* GetMarkers() const;
    virtual const CktXmlAttributeMarkerMap* GetAttributeMarkers() const;
    virtual const CktXmlAttributeNameMap* GetAttributeNames() const;
    virtual bool CreatesRequiredNodes() const;
    // Whether the writer writes this element as a child (the root is always written).
    virtual bool IsWrittenWith(CktXmlNodeWritingContext* context);
    // An empty element of the same class, name and context.
    virtual CktXmlElement* CloneElement();
    virtual CktXmlMemoryFile* CreateFragmentMemoryFile();

    // CktXmlElementInternal
    void SetName(const CktXmlName& name) override;
    void AddAttributeInternal(CktXmlAttribute* attribute) override;
    void RemoveAttributeInternal(CktXmlAttribute* attribute) override;
    void RemoveAttributeAtInternal(POSITION position) override;
    POSITION AddNodeTailInternal(CktXmlNode* node, CktXmlMarker* marker) override;
    POSITION AddNodeHeadInternal(CktXmlNode* node, CktXmlMarker* marker) override;
    POSITION InsertNodeAfterInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker) override;
    POSITION InsertNodeBeforeInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker) override;
    void RemoveNodeInternal(CktXmlNode* node) override;
    void RemoveNodeAtInternal(POSITION position) override;
    void SetNodeAtInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker) override;
    void SwapNodesInternal(POSITION first, POSITION second) override;
    void MoveNodeToTailInternal(POSITION position) override;
    void MoveNodeToHeadInternal(POSITION position) override;
    CktXmlNodeList& GetNodeList() override { return m_nodes; }
    CktXmlAttributeMap& GetAttributeMap() override
    {
        MakeHeldAttributes();
        return m_attributes;
    }
    CktXmlElementMap& GetElementMap() override;
    void BeforeWriteAttribute(CktXmlAttribute* attribute, bool& skip) override;
    void AfterWriteAttribute(CktXmlAttribute* attribute) override;
    void BeforeReadElement(const CktXmlName& name, bool& skip) override;
    CktXmlAttribute* CreateAttribute(const CktXmlName& name, bool schemaOnly) override;
    CktXmlAttribute* AddResolvedAttribute(const CktXmlName& resolved, const CktXmlSchemaTypeMap* typeMap,
                                          const char16_t* text) override;
    CktXmlElement* CreateElement(const CktXmlName& name, bool schemaOnly) override;
    CktXmlCharacters* CreateCharacters() override;
    bool HasFragment() override;
    CktXmlMemoryFile* GetFragmentMemoryFile() override;
    const char16_t* GetFragmentEncoding() override;

    // Content.
    // Inserts a child at its content-model place; an element without element content leaves
    // the child unattached.
    void AddElement(CktXmlElement* child);
    // A pooled or new object of the type map's class (no hook run yet), else a plain element.
    CktXmlElement* CreateElementInternal(const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap, bool schemaOnly);
    CktXmlAttribute* CreateAttributeInternal(const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap, bool schemaOnly);
    // The new character node, or null when the type allows no character data.
    CktXmlCharacters* AddCharacters(const char16_t* text);
    CktXmlCharacters* AddCharactersClone(CktXmlCharacters* characters);
    CktXmlAttribute* GetAttribute(const CktXmlName& name);
    CktXmlAttribute* AddAttribute(const CktXmlName& name);
    CktXmlAttribute* AddAttribute(const CktXmlName& name, const char16_t* text);
    CktXmlAttribute* AddAttributeClone(CktXmlAttribute* attribute);
    void CloneAttributesInto(CktXmlElement* element);
    // A name without namespace takes the namespace of the declared attribute of its local name.
    bool FindSchemaAttribute(CktXmlName& name, const CktXmlSchemaTypeMap*& typeMap);
    static bool IsXsiAttribute(const CktXmlName& name);
    // True: adds an xsi:type attribute (when there is none) that writes the class's
    // GetXsiTypeName. False: deletes the xsi:type attribute; nothing when there is none.
    void SetVirtual(bool isVirtual);

    // Copies of any depth, in time linear in their size: a copy of a child of this element
    // joins the target with its content complete; copies further down join their parent copy
    // before their own content.
    CktXmlElement* Clone();
    void CloneNodesInto(CktXmlElement* element);

    void CheckElementEmptyness(bool& empty);
    void CheckSubNodeEmptyness(CktXmlNode* node, bool& empty);
    void CheckAttributeEmptyness(CktXmlAttribute* attribute, bool& empty);
    // The same for an entry of the map, held (CktXmlAttributeMap::IsHeld) or not.
    void CheckAttributeEmptyness(const CktXmlAttributeMap::CPair& entry, bool& empty);

    // Content-model markers and required nodes. DeployMarkers makes the element hold markers
    // (none is made: each comes with its first child).
    void DeployMarkers();
    void SuspendMarkers();
    void ResumeMarkers();
    void CreateRequiredElements();
    void CreateRequiredAttributes();

    // Whole documents, through the service factory's reader, writer and pre-reader. Only
    // CktXmlException leaves them. A read gives the root element (the caller's), or null when
    // the document started no element; a document that is damaged, invalid or refused by an
    // element class throws. The object reaches every node while it is read or written.
    static CktXmlElement* ReadFromFile(CktXmlContext* context, CFile* file, const CString& encoding,
                                       EktSchemaValidationOption option, CObject* object);
    static CktXmlElement* ReadFromResource(CktXmlContext* context, const CString& resourceName, const CString& encoding,
                                           EktSchemaValidationOption option, CObject* object);
    static CktXmlElement* ReadFromXmlString(CktXmlContext* context, const CString& text, EktSchemaValidationOption option,
                                            CObject* object);
    static CktXmlElement* ReadFromUrl(CktXmlContext* context, const CString& url, EktSchemaValidationOption option,
                                      CObject* object);
    // The name of the document's root element; the empty name when none was reached.
    static CktXmlName PreReadFromFile(CktXmlContext* context, CFile* file, const CString& encoding);
    static CktXmlName PreReadFromResource(CktXmlContext* context, const CString& resourceName, const CString& encoding);
    static CktXmlName PreReadFromXmlString(CktXmlContext* context, const CString& text);
    static CktXmlName PreReadFromUrl(CktXmlContext* context, const CString& url);
    // Writes this element as a document; a failure throws CktXmlException and the file keeps
    // what was written before it. The bool is not used.
    void WriteToFile(CFile* file, const char16_t* encoding, bool flag, CObject* object);
    // Writes this element as the document at the path: a failure leaves an old file whole.
    void WriteToFilePath(const CString& path, const char16_t* encoding, bool flag, CObject* object);
    // The document as text declared UTF-8.
    CString WriteToXmlString(bool flag, CObject* object);
    // A copy in another context, made through XML text; the caller owns it. A tree nested
    // deeper than XmlMaximumNestingDepth is not read back: the reader's error is thrown.
    CktXmlElement* CloneToContext(CktXmlContext* context);

    // Fragments of unparsed XML.
    void CloneFragmentMemoryFile(CktXmlElement* target);
    void WriteFragmentToFile(CFile* file);
    void ReadFragmentFromFile(CFile* file);

    // Iteration of the content: markers are skipped.
    POSITION GetFirstChildPosition() const;
    CktXmlNode* GetNextChild(POSITION& position) const;

    // The creation protocol of the classes' New and NewAndAdd, on an object taken from its
    // class's pool or newly made.
    static void InitializeNewElement(CktXmlElement* element, CktXmlContext* context);
    static void InitializeNewElementAndAdd(CktXmlElement* element, CktXmlElement* parent, const CktXmlName& name);

protected:
    void OnBeforeInitialize() override;
    void OnBeforeCreate() override;
    void OnBeforeDelete() override;
    void OnBeforeFree() override;
    void OnBeforeDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnAfterDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnBeforeAttachedToAncestor(CktXmlElement* ancestor) override;
    void OnAfterAttachedToAncestor(CktXmlElement* ancestor) override;
    uint32_t GetNodeTypeFlags() const override;

    virtual void OnBeforeAddNode(CktXmlNode*, CktXmlMarker*) {}
    virtual void OnAfterAddNode(CktXmlNode*, CktXmlMarker*) {}
    virtual void OnBeforeRemoveNode(CktXmlNode*) {}
    virtual void OnAfterRemoveNode(CktXmlNode*) {}
    virtual void OnBeforeAddAttribute(CktXmlAttribute*) {}
    virtual void OnAfterAddAttribute(CktXmlAttribute*) {}
    // An attribute added took the name of this one, which has left the map (its parent stays).
    virtual void OnReplaceAttribute(CktXmlAttribute*) {}
    virtual void OnBeforeRemoveAttribute(CktXmlAttribute*) {}
    virtual void OnAfterRemoveAttribute(CktXmlAttribute*) {}
    virtual void OnBeforeWriteAttribute(CktXmlAttribute*, bool& skip) { skip = false; }
    virtual void OnAfterWriteAttribute(CktXmlAttribute*) {}
    virtual void OnBeforeReadElement(const CktXmlName&, bool& skip) { skip = false; }

private:
    POSITION LinkNode(CktXmlNode* node, CktXmlMarker* marker, CktXmlNode* previous, bool atHead);
    CktXmlMarker* LookupTemplateMarker(const CktXmlName& name) const;
    // The particle's marker when it is in the child list.
    CktXmlMarker* FindDeployedMarker(uint16_t index) const;
    // Puts a copy of the template in the child list before the first marker of a later
    // particle (no-op when the particle has its marker); the particle's marker.
    CktXmlMarker* DeployMarker(CktXmlMarker* templateMarker);
    // Links a new marker into the chain between previous and next, and into the list at its
    // head or before next (at the tail without next).
    void LinkMarker(CktXmlMarker* marker, CktXmlMarker* previous, CktXmlMarker* next, bool atHead);
    // The template's run, made when the particle has none.
    CktChildRun MakeRun(CktXmlMarker* templateMarker);
    // The particle whose run stands at the head of the list without a marker; NoHeadRun when
    // there is none.
    static constexpr uint16_t NoHeadRun = 0xFFFF;
    uint16_t GetHeadRun() const;
    void SetHeadRun(uint16_t index);
    // Puts the open marker at the end of the list when it is not there; the open marker.
    CktXmlMarker* DeployOpenMarker();
    void RemoveFromElementMap(CktXmlElement* element);
    // The map of the child elements when one was asked for (kept apart: most elements never
    // make one); DropElementMap deletes it.
    CktXmlElementMap* FindElementMap() const;
    void DropElementMap();
    CktXmlAttribute* FindAttribute(const CktXmlName& name) const;
    // Makes every held value an attribute object.
    void MakeHeldAttributes() const;
    CktXmlAttribute* MakeHeldAttributeAt(CktXmlAttributeMap::CPair* pair);
    void CloneContentInto(CktXmlElement* target);
    // The attributes and the kept fragment of a copy (the children are copied before).
    void CloneOwnContentInto(CktXmlElement* target);
    // detaching: the ancestor is the parent this element leaves.
    void NotifyAncestorChange(void (CktXmlNodeInternal::*notification)(CktXmlElement*), CktXmlElement* ancestor,
                              bool detaching);

    CktXmlName m_name;
    CktXmlNodeList m_nodes;
    CktXmlAttributeMap m_attributes;
    CktXmlMarker* m_pFirstMarker = nullptr;
};
