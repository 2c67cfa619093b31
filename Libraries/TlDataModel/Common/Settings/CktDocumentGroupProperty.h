// "DocumentGroup": what describes a document as a whole: who made and changed it, its dates,
// statistics, version, language and path, and its options (comments, hyperlinks, spelling,
// preview, cross-platform saving, printing, PDF export, modify protection) with the preview
// picture and the visibility style. Every child is optional; each getter makes its child on first request, in the
// context of the group's host, so a getter never answers null. Children that were only asked
// for stay empty and are not written.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktCategoryProperty;
class CktCommentsOptionsProperty;
class CktCompanyProperty;
class CktCrossPlatformOptionsProperty;
class CktDateTimeStampsProperty;
class CktDescriptionProperty;
class CktDocumentPathProperty;
class CktDocumentSpellingOptionsProperty;
class CktHyperlinkOptionsProperty;
class CktKeywordsProperty;
class CktLanguageProperty;
class CktModifiedProtectedProperty;
class CktPdfExportOptionsProperty;
class CktPreviewImageDataProperty;
class CktPreviewOptionsProperty;
class CktPrintingOptionsProperty;
class CktStatisticsProperty;
class CktUserProperty;
class CktVisibilityStyleProperty;
class CktVersionProperty;

class CktDocumentGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDocumentGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktDocumentGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDocumentGroupProperty();
    ~CktDocumentGroupProperty() override;

    CktUserProperty* GetCreatorProperty();
    CktUserProperty* GetLastModificatorProperty();
    CktUserProperty* GetAuthorProperty();
    CktUserProperty* GetManagerProperty();
    CktLanguageProperty* GetLanguageProperty();
    CktVersionProperty* GetVersionProperty();
    CktStatisticsProperty* GetStatisticsProperty();
    CktDateTimeStampsProperty* GetDateTimeStampsProperty();
    CktDescriptionProperty* GetDescriptionProperty();
    CktKeywordsProperty* GetKeywordsProperty();
    CktCompanyProperty* GetCreatorCompanyProperty();
    CktCategoryProperty* GetCategoryProperty();
    CktModifiedProtectedProperty* GetModifiedProtectedProperty();
    CktPreviewImageDataProperty* GetPreviewImageDataProperty();
    CktHyperlinkOptionsProperty* GetHyperlinkOptionsProperty();
    CktPreviewOptionsProperty* GetPreviewOptionsProperty();
    CktCommentsOptionsProperty* GetCommentsOptionsProperty();
    CktPrintingOptionsProperty* GetPrintingOptionsProperty();
    CktPdfExportOptionsProperty* GetPdfExportOptionsProperty();
    CktDocumentPathProperty* GetDocumentPathProperty();
    CktDocumentSpellingOptionsProperty* GetDocumentSpellingOptionsProperty();
    CktVisibilityStyleProperty* GetVisibilityStyleProperty();
    bool HasVisibilityStyleProperty() const;
    CktCrossPlatformOptionsProperty* GetCrossPlatformOptionsProperty();
    // Deletes the visibility style held, then holds the given one; null leaves the slot empty.
    void SetVisibilityStyleProperty(CktVisibilityStyleProperty* visibilityStyle);
    // Whether the object is one of the values every store stamps on the document (version,
    // dates, users, statistics, path): nothing drawn of the map depends on them.
    static bool IsStoreStamp(const CObject* object);

protected:
    CktXmlDirectElement<CktUserProperty> m_creator;
    CktXmlDirectElement<CktUserProperty> m_lastModificator;
    CktXmlDirectElement<CktUserProperty> m_author;
    CktXmlDirectElement<CktUserProperty> m_manager;
    CktXmlDirectElement<CktLanguageProperty> m_language;
    CktXmlDirectElement<CktVersionProperty> m_version;
    CktXmlDirectElement<CktStatisticsProperty> m_statistics;
    CktXmlDirectElement<CktDateTimeStampsProperty> m_dateTimeStamps;
    CktXmlDirectElement<CktDescriptionProperty> m_description;
    CktXmlDirectElement<CktKeywordsProperty> m_keywords;
    CktXmlDirectElement<CktCompanyProperty> m_creatorCompany;
    CktXmlDirectElement<CktCategoryProperty> m_category;
    CktXmlDirectElement<CktModifiedProtectedProperty> m_modifiedProtected;
    CktXmlDirectElement<CktPreviewImageDataProperty> m_previewImageData;
    CktXmlDirectElement<CktHyperlinkOptionsProperty> m_hyperlinkOptions;
    CktXmlDirectElement<CktPreviewOptionsProperty> m_previewOptions;
    CktXmlDirectElement<CktCommentsOptionsProperty> m_commentsOptions;
    CktXmlDirectElement<CktPrintingOptionsProperty> m_printingOptions;
    CktXmlDirectElement<CktPdfExportOptionsProperty> m_pdfExportOptions;
    CktXmlDirectElement<CktDocumentPathProperty> m_documentPath;
    CktXmlDirectElement<CktDocumentSpellingOptionsProperty> m_documentSpellingOptions;
    CktXmlDirectElement<CktVisibilityStyleProperty> m_visibilityStyle;
    CktXmlDirectElement<CktCrossPlatformOptionsProperty> m_crossPlatformOptions;
};
