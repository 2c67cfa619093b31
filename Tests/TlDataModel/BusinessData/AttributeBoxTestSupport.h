// Builders of business data shared by the business-data tests and the golden documents.
#pragma once

#include <string>

class CktAttributeBoxBusinessDataProperty;
class CktChartBusinessDataGroupProperty;
class CktTopic;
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

// Options of each kind, two of them with unknown texts kept from a read, and a preview picture.
void FillTestChart(CktChartBusinessDataGroupProperty* chart);

// All of the above on one topic, with its business data: the attribute box on the first topic,
// the custom business data and a chart on the second.
void FillTestBusinessData(CktTopic* withAttributeBox, CktTopic* withCustomDataAndChart);

// A topic read from the text of its business-data group ("<ap:BusinessDataGroup>...").
CktXmlElement* ReadTestTopicWithBusinessData(CktXmlContext* context, const char* businessDataGroup);

// The text with the attributes of every tag in name order: the order in which the program writes
// attributes follows the order in which their names were first met, which is its own.
std::string SortedAttributes(const std::string& text);

// The "ap" namespace declaration for fragments.
extern const char* const BusinessDataTestNamespace;

}  // namespace TlDataModelTest
