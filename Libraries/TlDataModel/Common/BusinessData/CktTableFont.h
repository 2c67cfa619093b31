// "TableFont": a font of the table vocabulary: name, four style flags, size and colour, each
// present or not on its own. Its changes are changes of the value property that holds it.
#pragma once

#include "CktDataModelValuePropertyChildElement.h"
#include "CktTableFontAttributes.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktTableFont : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktTableFont, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
    DECLARE_TABLE_FONT_ATTRIBUTES()
public:
    CktTableFont();
    ~CktTableFont() override;

    bool IsEmpty() const { return HasNoFontAttribute(); }
};
