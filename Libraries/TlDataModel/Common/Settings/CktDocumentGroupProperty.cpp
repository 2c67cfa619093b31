/*
 * Binds the document-level children to their XML element names and hands them out on demand. A
 * getter passes the group and one slot to CktDocumentChildren::GetOrMake, so the child is made
 * only when someone first asks for it. HasVisibilityStyleProperty and IsStoreStamp read the slots
 * directly instead, and so make nothing. IsStoreStamp works the other way round from the getters:
 * it starts at a changed object, climbs to its parent group and looks whether the object sits in
 * one of six slots.
 */
#include "CktDocumentGroupProperty.h"

#include "CktCategoryProperty.h"
#include "CktCommentsOptionsProperty.h"
#include "CktCompanyProperty.h"
#include "CktCrossPlatformOptionsProperty.h"
#include "CktDataModelValueProperty.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDescriptionProperty.h"
#include "CktDocumentChildren.h"
#include "CktDocumentPathProperty.h"
#include "CktDocumentSpellingOptionsProperty.h"
#include "CktHyperlinkOptionsProperty.h"
#include "CktKeywordsProperty.h"
#include "CktLanguageProperty.h"
#include "CktModifiedProtectedProperty.h"
#include "CktPdfExportOptionsProperty.h"
#include "CktPreviewImageDataProperty.h"
#include "CktPreviewOptionsProperty.h"
#include "CktPrintingOptionsProperty.h"
#include "CktStatisticsProperty.h"
#include "CktUserProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktVersionProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <iterator>

// The schema type name is registered here and the element name on the next line; the two are
// separate vocabulary entries. Each slot also needs its own line in the direct node table below,
// which ties the member to its child element name.
IMPLEMENT_XML_COMPLEX_CLASS(CktDocumentGroupProperty, ThoughtLoomApplicationNamespaceUri, DocumentGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDocumentGroupProperty, ThoughtLoomApplicationNamespaceUri, DocumentGroupElementName)

BEGIN_XML_DIRECT_NODES(CktDocumentGroupProperty)
    XML_DIRECT_NODE(m_creator, ThoughtLoomApplicationNamespaceUri, CreatorElementName)
    XML_DIRECT_NODE(m_lastModificator, ThoughtLoomApplicationNamespaceUri, LastModificatorElementName)
    XML_DIRECT_NODE(m_author, ThoughtLoomApplicationNamespaceUri, AuthorElementName)
    XML_DIRECT_NODE(m_manager, ThoughtLoomApplicationNamespaceUri, ManagerElementName)
    XML_DIRECT_NODE(m_language, ThoughtLoomApplicationNamespaceUri, LanguageElementName)
    XML_DIRECT_NODE(m_version, ThoughtLoomApplicationNamespaceUri, VersionElementName)
    XML_DIRECT_NODE(m_statistics, ThoughtLoomApplicationNamespaceUri, StatisticsElementName)
    XML_DIRECT_NODE(m_dateTimeStamps, ThoughtLoomApplicationNamespaceUri, DateTimeStampsElementName)
    XML_DIRECT_NODE(m_description, ThoughtLoomApplicationNamespaceUri, DescriptionElementName)
    XML_DIRECT_NODE(m_keywords, ThoughtLoomApplicationNamespaceUri, KeywordsElementName)
    XML_DIRECT_NODE(m_creatorCompany, ThoughtLoomApplicationNamespaceUri, CreatorCompanyElementName)
    XML_DIRECT_NODE(m_category, ThoughtLoomApplicationNamespaceUri, CategoryElementName)
    XML_DIRECT_NODE(m_modifiedProtected, ThoughtLoomApplicationNamespaceUri, ModifiedProtectedElementName)
    XML_DIRECT_NODE(m_previewImageData, ThoughtLoomApplicationNamespaceUri, PreviewImageDataElementName)
    XML_DIRECT_NODE(m_hyperlinkOptions, ThoughtLoomApplicationNamespaceUri, HyperlinkOptionsElementName)
    XML_DIRECT_NODE(m_previewOptions, ThoughtLoomApplicationNamespaceUri, PreviewOptionsElementName)
    XML_DIRECT_NODE(m_commentsOptions, ThoughtLoomApplicationNamespaceUri, CommentsOptionsElementName)
    XML_DIRECT_NODE(m_printingOptions, ThoughtLoomApplicationNamespaceUri, PrintingOptionsElementName)
    XML_DIRECT_NODE(m_pdfExportOptions, ThoughtLoomApplicationNamespaceUri, PdfExportOptionsElementName)
    XML_DIRECT_NODE(m_documentPath, ThoughtLoomApplicationNamespaceUri, DocumentPathElementName)
    XML_DIRECT_NODE(m_documentSpellingOptions, ThoughtLoomApplicationNamespaceUri, DocumentSpellingOptionsElementName)
    XML_DIRECT_NODE(m_visibilityStyle, ThoughtLoomApplicationNamespaceUri, VisibilityStyleElementName)
    XML_DIRECT_NODE(m_crossPlatformOptions, ThoughtLoomApplicationNamespaceUri, CrossPlatformOptionsElementName)
END_XML_DIRECT_NODES()

CktDocumentGroupProperty::CktDocumentGroupProperty() = default;

// Defined here and not in the header, because the header only forward declares the child classes.
// This file includes their full definitions, which destroying the children through their slots can
// need.
CktDocumentGroupProperty::~CktDocumentGroupProperty() = default;

// The group itself goes along as the first argument, which gives a newly made child its context.
// The method is not const because the call may fill the slot.
CktUserProperty* CktDocumentGroupProperty::GetCreatorProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_creator);
}

CktUserProperty* CktDocumentGroupProperty::GetLastModificatorProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_lastModificator);
}

// The author has the same class as the creator, the last modificator and the manager; only the
// slot tells them apart. IsStoreStamp counts the creator and the last modificator but neither the
// author nor the manager.
CktUserProperty* CktDocumentGroupProperty::GetAuthorProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_author);
}

CktUserProperty* CktDocumentGroupProperty::GetManagerProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_manager);
}

CktLanguageProperty* CktDocumentGroupProperty::GetLanguageProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_language);
}

// Answers false for null, for an object that is no value property, and for a property without a
// parent or with a parent of another class. A property nested deeper, inside a stamp, is therefore
// no stamp itself: only direct children of the group count.
bool CktDocumentGroupProperty::IsStoreStamp(const CObject* object)
{
    // Asked at every value change: the runtime classes answer faster than dynamic casts.
    if (object == nullptr || !object->IsKindOf(CktDataModelValueProperty::GetThisClass()))
        return false;
    // The static cast relies on the IsKindOf test just above; without that test it would be
    // undefined for other objects.
    const auto* property = static_cast<const CktDataModelValueProperty*>(object);
    const CktXmlElement* parent = property->GetParentElement();
    // A property that is not attached to a tree has no parent, so null must be ruled out before
    // its class is asked for.
    if (parent == nullptr || !parent->IsKindOf(CktDocumentGroupProperty::GetThisClass()))
        return false;
    const auto* group = static_cast<const CktDocumentGroupProperty*>(parent);
    // The slots are read with GetTypedElement and not through the getters, which would make
    // missing children during a mere question and cannot be called on a const group. An empty slot
    // puts null in the array. A new stamp kind must be added to this list, or its changes will
    // count as ordinary ones.
    const CktXmlElement* stamps[] = {group->m_version.GetTypedElement(),        group->m_dateTimeStamps.GetTypedElement(),
                                     group->m_statistics.GetTypedElement(),     group->m_documentPath.GetTypedElement(),
                                     group->m_creator.GetTypedElement(),        group->m_lastModificator.GetTypedElement()};
    // Compares addresses, not classes or contents. For example, the user element in m_creator is
    // found, while the one in m_author, of the same class, is not. Null entries do no harm, since
    // property is known to be non-null here.
    return std::find(std::begin(stamps), std::end(stamps), property) != std::end(stamps);
}

CktVersionProperty* CktDocumentGroupProperty::GetVersionProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_version);
}

CktStatisticsProperty* CktDocumentGroupProperty::GetStatisticsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_statistics);
}

CktDateTimeStampsProperty* CktDocumentGroupProperty::GetDateTimeStampsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_dateTimeStamps);
}

// Returns the element that holds both subject and comments; the texts themselves are set on its
// members.
CktDescriptionProperty* CktDocumentGroupProperty::GetDescriptionProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_description);
}

CktKeywordsProperty* CktDocumentGroupProperty::GetKeywordsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_keywords);
}

CktCompanyProperty* CktDocumentGroupProperty::GetCreatorCompanyProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_creatorCompany);
}

CktCategoryProperty* CktDocumentGroupProperty::GetCategoryProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_category);
}

// The child exists after this call even for an unprotected document, so a non-null answer says
// nothing about protection; ask its IsProtected for that.
CktModifiedProtectedProperty* CktDocumentGroupProperty::GetModifiedProtectedProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_modifiedProtected);
}

CktPreviewImageDataProperty* CktDocumentGroupProperty::GetPreviewImageDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_previewImageData);
}

CktHyperlinkOptionsProperty* CktDocumentGroupProperty::GetHyperlinkOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_hyperlinkOptions);
}

CktPreviewOptionsProperty* CktDocumentGroupProperty::GetPreviewOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_previewOptions);
}

CktCommentsOptionsProperty* CktDocumentGroupProperty::GetCommentsOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_commentsOptions);
}

CktPrintingOptionsProperty* CktDocumentGroupProperty::GetPrintingOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_printingOptions);
}

CktPdfExportOptionsProperty* CktDocumentGroupProperty::GetPdfExportOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_pdfExportOptions);
}

CktDocumentPathProperty* CktDocumentGroupProperty::GetDocumentPathProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_documentPath);
}

CktDocumentSpellingOptionsProperty* CktDocumentGroupProperty::GetDocumentSpellingOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_documentSpellingOptions);
}

// Makes the style when there is none, after which HasVisibilityStyleProperty answers true. Call
// that method first where the difference between an absent and an empty style matters.
CktVisibilityStyleProperty* CktDocumentGroupProperty::GetVisibilityStyleProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_visibilityStyle);
}

// The slot takes over the given object and will delete it when it is replaced in turn. Pointers
// got earlier from GetVisibilityStyleProperty must not be used after this call. After a null
// argument the next call of that getter makes a fresh style.
void CktDocumentGroupProperty::SetVisibilityStyleProperty(CktVisibilityStyleProperty* visibilityStyle)
{
    CktDocumentChildren::Replace(m_visibilityStyle, visibilityStyle);
}

CktCrossPlatformOptionsProperty* CktDocumentGroupProperty::GetCrossPlatformOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_crossPlatformOptions);
}

bool CktDocumentGroupProperty::HasVisibilityStyleProperty() const
{
    // Looks at the slot only, which keeps the method const and leaves an absent style absent.
    return m_visibilityStyle.GetTypedElement() != nullptr;
}
