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

class CktXmlSchemaTypeMap;

class CktXmlMarker : public CktXmlNode {
    DECLARE_CREATABLE_CLASS(CktXmlMarker)
public:
    static constexpr uint8_t UnboundedMaxOccurs = 255;

    CktXmlMarker();
    CktXmlMarker(const CktXmlName& name, uint8_t maxOccurs, uint8_t minOccurs, const CktXmlSchemaTypeMap* typeMap);
    ~CktXmlMarker() override;

    // Markers live in fixed-size cells.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    // A new open marker in the context, through the creation protocol.
    static CktXmlMarker* CreateOpen(CktXmlContext* context);
    // A copy of this template marker for a context.
    CktXmlMarker* Clone(CktXmlContext* context);

    POSITION GetMarkerPosition() const { return m_position; }
    void SetMarkerPosition(POSITION position) { m_position = position; }
    CktXmlMarker* GetNextMarker() const { return m_pNextMarker; }
    void SetNextMarker(CktXmlMarker* next) { m_pNextMarker = next; }
    const CktXmlName& GetName() const { return m_name; }
    uint8_t GetMaxOccurs() const { return m_maxOccurs; }
    uint8_t GetMinOccurs() const { return m_minOccurs; }
    const CktXmlSchemaTypeMap* GetTypeMap() const { return m_pTypeMap; }

protected:
    uint32_t GetNodeTypeFlags() const override;

private:
    POSITION m_position = nullptr;
    CktXmlMarker* m_pNextMarker = nullptr;
    CktXmlName m_name;
    uint8_t m_maxOccurs = 0;
    uint8_t m_minOccurs = 0;
    const CktXmlSchemaTypeMap* m_pTypeMap = nullptr;
};

DECLARE_XML_FIXED_SIZE_ALLOCATOR(CktXmlMarker, CktXmlMassiveAllocator)
