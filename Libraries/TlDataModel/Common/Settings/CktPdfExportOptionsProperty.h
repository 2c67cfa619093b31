// The settings of a PDF export that a document carries: the PDF's document information, page
// and output settings and security settings. They are read, completed and written back; the
// two passwords are data of the user's PDF, carried exactly as read and never shown or logged.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktPdfChangesAllowed.h"
#include "EktPdfEncryptionLevel.h"
#include "EktPdfPageOrder.h"
#include "EktPdfPagePerSheet.h"
#include "EktPdfPrintingDocument.h"
#include "EktPdfResolution.h"
#include "EktPdfUnits.h"
#include "EktPdfVersion.h"

#include <cstdint>

// Forward declarations are enough here because the attribute classes appear only as template
// arguments. A source file that creates or uses the values includes the full headers.
class CktPdfChangesAllowedAttribute;
class CktPdfEncryptionLevelAttribute;
class CktPdfPageOrderAttribute;
class CktPdfPagePerSheetAttribute;
class CktPdfPrintingDocumentAttribute;
class CktPdfResolutionAttribute;
class CktPdfUnitsAttribute;
class CktPdfVersionAttribute;
class CktXmlBooleanAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

// Each public value pairs the C++ type a caller works with and the attribute class that stands for
// it in the XML.
class CktPdfExportOptionsProperty : public CktDataModelValueProperty {
    // The direct nodes declared here need a table in the source file that binds each member to its
    // attribute name, so a new member needs an entry there as well.
    DECLARE_XML_COMPLEX_CLASS(CktPdfExportOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktPdfExportOptionsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktPdfExportOptionsProperty();
    ~CktPdfExportOptionsProperty() override;

    // These two answers are independent: the first decides whether a change records undo, the
    // second whether it marks the document edited.
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_title;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_author;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_subject;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_creator;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_keyword;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_producer;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_openPdfAfterExport;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_preserveCompatibility;
    // An enum setting has an attribute class of its own instead of the plain integer one, so look
    // at that class too when the enum gains a value.
    CktDataModelDirectValueSimple<EktPdfVersion, CktPdfVersionAttribute> m_pdfVersion;
    // A plain number and not an enum, so the type itself does not limit it to known page types.
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_standardPageType;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isPageStandard;
    // Uses the plain float attribute, not the CktSizeAttribute of the printing options' margins,
    // so do not assume the millimetres of those margins here.
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_customWidth;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_customHeight;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_margin;
    CktDataModelDirectValueSimple<EktPdfUnits, CktPdfUnitsAttribute> m_pdfUnits;
    CktDataModelDirectValueSimple<EktPdfResolution, CktPdfResolutionAttribute> m_pdfResolution;
    CktDataModelDirectValueSimple<EktPdfPagePerSheet, CktPdfPagePerSheetAttribute> m_pdfPagePerSheet;
    CktDataModelDirectValueSimple<EktPdfPageOrder, CktPdfPageOrderAttribute> m_pdfPageOrder;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_scaling;
    // The class declares no setter that keeps the security flags in step, so a caller that changes
    // one sets the related ones itself.
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_allowChangingComments;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_allowContentCopying;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_allowPrinting;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_allowingChangingDocument;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_passwordRequiredOpenDocument;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_passwordRequiredChangePermissions;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_useSecurity;
    CktDataModelDirectValueSimple<EktPdfEncryptionLevel, CktPdfEncryptionLevelAttribute> m_pdfEncryptionLevel;
    // Has the same type as the title and the other texts, so code that lists string values
    // generically must leave out this one and the next.
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_passwordOpenDocument;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_passwordChangePermissions;
    CktDataModelDirectValueSimple<EktPdfChangesAllowed, CktPdfChangesAllowedAttribute> m_pdfChangesAllowed;
    CktDataModelDirectValueSimple<EktPdfPrintingDocument, CktPdfPrintingDocumentAttribute> m_pdfPrintingDocument;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_allowContentAccess;
    // A separate attribute from m_allowContentCopying, not an alias of it.
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_allowContentCopyingAndExtraction;

protected:
    // Settings that a document lacks are completed here, after the read. An object made in code
    // and never read does not pass through this step.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
