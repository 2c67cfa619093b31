/*
 * Turns XML text into model elements, and model elements back into comparable strings, for the
 * style tests. Elements are read in the fixture's map context and handed to its tracking; a child
 * lookup picks out the part under test, and its written attributes are compared with an expected
 * list. Both string builders sort and join in the same way, so the order of attributes in the XML
 * does not decide a result.
 */
#include "Style/StyleTestSupport.h"

#include "CktStyleGroupProperty.h"
#include "CktXmlException.h"
#include "TlDataModelVocabulary.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace TlDataModelTest {

const char StyleTestNamespaces[] = "xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\"";

// A read that throws CktXmlException becomes a non-fatal failure showing the message and the text.
// Null is then returned, so the calling test goes on and must cope with it.
CktXmlElement* StyleTest::ReadElement(const std::string& text)
{
    try {
        CktXmlElement* read = CktXmlElement::ReadFromXmlString(m_pMapContext, CString(text.c_str()), SchemaValidationFullChecking, nullptr);
        Track(read);
        return read;
    } catch (const CktXmlException& e) {
        ADD_FAILURE() << Utf8Of(e.GetMessage()) << "\n" << text;
        return nullptr;
    }
}

CktStyleGroupProperty* StyleTest::ReadStyleGroup(const std::string& children)
{
    const std::string text = std::string("<ap:StyleGroup ") + StyleTestNamespaces + ">" + children + "</ap:StyleGroup>";
    // A null from a failed read stays null here, and an element of another class becomes null too.
    return dynamic_cast<CktStyleGroupProperty*>(ReadElement(text));
}

std::string WrittenAttributes(CktXmlElement* element)
{
    if (element == nullptr)
        return "(absent)";
    const std::string text = XmlText(element);
    // The start tag of the root, without the namespace declarations the writer adds.
    const size_t begin = text.find('<', text.find("?>") + 2);
    const size_t end = text.find('>', begin);
    std::string tag = text.substr(begin, end - begin);
    std::vector<std::string> attributes;
    // Values are taken as they stand in the XML, so escaped characters stay escaped.
    static const std::regex attribute("\\s([A-Za-z:]+)=\"([^\"]*)\"");
    for (std::sregex_iterator it(tag.begin(), tag.end(), attribute), last; it != last; ++it) {
        const std::string name = (*it)[1];
        if (name.rfind("xmlns", 0) == 0 || name.rfind("xsi:", 0) == 0 || name == "Dirty")
            continue;
        attributes.push_back(name + "=" + std::string((*it)[2]));
    }
    std::sort(attributes.begin(), attributes.end());
    std::string result;
    for (const std::string& text : attributes)
        result += (result.empty() ? "" : " ") + text;
    return result;
}

std::string SortedAttributes(const std::string& attributes)
{
    std::vector<std::string> items;
    std::istringstream stream(attributes);
    // Items are split at white space, so a value must hold no space: "B=2 A=1" becomes "A=1 B=2".
    for (std::string item; stream >> item;)
        items.push_back(item);
    std::sort(items.begin(), items.end());
    std::string result;
    for (const std::string& text : items)
        result += (result.empty() ? "" : " ") + text;
    return result;
}

CktXmlElement* ChildNamed(CktXmlElement* parent, const char* localName, unsigned skip)
{
    if (parent == nullptr)
        return nullptr;
    const CString name(localName);
    for (POSITION pos = parent->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = parent->GetNextChild(pos);
        if (!node->IsKindOf(&CktXmlElement::classCktXmlElement))
            continue;
        auto* element = static_cast<CktXmlElement*>(node);
        // skip is counted down only when the name matches, so a skip of 1 gives the second child
        // of that name.
        if (element->GetName().GetLocalName() == name && skip-- == 0)
            return element;
    }
    return nullptr;
}

}  // namespace TlDataModelTest
