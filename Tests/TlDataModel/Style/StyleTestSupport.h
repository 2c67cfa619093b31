// Shared pieces of the style tests: style sheets read from XML text, the attributes a property
// is written with, and maps whose style sheet is the application's default style.
#pragma once

#include "MapModel/MapModelTestSupport.h"

#include <string>

class CktStyleGroupProperty;
class CktXmlElement;

namespace TlDataModelTest {

// The "ap" namespace declaration for XML texts of the tests.
extern const char StyleTestNamespaces[];

class StyleTest : public MapModelTest {
protected:
    // A "StyleGroup" read from the children given (in the "ap" namespace), with schema
    // validation; kept to the end of the test.
    CktStyleGroupProperty* ReadStyleGroup(const std::string& children);
    // Any element read from its XML text; kept to the end of the test.
    CktXmlElement* ReadElement(const std::string& text);
};

// The attributes of the element as written, "Name=value" sorted by name and joined by spaces;
// "(absent)" for a null element.
std::string WrittenAttributes(CktXmlElement* element);
// The same "Name=value" list sorted by name.
std::string SortedAttributes(const std::string& attributes);
// The first child element of that local name (any namespace), or null.
CktXmlElement* ChildNamed(CktXmlElement* parent, const char* localName, unsigned skip = 0);

}  // namespace TlDataModelTest
