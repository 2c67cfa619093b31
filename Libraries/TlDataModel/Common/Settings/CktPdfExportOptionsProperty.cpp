/*
 * Binds the PDF export settings to their XML attributes and gives part of them a default after
 * reading. The reader fills the members through the node table, then OnAfterRead stores the
 * defaults and passes on to the base class. Changing a setting marks the document as modified but
 * emits no rollback deltas. The class only keeps the values; nothing here checks one setting
 * against another.
 */
#include "CktPdfExportOptionsProperty.h"

#include "CktPdfChangesAllowedAttribute.h"
#include "CktPdfEncryptionLevelAttribute.h"
#include "CktPdfPageOrderAttribute.h"
#include "CktPdfPagePerSheetAttribute.h"
#include "CktPdfPrintingDocumentAttribute.h"
#include "CktPdfResolutionAttribute.h"
#include "CktPdfUnitsAttribute.h"
#include "CktPdfVersionAttribute.h"
#include "CktSettingsReadDefaults.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

// A new setting needs a member in the header and a line in the node table below, and an entry in
// OnAfterRead if it is to have a read default.
IMPLEMENT_XML_COMPLEX_CLASS(CktPdfExportOptionsProperty, ThoughtLoomApplicationNamespaceUri, PdfExportOptionsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktPdfExportOptionsProperty, ThoughtLoomApplicationNamespaceUri, PdfExportOptionsElementName)

BEGIN_XML_DIRECT_NODES(CktPdfExportOptionsProperty)
    XML_DIRECT_NODE(m_title, ThoughtLoomApplicationNamespaceUri, TitleAttributeName)
    XML_DIRECT_NODE(m_author, ThoughtLoomApplicationNamespaceUri, AuthorAttributeName)
    XML_DIRECT_NODE(m_subject, ThoughtLoomApplicationNamespaceUri, SubjectAttributeName)
    XML_DIRECT_NODE(m_creator, ThoughtLoomApplicationNamespaceUri, CreatorAttributeName)
    XML_DIRECT_NODE(m_keyword, ThoughtLoomApplicationNamespaceUri, KeywordAttributeName)
    XML_DIRECT_NODE(m_producer, ThoughtLoomApplicationNamespaceUri, ProducerAttributeName)
    XML_DIRECT_NODE(m_passwordOpenDocument, ThoughtLoomApplicationNamespaceUri, PasswordOpenDocumentAttributeName)
    XML_DIRECT_NODE(m_passwordChangePermissions, ThoughtLoomApplicationNamespaceUri, PasswordChangePermissionsAttributeName)
    XML_DIRECT_NODE(m_openPdfAfterExport, ThoughtLoomApplicationNamespaceUri, OpenPdfAfterExportAttributeName)
    XML_DIRECT_NODE(m_preserveCompatibility, ThoughtLoomApplicationNamespaceUri, PreserveCompatibilityAttributeName)
    XML_DIRECT_NODE(m_allowChangingComments, ThoughtLoomApplicationNamespaceUri, AllowChangingCommentsAttributeName)
    XML_DIRECT_NODE(m_allowContentCopying, ThoughtLoomApplicationNamespaceUri, AllowContentCopyingAttributeName)
    XML_DIRECT_NODE(m_allowPrinting, ThoughtLoomApplicationNamespaceUri, AllowPrintingAttributeName)
    XML_DIRECT_NODE(m_allowingChangingDocument, ThoughtLoomApplicationNamespaceUri, AllowingChangingDocumentAttributeName)
    XML_DIRECT_NODE(m_passwordRequiredOpenDocument, ThoughtLoomApplicationNamespaceUri, PasswordRequiredOpenDocumentAttributeName)
    XML_DIRECT_NODE(m_passwordRequiredChangePermissions, ThoughtLoomApplicationNamespaceUri, PasswordRequiredChangePermissionsAttributeName)
    XML_DIRECT_NODE(m_useSecurity, ThoughtLoomApplicationNamespaceUri, UseSecurityAttributeName)
    XML_DIRECT_NODE(m_standardPageType, ThoughtLoomApplicationNamespaceUri, StandardPageTypeAttributeName)
    XML_DIRECT_NODE(m_isPageStandard, ThoughtLoomApplicationNamespaceUri, IsPageStandardAttributeName)
    XML_DIRECT_NODE(m_scaling, ThoughtLoomApplicationNamespaceUri, ScalingAttributeName)
    XML_DIRECT_NODE(m_customWidth, ThoughtLoomApplicationNamespaceUri, CustomWidthAttributeName)
    XML_DIRECT_NODE(m_customHeight, ThoughtLoomApplicationNamespaceUri, CustomHeightAttributeName)
    XML_DIRECT_NODE(m_margin, ThoughtLoomApplicationNamespaceUri, MarginAttributeName)
    XML_DIRECT_NODE(m_pdfUnits, ThoughtLoomApplicationNamespaceUri, PdfUnitsAttributeName)
    XML_DIRECT_NODE(m_pdfVersion, ThoughtLoomApplicationNamespaceUri, PdfVersionAttributeName)
    XML_DIRECT_NODE(m_pdfResolution, ThoughtLoomApplicationNamespaceUri, PdfResolutionAttributeName)
    XML_DIRECT_NODE(m_pdfPagePerSheet, ThoughtLoomApplicationNamespaceUri, PdfPagePerSheetAttributeName)
    XML_DIRECT_NODE(m_pdfPageOrder, ThoughtLoomApplicationNamespaceUri, PdfPageOrderAttributeName)
    XML_DIRECT_NODE(m_pdfEncryptionLevel, ThoughtLoomApplicationNamespaceUri, PdfEncryptionLevelAttributeName)
    XML_DIRECT_NODE(m_pdfChangesAllowed, ThoughtLoomApplicationNamespaceUri, PdfChangesAllowedAttributeName)
    XML_DIRECT_NODE(m_pdfPrintingDocument, ThoughtLoomApplicationNamespaceUri, PdfPrintingDocumentAttributeName)
    XML_DIRECT_NODE(m_allowContentAccess, ThoughtLoomApplicationNamespaceUri, AllowContentAccessAttributeName)
    XML_DIRECT_NODE(m_allowContentCopyingAndExtraction, ThoughtLoomApplicationNamespaceUri, AllowContentCopyingAndExtractionAttributeName)
END_XML_DIRECT_NODES()

CktPdfExportOptionsProperty::CktPdfExportOptionsProperty() = default;

// Defined here, where the includes above make the attribute classes of the members complete.
CktPdfExportOptionsProperty::~CktPdfExportOptionsProperty() = default;

// False for the whole element, so none of its settings can be brought back through rollback
// deltas.
bool CktPdfExportOptionsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Export settings are saved with the document, so a change has to mark it as modified or it could
// be lost on closing.
bool CktPdfExportOptionsProperty::IsModifyingDocument()
{
    return true;
}

// Thirteen of the 33 registered settings get a default here. The other twenty, among them the
// texts, the passwords, the allow flags, the margin and the custom page size, stay as the reader
// left them. The constructor sets none of these defaults, so an object that was never read does
// not have them from here. Each line touches a different member, so their order among themselves
// is free.
void CktPdfExportOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Set directly: reading is no change of the document.
    CktStoreReadDefault(m_scaling, 100u);
    // Defaults to true, unlike a plain bool, so code must not take a missing attribute to mean
    // false.
    CktStoreReadDefault(m_openPdfAfterExport, true);
    CktStoreReadDefault(m_preserveCompatibility, true);
    // Given as the named enumerator, which keeps the default independent of the enumeration's
    // numeric values.
    CktStoreReadDefault(m_pdfVersion, kPdfVersion1_4);
    // Goes together with the next default: the page type says which standard page, the flag that a
    // standard page is used at all.
    CktStoreReadDefault(m_standardPageType, 1u);
    // With true as the default, the custom width and height need no defaults of their own.
    CktStoreReadDefault(m_isPageStandard, true);
    CktStoreReadDefault(m_pdfUnits, kPdfUnitsInches);
    // The named constant for 300 is used, not the number, because the setting is an enumeration
    // and not a free value.
    CktStoreReadDefault(m_pdfResolution, kPdfResolution300);
    CktStoreReadDefault(m_pdfPagePerSheet, kPdfPagePerSheet1);
    CktStoreReadDefault(m_pdfPageOrder, kPdfPageOrderNone);
    // This level is only a stored setting; whether security is used at all is the separate
    // m_useSecurity, which gets no default here.
    CktStoreReadDefault(m_pdfEncryptionLevel, kPdfEncryptionLevel40Bit);
    // This and the printing default below start from the most restrictive named choice: no
    // changes, no printing.
    CktStoreReadDefault(m_pdfChangesAllowed, kPdfChangesAllowedNone);
    CktStoreReadDefault(m_pdfPrintingDocument, kPdfPrintingDocumentNotAllowed);
    // Must stay last, so that the base class sees the element with its defaults in place.
    CktDataModelValueProperty::OnAfterRead(context);
}
