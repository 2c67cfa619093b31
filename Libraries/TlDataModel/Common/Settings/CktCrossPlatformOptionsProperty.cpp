/*
 * Binds the two switches for stored alternate pictures and chart previews to XML, and supplies
 * defaults for both after reading. The switches are independent attributes, but a change to either
 * is treated alike: an edit of the document without undo.
 */
#include "CktCrossPlatformOptionsProperty.h"

#include "CktSettingsReadDefaults.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCrossPlatformOptionsProperty, ThoughtLoomApplicationNamespaceUri, CrossPlatformOptionsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCrossPlatformOptionsProperty, ThoughtLoomApplicationNamespaceUri, CrossPlatformOptionsElementName)

BEGIN_XML_DIRECT_NODES(CktCrossPlatformOptionsProperty)
    XML_DIRECT_NODE(m_saveAlternateImages, ThoughtLoomApplicationNamespaceUri, SaveAlternateImagesAttributeName)
    XML_DIRECT_NODE(m_saveChartPreviewImages, ThoughtLoomApplicationNamespaceUri, SaveChartPreviewImagesAttributeName)
END_XML_DIRECT_NODES()

CktCrossPlatformOptionsProperty::CktCrossPlatformOptionsProperty() = default;

CktCrossPlatformOptionsProperty::~CktCrossPlatformOptionsProperty() = default;

bool CktCrossPlatformOptionsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktCrossPlatformOptionsProperty::IsModifyingDocument()
{
    return true;
}

// Both defaults are true and are in place before the base class's step runs. They belong to
// reading only; a property built in memory is not given them by its constructor.
void CktCrossPlatformOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Set directly: reading is no change of the document.
    CktStoreReadDefault(m_saveAlternateImages, true);
    // Handled separately from the first, so the two can differ.
    CktStoreReadDefault(m_saveChartPreviewImages, true);
    CktDataModelValueProperty::OnAfterRead(context);
}
