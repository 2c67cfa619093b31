#include "CktXmlFloatAttribute.h"

#include "CString.h"
#include "CktXmlNumberText.h"
#include "CktXmlStringBuffer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFNumberFormatter.h>
#include <CoreFoundation/CFString.h>
#include "TlXmlConstants.h"

CktXmlStringBuffer CktXmlFloatAttribute::m_valueBuffer;

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlFloatAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"float")

CktXmlFloatAttribute::CktXmlFloatAttribute() = default;

CktXmlFloatAttribute::~CktXmlFloatAttribute()
{
    ReleaseValue();
}

namespace {

// The formatter the float reader keeps for the process.
class CktXmlFloatAttributeFormatter {
public:
    CktXmlFloatAttributeFormatter()
        : m_formatter(CFNumberFormatterCreate(CFLocaleGetSystem(), kCFNumberFormatterDecimalStyle))
    {
    }
    ~CktXmlFloatAttributeFormatter()
    {
        if (m_formatter != nullptr)
            CFRelease(m_formatter);
    }
    CktXmlFloatAttributeFormatter(const CktXmlFloatAttributeFormatter&) = delete;
    CktXmlFloatAttributeFormatter& operator=(const CktXmlFloatAttributeFormatter&) = delete;
    CFNumberFormatterRef Get() const { return m_formatter; }

private:
    CFNumberFormatterRef m_formatter;
};

}  // namespace

namespace CktXmlFloatAttributeText {

// A double as a float; beyond the float's range it is an infinity (the reader leaves it out).
float ToFloat(double number)
{
    if (std::fabs(number) > std::numeric_limits<float>::max())
        return std::isnan(number) ? std::numeric_limits<float>::quiet_NaN() : std::copysign(std::numeric_limits<float>::infinity(), number);
    return static_cast<float>(number);
}

}  // namespace CktXmlFloatAttributeText

void CktXmlFloatAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    // The plain decimal form reads the same through the formatter, without it.
    double number = 0;
    if (CktXmlNumberText::ReadDecimal(text, false, number)) {
        Value() = CktXmlFloatAttributeText::ToFloat(number);
        return;
    }
    static CktXmlFloatAttributeFormatter formatter;
    if (text == nullptr || *text == 0 || formatter.Get() == nullptr)
        return;
    // The schema's infinities, which the formatter does not know.
    const std::u16string_view word(text);
    if (word == u"INF" || word == u"+INF" || word == u"-INF") {
        Value() = word[0] == u'-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return;
    }
    CString string(text);
    if (CFNumberFormatterGetDoubleValueFromString(formatter.Get(), string.GetNativeString(), nullptr, &number))
        Value() = CktXmlFloatAttributeText::ToFloat(number);
}

bool CktXmlFloatAttribute::IsReadValueUsable()
{
    return std::isfinite(Value());
}

const char16_t* CktXmlFloatAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    // Fixed notation, six decimals, "." whatever the locale: the text of printf's "%f".
    char digits[128];
    const double value = Value();
    const std::to_chars_result result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    const uint32_t length = static_cast<uint32_t>(result.ptr - digits);
    m_valueBuffer.ExtendBuffer(256);
    m_valueBuffer.Clear();
    char16_t* out = m_valueBuffer.GetData();
    for (uint32_t i = 0; i < length; ++i)
        out[i] = static_cast<char16_t>(digits[i]);
    return out;
}
