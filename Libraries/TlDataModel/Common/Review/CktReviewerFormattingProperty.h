// The colours and prefixes in which one reviewer's contributions are shown. A change reaches
// the colour defaults of that reviewer's topics at once.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

// Forward declarations are enough for the template arguments below; the .cpp brings in the full
// attribute classes.
class CktColorAttribute;
class CktXmlBooleanAttribute;
class CktXmlStringAttribute;

class CktReviewerFormattingProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktReviewerFormattingProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktReviewerFormattingProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktReviewerFormattingProperty();
    ~CktReviewerFormattingProperty() override;

    // A change is an edit that undo does not cover, and it clears cached defaults.
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    bool IsInvalidatingAllDefaultsCaches() override;

    // Null means no colour was chosen and leaves the topic its ordinary default; 0 is a real
    // value, transparent, and would be used as such.
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_topicFillColor;
    // Looked up independently of the fill: a reviewer may have one colour set and the other null,
    // and only the null one falls back.
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_topicFontColor;
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_notesFillColor;
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_notesFontColor;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_topicPrefix;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_notesPrefix;
    // CktReviewColors does not consult this flag; it goes by whether m_topicFillColor is null.
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isTopicFillColorAutomatic;
    // As with the fill flag, the font colour lookup goes by null alone.
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isTopicFontColorAutomatic;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isNotesFillColorAutomatic;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isNotesFontColorAutomatic;
};
