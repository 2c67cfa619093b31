// The base of every direct member of a typed complex element: a member object embedded in
// its owner that stands for one attribute or one name of child elements. It keeps only a
// pointer to its binding entry, shared by every object of the class; the entry gives its XML
// name, the type map of its declared class and its offset in the owner, so the owner is
// found from the member's own address.
#pragma once

#include <cstdint>

class CObject;
class CktXmlName;
class CktXmlSchemaDirectNodeMap;
class CktXmlSchemaTypeMap;
class CktXmlTypedAttribute;
class CktXmlTypedComplexElement;
class CktXmlTypedElement;

class CktXmlDirectNode {
public:
    // Kinds of member (GetDirectNodeType).
    static constexpr uint32_t DirectAttributeType = 0;
    static constexpr uint32_t DirectElementType = 1;
    static constexpr uint32_t DirectElementListType = 2;
    static constexpr uint32_t DirectElementArrayType = 3;
    static constexpr uint32_t DirectSparseElementType = 4;

    // Told of every direct node made while it is set (see SetConstructionObserver).
    class CktConstructionObserver {
    public:
        virtual void DirectNodeConstructed(CktXmlDirectNode* node) = 0;

    protected:
        ~CktConstructionObserver() = default;
    };

    CktXmlDirectNode();
    virtual ~CktXmlDirectNode();
    CktXmlDirectNode(const CktXmlDirectNode&) = delete;
    CktXmlDirectNode& operator=(const CktXmlDirectNode&) = delete;

    virtual uint32_t GetDirectNodeType() const = 0;
    // Binds the member to its entry.
    virtual void Initialize(const CktXmlSchemaDirectNodeMap* entry);
    // Called once every member of the owner is bound, when the owner is pooled and when it
    // is revived.
    virtual void AfterInitialize();
    virtual void Suspend();
    virtual void Resume();

    bool IsInitialized() const { return GetDirectNodeMap() != nullptr; }
    const CktXmlSchemaDirectNodeMap* GetDirectNodeMap() const
    {
        return reinterpret_cast<const CktXmlSchemaDirectNodeMap*>(m_directNodeMap & ~SpareBit);
    }
    // Valid once bound.
    const CktXmlName& GetName() const;
    const CktXmlSchemaTypeMap* GetMemberTypeMap() const;
    CktXmlTypedComplexElement* GetOwner() const;
    // The node is of the member's declared class or derives from it. A document (or the
    // schema it carries) may put a node of another class under the member's name; the member
    // never binds such a node, whose value or class it would misread.
    bool IsOfDeclaredClass(const CObject* node) const;

    // While set, every direct node made is passed to the observer, so that the registration
    // tests can find the members a class leaves out of its binding list. Null stops it. Set
    // only while no other thread makes document objects.
    static void SetConstructionObserver(CktConstructionObserver* observer);

    // Names the attribute after the member; null is ignored.
    void PresetTypedAttribute(CktXmlTypedAttribute* attribute) const;
    // Names the element after the member, and gives it xsi:type exactly when its class is not
    // the member's declared class; null is ignored.
    void PresetTypedElement(CktXmlTypedElement* element) const;

protected:
    // One bit of state for a derived class, kept in the entry pointer's alignment room.
    bool GetSpareBit() const { return (m_directNodeMap & SpareBit) != 0; }
    void SetSpareBit(bool set) { m_directNodeMap = (m_directNodeMap & ~SpareBit) | (set ? SpareBit : 0); }

private:
    static constexpr uintptr_t SpareBit = 1;

    uintptr_t m_directNodeMap = 0;  // the entry, with the spare bit
};
