// Golden documents: maps checked in as written by the program, as a map archive and as plain
// XML (Tests/Fixtures/Documents/), each opened and written back as it was, so files users saved
// keep opening. TL_WRITE_GOLDEN_DOCUMENTS=1 writes them again from the map the test builds.
#pragma once

#include "MapView/MapViewHostTestSupport.h"

#include <string>
#include <vector>

namespace TlDataModelTest {

class GoldenDocumentTest : public MapReadBackTest {
protected:
    // Runs in UTC, for times written to files.
    void SetUp() override;
    void TearDown() override;

    static bool WritingAsked();
    // Writes the map as the program saves it: the archive, and the plain XML form.
    void WriteGolden(CktMap* map, const char* archiveName, const char* xmlName);
    // Expects the plain XML document to open as a map and to be written back byte for byte.
    void ExpectPlainXmlWrittenBack(const char* xmlName);
    // Expects the archive to open as a map and its document entry to be written back byte for
    // byte, every entry keeping its name, comment, attributes and flags. A schema entry is the
    // one the document came with or the one the program writes with the current map today (the
    // bundle's schemas grow with the vocabulary; the document does not change with them).
    void ExpectArchiveWrittenBack(const char* archiveName, CktMap* current);

private:
    CktXmlElement* OpenArchive(const std::vector<unsigned char>& bytes, CktXmlContext*& context);
    CktXmlElement* OpenRaw(const std::vector<unsigned char>& bytes);
};

}  // namespace TlDataModelTest
