// The counts of a map's content as the application took them at the last save.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

class CktXmlUnsignedIntAttribute;

// Each count is an optional attribute, so an absent count differs from a stored 0. A reader that
// needs a number has to test IsNull first.
class CktStatisticsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktStatisticsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktStatisticsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktStatisticsProperty();
    ~CktStatisticsProperty() override;

    // Independent of IsModifyingDocument: the one governs undo, the other the edited state.
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // The counts are public and written directly. Each is its own attribute, and no code here
    // keeps them consistent with each other.
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfWords;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfHyperlinks;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfNotes;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfTopics;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfRelationships;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfPictures;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_numberOfBoundaries;
};
