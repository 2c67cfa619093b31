// Builders of business data shared by the business-data tests and the golden documents.
#pragma once

#include <string>

class CktAttributeBoxBusinessDataProperty;
class CktCustomBusinessDataGroupProperty;
class CktXmlContext;
class CktXmlElement;

namespace TlDataModelTest {

// An attribute box with nested groups and a custom property of every value format, each with
// its format details: root (text, currency, percentage) → "urn:group:details" (masked field,
// integer, list, file link, custom, colour, date and time) → "urn:group:more" (multi-line
// text, boolean, real, time, date).
void FillTestAttributeBox(CktAttributeBoxBusinessDataProperty* box);

// The zoom option and a picture.
void FillTestCustomBusinessData(CktCustomBusinessDataGroupProperty* group);

// A topic read from the text of its business-data group ("<ap:BusinessDataGroup>...").
CktXmlElement* ReadTestTopicWithBusinessData(CktXmlContext* context, const char* businessDataGroup);

// The "ap" namespace declaration for fragments.
extern const char* const BusinessDataTestNamespace;

}  // namespace TlDataModelTest
