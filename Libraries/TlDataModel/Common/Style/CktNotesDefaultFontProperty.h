// "NotesDefaultFont": the default font of notes, kept, completed and written with the style
// sheet: "Arial", 10.0 and opaque black where nothing is given, whether read or made.
#pragma once

#include "CString.h"
#include "CktColorAttribute.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlStringAttribute.h"

#include <cstdint>

class CktNotesDefaultFontProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktNotesDefaultFontProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktNotesDefaultFontProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktNotesDefaultFontProperty();
    ~CktNotesDefaultFontProperty() override;

    // Fills the absent values: the name, the colour, the size.
    void AfterReadOrCreate();

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_name;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_size;
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_color;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
    void OnAfterCreate() override;
};
