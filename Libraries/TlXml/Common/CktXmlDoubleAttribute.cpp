/*
 * Turns attribute text into a binary double and back. Reading tries the decimal parser first and
 * falls back on Core Foundation; writing fills one static buffer, so the text from one write is
 * replaced by the next, whichever attribute makes it.
 */
#include "CktXmlDoubleAttribute.h"

#include "CString.h"
#include "CktXmlNumberText.h"
#include "CktXmlStringBuffer.h"

#include <charconv>
#include <cmath>
#include <CoreFoundation/CFString.h>
#include "TlXmlConstants.h"

CktXmlStringBuffer CktXmlDoubleAttribute::m_valueBuffer;

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlDoubleAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"double")

CktXmlDoubleAttribute::CktXmlDoubleAttribute() = default;

CktXmlDoubleAttribute::~CktXmlDoubleAttribute()
{
    ReleaseValue();
}

void CktXmlDoubleAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    double value = 0;
    if (CktXmlNumberText::ReadDecimal(text, true, value)) {
        Value() = value;
        return;
    }
    // Null or empty text skips the fallback and stores 0; the fallback itself gives 0 where it
    // finds no number.
    if (text != nullptr && *text != 0) {
        CString string(text);
        value = CFStringGetDoubleValue(string.GetNativeString());
    }
    Value() = value;
}

bool CktXmlDoubleAttribute::IsReadValueUsable()
{
    return std::isfinite(Value());
}

const char16_t* CktXmlDoubleAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    // The shortest "%g" form with 1024 significant digits: the exact decimal expansion of the
    // binary value (at most 767 significant digits), without trailing zeros.
    char digits[2048];
    // The value 0.5 gives "0.5", while 0.1 gives
    // 0.1000000000000000055511151231257827021181583404541015625, the exact binary value.
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits - 1,
                                                      Value(), std::chars_format::general, 1024);
    // A failed conversion counts as length 0, so no digits are copied.
    const uint32_t length = result.ec == std::errc() ? static_cast<uint32_t>(result.ptr - digits) : 0;
    // The buffer is extended before its pointer is taken, so the loop does not write through a
    // pointer from before the growth.
    m_valueBuffer.ExtendBuffer(2048);
    m_valueBuffer.Clear();
    char16_t* out = m_valueBuffer.GetData();
    for (uint32_t i = 0; i < length; ++i)
        out[i] = static_cast<char16_t>(digits[i]);
    return out;
}
