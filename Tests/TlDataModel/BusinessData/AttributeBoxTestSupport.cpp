/*
 * Fills business data with fixed values, so that different tests work on the same content. The
 * fill for two topics gives the first an attribute box and the second custom data and a chart, by
 * calling the smaller fills, which tests can also call directly. The values exercise formats,
 * explicit false settings, special characters and texts unknown to the program. Two further
 * helpers serve the XML side: one puts the attributes of each tag into a fixed order for
 * comparison, the other parses a business-data fragment inside a topic. Tests look up properties
 * by the URIs set here and check some of the values, so a change here can break them.
 */
#include "AttributeBoxTestSupport.h"

#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeGroup.h"
#include "CktAttributeValue.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktChartAxesOptionsProperty.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartPreviewImageProperty.h"
#include "CktChartSeriesShapesOptionsProperty.h"
#include "CktChartTickMarkTypeAttribute.h"
#include "CktCurrencyFormat.h"
#include "CktCustomBusinessDataGroupProperty.h"
#include "CktCustomBusinessDataImageProperty.h"
#include "CktCustomBusinessDataProperty.h"
#include "CktCustomFormat.h"
#include "CktFileLinkFormat.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktIntegerFormat.h"
#include "CktListFormat.h"
#include "CktMaskedFieldFormat.h"
#include "CktPercentageFormat.h"
#include "CktSeriesStyleAttribute.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTextFormat.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "FileFormatTestSupport.h"
#include "MapModel/MapContentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

namespace TlDataModelTest {

// Fragments use the "ap" prefix, which an XML parser accepts only where it has been declared. The
// topic reader below puts this into its outer tag.
const char* const BusinessDataTestNamespace = "xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\"";

namespace {

// Adds a property to the group and returns its value object with format and type set, so that the
// caller only has to supply the content and the format's details. It adds without looking for the
// URI first, so a second call with the same URI gives the group a second property.
CktAttributeValue* AttributeBoxTestValue(CktAttributeGroup* group, const char16_t* uri, const char16_t* name,
                                         EktAttributeDataValueFormat format, EktAttributeDataValueType type)
{
    CktAttribute* attribute = group->AddNewAttribute(CString(uri));
    attribute->SetAttributeName(CString(name));
    CktAttributeValue* value = attribute->GetAttributeValue();
    value->SetFormat(format);
    value->SetType(type);
    return value;
}

}  // namespace

// Filling adds to the tree that is there, so a second call on the same box would double the
// properties. Start with an empty box.
void FillTestAttributeBox(CktAttributeBoxBusinessDataProperty* box)
{
    // Opens one bracket around the whole fill, so that it counts as one change instead of one for
    // each edit. It must be matched by the closing call at the end.
    box->BeforeModified();
    box->m_customPropertyNameWidth.SetValue(30.5F);
    // An explicit false differs from a value never set, which would be null.
    box->m_shortForm.SetValue(false);
    CktAttributeGroup* root = box->GetAttributeGroup();
    root->SetAttributeGroupUri(CString(u"urn:group:root"));
    root->SetAttributeGroupName(CString(u"Order"));

    CktAttributeValue* text = AttributeBoxTestValue(root, u"urn:prop:customer", u"Customer", kAttributeDataValueFormatText,
                                                    kAttributeDataValueTypeText);
    // The ampersand and the angle brackets must be escaped in XML, so this text shows whether
    // writing and reading keep them.
    text->SetText(CString(u"Smith & Sons <Ltd>"));
    text->GetTextFormat()->SetMaxLength(40);
    CktAttributeValue* price = AttributeBoxTestValue(root, u"urn:prop:price", u"Price", kAttributeDataValueFormatCurrency,
                                                     kAttributeDataValueTypeNumber);
    // The copy test checks for exactly this number after changing the price in a copy.
    price->SetNumber(1234.5);
    price->GetCurrencyFormat()->SetCurrencySymbol(CString(u"€"));
    price->GetCurrencyFormat()->SetDecimalPlaces(2);
    price->GetCurrencyFormat()->SetNegativeCurrencyFormat(kNegativeCurrencyRepresentationParenthesisSymbolNumber);
    price->GetCurrencyFormat()->SetPositiveCurrencyFormat(kPositiveCurrencyRepresentationNumberSpaceSymbol);
    CktAttributeValue* share = AttributeBoxTestValue(root, u"urn:prop:share", u"Share", kAttributeDataValueFormatPercentage,
                                                     kAttributeDataValueTypeNumber);
    share->SetNumber(0.25);
    share->GetPercentageFormat()->SetDecimalPlaces(1);

    CktAttributeGroup* details = root->AddSubAttributeGroup(CString(u"urn:group:details"));
    details->SetAttributeGroupName(CString(u"Details"));
    CktAttributeValue* code = AttributeBoxTestValue(details, u"urn:prop:code", u"Code", kAttributeDataValueFormatMaskedField,
                                                    kAttributeDataValueTypeText);
    code->SetText(CString(u"AB-12"));
    code->GetMaskedFieldFormat()->SetMask(CString(u"LL-99"));
    code->GetMaskedFieldFormat()->SetLiteral(CString(u"-"));
    code->GetMaskedFieldFormat()->SetValidChars(CString(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    CktAttributeValue* count = AttributeBoxTestValue(details, u"urn:prop:count", u"Count", kAttributeDataValueFormatInteger,
                                                     kAttributeDataValueTypeInteger);
    count->SetInteger(7);
    // This is the largest unsigned 32-bit number. It would turn negative or fail if it passed
    // through a signed 32-bit integer on the way.
    count->GetIntegerFormat()->SetMaxInt(4294967295U);
    count->GetIntegerFormat()->SetMinInt(1);
    CktAttributeValue* stage = AttributeBoxTestValue(details, u"urn:prop:stage", u"Stage", kAttributeDataValueFormatList,
                                                     kAttributeDataValueTypeText);
    stage->SetText(CString(u"Open"));
    stage->GetListFormat()->AddListOption(CString(u"Open"));
    stage->GetListFormat()->AddListOption(CString(u"Closed"));
    // An empty option is an entry of its own, so the list has three entries, not two.
    stage->GetListFormat()->AddListOption(CString());
    stage->GetListFormat()->SetEnableEdit(true);
    CktAttributeValue* file = AttributeBoxTestValue(details, u"urn:prop:file", u"Contract", kAttributeDataValueFormatFileLink,
                                                    kAttributeDataValueTypeText);
    file->SetText(CString(u"file:///tmp/contract.pdf"));
    file->GetFileLinkFormat()->SetOpenfileDefault(true);
    CktAttributeValue* custom = AttributeBoxTestValue(details, u"urn:prop:custom", u"Custom", kAttributeDataValueFormatCustom,
                                                      kAttributeDataValueTypeText);
    custom->SetText(CString(u"any"));
    custom->GetCustomFormat()->SetOption(kCustomFormatOptionPopupDialog);
    CktAttributeValue* colour = AttributeBoxTestValue(details, u"urn:prop:colour", u"Colour", kAttributeDataValueFormatColor,
                                                      kAttributeDataValueTypeColor);
    // The highest bit is set, so this colour too needs all 32 bits, unsigned.
    colour->SetColor(0xFF336699);
    CktAttributeValue* due = AttributeBoxTestValue(details, u"urn:prop:due", u"Due", kAttributeDataValueFormatDateAndTime,
                                                   kAttributeDataValueTypeDateTime);
    due->SetDateTime(CTime(2026, 3, 4, 9, 30, 0, -1));
    // These look-ups search only the list of "details" itself. The URIs must match those given
    // above, as the results are used straight away.
    details->FindAttributeByUri(CString(u"urn:prop:due"), false)->SetReadOnly(true);
    details->FindAttributeByUri(CString(u"urn:prop:code"), false)->SetBasic(true);

    // A third level, so that a search from the root has to go through one group to reach another.
    CktAttributeGroup* more = details->AddSubAttributeGroup(CString(u"urn:group:more"));
    // The line break belongs to the value and has to come back from a file as a line break.
    AttributeBoxTestValue(more, u"urn:prop:memo", u"Memo", kAttributeDataValueFormatMultiLineText, kAttributeDataValueTypeText)
        ->SetText(CString(u"two\nlines"));
    // The Boolean format has no value type of its own here: true is held as the integer 1.
    AttributeBoxTestValue(more, u"urn:prop:paid", u"Paid", kAttributeDataValueFormatBoolean, kAttributeDataValueTypeInteger)
        ->SetInteger(1);
    // A negative fraction that binary floating point holds exactly, so no rounding disturbs a
    // comparison.
    AttributeBoxTestValue(more, u"urn:prop:ratio", u"Ratio", kAttributeDataValueFormatReal, kAttributeDataValueTypeNumber)
        ->SetNumber(-0.125);
    // Time and date properties both hold a full date and time. Only the format tells which part
    // matters: here the time, in the next one the day.
    AttributeBoxTestValue(more, u"urn:prop:start", u"Start", kAttributeDataValueFormatTime, kAttributeDataValueTypeDateTime)
        ->SetDateTime(CTime(2026, 1, 1, 8, 0, 0, -1));
    AttributeBoxTestValue(more, u"urn:prop:day", u"Day", kAttributeDataValueFormatDate, kAttributeDataValueTypeDateTime)
        ->SetDateTime(CTime(2026, 12, 24, 0, 0, 0, -1));
    // Closes the bracket opened at the top. Without it, later edits to the box would still count
    // as part of this fill.
    box->AfterModified();
}

void FillTestCustomBusinessData(CktCustomBusinessDataGroupProperty* group)
{
    group->GetCustomBusinessDataProperty()->m_zoomContent.SetValue(false);
    CktXmlByteArray bytes;
    FillTestBytes(bytes, "PIC custom 3 2");
    CktCustomBusinessDataImageProperty* image = group->GetCustomBusinessDataImageProperty();
    // The bytes and the image type are set separately, so the two have to be kept in step by hand.
    image->SetData(bytes);
    image->m_imageType.SetValue(kImageTypePngImage);
}

// The x and y axes get mostly different options, so that a mix-up between the two would show.
void FillTestChart(CktChartBusinessDataGroupProperty* chart)
{
    CktGeneralChartOptionsProperty* general = chart->GetGeneralChartOptionsProperty();
    general->m_threeDimensional.SetValue(true);
    general->m_paletteType.SetValue(kPaletteTypeSephia);
    general->m_chartStackedType.SetValue(kChartStackedTypeStacked100Percent);
    general->m_title.SetValue(CString(u"Sales by quarter"));
    general->m_chartBoxColor.SetValue(0x00F0F0F0);
    CktChartAxesOptionsProperty* x = chart->GetChartXAxesOptionsProperty();
    x->m_showLabels.SetValue(true);
    x->m_showAngledLabels.SetValue(false);
    x->m_tickMarkType.SetValue(kTickMarkTypeCross);
    x->m_title.SetValue(CString(u"Quarter"));
    CktChartAxesOptionsProperty* y = chart->GetChartYAxesOptionsProperty();
    y->m_showGridLines.SetValue(true);
    y->m_showMinorUnit.SetValue(true);
    y->m_minorStep.SetValue(0.25);
    y->m_minimumValue.SetValue(-10.5F);
    y->m_maximumValue.SetValue(200.0F);
    y->m_scaleUnit.SetValue(50.0F);
    y->m_axesTitleFormat.SetValue(kAxesTitleFormatTypeCurrency);
    y->m_decimalPlaces.SetValue(2);
    y->m_zeroLine.SetValue(true);
    // As read from a newer document: texts this program does not know, kept as they were.
    y->BeforeValuePropertyModified();
    // ReadValue works on the attribute beneath the property, so the calls before and after it
    // announce the change by hand. The SetValue calls around here need no such pair.
    y->m_tickMarkType.GetAttribute()->ReadValue(u"urn:corvane:Dotted", nullptr);
    y->AfterValuePropertyModified();
    CktChartSeriesShapesOptionsProperty* series = chart->GetChartSeriesShapesOptionsProperty();
    series->m_groupBy.SetValue(kGroupByTypeRows);
    series->m_barStyle.SetValue(kBarStyleTypeCylinder);
    series->m_pointShape.SetValue(kPointShapeTypeStacked);
    series->m_gapWidth.SetValue(1.5F);
    series->m_showPointLabels.SetValue(true);
    series->BeforeValuePropertyModified();
    // The second unknown text goes the same way as the tick mark above, with its own pair of
    // calls.
    series->m_seriesStyle.GetAttribute()->ReadValue(u"urn:corvane:Radar", nullptr);
    series->AfterValuePropertyModified();
    CktXmlByteArray bytes;
    FillTestBytes(bytes, "PIC chart 8 5");
    CktChartPreviewImageProperty* preview = chart->GetChartPreviewImageProperty();
    preview->SetData(bytes);
    preview->m_imageType.SetValue(kImageTypePngImage);
}

// The topics must be two different ones: each holds a single business-data type, and the second
// fill would overwrite the URI and type set by the first.
void FillTestBusinessData(CktTopic* withAttributeBox, CktTopic* withCustomDataAndChart)
{
    CktBusinessDataGroupProperty* boxGroup = withAttributeBox->GetBusinessDataGroupProperty();
    CktBusinessDataProperty* boxData = boxGroup->GetBusinessDataProperty();
    boxData->m_uri.SetValue(CString(u"urn:type:order"));
    boxData->m_variationUri.SetValue(CString(u"urn:type:order:short"));
    boxData->m_businessDataType.SetValue(kBusinessDataTypeCustomProperties);
    boxData->m_width.SetValue(80.0F);
    boxData->m_height.SetValue(45.25F);
    boxData->m_resizable.SetValue(true);
    boxData->m_readOnly.SetValue(false);
    FillTestAttributeBox(boxGroup->GetAttributeBoxBusinessDataProperty());

    CktBusinessDataGroupProperty* customGroup = withCustomDataAndChart->GetBusinessDataGroupProperty();
    CktBusinessDataProperty* customData = customGroup->GetBusinessDataProperty();
    customData->m_uri.SetValue(CString(u"urn:type:gauge"));
    customData->m_businessDataType.SetValue(kBusinessDataTypeCustom);
    FillTestCustomBusinessData(customGroup->GetCustomBusinessDataGroupProperty());
    // The chart hangs below the table group, which shares the topic's business-data group with the
    // custom data.
    FillTestChart(customGroup->GetTableBusinessDataGroupProperty()->GetChartBusinessDataGroupProperty());
}

// Copies the text piece by piece and rebuilds only the opening and empty tags: <a c="1" b="2"/>
// becomes <a b="2" c="1"/>. Two texts that differ only in attribute order then compare equal.
std::string SortedAttributes(const std::string& text)
{
    // The groups are the tag's name, its attributes and the slash of an empty tag. Closing tags
    // don't match, because a name can't begin with a slash, and are copied as they stand. A ">"
    // inside a quoted value doesn't end the tag.
    static const std::regex tag("<([^ />]+)((?: [^ =]+=\"[^\"]*\")*)(/?)>");
    static const std::regex attribute(" [^ =]+=\"[^\"]*\"");
    std::string sorted;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) {
        sorted.append(last, (*it)[0].first);
        std::vector<std::string> attributes;
        // This must be a named string: the inner iterator keeps positions into it, which would
        // dangle if it were a temporary.
        const std::string list = (*it)[2];
        for (std::sregex_iterator at(list.begin(), list.end(), attribute); at != end; ++at)
            attributes.push_back(at->str());
        // Whole attributes are compared, value included. XML allows a name only once in a tag, so
        // the values never decide.
        std::sort(attributes.begin(), attributes.end());
        sorted += "<" + (*it)[1].str();
        for (const std::string& one : attributes)
            sorted += one;
        sorted += (*it)[3].str() + ">";
        last = (*it)[0].second;
    }
    // Adds what follows the last tag. A text without tags comes back unchanged through this line
    // alone.
    sorted.append(last, text.cend());
    return sorted;
}

// Gives null when the text can't be read. The failure is recorded but doesn't stop the test, so
// callers have to check the result before using it.
CktXmlElement* ReadTestTopicWithBusinessData(CktXmlContext* context, const char* businessDataGroup)
{
    const std::string text = std::string("<ap:Topic ") + BusinessDataTestNamespace + ">" + businessDataGroup + "</ap:Topic>";
    try {
        return CktXmlElement::ReadFromXmlString(context, CString(text.c_str()), SchemaValidationFullChecking, nullptr);
    } catch (const CktXmlException& e) {
        // The message carries the whole wrapped text, since the caller passed only the inner part.
        ADD_FAILURE() << Utf8Of(e.GetMessage()) << "\n" << text;
        return nullptr;
    }
}

}  // namespace TlDataModelTest
