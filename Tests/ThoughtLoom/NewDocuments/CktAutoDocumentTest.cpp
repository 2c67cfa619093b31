/*
 * Checks how CktAutoDocument gives out a document for a path, a type or a resource name: when it
 * shares one that a window already has open, when it reads the file, when it makes a view and
 * where it stores. Tests that need a file write a small map with StoredMap and delete the document
 * that wrote it, so what they see afterwards was read from disk. Inner blocks end a holder's life
 * early, so that what must outlive it can be checked.
 */
#include "ApplicationTestSupport.h"
#include "HostedStorageTest.h"
#include "StorageTestSupport.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktAutoDocument.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktMacMapViewController.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ThoughtLoomTest {

class AutoDocumentTest : public HostedStorageTest {
protected:
    // A document open in a window on the path.
    CktDocument* WindowDocument(const std::string& path)
    {
        m_window.m_path = CString(path.c_str());
        m_windowDocument.reset(MakeMapDocument(&m_window));
        // The host application's list takes a plain pointer while m_windowDocument keeps
        // ownership. Call this once per test, since a second call would destroy a document that is
        // still listed.
        m_application.m_documents.push_back(m_windowDocument.get());
        return m_windowDocument.get();
    }

    static std::string CentralText(CktDocument* document)
    {
        return Utf8(document->GetCentralTopic()->GetTextProperty()->GetPlainText());
    }

    CktTestHostDocument m_window;
    // Declared after m_window, so it is destroyed first, while the host it was made with still
    // exists.
    std::unique_ptr<CktDocument> m_windowDocument;
};

TEST_F(AutoDocumentTest, AWindowsDocumentOnTheSamePathIsReusedButNeverKept)
{
    const std::string path = Path("Plan.tlap");
    Delete(StoredMap(path));
    CktDocument* window = WindowDocument(path);
    {
        // The second argument allows reuse and the third asks for a view. GetView still gives null
        // here, because a reused document belongs to its window.
        CktAutoDocument first(CString(path.c_str()), true, true, false, false, true, nullptr, true);
        CktAutoDocument second(CString(path.c_str()), true, true, false, false, true, nullptr, true);
        EXPECT_EQ(window, first.GetDocument());
        EXPECT_EQ(window, second.GetDocument());
        // The window's document gets no view of ours.
        EXPECT_EQ(nullptr, first.GetView());
        EXPECT_EQ(0u, window->GetViewsArraySize());
    }
    // Both are gone and the window's document lives on.
    EXPECT_NE(nullptr, window->GetCentralTopic());

    // Without reuse, and with a path differing in case, each gets a copy of its own.
    std::string otherCase = path;
    // "Plan.tlap" is nine characters long, so counting back nine and replacing four changes only
    // the name and keeps the folder and the extension.
    otherCase.replace(otherCase.size() - 9, 4, "PLAN");
    const struct {
        std::string path;
        bool reuse;
        bool opens;
    } cases[] = {{path, false, true}, {otherCase, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CktAutoDocument own(CString(c.path.c_str()), c.reuse, false, false, false, false, nullptr, true);
        CktDocument* document = own.GetDocument();
        // This also holds for null, so the next check is what tells a separate copy from no
        // document at all.
        EXPECT_NE(window, document);
        EXPECT_EQ(c.opens, document != nullptr);
        if (document != nullptr) {
            EXPECT_EQ("Plan", CentralText(document));
        }
    }
}

TEST_F(AutoDocumentTest, AFileThatCannotBeReadIsNotTriedAgain)
{
    const std::string path = Path("Later.tlap");
    // Making the holder does not need the file; the failed read comes to light in GetDocument and
    // is reported to m_host.
    CktAutoDocument missing(CString(path.c_str()), true, false, false, false, true, &m_host, true);
    EXPECT_EQ(nullptr, missing.GetDocument());
    EXPECT_FALSE(missing.MayOpen());
    EXPECT_FALSE(m_host.m_calls.empty());
    Delete(StoredMap(path));
    // The file exists from here on. With the record cleared, a call found in it later could only
    // come from a second attempt to read.
    m_host.Clear();
    EXPECT_EQ(nullptr, missing.GetDocument());
    EXPECT_TRUE(m_host.m_calls.empty());
    // There is still no document to write, so storing fails although the path could now be read.
    EXPECT_FALSE(missing.Store());
}

TEST_F(AutoDocumentTest, AViewIsMadeOnlyWhenNeededAndNoneIsActive)
{
    const std::string path = Path("Plan.tlap");
    Delete(StoredMap(path));

    CktAutoDocument viewless(CString(path.c_str()), false, false, false, false, true, nullptr, true);
    ASSERT_NE(nullptr, viewless.GetDocument());
    EXPECT_EQ(nullptr, viewless.GetView());
    EXPECT_EQ(nullptr, viewless.GetDocument()->GetActiveView());

    // A view is asked for, but the path gives no document to attach it to.
    CktAutoDocument viewed(CString(u"/elsewhere/x.tlap"), false, true, false, false, false, nullptr, true);
    EXPECT_EQ(nullptr, viewed.GetView());

    CktDocument* document = nullptr;
    {
        CktAutoDocument withView(CString(path.c_str()), false, true, false, false, false, nullptr, true);
        document = withView.GetDocument();
        ASSERT_NE(nullptr, document);
        CktView* view = withView.GetView();
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(view, document->GetActiveView());
        // The second call returns the view made by the first, and the count of 1 below shows that
        // no other was added.
        EXPECT_EQ(view, withView.GetView());
        EXPECT_TRUE(static_cast<CktMapViewController*>(view)->IsInitialized());
        EXPECT_EQ(1u, document->GetViewsArraySize());
    }

    // A document that already has an active view keeps it; nothing is made.
    CktAutoDocument another(CString(path.c_str()), false, false, false, false, false, nullptr, true);
    CktDocument* own = another.GetDocument();
    ASSERT_NE(nullptr, own);
    CktMacMapViewController active(own, nullptr, own->GetFreeViewIndex(), false);
    own->AddView(&active);
    own->SetActiveView(&active);
    EXPECT_EQ(&active, another.GetView());
    // The view is a local declared after the holder, so it is destroyed before the document. It
    // has to leave the document's list while both are alive.
    own->RemoveView(&active);
}

TEST_F(AutoDocumentTest, StoreWritesTheDocumentToItsPath)
{
    const std::string path = Path("Plan.tlap");
    Delete(StoredMap(path));
    {
        // Without lock handling the document keeps its path as well.
        CktAutoDocument unlocked(CString(path.c_str()), false, false, false, false, false, nullptr, true);
        EXPECT_EQ(path, Utf8(unlocked.GetPath()));
    }
    {
        CktAutoDocument editable(CString(path.c_str()), false, false, false, false, true, nullptr, true);
        ASSERT_NE(nullptr, editable.GetDocument());
        EXPECT_EQ(path, Utf8(editable.GetPath()));
        SetText(editable.GetDocument()->GetCentralTopic(), u"Plan B");
        EXPECT_TRUE(editable.Store());
        const std::string copy = Path("Copy.tlap");
        EXPECT_TRUE(editable.StoreAs(CString(copy.c_str())));
        // StoreAs moves the holder to the new path, while the file written by Store stays behind
        // with the same text.
        EXPECT_EQ(copy, Utf8(editable.GetPath()));
    }
    for (const char* name : {"Plan.tlap", "Copy.tlap"}) {
        CktDocument* reopened = EmptyDocument();
        ASSERT_TRUE(Open(reopened, Path(name), false));
        EXPECT_EQ("Plan B", CentralText(reopened)) << name;
    }
}

TEST_F(AutoDocumentTest, NewAndResourceDocumentsAreHeldFromTheStart)
{
    const std::string path = Path("Markers.tlms");
    {
        CktAutoDocument markers(kDocumentTypeMarkersSetArchive, CString());
        ASSERT_NE(nullptr, markers.GetDocument());
        EXPECT_TRUE(markers.GetDocument()->IsMarkersSetDocument());
        // A document made from a type has no path until StoreAs gives it one, so this check must
        // come before that call.
        EXPECT_TRUE(markers.GetPath().IsEmpty());
        EXPECT_TRUE(markers.StoreAs(CString(path.c_str())));
    }
    CktDocument* reopened = EmptyDocument();
    ASSERT_TRUE(Open(reopened, path, false));
    EXPECT_TRUE(reopened->IsMarkersSetDocument());

    // A single string is taken as the name of a resource, not as a path.
    CktAutoDocument style(CString(u"DefaultStyle"));
    ASSERT_NE(nullptr, style.GetDocument());
    EXPECT_TRUE(style.GetDocument()->IsStyleDocument());
    EXPECT_TRUE(style.MayOpen());

    CktAutoDocument none(CString(u"NoSuchResource"));
    EXPECT_EQ(nullptr, none.GetDocument());
    // An unknown resource leaves the holder in the same state as a file that failed to open.
    EXPECT_FALSE(none.MayOpen());
}

}  // namespace ThoughtLoomTest
