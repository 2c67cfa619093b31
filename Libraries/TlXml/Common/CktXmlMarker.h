// An invisible node of an element's child list that stands for one element particle of the
// type's content model; children of the particle's name gather behind it. The nameless open
// marker ends the model; children of undeclared names gather behind it.
#pragma once

#include "CktXmlFixedSizeAllocator.h"
#include "CktXmlMassiveAllocator.h"
#include "CktXmlName.h"
#include "CktXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <new>

class CktXmlSchemaTypeMap;

class CktXmlMarker final : public CktXmlNode {
    DECLARE_CREATABLE_CLASS(CktXmlMarker)
public:
    static constexpr uint8_t UnboundedMaxOccurs = 255;
    // The open marker's place: after every particle.
    static constexpr uint16_t OpenIndex = 0xFFFF;

    CktXmlMarker();
    CktXmlMarker(const CktXmlName& name, uint8_t maxOccurs, uint8_t minOccurs, const CktXmlSchemaTypeMap* typeMap);
    ~CktXmlMarker() override;

    // Markers of the class's own size come from its fixed-size cells.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    // The class is final: its hooks are called directly.
    static CktXmlMarker* CreateOpen(CktXmlContext* context)
    {
        CktXmlMarker* marker = new CktXmlMarker(nullptr, context);
        marker->OnBeforeInitialize();
        marker->OnBeforeCreate();
        marker->OnAfterCreate();
        marker->OnAfterInitialize();
        return marker;
    }
    CktXmlMarker* Clone(CktXmlContext* context)
    {
        OnBeforeCloneTo();
        CktXmlMarker* copy = new CktXmlMarker(m_pParticle, context);
        copy->OnBeforeInitialize();
        copy->OnBeforeCloneFrom(this);
        copy->OnAfterCloneFrom(this);
        copy->OnAfterInitialize();
        OnAfterCloneTo(copy);
        return copy;
    }
    // SetParentElement with the hooks of this final class called directly.
    void SetMarkerParentElement(CktXmlElement* parent) { ChangeParentElement(this, parent); }

    // The marker's own place in its element's child list: the node itself once in a list.
    POSITION GetMarkerPosition() const
    {
        return m_pParentElement != nullptr ? const_cast<CktXmlMarker*>(this)->GetPosition() : nullptr;
    }
    CktXmlMarker* GetNextMarker() const { return m_pNextMarker; }
    void SetNextMarker(CktXmlMarker* next) { m_pNextMarker = next; }
    const CktXmlName& GetName() const { return m_pParticle != nullptr ? m_pParticle->m_name : m_openName; }
    uint8_t GetMaxOccurs() const { return m_pParticle != nullptr ? m_pParticle->m_maxOccurs : 0; }
    uint8_t GetMinOccurs() const { return m_pParticle != nullptr ? m_pParticle->m_minOccurs : 0; }
    const CktXmlSchemaTypeMap* GetTypeMap() const { return m_pParticle != nullptr ? m_pParticle->m_pTypeMap : nullptr; }
    // The particle's place in its content model, shared with its template; OpenIndex for the
    // open marker.
    uint16_t GetParticleIndex() const { return m_pParticle != nullptr ? m_pParticle->m_index : OpenIndex; }
    void SetParticleIndex(uint16_t index)
    {
        if (m_pParticle != nullptr)
            m_pParticle->m_index = index < OpenIndex ? index : OpenIndex - 1;
    }

protected:
    uint32_t GetNodeTypeFlags() const override;

private:
    // What a template marker and all its copies share; none of it changes after construction,
    // and the last marker holding it frees it, so copies may outlive their template.
    struct CktParticle {
        CktXmlName m_name;
        const CktXmlSchemaTypeMap* m_pTypeMap;
        uint32_t m_references;
        uint8_t m_maxOccurs;
        uint8_t m_minOccurs;
        uint16_t m_index;
    };
    static const CktXmlName m_openName;

    // A copy sharing the particle (none for the open marker), in the context, its node kind
    // already cached.
    CktXmlMarker(CktParticle* particle, CktXmlContext* context) : m_pParticle(particle)
    {
        if (particle != nullptr)
            ++particle->m_references;
        m_pContext = context;
        m_flags = MarkerNodeKind;
    }

    CktXmlMarker* m_pNextMarker = nullptr;
    CktParticle* m_pParticle = nullptr;
};

DECLARE_XML_FIXED_SIZE_ALLOCATOR(CktXmlMarker, CktXmlMassiveAllocator)

inline void* CktXmlMarker::operator new(size_t size)
{
    if (size != sizeof(CktXmlMarker))
        return ::operator new(size);
    return CktXmlFixedSizeAllocator<CktXmlMarker, CktXmlMassiveAllocator>::Allocate();
}

inline void CktXmlMarker::operator delete(void* memory, size_t size)
{
    if (size != sizeof(CktXmlMarker)) {
        ::operator delete(memory);
        return;
    }
    CktXmlFixedSizeAllocator<CktXmlMarker, CktXmlMassiveAllocator>::Free(memory);
}
