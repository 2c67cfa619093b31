#include "AttributeBoxTestSupport.h"

#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeGroup.h"
#include "CktAttributeValue.h"
#include "CktCurrencyFormat.h"
#include "CktCustomBusinessDataGroupProperty.h"
#include "CktCustomBusinessDataImageProperty.h"
#include "CktCustomBusinessDataProperty.h"
#include "CktCustomFormat.h"
#include "CktFileLinkFormat.h"
#include "CktIntegerFormat.h"
#include "CktListFormat.h"
#include "CktMaskedFieldFormat.h"
#include "CktPercentageFormat.h"
#include "CktTextFormat.h"
#include "CktXmlByteArray.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "FileFormatTestSupport.h"
#include "MapModel/MapContentTestSupport.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {

const char* const BusinessDataTestNamespace = "xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\"";

namespace {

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

void FillTestAttributeBox(CktAttributeBoxBusinessDataProperty* box)
{
    box->BeforeModified();
    box->m_customPropertyNameWidth.SetValue(30.5F);
    box->m_shortForm.SetValue(false);
    CktAttributeGroup* root = box->GetAttributeGroup();
    root->SetAttributeGroupUri(CString(u"urn:group:root"));
    root->SetAttributeGroupName(CString(u"Order"));

    CktAttributeValue* text = AttributeBoxTestValue(root, u"urn:prop:customer", u"Customer", kAttributeDataValueFormatText,
                                                    kAttributeDataValueTypeText);
    text->SetText(CString(u"Smith & Sons <Ltd>"));
    text->GetTextFormat()->SetMaxLength(40);
    CktAttributeValue* price = AttributeBoxTestValue(root, u"urn:prop:price", u"Price", kAttributeDataValueFormatCurrency,
                                                     kAttributeDataValueTypeNumber);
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
    count->GetIntegerFormat()->SetMaxInt(4294967295U);
    count->GetIntegerFormat()->SetMinInt(1);
    CktAttributeValue* stage = AttributeBoxTestValue(details, u"urn:prop:stage", u"Stage", kAttributeDataValueFormatList,
                                                     kAttributeDataValueTypeText);
    stage->SetText(CString(u"Open"));
    stage->GetListFormat()->AddListOption(CString(u"Open"));
    stage->GetListFormat()->AddListOption(CString(u"Closed"));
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
    colour->SetColor(0xFF336699);
    CktAttributeValue* due = AttributeBoxTestValue(details, u"urn:prop:due", u"Due", kAttributeDataValueFormatDateAndTime,
                                                   kAttributeDataValueTypeDateTime);
    due->SetDateTime(CTime(2026, 3, 4, 9, 30, 0, -1));
    details->FindAttributeByUri(CString(u"urn:prop:due"), false)->SetReadOnly(true);
    details->FindAttributeByUri(CString(u"urn:prop:code"), false)->SetBasic(true);

    CktAttributeGroup* more = details->AddSubAttributeGroup(CString(u"urn:group:more"));
    AttributeBoxTestValue(more, u"urn:prop:memo", u"Memo", kAttributeDataValueFormatMultiLineText, kAttributeDataValueTypeText)
        ->SetText(CString(u"two\nlines"));
    AttributeBoxTestValue(more, u"urn:prop:paid", u"Paid", kAttributeDataValueFormatBoolean, kAttributeDataValueTypeInteger)
        ->SetInteger(1);
    AttributeBoxTestValue(more, u"urn:prop:ratio", u"Ratio", kAttributeDataValueFormatReal, kAttributeDataValueTypeNumber)
        ->SetNumber(-0.125);
    AttributeBoxTestValue(more, u"urn:prop:start", u"Start", kAttributeDataValueFormatTime, kAttributeDataValueTypeDateTime)
        ->SetDateTime(CTime(2026, 1, 1, 8, 0, 0, -1));
    AttributeBoxTestValue(more, u"urn:prop:day", u"Day", kAttributeDataValueFormatDate, kAttributeDataValueTypeDateTime)
        ->SetDateTime(CTime(2026, 12, 24, 0, 0, 0, -1));
    box->AfterModified();
}

void FillTestCustomBusinessData(CktCustomBusinessDataGroupProperty* group)
{
    group->GetCustomBusinessDataProperty()->m_zoomContent.SetValue(false);
    CktXmlByteArray bytes;
    FillTestBytes(bytes, "PIC custom 3 2");
    CktCustomBusinessDataImageProperty* image = group->GetCustomBusinessDataImageProperty();
    image->SetData(bytes);
    image->m_imageType.SetValue(kImageTypePngImage);
}

CktXmlElement* ReadTestTopicWithBusinessData(CktXmlContext* context, const char* businessDataGroup)
{
    const std::string text = std::string("<ap:Topic ") + BusinessDataTestNamespace + ">" + businessDataGroup + "</ap:Topic>";
    try {
        return CktXmlElement::ReadFromXmlString(context, CString(text.c_str()), SchemaValidationFullChecking, nullptr);
    } catch (const CktXmlException& e) {
        ADD_FAILURE() << Utf8Of(e.GetMessage()) << "\n" << text;
        return nullptr;
    }
}

}  // namespace TlDataModelTest
