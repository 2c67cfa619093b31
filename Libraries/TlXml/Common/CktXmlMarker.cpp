/*
 * Creates and releases the particle that a template marker shares with its copies.
 */
#include "CktXmlMarker.h"

IMPLEMENT_CREATABLE_CLASS(CktXmlMarker, CktXmlNode)
DEFINE_XML_FIXED_SIZE_ALLOCATOR(CktXmlMarker, CktXmlMassiveAllocator)

const CktXmlName CktXmlMarker::m_openName;

CktXmlMarker::CktXmlMarker() = default;

// The new particle counts this marker as its single reference and has index 0 until
// SetParticleIndex gives it a place.
CktXmlMarker::CktXmlMarker(const CktXmlName& name, uint8_t maxOccurs, uint8_t minOccurs, const CktXmlSchemaTypeMap* typeMap)
    : m_pParticle(new CktParticle{name, typeMap, 1, maxOccurs, minOccurs, 0})
{
}

CktXmlMarker::~CktXmlMarker()
{
    if (m_pParticle != nullptr && --m_pParticle->m_references == 0)
        delete m_pParticle;
}

uint32_t CktXmlMarker::GetNodeTypeFlags() const
{
    return MarkerNodeKind;
}
