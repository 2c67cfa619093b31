/*
 * Checks how the transformation manager reads and writes documents and how it picks a template for
 * a root element. The program's own maps pass through unchanged, while a foreign root makes it
 * look for a template in the registered packages, first by root name and then by namespace. Each
 * test gets a fresh manager from the fixture, so registrations do not carry over. Packages and
 * templates are made with new and handed over through AddTemplate and RegisterPackage; the tests
 * do not delete them.
 */
#include "ApplicationTestSupport.h"

#include "CMemFile.h"
#include "CktApplication.h"
#include "CktApplicationTransformationLookupHost.h"
#include "CktApplicationTransformationManager.h"
#include "CktApplicationTransformationPackage.h"
#include "CktApplicationTransformationTemplate.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktXmlElement.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlConstants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace ThoughtLoomTest {
namespace {

class CktApplicationTransformationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { m_document.reset(MakeMapDocument()); }

    // Leaves the file positioned at its start, ready to be read. The length from strlen leaves out
    // the closing zero, which would not belong to the XML text.
    static void WriteText(CMemFile& file, const char* text)
    {
        file.Write(text, static_cast<unsigned>(std::strlen(text)));
        file.SeekToBegin();
    }

    CktApplicationTransformationManager m_manager;
    std::unique_ptr<CktDocument> m_document;
};

TEST_F(CktApplicationTransformationManagerTest, OwnDocumentsAreReadDirectlyAndWrittenAsTheyAre)
{
    CMemFile file;
    // Starts as true so that the false expected below can only come from the call.
    bool transformed = true;
    m_manager.WriteDocument(m_document->GetMap(), &file, XmlUtf8Encoding, false, nullptr, &transformed);
    EXPECT_FALSE(transformed);
    // Writing left the position at the end of the data; without this the read would find nothing.
    file.SeekToBegin();
    transformed = true;
    CktXmlElement* read = m_manager.ReadDocument(m_document->GetContext(), &file, CString(XmlAutoEncoding),
                                                 SchemaValidationFullChecking, nullptr, &transformed, nullptr);
    ASSERT_NE(nullptr, read);
    EXPECT_FALSE(transformed);
    EXPECT_TRUE(read->IsKindOf(&CktMap::classCktMap));
    EXPECT_EQ(Utf8(m_document->GetMap()->WriteToXmlString(false, nullptr)), Utf8(read->WriteToXmlString(false, nullptr)));
    // The element that was read belongs to the caller, who deletes it.
    read->Delete();
}

TEST_F(CktApplicationTransformationManagerTest, ForeignDocumentsYieldNothingHere)
{
    CMemFile file;
    WriteText(file, "<?xml version=\"1.0\"?><outline xmlns=\"http://example.org/outline\"><item/></outline>");
    bool transformed = false;
    EXPECT_EQ(nullptr, m_manager.ReadDocument(m_document->GetContext(), &file, CString(XmlAutoEncoding),
                                              SchemaValidationFullChecking, nullptr, &transformed, nullptr));
    // The flag is true although nothing was returned: it tells that the document was not read
    // directly, not that a result exists. Callers have to check the pointer.
    EXPECT_TRUE(transformed);
    // Also through a registered template.
    auto* package = new CktApplicationTransformationPackage();
    package->AddTemplate(0, new CktApplicationTransformationTemplate(CString(u"outline"), CString(u"outline.xslt"), 0, 1));
    // The empty name registers the package for the namespace alone.
    m_manager.RegisterPackage(package, CktXmlName(), CString(u"http://example.org/outline"));
    // The same text is read a second time, so the position has to go back to the start.
    file.SeekToBegin();
    transformed = false;
    EXPECT_EQ(nullptr, m_manager.ReadDocument(m_document->GetContext(), &file, CString(XmlAutoEncoding),
                                              SchemaValidationFullChecking, nullptr, &transformed, nullptr));
    EXPECT_TRUE(transformed);
}

TEST_F(CktApplicationTransformationManagerTest, FindsTemplatesByRootNameThenNamespace)
{
    const CktXmlName outline(CString(u"http://example.org/outline"), CString(u"outline"));
    bool native = true;
    EXPECT_EQ(nullptr, m_manager.FindTemplateByName(0, outline));
    EXPECT_EQ(nullptr, m_manager.FindTemplateByNamespace(0, CString(u"http://example.org/outline")));
    EXPECT_EQ(nullptr, m_manager.FindTemplateForRoot(0, outline, native));
    EXPECT_FALSE(native);
    // Only the flag matters here, so the returned template is ignored. A Map in the core namespace
    // counts as native.
    m_manager.FindTemplateForRoot(0, CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(u"Map")), native);
    EXPECT_TRUE(native);

    auto* byNamespace = new CktApplicationTransformationPackage();
    // The last number is the priority. At 9 it is higher than any in the package registered by
    // name below, so the later win of the name match cannot come from priority.
    auto* namespaceTemplate = new CktApplicationTransformationTemplate(CString(u"ns"), CString(), 0, 9);
    byNamespace->AddTemplate(0, namespaceTemplate);
    m_manager.RegisterPackage(byNamespace, CktXmlName(), CString(u"http://example.org/outline"));
    EXPECT_EQ(namespaceTemplate, m_manager.FindTemplateForRoot(0, outline, native));

    auto* byName = new CktApplicationTransformationPackage();
    auto* low = new CktApplicationTransformationTemplate(CString(u"low"), CString(), 0, 1);
    auto* high = new CktApplicationTransformationTemplate(CString(u"high"), CString(), 0, 5);
    auto* alsoHigh = new CktApplicationTransformationTemplate(CString(u"alsoHigh"), CString(), 0, 5);
    // The template with priority 1 goes in first, and two share 5. Neither the order alone nor the
    // last of the equals may decide, so the expected one is the first with 5.
    byName->AddTemplate(0, low);
    byName->AddTemplate(0, high);
    byName->AddTemplate(0, alsoHigh);
    // Filed under 1, not 0, so it is no candidate in the lookups for 0. A lookup for 2 finds
    // nothing.
    byName->AddTemplate(1, new CktApplicationTransformationTemplate(CString(u"out"), CString(), 0, 1));
    m_manager.RegisterPackage(byName, outline, CString());
    // The first of the highest priority; a name match before the namespace.
    EXPECT_EQ(high, m_manager.FindTemplateForRoot(0, outline, native));
    EXPECT_EQ(nullptr, m_manager.FindTemplateByName(2, outline));
    // Answers with a preset template whatever list it is given; null stands for no choice.
    struct Chooser : CktApplicationTransformationLookupHost {
        CktApplicationTransformationTemplate* choice = nullptr;
        CktApplicationTransformationTemplate* ChooseTemplate(const CktTransformationTemplateList&) override { return choice; }
    } chooser;
    chooser.choice = low;
    // The host's choice beats priority: 1 is taken over 5. Without a choice the highest priority
    // decides again.
    EXPECT_EQ(low, m_manager.FindTemplateInPackage(byName, 0, &chooser));
    chooser.choice = nullptr;
    EXPECT_EQ(high, m_manager.FindTemplateInPackage(byName, 0, &chooser));
    // A disabled package stays registered but yields nothing, so the lookup by root falls through
    // to the package of the namespace.
    byName->SetEnabled(false);
    EXPECT_EQ(nullptr, m_manager.FindTemplateInPackage(byName, 0, &chooser));
    EXPECT_EQ(namespaceTemplate, m_manager.FindTemplateForRoot(0, outline, native));
    // The test uses none of the package and template pointers after this call.
    m_manager.Clear();
    EXPECT_EQ(nullptr, m_manager.FindTemplateForRoot(0, outline, native));
}

}  // namespace
}  // namespace ThoughtLoomTest
