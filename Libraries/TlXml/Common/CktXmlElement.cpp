/*
 * Implements an XML element: a map of attributes, a linked list of children and markers, and the
 * reading, copying, notifying, deleting and writing of the subtree. The Internal methods link and
 * unlink objects between before and after hooks. An attribute can stay in the map as a held value
 * without an object, and becomes an object when one is asked for. Walks over deep trees queue or
 * list their work instead of recursing without bound, with thread-local state linking the nested
 * calls. Whole documents go through readers and writers from the service factory, whose failures
 * leave as CktXmlException.
 */
#include "CktXmlElement.h"
#include "CktXmlElementCloning.h"
#include "CktXmlElementState.h"

#include "CktXmlAttribute.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlAttributeMarkerMap.h"
#include "CktXmlAttributeNameMap.h"
#include "CktXmlCharacters.h"
#include "CException.h"
#include "CktXmlContext.h"
#include "CktXmlDirectAttributeBase.h"
#include "CktXmlException.h"
#include "CktXmlHeldAttributes.h"
#include "CktXmlMarker.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlPreReader.h"
#include "CktXmlQNameAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "CktXmlReader.h"
#include "CktXmlSchemaTypeMap.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlWriter.h"
#include "TlXmlConstants.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

IMPLEMENT_CREATABLE_CLASS(CktXmlElement, CktXmlNode)

const CktXmlName CktXmlElement::m_anyTypeName{CString(XmlSchemaNamespaceUri), CString(u"anyType")};
// Takes m_anyTypeName, so it must stay defined below it: static objects of one source file are
// initialized in the order of their definitions.
CktXmlSchemaTypeMap CktXmlElement::m_anyTypeMap(CktXmlElement::m_anyTypeName, &CktXmlElement::classCktXmlElement,
                                                XmlElementNodeTypeToRegister);
const CktXmlName CktXmlElement::XmlNilAttributeQName{CString(XmlSchemaInstanceNamespaceUri), CString(XmlNilAttributeName)};
const CktXmlName CktXmlElement::XmlTypeAttributeQName{CString(XmlSchemaInstanceNamespaceUri), CString(XmlTypeAttributeName)};

namespace {

// Content-kind tests of the element's type.
constexpr uint32_t CktXmlElementHasAttributesMask = 0xF0;
constexpr uint32_t CktXmlElementEmptyContentBit = 0x10;
constexpr uint32_t CktXmlElementElementContentBit = 0x40;
constexpr uint32_t CktXmlElementSimpleTypeMask = 0xF;
// The simple-type bits 0xF plus bit 0x20. A content kind of 0x40 gives 0 against this mask, so
// such an element refuses character data.
constexpr uint32_t CktXmlElementCharacterDataMask = 0x2F;

CktXmlNodeReadingContext* CktXmlElementReadingContext(CktXmlContext* context)
{
    return context;
}

// The maps of child elements by name, for the few elements asked for one. The count lets
// every other element skip the table without taking the lock.
struct CktXmlElementMaps {
    // Guards the table, not the maps in it. A map found here is used after the lock is released,
    // so two threads must not work on the same element's map at once.
    std::mutex lock;
    std::unordered_map<const CktXmlElement*, CktXmlElementMap*> maps;
};
// Mirrors the size of the table and is stored while the lock is held. The constant initialization
// makes it usable by elements built before other static objects.
constinit std::atomic<size_t> g_elementMapCount{0};

CktXmlElementMaps& ElementMaps()
{
    // Never destroyed: elements may be freed after static objects are.
    static CktXmlElementMaps* maps = new CktXmlElementMaps;
    return *maps;
}

// The element's map in the table; null when it has none.
[[gnu::noinline]] CktXmlElementMap* LookUpElementMap(const CktXmlElement* element)
{
    CktXmlElementMaps& all = ElementMaps();
    std::lock_guard<std::mutex> guard(all.lock);
    const auto found = all.maps.find(element);
    return found != all.maps.end() ? found->second : nullptr;
}

// Runs one read with a reader of the factory; only CktXmlException leaves.
template <typename Read>
CktXmlElement* CktXmlElementRead(CktXmlContext* context, CObject* object, Read read)
{
    // The unique_ptr frees the reader on every way out. A CException arrives as a pointer that the
    // catcher must delete; it and all other foreign exceptions then fall through to the throw at
    // the end, so callers have one type to handle.
    try {
        std::unique_ptr<CktXmlReader> reader(CktXmlServiceFactory::Instance()->CreateReader(context, object));
        // A factory that gives no reader yields null instead of an exception.
        return reader != nullptr ? read(*reader) : nullptr;
    } catch (const CktXmlException&) {
        throw;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    throw CktXmlException(CString(u"The document could not be read."));
}

template <typename PreRead>
CktXmlName CktXmlElementPreRead(CktXmlContext* context, PreRead preRead)
{
    try {
        std::unique_ptr<CktXmlPreReader> reader(CktXmlServiceFactory::Instance()->CreatePreReader(context));
        // Without a pre-reader the result is a default name, again not an exception.
        return reader != nullptr ? preRead(*reader) : CktXmlName();
    } catch (const CktXmlException&) {
        throw;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    throw CktXmlException(CString(u"The document could not be read."));
}

template <typename Write>
void CktXmlElementWrite(CktXmlContext* context, CObject* object, Write write)
{
    try {
        std::unique_ptr<CktXmlWriter> writer(CktXmlServiceFactory::Instance()->CreateWriter(context, object));
        // Unlike a read, a write without a writer is an error: returning quietly would look like
        // success. The exception passes through the first handler unchanged.
        if (writer == nullptr)
            throw CktXmlException(CString(CktXmlWriter::WriteFailedMessage));
        write(*writer);
        return;
    } catch (const CktXmlException&) {
        throw;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    throw CktXmlException(CString(CktXmlWriter::WriteFailedMessage));
}

}  // namespace

// Deleting a subtree and telling a subtree of a move go down the tree through the elements'
// own hooks. Up to DirectDepth levels that is a plain call; the elements below wait in a list
// of the outermost call, which takes them up in turn. The stack so stays shallow at any depth.
namespace CktXmlElementWalks {

constexpr size_t DirectDepth = 64;

// One notification of the ancestor hooks going down a subtree.
struct AncestorWalk {
    // Selects which of the four attach and detach notifications the walk delivers, so one routine
    // serves them all.
    void (CktXmlNodeInternal::*notification)(CktXmlElement*);
    CktXmlElement* ancestor;
    const CktXmlSimpleNode* current;  // the node whose hook the walk is calling
    // The number of hook calls of this walk now open on the stack; from DirectDepth on, nodes go
    // into the waiting list instead.
    size_t depth;
    std::vector<CktXmlSimpleNode*> waiting;  // first in, first out from nextWaiting
    size_t nextWaiting;
};

// The hooks receive just the ancestor, so an element called from a walk finds that walk here and
// joins it instead of starting its own.
thread_local AncestorWalk* t_ancestorWalk = nullptr;

struct Deletion {
    // Counts the OnBeforeDelete calls now open on this thread; 0 on entry marks the outermost one,
    // which has to empty the waiting list.
    size_t depth = 0;
    // The element whose deletion began it all (its parent was not being deleted).
    const CktXmlElement* root = nullptr;
    // A waiting element taken up again: it no longer has its parent, but is not a root.
    const CktXmlNode* resumed = nullptr;
    std::vector<CktXmlNode*> waiting;
};

thread_local Deletion t_deletion;

// Restores the walk that was running before, so a hook that starts a different walk does not lose
// the outer one, and an exception leaves no pointer to a dead local.
class AncestorWalkScope {
public:
    explicit AncestorWalkScope(AncestorWalk* walk) : m_previous(t_ancestorWalk) { t_ancestorWalk = walk; }
    ~AncestorWalkScope() { t_ancestorWalk = m_previous; }
    AncestorWalkScope(const AncestorWalkScope&) = delete;
    AncestorWalkScope& operator=(const AncestorWalkScope&) = delete;

private:
    AncestorWalk* m_previous;
};

// Replaces the root only for an element that starts a deletion of its own, but restores the
// earlier value in every case, so nested deletions leave the outer one as it was.
class DeletionScope {
public:
    DeletionScope(const CktXmlElement* element, bool root) : m_previousRoot(t_deletion.root)
    {
        ++t_deletion.depth;
        if (root)
            t_deletion.root = element;
    }
    ~DeletionScope()
    {
        --t_deletion.depth;
        t_deletion.root = m_previousRoot;
    }
    DeletionScope(const DeletionScope&) = delete;
    DeletionScope& operator=(const DeletionScope&) = delete;

private:
    const CktXmlElement* m_previousRoot;
};

// A copy being filled: the source element, its copy and the parent copy it goes into.
struct CloneFrame {
    CktXmlElement* source;
    CktXmlElement* copy;
    // Null for the outermost frame, whose copy is placed by the caller.
    CktXmlElement* target;
    // The child of the source to copy next; null means that the children are done and the frame
    // can be finished.
    POSITION next;
};

}  // namespace CktXmlElementWalks

CktXmlElement::CktXmlElement() = default;

CktXmlElement::CktXmlElement(CktXmlContext* context, const CktXmlName& name) : m_name(name)
{
    m_pContext = context;
}

CktXmlElement::~CktXmlElement()
{
    // The table is keyed by address, so an entry left behind would be found by a later element
    // created at the same place.
    DropElementMap();
}

CktXmlElementMap* CktXmlElement::FindElementMap() const
{
    // While no element has a map this costs one atomic load and takes no lock.
    return g_elementMapCount.load(std::memory_order_acquire) != 0 ? LookUpElementMap(this) : nullptr;
}

void CktXmlElement::DropElementMap()
{
    if (g_elementMapCount.load(std::memory_order_acquire) == 0)
        return;
    CktXmlElementMaps& all = ElementMaps();
    CktXmlElementMap* map = nullptr;
    {
        // The lock covers the lookup, the erase and the new count; the map is deleted after it is
        // released.
        std::lock_guard<std::mutex> guard(all.lock);
        const auto found = all.maps.find(this);
        if (found == all.maps.end())
            return;
        map = found->second;
        all.maps.erase(found);
        g_elementMapCount.store(all.maps.size(), std::memory_order_release);
    }
    delete map;
}

const CktXmlElementMap& CktXmlElement::GetElementMap() const
{
    // Made when first asked for, then kept up to date while the element lives.
    if (CktXmlElementMap* map = FindElementMap())
        return *map;
    auto* map = new CktXmlElementMap;
    // Markers and character data are left out. The map is filled before it enters the table, so a
    // lookup cannot meet a half-built one.
    for (CktXmlNode* node = m_nodes.GetHead(); node != nullptr; node = node->GetNextNode()) {
        if (node->IsElement())
            map->Insert(static_cast<CktXmlElement*>(node)->GetName(), static_cast<CktXmlElement*>(node));
    }
    CktXmlElementMaps& all = ElementMaps();
    std::lock_guard<std::mutex> guard(all.lock);
    all.maps.emplace(this, map);
    g_elementMapCount.store(all.maps.size(), std::memory_order_release);
    return *map;
}

CktXmlElementMap& CktXmlElement::GetElementMap()
{
    return const_cast<CktXmlElementMap&>(static_cast<const CktXmlElement*>(this)->GetElementMap());
}

uint32_t CktXmlElement::GetContentKind() const
{
    const CktXmlSchemaTypeMap* map = GetSchemaTypeMap();
    // Without a type map the kind is 0, which has none of the mask bits: no attributes, elements
    // or character data are then accepted.
    return map != nullptr ? map->GetContentKind() : 0;
}

const CktXmlName& CktXmlElement::GetXmlTypeName() const
{
    // The defaults from here to IsWrittenWith describe a plain element: the type anyType, no
    // markers, no required nodes, and written in every context.
    return m_anyTypeName;
}

const CktXmlSchemaTypeMap* CktXmlElement::GetSchemaTypeMap() const
{
    return &m_anyTypeMap;
}

const CktXmlSchemaGlobalElementMap* CktXmlElement::GetSchemaGlobalElementMap() const
{
    return nullptr;
}

const CktXmlName& CktXmlElement::GetXsiTypeName() const
{
    // SetVirtual writes this name as the xsi:type value; by default it is the same as the type
    // name.
    return GetXmlTypeName();
}

bool CktXmlElement::HasMarkers() const
{
    return false;
}

bool CktXmlElement::HasAttributeMarkers() const
{
    return false;
}

const CktXmlNodeList* CktXmlElement::GetMarkers() const
{
    return nullptr;
}

const CktXmlAttributeMarkerMap* CktXmlElement::GetAttributeMarkers() const
{
    return nullptr;
}

const CktXmlAttributeNameMap* CktXmlElement::GetAttributeNames() const
{
    return nullptr;
}

bool CktXmlElement::CreatesRequiredNodes() const
{
    return false;
}

bool CktXmlElement::IsWrittenWith(CktXmlNodeWritingContext*)
{
    return true;
}

CktXmlElement* CktXmlElement::CloneElement()
{
    // Makes an element of the same name and type with nothing copied into it; attributes and
    // children are added by Clone or CloneNodesInto.
    return CktXmlSchemaTypeMap::PreCreateElement(m_pContext, m_name, GetSchemaTypeMap());
}

CktXmlMemoryFile* CktXmlElement::CreateFragmentMemoryFile()
{
    return new CktXmlMemoryFile(FragmentMemoryFileInitialSize, FragmentMemoryFileGrowSize);
}

uint32_t CktXmlElement::GetNodeTypeFlags() const
{
    return ElementNodeKind;
}

// Attributes.

void CktXmlElement::SetName(const CktXmlName& name)
{
    m_name = name;
    if (m_pParentElement != nullptr)
        m_pParentElement->m_nodes.NoteElementName(name);
}

void CktXmlElement::AddAttributeInternal(CktXmlAttribute* attribute)
{
    OnBeforeAddAttribute(attribute);
    // Exchange stores the attribute and returns what the name had before: nothing, a held value or
    // another object. Adding the attribute that is already there is not a replacement, so
    // OnReplaceAttribute stays silent.
    CktXmlAttribute* replaced = m_attributes.Exchange(attribute->GetName(), attribute);
    // A held value has no attribute object to let go of; a member that kept the value is bound
    // again by the add hook when the attribute is its own.
    if (CktXmlAttributeMap::IsHeldInMember(replaced))
        CktXmlAttributeMap::HeldMember(replaced)->SetHeldInEntry(false);
    else if (replaced != nullptr && replaced != attribute && !CktXmlAttributeMap::IsHeld(replaced))
        OnReplaceAttribute(replaced);
    // Set once the map entry exists, so the after hook sees an attribute that is in the map and
    // knows its parent.
    attribute->SetParentElement(this);
    OnAfterAddAttribute(attribute);
}

void CktXmlElement::RemoveAttributeInternal(CktXmlAttribute* attribute)
{
    OnBeforeRemoveAttribute(attribute);
    // During deletion OnBeforeDelete takes the entries out itself before it deletes the
    // attributes, so the map is left alone here.
    if ((m_flags & BeingDeletedFlag) == 0) {
        // Only the entry that holds this very attribute goes.
        CktXmlAttributeMap::CPair* pair = m_attributes.Lookup(attribute->GetName());
        // After a replacement the name belongs to another attribute; removing the old one must not
        // take the new entry with it.
        if (pair != nullptr && pair->m_value == attribute)
            m_attributes.RemoveAt(pair);
    }
    attribute->SetParentElement(nullptr);
    OnAfterRemoveAttribute(attribute);
}

void CktXmlElement::RemoveAttributeAtInternal(POSITION position)
{
    CktXmlAttribute* attribute = m_attributes.GetValueAt(position);
    // The member has to learn that no entry refers to its value any more. This applies before the
    // entry goes, because the entry is what leads to the member.
    if (CktXmlAttributeMap::IsHeldInMember(attribute))
        CktXmlAttributeMap::HeldMember(attribute)->SetHeldInEntry(false);
    // A held value has no object to notify or detach, so its entry goes without the remove hooks.
    if (CktXmlAttributeMap::IsHeld(attribute))
        m_attributes.RemoveAt(position);
    else
        RemoveAttributeInternal(attribute);
}

CktXmlAttribute* CktXmlElement::FindAttribute(const CktXmlName& name) const
{
    if (m_attributes.IsEmpty())
        return nullptr;
    CktXmlAttributeMap::CPair* pair = const_cast<CktXmlAttributeMap&>(m_attributes).Lookup(name);
    // A qualified name that is not found is tried again without its namespace, as index 0. The
    // reverse is not tried: an unqualified name matches unqualified entries alone.
    if (pair == nullptr && name.GetNamespaceIndex() != 0)
        pair = const_cast<CktXmlAttributeMap&>(m_attributes).Lookup(CktXmlName(0, name.GetLocalIndex()));
    if (pair == nullptr)
        return nullptr;
    // Even this const lookup can change the map: a held value is turned into an object, because
    // callers expect a pointer they can use.
    return CktXmlAttributeMap::IsHeld(pair->m_value) ? const_cast<CktXmlElement*>(this)->MakeHeldAttributeAt(pair)
                                                     : pair->m_value;
}

// Held values.

bool CktXmlElement::HoldAttributeValue(const CktXmlName& name, const CRuntimeClass* attributeClass, uint64_t bits)
{
    // A false result means that nothing was stored and the caller must set the attribute by the
    // ordinary way.
    if ((GetContentKind() & CktXmlElementHasAttributesMask) == 0 || !CktXmlAttributeMap::CanHold(bits))
        return false;
    const CktXmlHeldAttributeCodec* codec = CktXmlHeldAttributes::Find(name);
    // Both the name and the class must match the codec, since the bits have a meaning only to the
    // codec that made them.
    if (codec == nullptr || codec->attributeClass != attributeClass)
        return false;
    if (CktXmlAttributeMap::CPair* pair = m_attributes.Lookup(name)) {
        // Just the plain held bits may be overwritten in place. An attribute object or a value
        // kept by a member has its own state, which a new entry would bypass.
        if (!CktXmlAttributeMap::IsHeldValue(pair->m_value))
            return false;
        pair->m_value = CktXmlAttributeMap::HeldEntry(bits);
        return true;
    }
    CktXmlName resolved = name;
    const CktXmlSchemaTypeMap* typeMap = nullptr;
    // A new entry needs the name exactly as the schema declares it. An unqualified name that
    // resolves to a qualified one is refused, because the value would be stored under a key that
    // is not the declared one.
    if (!FindSchemaAttribute(resolved, typeMap) || !(resolved == name) || typeMap == nullptr
        || typeMap->GetTypeRuntimeClass() != attributeClass)
        return false;
    m_attributes.SetAt(name, CktXmlAttributeMap::HeldEntry(bits));
    return true;
}

void CktXmlElement::RemoveHeldAttributeValue(const CktXmlName& name)
{
    CktXmlAttributeMap::CPair* pair = m_attributes.Lookup(name);
    // Attribute objects are left in place; they have to go through RemoveAttributeInternal with
    // its hooks.
    if (pair == nullptr || !CktXmlAttributeMap::IsHeld(pair->m_value))
        return;
    if (CktXmlAttributeMap::IsHeldInMember(pair->m_value))
        CktXmlAttributeMap::HeldMember(pair->m_value)->SetHeldInEntry(false);
    m_attributes.RemoveAt(pair);
}

CktXmlDirectAttributeBase* CktXmlElement::FindHoldingMember(const CktXmlName&, const CktXmlSchemaTypeMap*) const
{
    // With no member to offer, ReadResolvedAttribute makes an attribute object for names that have
    // no codec.
    return nullptr;
}

CktXmlAttribute* CktXmlElement::MakeHeldAttribute(const CktXmlName& name)
{
    // Looks for the exact name, without the fallback to the unqualified one that FindAttribute
    // has.
    CktXmlAttributeMap::CPair* pair = m_attributes.Lookup(name);
    if (pair == nullptr)
        return nullptr;
    return CktXmlAttributeMap::IsHeld(pair->m_value) ? MakeHeldAttributeAt(pair) : pair->m_value;
}

CktXmlAttribute* CktXmlElement::MakeHeldAttributeAt(CktXmlAttributeMap::CPair* pair)
{
    if (CktXmlAttributeMap::IsHeldInMember(pair->m_value)) {
        // Made as a read attribute is, with no value of its own: the add hook binds it to the
        // member, which keeps the value.
        CktXmlDirectAttributeBase* member = CktXmlAttributeMap::HeldMember(pair->m_value);
        // The last argument forbids a plain attribute: the member needs one of its declared type,
        // and failing to get it throws.
        CktXmlAttribute* attribute = CreateAttributeInternal(pair->m_key, member->GetMemberTypeMap(), true);
        if (attribute == nullptr)
            AtlThrow(AtlResult::InvalidArgument);
        attribute->BeforeInitialize();
        // Replaces the member entry of the same name, which also clears the member's held mark.
        AddAttributeInternal(attribute);
        attribute->AfterInitialize();
        return attribute;
    }
    // Name and bits are copied first, because adding the attribute overwrites the value of this
    // pair.
    const CktXmlName name = pair->m_key;
    const uint64_t bits = CktXmlAttributeMap::HeldBits(pair->m_value);
    const CktXmlHeldAttributeCodec* codec = CktXmlHeldAttributes::Find(name);
    CktXmlName resolved = name;
    const CktXmlSchemaTypeMap* typeMap = nullptr;
    FindSchemaAttribute(resolved, typeMap);
    // Only a name declared with the codec's class is held.
    CktXmlAttribute* attribute = codec != nullptr ? CreateAttributeInternal(name, typeMap, true) : nullptr;
    if (attribute == nullptr)
        AtlThrow(AtlResult::InvalidArgument);
    attribute->BeforeInitialize();
    attribute->BeforeCreate();
    // The entry keeps its place: the attribute takes it over.
    AddAttributeInternal(attribute);
    attribute->AfterCreate();
    attribute->AfterInitialize();
    // Stored after the creation hooks, so a value they may have set gives way to the held one.
    codec->store(attribute, bits);
    return attribute;
}

void CktXmlElement::MakeHeldAttributes() const
{
    if (m_attributes.IsEmpty())
        return;
    auto& attributes = const_cast<CktXmlAttributeMap&>(m_attributes);
    // The position moves on before the entry is converted, and the conversion exchanges the value
    // in its existing entry.
    for (POSITION pos = attributes.GetHeadPosition(); pos != nullptr;) {
        CktXmlAttributeMap::CPair* pair = attributes.GetNext(pos);
        if (CktXmlAttributeMap::IsHeld(pair->m_value))
            const_cast<CktXmlElement*>(this)->MakeHeldAttributeAt(pair);
    }
}

CktXmlAttribute* CktXmlElement::ReadResolvedAttribute(const CktXmlName& resolved, const CktXmlSchemaTypeMap* typeMap,
                                                      const char16_t* text)
{
    if (typeMap != nullptr && (GetContentKind() & CktXmlElementHasAttributesMask) != 0 && text != nullptr) {
        const CktXmlHeldAttributeCodec* codec = CktXmlHeldAttributes::Find(resolved);
        uint64_t bits = 0;
        // Holding needs a matching codec, a name not yet in the map and a text the codec accepts.
        // If one of these is missing, the text goes on to the ordinary path.
        if (codec != nullptr && codec->attributeClass == typeMap->GetTypeRuntimeClass()
            && m_attributes.Lookup(resolved) == nullptr && codec->read(text, bits)) {
            // The result is a marked entry, not an object: callers must test it with IsHeld before
            // using it as an attribute.
            CktXmlAttribute* entry = CktXmlAttributeMap::HeldEntry(bits);
            m_attributes.SetAt(resolved, entry);
            return entry;
        }
        // A value the member can keep alone needs no attribute object. A text it cannot keep is
        // read again by the attribute made for it, into the same member.
        CktXmlDirectAttributeBase* member = codec == nullptr ? FindHoldingMember(resolved, typeMap) : nullptr;
        // A member is considered just for names without a codec, so a value has one place where it
        // can be held. A repeated name skips this and is read into the existing attribute.
        if (member != nullptr && m_attributes.Lookup(resolved) == nullptr
            && member->ReadHeldValue(text, CktXmlElementReadingContext(m_pContext))) {
            CktXmlAttribute* entry = CktXmlAttributeMap::MemberEntry(member);
            m_attributes.SetAt(resolved, entry);
            // Set after the entry exists. Code that later drops or replaces the entry clears the
            // mark again, which keeps member and map in agreement.
            member->SetHeldInEntry(true);
            return entry;
        }
    }
    return AddResolvedAttribute(resolved, typeMap, text);
}

bool CktXmlElement::IsXsiAttribute(const CktXmlName& name)
{
    // Compares the namespace alone, so xsi:nil and xsi:type both match. Index 0, no namespace, is
    // ruled out first.
    return name.GetNamespaceIndex() != 0 && name.GetNamespaceIndex() == XmlNilAttributeQName.GetNamespaceIndex();
}

bool CktXmlElement::FindSchemaAttribute(CktXmlName& name, const CktXmlSchemaTypeMap*& typeMap)
{
    if (!HasAttributeMarkers())
        return false;
    // An unqualified name is replaced by the declared qualified one when the schema knows its
    // local name.
    if (name.GetNamespaceIndex() == 0) {
        if (const CktXmlAttributeNameMap* names = GetAttributeNames()) {
            if (const CktXmlAttributeNameMap::CPair* declared = names->Lookup(name.GetLocalName()))
                name = declared->m_value;
        }
    }
    const CktXmlAttributeMarkerMap* markers = GetAttributeMarkers();
    const CktXmlAttributeMarkerMap::CPair* declaration = markers != nullptr ? markers->Lookup(name) : nullptr;
    // On false the type map is left as the caller set it, so callers start it at null; the name
    // may have been changed already by the step above.
    if (declaration == nullptr)
        return false;
    typeMap = declaration->m_value->GetTypeMap();
    return true;
}

void CktXmlElement::SetVirtual(bool isVirtual)
{
    const CktXmlAttributeMap::CPair* pair = m_attributes.Lookup(XmlTypeAttributeQName);
    if (!isVirtual) {
        if (pair == nullptr)
            return;
        CktXmlAttribute* attribute = pair->m_value;
        // The value is the class's static name, attached and not owned, so it has to be detached
        // before the attribute is deleted.
        if ((attribute->GetNodeKind() & TypedAttributeNodeKind) != 0)
            static_cast<CktXmlTypedAttribute*>(attribute)->DetachValue();
        attribute->DeleteNow();
        return;
    }
    if (pair != nullptr)
        return;
    // Built directly from the type map, because AddAttribute refuses names of the schema instance
    // namespace.
    CktXmlAttribute* attribute = CktXmlQNameAttribute::xmlSchemaTypeMapCktXmlQNameAttribute.CreateAttribute(m_pContext,
                                                                                                          XmlTypeAttributeQName);
    if (attribute == nullptr)
        return;
    auto* typed = static_cast<CktXmlQNameAttribute*>(attribute);
    // The text comes from the class's own static name, which nothing may read into.
    typed->AttachValue(const_cast<CktXmlName*>(&GetXsiTypeName()));
    // The attached name is shared by the whole class, so a write through this one attribute would
    // change it for others.
    typed->SetImmutable(true);
    AddAttributeInternal(attribute);
}

CktXmlAttribute* CktXmlElement::GetAttribute(const CktXmlName& name)
{
    if ((GetContentKind() & CktXmlElementHasAttributesMask) == 0)
        return nullptr;
    CktXmlName resolved = name;
    const CktXmlSchemaTypeMap* typeMap = nullptr;
    FindSchemaAttribute(resolved, typeMap);
    // The xsi attributes are kept from callers: a request for one returns null even when the map
    // has it.
    if (IsXsiAttribute(resolved))
        return nullptr;
    return FindAttribute(resolved);
}

CktXmlAttribute* CktXmlElement::AddAttribute(const CktXmlName& name)
{
    if ((GetContentKind() & CktXmlElementHasAttributesMask) == 0)
        return nullptr;
    CktXmlName resolved = name;
    const CktXmlSchemaTypeMap* typeMap = nullptr;
    FindSchemaAttribute(resolved, typeMap);
    if (IsXsiAttribute(resolved))
        return nullptr;
    // Asking for a present attribute returns it unchanged, so a repeated call neither resets its
    // value nor runs the creation hooks.
    if (CktXmlAttribute* existing = FindAttribute(resolved))
        return existing;
    CktXmlAttribute* attribute = CreateAttributeInternal(resolved, typeMap, false);
    // The order is fixed: both before hooks run on a detached attribute, both after hooks on one
    // that is in the map and has its parent.
    attribute->BeforeInitialize();
    attribute->BeforeCreate();
    AddAttributeInternal(attribute);
    attribute->AfterCreate();
    attribute->AfterInitialize();
    return attribute;
}

CktXmlAttribute* CktXmlElement::AddAttribute(const CktXmlName& name, const char16_t* text)
{
    if ((GetContentKind() & CktXmlElementHasAttributesMask) == 0)
        return nullptr;
    CktXmlName resolved = name;
    const CktXmlSchemaTypeMap* typeMap = nullptr;
    FindSchemaAttribute(resolved, typeMap);
    return AddResolvedAttribute(resolved, typeMap, text);
}

CktXmlAttribute* CktXmlElement::AddResolvedAttribute(const CktXmlName& resolved, const CktXmlSchemaTypeMap* typeMap,
                                                     const char16_t* text)
{
    if ((GetContentKind() & CktXmlElementHasAttributesMask) == 0 || IsXsiAttribute(resolved))
        return nullptr;
    CktXmlNodeReadingContext* reading = CktXmlElementReadingContext(m_pContext);
    // A second text for the same name is read into the existing attribute; the object stays the
    // same and its entry keeps its place.
    if (CktXmlAttribute* existing = FindAttribute(resolved)) {
        existing->BeforeRead(reading);
        existing->ReadValue(text, reading);
        existing->AfterRead(reading);
        return existing;
    }
    CktXmlAttribute* attribute = CreateAttributeInternal(resolved, typeMap, false);
    attribute->BeforeInitialize();
    attribute->BeforeRead(reading);
    // Added before the text is read, because the add hook can bind the attribute to a member, and
    // the value then has to go there.
    AddAttributeInternal(attribute);
    attribute->ReadValue(text, reading);
    attribute->AfterRead(reading);
    attribute->AfterInitialize();
    return attribute;
}

CktXmlAttribute* CktXmlElement::AddAttributeClone(CktXmlAttribute* attribute)
{
    if ((GetContentKind() & CktXmlElementHasAttributesMask) == 0)
        return nullptr;
    // An attribute the element already has takes over the value. A held one becomes an object
    // first, since Copy needs one.
    if (CktXmlAttribute* existing = MakeHeldAttribute(attribute->GetName())) {
        existing->Copy(attribute);
        return existing;
    }
    return attribute->Clone(this);
}

void CktXmlElement::CloneAttributesInto(CktXmlElement* element)
{
    for (POSITION pos = m_attributes.GetHeadPosition(); pos != nullptr;) {
        CktXmlAttributeMap::CPair* pair = m_attributes.GetNext(pos);
        if (!CktXmlAttributeMap::IsHeld(pair->m_value)) {
            element->AddAttributeClone(pair->m_value);
            continue;
        }
        if (CktXmlAttributeMap::IsHeldInMember(pair->m_value)) {
            // The copy's member of the name keeps the value when it can, as here.
            CktXmlDirectAttributeBase* member = CktXmlAttributeMap::HeldMember(pair->m_value);
            CktXmlDirectAttributeBase* target = element->FindHoldingMember(pair->m_key, member->GetMemberTypeMap());
            if (target != nullptr && element->m_attributes.Lookup(pair->m_key) == nullptr) {
                member->CopyHeldValue(target);
                element->m_attributes.SetAt(pair->m_key, CktXmlAttributeMap::MemberEntry(target));
                target->SetHeldInEntry(true);
            } else {
                // This also turns the source's own entry into an object, as a clone is made from
                // an object; the source keeps the same value.
                element->AddAttributeClone(MakeHeldAttributeAt(pair));
            }
            continue;
        }
        // A held value stays held in the copy; where the copy cannot hold it, it gets the attribute.
        const uint64_t bits = CktXmlAttributeMap::HeldBits(pair->m_value);
        const CktXmlHeldAttributeCodec* codec = CktXmlHeldAttributes::Find(pair->m_key);
        // HoldAttributeValue refuses when the copy lacks the declaration or has an object of that
        // name; the value then goes over as an attribute, and the source's entry becomes one too.
        if (codec == nullptr || !element->HoldAttributeValue(pair->m_key, codec->attributeClass, bits))
            element->AddAttributeClone(MakeHeldAttributeAt(pair));
    }
}

CktXmlAttribute* CktXmlElement::CreateAttribute(const CktXmlName& name, bool schemaOnly)
{
    if (HasAttributeMarkers()) {
        if (const CktXmlAttributeMarkerMap* markers = GetAttributeMarkers()) {
            const CktXmlAttributeMarkerMap::CPair* declaration = markers->Lookup(name);
            // The name is looked up as given, without resolving an unqualified one. The result is
            // not yet part of the element; the caller adds it.
            if (declaration != nullptr && declaration->m_value->GetTypeMap() != nullptr)
                return CreateAttributeInternal(name, declaration->m_value->GetTypeMap(), schemaOnly);
        }
    }
    if (schemaOnly)
        return nullptr;
    return CreateAttributeInternal(name, nullptr, false);
}

CktXmlAttribute* CktXmlElement::CreateAttributeInternal(const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap, bool schemaOnly)
{
    // If the type map produces nothing, a plain attribute is made instead, unless the caller
    // insists on the declared type.
    if (typeMap != nullptr) {
        if (CktXmlAttribute* attribute = CktXmlSchemaTypeMap::PreCreateAttribute(m_pContext, name, typeMap))
            return attribute;
    }
    if (schemaOnly)
        return nullptr;
    return new CktXmlAttribute(m_pContext, name);
}

// Child list.

POSITION CktXmlElement::LinkNode(CktXmlNode* node, CktXmlMarker* marker, CktXmlNode* previous, bool atHead)
{
    // The before hook sees the node unlinked. Then the list, the name map and the parent pointer
    // follow, so the after hook meets a fully linked node.
    OnBeforeAddNode(node, marker);
    if (atHead)
        m_nodes.AddHead(node);
    else
        m_nodes.InsertAfter(previous, node);
    if (node->IsElement()) {
        // A map is updated if there is one, but not created: it is built from the list when first
        // asked for and will include this node then.
        if (CktXmlElementMap* map = FindElementMap()) {
            CktXmlElement* element = static_cast<CktXmlElement*>(node);
            map->Insert(element->GetName(), element);
        }
    }
    // Markers record their parent through their own setter instead of the one for ordinary
    // children.
    if (node->IsMarker())
        static_cast<CktXmlMarker*>(node)->SetMarkerParentElement(this);
    else
        node->SetParentElement(this);
    OnAfterAddNode(node, marker);
    // A position is the node pointer itself, so it stays usable while the node exists and is
    // linked here.
    return node;
}

POSITION CktXmlElement::AddNodeTailInternal(CktXmlNode* node, CktXmlMarker* marker)
{
    // An empty list has no tail to insert after, so the first node goes in at the head.
    return LinkNode(node, marker, m_nodes.GetTail(), m_nodes.GetTail() == nullptr);
}

POSITION CktXmlElement::AddNodeHeadInternal(CktXmlNode* node, CktXmlMarker* marker)
{
    return LinkNode(node, marker, nullptr, true);
}

POSITION CktXmlElement::InsertNodeAfterInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker)
{
    // A null position means the tail here, but the head in InsertNodeBeforeInternal.
    if (position == nullptr)
        return AddNodeTailInternal(node, marker);
    return LinkNode(node, marker, CktXmlNode::FromPosition(position), false);
}

POSITION CktXmlElement::InsertNodeBeforeInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker)
{
    if (position == nullptr)
        return AddNodeHeadInternal(node, marker);
    CktXmlNode* previous = CktXmlNode::FromPosition(position)->GetPreviousNode();
    // Before the first node there is no previous one, and the insertion becomes one at the head.
    return LinkNode(node, marker, previous, previous == nullptr);
}

void CktXmlElement::RemoveFromElementMap(CktXmlElement* element)
{
    CktXmlElementMap* map = FindElementMap();
    if (map == nullptr)
        return;
    const CktXmlName& name = element->GetName();
    // The run of that name is searched from both ends at once, so that children removed from
    // the front or from the back are found at once however many share the name.
    POSITION front = map->FindFirstWithKey(name);
    // This finds the entry behind the run, so one step back gives the run's last. With names a, b,
    // b, b, c it finds c and steps back to the third b; when the run ends the map, the tail is
    // used.
    POSITION back = front != nullptr ? map->FindFirstKeyAfter(name) : nullptr;
    if (front != nullptr) {
        if (back != nullptr)
            map->GetPrev(back);
        else
            back = map->GetTailPosition();
    }
    // The ends may pass each other, and back may leave the run. That does no harm, because the
    // comparison is by identity and the loop ends when front leaves the name.
    while (front != nullptr) {
        if (map->GetValueAt(front) == element) {
            map->RemoveAt(front);
            break;
        }
        if (back != nullptr && map->GetValueAt(back) == element) {
            map->RemoveAt(back);
            break;
        }
        map->GetNextWithKey(front, name);
        if (back != nullptr)
            map->GetPrev(back);
    }
    // Dropping an empty map lowers the count, so that elements can skip the table again once no
    // maps are left.
    if (map->IsEmpty())
        DropElementMap();
}

void CktXmlElement::RemoveNodeInternal(CktXmlNode* node)
{
    OnBeforeRemoveNode(node);
    // A parent in deletion has already unlinked the node in OnBeforeDelete and drops its whole
    // name map afterwards, so neither is touched here.
    if ((m_flags & BeingDeletedFlag) == 0) {
        m_nodes.Remove(node);
        if (node->IsElement())
            RemoveFromElementMap(static_cast<CktXmlElement*>(node));
    }
    node->SetParentElement(nullptr);
    OnAfterRemoveNode(node);
}

void CktXmlElement::RemoveNodeAtInternal(POSITION position)
{
    RemoveNodeInternal(CktXmlNode::FromPosition(position));
}

void CktXmlElement::SetNodeAtInternal(POSITION position, CktXmlNode* node, CktXmlMarker* marker)
{
    CktXmlNode* old = CktXmlNode::FromPosition(position);
    // The neighbours are noted before the old node is unlinked, since they are the sole record of
    // its place.
    CktXmlNode* next = old->GetNextNode();
    CktXmlNode* previous = old->GetPreviousNode();
    // Unlinked before the remove hook, unlike in RemoveNodeInternal, so this hook finds the node
    // already gone from the list. The node is not deleted here.
    m_nodes.Remove(old);
    OnBeforeRemoveNode(old);
    if (old->IsElement())
        RemoveFromElementMap(static_cast<CktXmlElement*>(old));
    old->SetParentElement(nullptr);
    OnAfterRemoveNode(old);

    OnBeforeAddNode(node, marker);
    // The following node fixes the place, else the preceding one; with neither, the old node was
    // alone and the list is now empty.
    if (next != nullptr)
        m_nodes.InsertBefore(next, node);
    else if (previous != nullptr)
        m_nodes.InsertAfter(previous, node);
    else
        m_nodes.AddTail(node);
    if (node->IsElement()) {
        if (CktXmlElementMap* map = FindElementMap()) {
            CktXmlElement* element = static_cast<CktXmlElement*>(node);
            map->Insert(element->GetName(), element);
        }
    }
    node->SetParentElement(this);
    OnAfterAddNode(node, marker);
}

void CktXmlElement::SwapNodesInternal(POSITION first, POSITION second)
{
    // Just the order in the list changes, here and in the two moves below: no hooks run, and
    // parents and the name map stay as they are.
    m_nodes.Swap(CktXmlNode::FromPosition(first), CktXmlNode::FromPosition(second));
}

void CktXmlElement::MoveNodeToTailInternal(POSITION position)
{
    m_nodes.MoveToTail(CktXmlNode::FromPosition(position));
}

void CktXmlElement::MoveNodeToHeadInternal(POSITION position)
{
    m_nodes.MoveToHead(CktXmlNode::FromPosition(position));
}

POSITION CktXmlElement::GetFirstChildPosition() const
{
    // Markers stand in the same list as the real children, so a walk over the content has to step
    // past them.
    CktXmlNode* node = m_nodes.GetHead();
    while (node != nullptr && node->IsMarker())
        node = node->GetNextNode();
    return node;
}

CktXmlNode* CktXmlElement::GetNextChild(POSITION& position) const
{
    // The position must not be null. It is advanced before the node is returned, so the caller may
    // remove that node and go on.
    CktXmlNode* node = CktXmlNode::FromPosition(position);
    CktXmlNode* next = node->GetNextNode();
    while (next != nullptr && next->IsMarker())
        next = next->GetNextNode();
    position = next;
    return node;
}

void CktXmlElement::BeforeWriteAttribute(CktXmlAttribute* attribute, bool& skip)
{
    OnBeforeWriteAttribute(attribute, skip);
}

void CktXmlElement::AfterWriteAttribute(CktXmlAttribute* attribute)
{
    OnAfterWriteAttribute(attribute);
}

void CktXmlElement::BeforeReadElement(const CktXmlName& name, bool& skip)
{
    OnBeforeReadElement(name, skip);
}

// Children and character data.

CktXmlElement* CktXmlElement::CreateElement(const CktXmlName& name, bool schemaOnly)
{
    const CktXmlMarker* declared = FindTemplateMarker(name);
    if (declared != nullptr && declared->GetTypeMap() != nullptr)
        return CreateElementInternal(name, declared->GetTypeMap(), schemaOnly);
    if (schemaOnly)
        return nullptr;
    return CreateElementInternal(name, nullptr, false);
}

CktXmlElement* CktXmlElement::CreateElementInternal(const CktXmlName& name, const CktXmlSchemaTypeMap* typeMap, bool schemaOnly)
{
    // An undeclared name or a type map that produces nothing leads to a plain element, or to null
    // when only the declared type will do.
    if (typeMap != nullptr) {
        if (CktXmlElement* element = CktXmlSchemaTypeMap::PreCreateElement(m_pContext, name, typeMap))
            return element;
    }
    if (schemaOnly)
        return nullptr;
    return new CktXmlElement(m_pContext, name);
}

CktXmlCharacters* CktXmlElement::CreateCharacters()
{
    return new CktXmlCharacters(m_pContext);
}

CktXmlCharacters* CktXmlElement::AddCharacters(const char16_t* text)
{
    // Null tells the caller that this content kind takes no text; nothing was created in that
    // case.
    if ((GetContentKind() & CktXmlElementCharacterDataMask) == 0)
        return nullptr;
    CktXmlNodeReadingContext* reading = CktXmlElementReadingContext(m_pContext);
    CktXmlCharacters* characters = CreateCharacters();
    characters->BeforeInitialize();
    characters->BeforeRead(reading);
    // Linked before the text is read, so the read runs on characters that already have their
    // parent.
    AddNodeTailInternal(characters, nullptr);
    characters->ReadCharacters(text, reading);
    characters->AfterRead(reading);
    characters->AfterInitialize();
    return characters;
}

CktXmlCharacters* CktXmlElement::AddCharactersClone(CktXmlCharacters* characters)
{
    if ((GetContentKind() & CktXmlElementCharacterDataMask) == 0)
        return nullptr;
    return characters->Clone(this);
}

void CktXmlElement::AddElement(CktXmlElement* child)
{
    const uint32_t kind = GetContentKind();
    // Element-only content keeps children of a declared name together in a run, so the child goes
    // to the end of its run and not always to the end of the list. A name without a held run is
    // appended.
    if (kind == CktXmlSchemaTypeMap::ElementOnlyContentKind) {
        const CktChildRun run = GetOrMakeRun(child->GetName());
        if (!run.held)
            AddNodeTailInternal(child, nullptr);
        else
            AddRunTail(run, child);
        return;
    }
    // Other kinds append in the order of arrival. Without element content the child is not linked
    // and no error is given; a caller that must know has to check the child's parent.
    if ((kind & CktXmlElementElementContentBit) != 0)
        AddNodeTailInternal(child, nullptr);
}

// Ancestor notifications go down to the attributes and then to every child; markers take no
// notice of their ancestors and are passed by.

void CktXmlElement::NotifyAncestorChange(void (CktXmlNodeInternal::*notification)(CktXmlElement*), CktXmlElement* ancestor,
                                         bool detaching)
{
    using CktXmlElementWalks::AncestorWalk;
    auto notify = [](AncestorWalk& walk, CktXmlSimpleNode* node) {
        // The node is queued before its hook runs, so its subtree is still untold when the outer
        // loop picks it up.
        if (walk.depth >= CktXmlElementWalks::DirectDepth) {
            walk.waiting.push_back(node);
            return;
        }
        ++walk.depth;
        // Set right before the call: the element's hook compares itself with this to see that it
        // belongs to the walk.
        walk.current = node;
        CktXmlNodeInternal* target = node;
        (target->*walk.notification)(walk.ancestor);
        --walk.depth;
    };
    auto notifyChildren = [this, &notify](AncestorWalk& walk) {
        for (POSITION pos = m_attributes.GetHeadPosition(); pos != nullptr;) {
            CktXmlAttribute* attribute = m_attributes.GetNext(pos)->m_value;
            if (!CktXmlAttributeMap::IsHeld(attribute))
                notify(walk, attribute);
        }
        if (!m_nodes.HasNodesOtherThanMarkers())
            return;
        for (CktXmlNode* node = m_nodes.GetHead(); node != nullptr; node = node->GetNextNode())
            if (!node->IsMarker())
                notify(walk, node);
    };
    // A new element of a typed parent holds its markers only, and perhaps attributes.
    const bool attributesOnly = !m_nodes.HasNodesOtherThanMarkers();
    // With nothing below to tell, a leaf costs just these two tests.
    if (attributesOnly && m_attributes.IsEmpty())
        return;
    AncestorWalk* walk = CktXmlElementWalks::t_ancestorWalk;
    // Joining requires the same element, notification and ancestor. A hook that moves another
    // subtree in the middle of a walk fails this test and starts a walk of its own.
    if (walk != nullptr && walk->current == this && walk->notification == notification && walk->ancestor == ancestor) {
        notifyChildren(*walk);
        return;
    }
    // Elements leaving a parent in deletion are deleted one by one after: only the children
    // of the element whose deletion began tell their subtrees, so deleting a chain stays
    // linear.
    if (detaching && ancestor != nullptr && (ancestor->GetFlags() & BeingDeletedFlag) != 0 &&
        ancestor != CktXmlElementWalks::t_deletion.root)
        return;
    if (attributesOnly && walk == nullptr) {
        // Attributes have nothing below them: they are told directly, without a walk that
        // no element could join from their hooks anyway (a walk is joined by its current node).
        for (POSITION pos = m_attributes.GetHeadPosition(); pos != nullptr;) {
            CktXmlAttribute* attribute = m_attributes.GetNext(pos)->m_value;
            if (CktXmlAttributeMap::IsHeld(attribute))
                continue;
            CktXmlNodeInternal* target = attribute;
            (target->*notification)(ancestor);
        }
        return;
    }
    // A vector allocates nothing until a walk goes too deep; a deque would on every walk.
    AncestorWalk own{notification, ancestor, this, 0, {}, 0};
    // From here the hooks called below find this walk; the scope puts the previous one back at the
    // end.
    CktXmlElementWalks::AncestorWalkScope scope(&own);
    notifyChildren(own);
    // The depth is back at 0 here, so each waiting node may again go DirectDepth levels down by
    // plain calls; deeper nodes join the end of the list.
    while (own.nextWaiting < own.waiting.size()) {
        CktXmlSimpleNode* node = own.waiting[own.nextWaiting++];
        // The finished front part is erased once it has 4096 entries and makes up half of the
        // list: 4096 done of 8000 leaves 3904. An erase thus moves no more entries than were
        // finished, and the cost stays linear.
        if (own.nextWaiting >= 4096 && own.nextWaiting * 2 >= own.waiting.size()) {
            own.waiting.erase(own.waiting.begin(), own.waiting.begin() + static_cast<ptrdiff_t>(own.nextWaiting));
            own.nextWaiting = 0;
        }
        notify(own, node);
    }
}

void CktXmlElement::OnBeforeDetachedFromAncestor(CktXmlElement* ancestor)
{
    NotifyAncestorChange(&CktXmlNodeInternal::BeforeDetachedFromAncestor, ancestor, true);
}

void CktXmlElement::OnAfterDetachedFromAncestor(CktXmlElement* ancestor)
{
    NotifyAncestorChange(&CktXmlNodeInternal::AfterDetachedFromAncestor, ancestor, true);
}

void CktXmlElement::OnBeforeAttachedToAncestor(CktXmlElement* ancestor)
{
    NotifyAncestorChange(&CktXmlNodeInternal::BeforeAttachedToAncestor, ancestor, false);
}

void CktXmlElement::OnAfterAttachedToAncestor(CktXmlElement* ancestor)
{
    NotifyAncestorChange(&CktXmlNodeInternal::AfterAttachedToAncestor, ancestor, false);
}

// Life cycle.

void CktXmlElement::OnBeforeInitialize()
{
    // Other content kinds have no markers to set up.
    if (GetContentKind() != CktXmlSchemaTypeMap::ElementOnlyContentKind)
        return;
    // A reused element still has the markers that OnBeforeDelete suspended, so they are resumed
    // instead of deployed a second time.
    if (IsResurrected())
        ResumeMarkers();
    else
        DeployMarkers();
}

void CktXmlElement::OnBeforeCreate()
{
    // Clones and elements that are being read do not come through here with BeforeCreate from this
    // class's Clone, so their content comes from the source and not from required nodes.
    const uint32_t kind = GetContentKind();
    if ((kind & CktXmlElementHasAttributesMask) == 0 || !CreatesRequiredNodes())
        return;
    if ((kind & CktXmlElementElementContentBit) != 0)
        CreateRequiredElements();
    CreateRequiredAttributes();
}

void CktXmlElement::OnBeforeDelete()
{
    CktXmlElementWalks::Deletion& deletion = CktXmlElementWalks::t_deletion;
    CktXmlElement* parent = m_pParentElement;
    // Read before the scope below raises the depth, otherwise no call would count as the
    // outermost.
    const bool outermost = deletion.depth == 0;
    // An element whose parent is also in deletion is part of that deletion. A resumed one has lost
    // its parent already and would look like a root without the last test.
    const bool root = (parent == nullptr || (parent->GetFlags() & BeingDeletedFlag) == 0) && deletion.resumed != this;
    CktXmlElementWalks::DeletionScope scope(this, root);
    // Leaves the parent first, so the detach notices still find the subtree complete.
    if (parent != nullptr)
        parent->RemoveNodeInternal(this);
    while (!m_attributes.IsEmpty()) {
        POSITION head = m_attributes.GetHeadPosition();
        CktXmlAttribute* attribute = m_attributes.GetValueAt(head);
        // The entry goes before the attribute is deleted, so the map does not keep a pointer to an
        // object that is going away.
        m_attributes.RemoveAt(head);
        if (CktXmlAttributeMap::IsHeldInMember(attribute))
            CktXmlAttributeMap::HeldMember(attribute)->SetHeldInEntry(false);
        else if (!CktXmlAttributeMap::IsHeld(attribute))
            attribute->DeleteNow();
    }
    for (CktXmlNode* node = m_nodes.GetHead(); node != nullptr;) {
        // Taken before the node is unlinked or deleted, after which its own link is of no use.
        CktXmlNode* next = node->GetNextNode();
        if (!node->IsMarker()) {
            m_nodes.Remove(node);
            // With a chain of elements, levels 1 to 64 are deleted by nested calls and level 65
            // waits. It is resumed at depth 2, so the next one to wait is level 128.
            if (deletion.depth >= CktXmlElementWalks::DirectDepth && node->IsElement()) {
                // Too deep to go on calling: the child leaves this element now (with the
                // remove hooks) and is deleted later by the outermost deletion.
                RemoveNodeInternal(node);
                deletion.waiting.push_back(node);
            } else {
                node->Delete();
            }
        }
        node = next;
    }
    if (outermost) {
        // Taken from the back, since the order does not matter once the nodes have left their
        // parents. A deletion in this loop may add more waiting nodes, so the list is tested
        // afresh each time.
        while (!deletion.waiting.empty()) {
            CktXmlNode* node = deletion.waiting.back();
            deletion.waiting.pop_back();
            deletion.resumed = node;
            node->Delete();
        }
        deletion.resumed = nullptr;
    }
    // Children removed during deletion do not update the map, so it is dropped whole here.
    DropElementMap();
    // The markers stay in the list for a later reuse of the element; OnBeforeFree is what destroys
    // them.
    if (GetContentKind() == CktXmlSchemaTypeMap::ElementOnlyContentKind)
        SuspendMarkers();
}

void CktXmlElement::OnBeforeFree()
{
    // Takes the head each time, because removing a node changes the list. What is left at this
    // point includes the suspended markers.
    while (CktXmlNode* node = m_nodes.GetHead()) {
        RemoveNodeInternal(node);
        node->DeleteNow();
    }
    // The run state refers to markers that were just destroyed, so it is reset along with them.
    m_pFirstMarker = nullptr;
    ClearFlags(CktXmlElementState::HoldsOpenMarkerFlag);
    SetHeadRun(NoHeadRun);
}

// Cloning.

void CktXmlElement::CloneContentInto(CktXmlElement* target)
{
    // Children are copied before attributes and the fragment, the same order in which
    // CloneNodesInto finishes its inner frames.
    if ((GetContentKind() & CktXmlElementEmptyContentBit) == 0)
        CloneNodesInto(target);
    CloneOwnContentInto(target);
}

void CktXmlElement::CloneOwnContentInto(CktXmlElement* target)
{
    const uint32_t kind = GetContentKind();
    if ((kind & CktXmlElementHasAttributesMask) != 0)
        CloneAttributesInto(target);
    if ((kind & CktXmlElementElementContentBit) != 0 && HasFragment())
        CloneFragmentMemoryFile(target);
}

namespace CktXmlElementWalks {

// The join of the copy the thread's next Clone() makes (CktXmlCloneJoining).
struct CloneJoin {
    void (*join)(CktXmlElement* copy, void* data) = nullptr;
    void* data = nullptr;
};
thread_local CloneJoin t_cloneJoin;
// Set while a copy that already joined its place is filled: its children join it before their
// content too.
thread_local bool t_copyPlaced = false;

}  // namespace CktXmlElementWalks

CktXmlElement* CktXmlCloneJoining(CktXmlElement* source, void (*join)(CktXmlElement* copy, void* data), void* data)
{
    // Clone takes no arguments, so the join reaches it through the thread; it applies to this one
    // call and is cleared afterwards.
    CktXmlElementWalks::t_cloneJoin = {join, data};
    CktXmlElement* copy = source->Clone();
    CktXmlElementWalks::t_cloneJoin = {};
    return copy;
}

CktXmlElement* CktXmlElement::Clone()
{
    // Taken at once: the clones the hooks below may make join nothing.
    const CktXmlElementWalks::CloneJoin join = std::exchange(CktXmlElementWalks::t_cloneJoin, {});
    OnBeforeCloneTo();
    CktXmlElement* clone = CloneElement();
    if (clone == nullptr)
        return nullptr;
    clone->BeforeInitialize();
    clone->BeforeCloneFrom(this);
    // Runs when the copy is initialized but still empty, so joining a parent tells one element and
    // not a whole subtree.
    if (join.join != nullptr)
        join.join(clone, join.data);
    // A join function may decline to place the copy, so its parent decides, not the mere presence
    // of a join.
    CktXmlElementWalks::t_copyPlaced = join.join != nullptr && clone->GetParentElement() != nullptr;
    CloneContentInto(clone);
    // An element of empty content does not reach CloneNodesInto, which would have taken the mark;
    // left set, it would apply to the next copy on this thread.
    CktXmlElementWalks::t_copyPlaced = false;
    clone->AfterCloneFrom(this);
    clone->AfterInitialize();
    OnAfterCloneTo(clone);
    return clone;
}

void CktXmlElement::CloneNodesInto(CktXmlElement* element)
{
    // The copies being filled, outermost first; the walk keeps them in this list, not on the
    // stack, so any depth can be copied.
    std::vector<CktXmlElementWalks::CloneFrame> frames;
    frames.push_back({this, element, nullptr, GetFirstChildPosition()});
    // Into a copy that stands in its place already, every copy joins before its content.
    const bool placed = std::exchange(CktXmlElementWalks::t_copyPlaced, false);
    while (!frames.empty()) {
        CktXmlElementWalks::CloneFrame& top = frames.back();
        if (top.next != nullptr) {
            // Advances the position kept in the frame, so the walk resumes with the next sibling
            // when the child's frame is finished.
            CktXmlNode* node = top.source->GetNextChild(top.next);
            if (node->IsCharacters()) {
                top.copy->AddCharactersClone(static_cast<CktXmlCharacters*>(node));
                continue;
            }
            if (!node->IsElement())
                continue;
            CktXmlElement* child = static_cast<CktXmlElement*>(node);
            CktXmlElement* target = top.copy;
            const bool firstLevel = frames.size() == 1;
            child->BeforeCloneTo();
            CktXmlElement* copy = child->CloneElement();
            // A child that cannot be copied is left out together with everything below it.
            if (copy == nullptr)
                continue;
            copy->BeforeInitialize();
            copy->BeforeCloneFrom(child);
            // A copy below the first level joins its parent copy before its own content, so
            // that each join tells one element of it, not a copied subtree: copying stays
            // linear. The copies of the first level join the target whole, as before, unless
            // the target stands in its place already.
            if (!firstLevel || placed)
                target->AddElement(copy);
            // Adding a frame can move the vector, so the reference top must not be used after the
            // next statement. A child of empty content gets a null position and is finished in the
            // next round.
            const bool hasChildren = (child->GetContentKind() & CktXmlElementEmptyContentBit) == 0;
            frames.push_back({child, copy, target, hasChildren ? child->GetFirstChildPosition() : nullptr});
            continue;
        }
        // Copied out, because removing the frame ends the life of what top refers to.
        const CktXmlElementWalks::CloneFrame done = top;
        frames.pop_back();
        // The outermost copy gets its attributes and closing hooks from Clone, which called this
        // through CloneContentInto.
        if (frames.empty())
            break;
        done.source->CloneOwnContentInto(done.copy);
        // One remaining frame means that this is a first-level copy, which joins the target only
        // now, with its content complete.
        if (frames.size() == 1 && !placed)
            done.target->AddElement(done.copy);
        done.copy->AfterCloneFrom(done.source);
        done.copy->AfterInitialize();
        done.source->AfterCloneTo(done.copy);
        // A copy the target refused would be lost: it goes back to its pool.
        if (done.copy->GetParentElement() == nullptr)
            done.copy->Delete();
    }
}

// Emptiness.

void CktXmlElement::CheckElementEmptyness(bool& empty)
{
    // The caller starts with true and the checks can only turn it to false, so both loops stop at
    // the first content found.
    for (POSITION pos = m_attributes.GetHeadPosition(); pos != nullptr && empty;)
        CheckAttributeEmptyness(*m_attributes.GetNext(pos), empty);
    for (POSITION pos = GetFirstChildPosition(); pos != nullptr && empty;)
        CheckSubNodeEmptyness(GetNextChild(pos), empty);
}

void CktXmlElement::CheckSubNodeEmptyness(CktXmlNode* node, bool& empty)
{
    // The text itself is not looked at: character data counts as content even when it is blank.
    if (node->IsCharacters()) {
        empty = false;
        return;
    }
    if (!node->IsElement())
        return;
    CktXmlElement* child = static_cast<CktXmlElement*>(node);
    // A simple-type child that is nil and carries the xsi:nil attribute says that there is no
    // value, so it does not count.
    if ((child->GetContentKind() & CktXmlElementSimpleTypeMask) != 0 && child->IsNil()
        && child->m_attributes.Lookup(XmlNilAttributeQName) != nullptr)
        return;
    if (const CktXmlMarker* declared = FindTemplateMarker(child->GetName())) {
        // A required child is there regardless, so it counts just when it has content itself. An
        // optional or undeclared child counts by its mere presence: an empty one still makes the
        // parent non-empty.
        if (declared->GetMinOccurs() >= 1) {
            bool childEmpty = true;
            child->CheckElementEmptyness(childEmpty);
            if (!childEmpty)
                empty = false;
            return;
        }
    }
    empty = false;
}

void CktXmlElement::CheckAttributeEmptyness(const CktXmlAttributeMap::CPair& entry, bool& empty)
{
    // The held case below applies the same rule as for objects, but gets its text from the codec
    // or the member, so that a mere check does not create attributes.
    if (!CktXmlAttributeMap::IsHeld(entry.m_value)) {
        CheckAttributeEmptyness(entry.m_value, empty);
        return;
    }
    if (HasAttributeMarkers()) {
        if (const CktXmlAttributeMarkerMap* declarations = GetAttributeMarkers()) {
            const CktXmlAttributeMarkerMap::CPair* pair = declarations->Lookup(entry.m_key);
            const bool inMember = CktXmlAttributeMap::IsHeldInMember(entry.m_value);
            const CktXmlHeldAttributeCodec* codec = inMember ? nullptr : CktXmlHeldAttributes::Find(entry.m_key);
            if (pair != nullptr && (codec != nullptr || inMember) && !pair->m_value->GetDefaultText().IsEmpty()) {
                const char16_t* text = inMember ? CktXmlAttributeMap::HeldMember(entry.m_value)->WriteHeldValue(m_pContext)
                                                : codec->write(CktXmlAttributeMap::HeldBits(entry.m_value));
                // A value equal to the declared default says nothing new and leaves the element
                // empty. With a default of "1", a held value written as "1" does not count and "2"
                // does.
                if (pair->m_value->GetDefaultText() == (text != nullptr ? text : u""))
                    return;
            }
        }
    }
    empty = false;
}

void CktXmlElement::CheckAttributeEmptyness(CktXmlAttribute* attribute, bool& empty)
{
    if (HasAttributeMarkers()) {
        if (const CktXmlAttributeMarkerMap* declarations = GetAttributeMarkers()) {
            const CktXmlAttributeMarkerMap::CPair* pair = declarations->Lookup(attribute->GetName());
            // Without a default text any attribute counts as content, whatever its value.
            if (pair != nullptr && !pair->m_value->GetDefaultText().IsEmpty()) {
                const char16_t* text = attribute->WriteValue(m_pContext);
                if (pair->m_value->GetDefaultText() == (text != nullptr ? text : u""))
                    return;
            }
        }
    }
    empty = false;
}

// Fragments.

bool CktXmlElement::HasFragment()
{
    return false;
}

CktXmlMemoryFile* CktXmlElement::GetFragmentMemoryFile()
{
    return nullptr;
}

const char16_t* CktXmlElement::GetFragmentEncoding()
{
    return XmlUtf8Encoding;
}

void CktXmlElement::CloneFragmentMemoryFile(CktXmlElement* target)
{
    CktXmlMemoryFile* source = GetFragmentMemoryFile();
    CktXmlMemoryFile* destination = target->GetFragmentMemoryFile();
    // Both sides need a fragment file; otherwise the copy is left without the fragment content.
    if (source == nullptr || destination == nullptr)
        return;
    const uint64_t length = source->GetLength();
    // The old content is discarded first, then the exact space is reserved, so the chunks below do
    // not make the file grow step by step.
    destination->SetLength(0);
    destination->ReserveExactly(length);
    destination->SetLength(length);
    destination->SeekToBegin();
    source->SeekToBegin();
    unsigned char chunk[4096];
    // A fragment of 10000 bytes goes over in chunks of 4096, 4096 and 1808, and the read of 0
    // bytes ends the loop.
    for (unsigned read; (read = source->Read(chunk, sizeof(chunk))) != 0;)
        destination->Write(chunk, read);
    // Leaves the source at its start for the next reader; the destination stays at its end.
    source->SeekToBegin();
}

void CktXmlElement::WriteFragmentToFile(CFile* file)
{
    CktXmlMemoryFile* fragment = GetFragmentMemoryFile();
    if (fragment == nullptr)
        return;
    // Reads the fragment from its start, but writes at the current position of the target file,
    // which is not moved or truncated first.
    fragment->SeekToBegin();
    unsigned char chunk[4096];
    for (unsigned read; (read = fragment->Read(chunk, sizeof(chunk))) != 0;)
        file->Write(chunk, read);
}

void CktXmlElement::ReadFragmentFromFile(CFile* file)
{
    CktXmlMemoryFile* fragment = GetFragmentMemoryFile();
    if (fragment == nullptr)
        return;
    fragment->SetLength(0);
    fragment->ReserveExactly(file->GetLength());
    fragment->SeekToBegin();
    // The whole file is taken, wherever its position was, and replaces what the fragment had.
    file->SeekToBegin();
    unsigned char chunk[4096];
    for (unsigned read; (read = file->Read(chunk, sizeof(chunk))) != 0;)
        fragment->Write(chunk, read);
    // Rewound so that a following read begins with the first byte and not at the end.
    fragment->SeekToBegin();
}

// Whole documents.

CktXmlElement* CktXmlElement::ReadFromFile(CktXmlContext* context, CFile* file, const CString& encoding,
                                           EktSchemaValidationOption option, CObject* object)
{
    // Only the full-checking option passes true; every other value of the option reads without it,
    // here and in the three readers below.
    return CktXmlElementRead(context, object, [&](CktXmlReader& reader) {
        return reader.ReadFromFile(file, encoding, option == SchemaValidationFullChecking);
    });
}

CktXmlElement* CktXmlElement::ReadFromResource(CktXmlContext* context, const CString& resourceName,
                                               const CString& encoding, EktSchemaValidationOption option, CObject* object)
{
    return CktXmlElementRead(context, object, [&](CktXmlReader& reader) {
        return reader.ReadFromResource(resourceName, encoding, option == SchemaValidationFullChecking);
    });
}

CktXmlElement* CktXmlElement::ReadFromXmlString(CktXmlContext* context, const CString& text,
                                                EktSchemaValidationOption option, CObject* object)
{
    return CktXmlElementRead(context, object, [&](CktXmlReader& reader) {
        return reader.ReadFromXmlString(text, option == SchemaValidationFullChecking);
    });
}

CktXmlElement* CktXmlElement::ReadFromUrl(CktXmlContext* context, const CString& url, EktSchemaValidationOption option,
                                          CObject* object)
{
    return CktXmlElementRead(context, object, [&](CktXmlReader& reader) {
        return reader.ReadFromUrl(url, option == SchemaValidationFullChecking);
    });
}

CktXmlName CktXmlElement::PreReadFromFile(CktXmlContext* context, CFile* file, const CString& encoding)
{
    return CktXmlElementPreRead(context, [&](CktXmlPreReader& reader) { return reader.PreReadFromFile(file, encoding); });
}

CktXmlName CktXmlElement::PreReadFromResource(CktXmlContext* context, const CString& resourceName, const CString& encoding)
{
    return CktXmlElementPreRead(context,
                                [&](CktXmlPreReader& reader) { return reader.PreReadFromResource(resourceName, encoding); });
}

CktXmlName CktXmlElement::PreReadFromXmlString(CktXmlContext* context, const CString& text)
{
    return CktXmlElementPreRead(context, [&](CktXmlPreReader& reader) { return reader.PreReadFromXmlString(text); });
}

CktXmlName CktXmlElement::PreReadFromUrl(CktXmlContext* context, const CString& url)
{
    return CktXmlElementPreRead(context, [&](CktXmlPreReader& reader) { return reader.PreReadFromUrl(url); });
}

void CktXmlElement::WriteToFile(CFile* file, const char16_t* encoding, bool flag, CObject* object)
{
    CktXmlElementWrite(m_pContext, object, [&](CktXmlWriter& writer) { writer.WriteToFile(this, file, encoding, flag); });
}

void CktXmlElement::WriteToFilePath(const CString& path, const char16_t* encoding, bool flag, CObject* object)
{
    CktXmlElementWrite(m_pContext, object,
                       [&](CktXmlWriter& writer) { writer.WriteToFilePath(this, path, encoding, flag); });
}

CString CktXmlElement::WriteToXmlString(bool flag, CObject* object)
{
    CString text;
    // The text is assigned inside the call. A failed write throws, so the caller does not get an
    // empty string as if it were a result.
    CktXmlElementWrite(m_pContext, object, [&](CktXmlWriter& writer) { text = writer.WriteToXmlString(this, flag); });
    return text;
}

CktXmlElement* CktXmlElement::CloneToContext(CktXmlContext* context)
{
    // Clone creates its copies in this element's own context, so a copy for another context goes
    // through text: written here, then read there without full checking. Failures of either half
    // arrive as CktXmlException.
    return ReadFromXmlString(context, WriteToXmlString(false, nullptr), SchemaValidationWithoutFullChecking, nullptr);
}

// Creation protocol of New and NewAndAdd.

void CktXmlElement::InitializeNewElement(CktXmlElement* element, CktXmlContext* context)
{
    // The context comes first because the hooks that follow may create attributes and children,
    // which take it over from the element.
    element->SetContext(context);
    // An element without a global declaration keeps the name it has.
    if (const CktXmlSchemaGlobalElementMap* global = element->GetSchemaGlobalElementMap())
        element->SetName(global->GetElementName());
    element->BeforeInitialize();
    element->BeforeCreate();
    element->AfterCreate();
    element->AfterInitialize();
}

void CktXmlElement::InitializeNewElementAndAdd(CktXmlElement* element, CktXmlElement* parent, const CktXmlName& name)
{
    element->SetContext(parent->GetContext());
    // Must precede AddElement, which chooses the run, and thus the place among the children, by
    // the name.
    element->SetName(name);
    element->BeforeInitialize();
    element->BeforeCreate();
    // Joins the parent after its required content exists and before AfterCreate, so the after
    // hooks can rely on the parent. A parent whose kind takes no elements leaves it unattached,
    // and the hooks still run.
    parent->AddElement(element);
    element->AfterCreate();
    element->AfterInitialize();
}
