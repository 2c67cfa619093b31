/*
 * Writes a map to XML text, lets the caller change that text and reads it back as a new map, so
 * tests can use input that the setters would not produce. ReadWithDocumentGroup builds on
 * ReadEdited and exchanges the document group's content in the callback. AttributesOf stands apart
 * and picks attribute names from written XML by text search.
 */
#include "Settings/DocumentSettingsTestSupport.h"

#include "CMemFile.h"
#include "CktDocumentGroupProperty.h"
#include "CktKeywordsProperty.h"
#include "CktMap.h"
#include "CktXmlException.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {

CktMap* DocumentSettingsTest::ReadEdited(CktMap* map, const std::function<void(std::string&)>& edit)
{
    std::string xml = XmlText(map);
    // A fatal assertion inside the callback leaves only the callback; the text is then read as it
    // stands.
    edit(xml);
    CMemFile file;
    file.Write(xml.data(), static_cast<unsigned>(xml.size()));
    CktXmlContext* context = nullptr;
    try {
        auto* read = dynamic_cast<CktMap*>(Track(CktTestDocumentStorage::OpenRaw(&file, MakeMapHost(), context)));
        TrackContext(context);
        return read;
    } catch (const CktXmlException& e) {
        ADD_FAILURE() << Utf8Of(e.GetMessage()) << "\n" << xml;
        return nullptr;
    }
}

CktMap* DocumentSettingsTest::ReadWithDocumentGroup(const std::string& children)
{
    CktMap* map = MakeDocumentMap();
    // The keyword gives the group content, so it is written with the start and end tags that the
    // replacement looks for.
    map->GetDocumentGroupProperty()->GetKeywordsProperty()->m_keywords.SetValue(CString(u"placeholder"));
    return ReadEdited(map, [&](std::string& xml) {
        const size_t from = xml.find("<ap:DocumentGroup");
        const std::string end = "</ap:DocumentGroup>";
        const size_t to = xml.find(end);
        ASSERT_NE(std::string::npos, from) << xml;
        ASSERT_NE(std::string::npos, to) << xml;
        xml.replace(from, to + end.size() - from, "<ap:DocumentGroup>" + children + end);
    });
}

std::vector<std::string> DocumentSettingsTest::AttributesOf(const std::string& xml, const std::string& element)
{
    std::vector<std::string> names;
    const std::string open = "<" + element;
    // The character after the name ends it, so a search for "A" does not stop at "<AB".
    size_t at = xml.find(open + " ");
    if (at == std::string::npos)
        at = xml.find(open + ">");
    if (at == std::string::npos)
        at = xml.find(open + "/>");
    if (at == std::string::npos)
        return names;
    const size_t end = xml.find('>', at);
    const std::string tag = xml.substr(at, end - at);
    size_t pos = open.size();
    // For ` Width="80"` the name lies between the last space and `="`; the search resumes after
    // the closing quote.
    while ((pos = tag.find("=\"", pos)) != std::string::npos) {
        size_t start = tag.rfind(' ', pos);
        std::string name = tag.substr(start + 1, pos - start - 1);
        if (name.rfind("xmlns", 0) != 0 && name != "Dirty")
            names.push_back(name);
        pos = tag.find('"', pos + 2) + 1;
    }
    return names;
}

}  // namespace TlDataModelTest
