// Shared pieces of the document-settings tests: maps read back from their XML after an edit,
// and the attributes of one written element.
#pragma once

#include "MapModel/MapModelTestSupport.h"

#include <functional>
#include <string>
#include <vector>

class CktMap;

namespace TlDataModelTest {

class DocumentSettingsTest : public UtcMapModelTest {
protected:
    // The map's XML, edited, read by a new host; null, with a failure, when it cannot be read.
    CktMap* ReadEdited(CktMap* map, const std::function<void(std::string&)>& edit);
    // A document map whose "DocumentGroup" holds exactly the given children, read from XML.
    CktMap* ReadWithDocumentGroup(const std::string& children);
    // The names of the attributes of the first start tag of the element name in the XML, in
    // written order; namespace declarations and "Dirty" left out.
    static std::vector<std::string> AttributesOf(const std::string& xml, const std::string& element);
};

}  // namespace TlDataModelTest
