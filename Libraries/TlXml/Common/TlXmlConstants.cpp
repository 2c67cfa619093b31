/*
 * Defines the XML layer's fixed texts as constant-initialised arrays, so static initialisers in
 * other sources can read them whatever order they run in.
 */
#include "TlXmlConstants.h"

#include "CString.h"

#include <string>

const char16_t XmlSchemaNamespaceUri[] = u"http://www.w3.org/2001/XMLSchema";
const char16_t XmlSchemaInstanceNamespaceUri[] = u"http://www.w3.org/2001/XMLSchema-instance";
const char16_t XmlSchemaInstanceNamespacePrefix[] = u"xsi";
const char16_t XmlInternalNamespaceUri[] = u"http://schemas.thoughtloom.org/Internal";
const char16_t XmlNilAttributeName[] = u"nil";
const char16_t XmlTypeAttributeName[] = u"type";
const char16_t XmlUtf8Encoding[] = u"UTF-8";
const char16_t XmlUtf16Encoding[] = u"UTF-16";
const char16_t XmlIso88591Encoding[] = u"ISO-8859-1";
const char16_t XmlAutoEncoding[] = u"";
const char16_t XmlSchemaLocationAttributeName[] = u"schemaLocation";
const char16_t XmlNoNamespaceSchemaLocationAttributeName[] = u"noNamespaceSchemaLocation";
const char16_t XmlNamespaceAttributeName[] = u"xmlns";
// The colon is included so that a prefix can follow directly: with xsi it gives xmlns:xsi.
const char16_t XmlNamespaceAttributeNameWithColon[] = u"xmlns:";
const char16_t XmlSpace = u' ';

// Built anew on each call from the limit itself, so the number in the text follows the constant,
// now 2000.
CString XmlNestingTooDeepMessage()
{
    return CString(("The elements are nested more than " + std::to_string(XmlMaximumNestingDepth) + " levels deep.").c_str());
}
