#include "TableTestSupport.h"

#include "CktTableBusinessDataProperty.h"
#include "CktXmlElement.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {

void CktCountingMapHost::OnBeforeValuePropertyModified(CktDataModelValueProperty* property)
{
    ++m_before;
    CktMapModelHost::OnBeforeValuePropertyModified(property);
}

void CktCountingMapHost::OnValuePropertyModified(CktDataModelValueProperty* property)
{
    ++m_after;
    CktMapModelHost::OnValuePropertyModified(property);
}

CktTableBusinessDataProperty* TableTest::MakeTable()
{
    CktTableBusinessDataProperty* table = CktTableBusinessDataProperty::New(m_pMapContext);
    Track(table);
    return table;
}

CktTableBusinessDataProperty* TableTest::ReadTable(const std::string& attributes, const std::string& children)
{
    const std::string text = "<ap:TableBusinessData xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\" "
                             + attributes + ">" + children + "</ap:TableBusinessData>";
    CktXmlElement* read = CktXmlElement::ReadFromXmlString(m_pMapContext, CString(text.c_str()),
                                                           SchemaValidationFullChecking, nullptr);
    auto* table = dynamic_cast<CktTableBusinessDataProperty*>(read);
    EXPECT_NE(nullptr, table) << text;
    if (read != nullptr)
        Track(read);
    return table;
}

std::string TableTest::TableXml(CktTableBusinessDataProperty* table)
{
    std::string text = XmlText(table);
    const size_t start = text.find("<ap:TableBusinessData");
    return start == std::string::npos ? text : text.substr(start);
}

}  // namespace TlDataModelTest
