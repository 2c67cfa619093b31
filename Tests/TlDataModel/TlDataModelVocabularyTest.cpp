/*
 * Pins the text of vocabulary constants, the UTF-16 strings used as XML namespaces, prefixes,
 * schema paths and names of elements, types and attributes. Two table-driven tests convert their
 * constants to UTF-8 and compare them with literals; a third builds CktXmlName values from
 * constants and checks which of them are equal. The literals are written out rather than derived,
 * so a changed constant shows up as a failing row.
 */
#include "CString.h"
#include "CktXmlName.h"
#include "TlDataModelVocabulary.h"

#include <gtest/gtest.h>

#include <string>

namespace vocabulary_test {

// Returning a std::string makes the comparisons go by content; raw character pointers would be
// compared by address.
std::string Utf8(const char16_t* text)
{
    return CString(text).GetUTF8();
}

// The four location constants carry the same text as the matching namespace URIs, and the
// NotSupported URIs differ from their counterparts in the year alone, 2002 instead of 2003. The
// file name format is compared as raw text, its %s unfilled. The schema file names already contain
// the xsd/ folder.
TEST(TlDataModelVocabularyTest, NamespacesPrefixesAndLocations)
{
    const struct {
        const char16_t* constant;
        const char* text;
    } cases[] = {
        {ThoughtLoomCoreNamespaceUri, "http://schemas.thoughtloom.org/ThoughtLoom/Core/2003"},
        {ThoughtLoomPrimitiveNamespaceUri, "http://schemas.thoughtloom.org/ThoughtLoom/Primitive/2003"},
        {ThoughtLoomApplicationNamespaceUri, "http://schemas.thoughtloom.org/ThoughtLoom/Application/2003"},
        {ThoughtLoomDeltaNamespaceUri, "http://schemas.thoughtloom.org/ThoughtLoom/Delta/2003"},
        {ThoughtLoomApplicationFrameworkNamespaceUri,
         "http://schemas.thoughtloom.org/ThoughtLoom/ApplicationFramework/2003"},
        {ThoughtLoomCoreNamespaceLocation, "http://schemas.thoughtloom.org/ThoughtLoom/Core/2003"},
        {ThoughtLoomPrimitiveNamespaceLocation, "http://schemas.thoughtloom.org/ThoughtLoom/Primitive/2003"},
        {ThoughtLoomApplicationNamespaceLocation, "http://schemas.thoughtloom.org/ThoughtLoom/Application/2003"},
        {ThoughtLoomDeltaNamespaceLocation, "http://schemas.thoughtloom.org/ThoughtLoom/Delta/2003"},
        {NotSupportedThoughtLoomCoreNamespaceUri, "http://schemas.thoughtloom.org/ThoughtLoom/Core/2002"},
        {NotSupportedThoughtLoomPrimitiveNamespaceUri, "http://schemas.thoughtloom.org/ThoughtLoom/Primitive/2002"},
        {NotSupportedThoughtLoomApplicationNamespaceUri,
         "http://schemas.thoughtloom.org/ThoughtLoom/Application/2002"},
        {NotSupportedThoughtLoomDeltaNamespaceUri, "http://schemas.thoughtloom.org/ThoughtLoom/Delta/2002"},
        {XhtmlNamespaceUri, "http://www.w3.org/1999/xhtml"},
        {ThoughtLoomCoreNamespacePrefix, "cor"},
        {ThoughtLoomPrimitiveNamespacePrefix, "pri"},
        {ThoughtLoomApplicationNamespacePrefix, "ap"},
        {ThoughtLoomDeltaNamespacePrefix, "dlt"},
        {ThoughtLoomInnerDocumentFileNameFormat, "Document.%s"},
        {ThoughtLoomXsdFileName, "xsd/"},
        {ThoughtLoomCoreFileName, "xsd/ThoughtLoomCore.xsd"},
        {ThoughtLoomDeltaFileName, "xsd/ThoughtLoomDelta.xsd"},
        {ThoughtLoomPrimitiveFileName, "xsd/ThoughtLoomPrimitive.xsd"},
        {ThoughtLoomApplicationFileName, "xsd/ThoughtLoomApplication.xsd"},
    };
    // A mismatch is non-fatal, so one run reports each wrong row.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(c.constant), c.text);
}

// The stem is the constant's name without its AttributeName, ElementName or TypeName ending:
// CollapsedAttributeName gives Collapsed. Just one ending comes off, so AttachmentTypeTypeName
// gives AttachmentType. The second group departs from this, sometimes by case alone, as
// CxAttributeName with CX does, so a text cannot be worked out from the constant's name.
TEST(TlDataModelVocabularyTest, NamesFollowTheirStemUnlessNamedOtherwise)
{
    const struct {
        const char16_t* constant;
        const char* text;
    } cases[] = {
        // Named after their text.
        {CollapsedAttributeName, "Collapsed"},
        {TopicTypeName, "Topic"},
        {TopicElementName, "Topic"},
        {MapTemplateElementName, "MapTemplate"},
        {ZoomFactorAttributeName, "ZoomFactor"},
        {XhtmlDataTypeName, "XhtmlData"},
        {AccessElementName, "Access"},
        {ViewIndexAttributeName, "ViewIndex"},
        {AttachmentTypeTypeName, "AttachmentType"},
        {TextAttributeName, "Text"},
        {DateTimeAttributeName, "DateTime"},
        // Named otherwise.
        {ApplicationWorkspaceElementName, "Application"},
        {AttachmentDataGuidAttributeName, "AttachmentId"},
        {AttributeDataValueTypeName, "CustomPropertyDataValueType"},
        {AttributeNameAttributeNameWidth, "CustomPropertyNameWidth"},
        {AttributeNameBasic, "Basic"},
        {AutoRouteAttributeName, "AutoRouting"},
        {AxesStyleTypeName, "AxesStyleType"},
        {CellFormatRangeBaseElementName, "CellFormatRange"},
        {CxAttributeName, "CX"},
        {DefaultElementNamePrefix, "Default"},
        {OidRefAttributeName, "OIdRef"},
        {SummaryTopicTypeName, "OneSummaryTopic"},
        {TopicReviewCreatedDateTimeAttributeName, "DateTime"},
        {TopicTagElementName, "TopicBookmark"},
        {UnsupportedPOidAttributeName, "POId"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(c.constant), c.text);
}

// Equality of a CktXmlName rests on its namespace URI and local name together, not on which
// constants it was built from.
TEST(TlDataModelVocabularyTest, ConstantsSharingATextMakeOneXmlName)
{
    // Serves as the reference for the two names below, so a change to any of the three constants
    // breaks an equality.
    const CktXmlName comment(ThoughtLoomApplicationNamespaceUri, CommentTextAttributeName);
    EXPECT_EQ(comment, CktXmlName(ThoughtLoomApplicationNamespaceUri, BusinessDataTextAttributeName));
    EXPECT_EQ(comment, CktXmlName(ThoughtLoomApplicationNamespaceUri, TextAttributeName));
    EXPECT_EQ(comment.GetLocalName().GetUTF8(), "Text");
    EXPECT_EQ(comment.GetNamespaceUri().GetUTF8(), Utf8(ThoughtLoomApplicationNamespaceUri));

    // The same local name in two namespaces is two names.
    EXPECT_NE(CktXmlName(ThoughtLoomCoreNamespaceUri, IndexAttributeName),
              CktXmlName(ThoughtLoomApplicationNamespaceUri, IndexAttributeName));
    // A property's default element: the prefix in front of its element name.
    const CString defaultColor = CString(DefaultElementNamePrefix) + CString(ColorElementName);
    // Joining the prefix and the element name at run time must give the same name as the
    // ready-made constant.
    EXPECT_EQ(CktXmlName(ThoughtLoomApplicationNamespaceUri, defaultColor),
              CktXmlName(ThoughtLoomApplicationNamespaceUri, DefaultColorElementName));
}

}  // namespace vocabulary_test
