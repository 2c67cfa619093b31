/*
 * Checks the two passwords of a document against real files in a test folder. The open password
 * encrypts the archive; the modify password is kept as a hash and decides between full access and
 * read-only. The tests store a document, reopen it through a host or a command that supplies or
 * prompts for a password, and compare contents, archive entries or the folder listing. A
 * remembered password is also followed through a move and a stale keychain item. The fixture's
 * m_host and m_prompt carry their settings from one step to the next, so answers are set before
 * the open that needs them.
 */
#include "ApplicationTestSupport.h"
#include "CFile.h"
#include "CktApplication.h"
#include "CktCommandCallback.h"
#include "CktCommandProcessor.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentStorage.h"
#include "CktModifiedProtectedProperty.h"
#include "CktModifyPasswordCallback.h"
#include "CktPasswordHash.h"
#include "CktProtectDocumentCommand.h"
#include "CktRedoCommand.h"
#include "CktUndoCommand.h"
#include "CktNewOpenCommandDocumentStorageHost.h"
#include "CktOpenDocumentCommand.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "CktZipLocalFileHeaderRecord.h"
#include "PasswordDialog.h"
#include "Security/CktKeychain.h"
#include "StorageTestSupport.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

namespace {

// Adds a part that no property of the document names, as a later version might.
void ProtectionTestAddPart(const std::string& path, const std::string& name, const std::string& bytes)
{
    // Loaded in a block of its own, so that the input file is closed before the same path is
    // created anew at the end. The entries are read from source after that.
    CktZipArchive source(CktZipArchive::DefaultBufferSize);
    {
        CFile in;
        ASSERT_TRUE(in.Open(CString(path.c_str()).GetUTF16Ptr(), CFile::modeRead));
        source.Load(&in);
    }
    CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
    const CktZipArchive::CktZipFileMap& files = source.GetFileMap();
    for (POSITION pos = files.GetStartPosition(); pos != nullptr;) {
        const CktZipArchive::CktZipFileMap::CPair* pair = files.GetNext(pos);
        const std::string entryName = pair->m_key.GetUTF8();
        // A folder entry has no bytes to copy, so it is recreated by name alone. back() needs a
        // name that is not empty.
        if (entryName.back() == '/') {
            archive.AddFolder(pair->m_key, CString(), 0, 0)->Close();
            continue;
        }
        const CktZipLocalFileHeaderRecord* local = pair->m_value->GetLocalFileHeaderRecord();
        // The extra field is handed over with its length, so the copied entry keeps it; the added
        // part below has none.
        CktZipFile* entry = archive.AddFile(pair->m_key, CString(), 1, 0, local->m_extraLength, local->m_extra);
        char chunk[4096];
        // Read returns the number of bytes it delivered, and 0 ends the entry. A part of 5000
        // bytes can thus take a chunk of 4096 and one of 904.
        for (unsigned read; (read = pair->m_value->Read(chunk, sizeof(chunk))) != 0;)
            entry->Write(chunk, read);
        entry->Close();
    }
    CktZipFile* part = archive.AddFile(CString(name.c_str()), CString(), 0, 0, 0, nullptr);
    part->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    part->Close();
    CFile out;
    // modeCreate empties the existing file. By now the whole new archive has been built in memory,
    // so nothing is still needed from the old one.
    ASSERT_TRUE(out.Open(CString(path.c_str()).GetUTF16Ptr(), CFile::modeCreate | CFile::modeWrite));
    archive.Save(&out);
}

}  // namespace

using DocumentProtectionTest = StorageTest;

TEST_F(DocumentProtectionTest, AnOpenPasswordEncryptsTheDocumentAndOnlyThatPasswordOpensIt)
{
    const std::string path = Path("Secret.tlap");
    CktDocument* saved = NewDocument();
    SetText(AddSubTopic(saved), u"Confidential step");
    saved->GetStorage()->SetPassword(CString(u"right"));
    ASSERT_TRUE(Store(saved, path));
    const auto entries = ReadArchiveEntries(path);
    EXPECT_EQ(1u, entries.count("Document.xml.zencr"));
    // The encrypted document replaces the plain one under another name. Finding both would mean
    // that the text was also stored readable.
    EXPECT_EQ(0u, entries.count("Document.xml"));
    for (const auto& [name, entry] : entries)
        EXPECT_EQ(std::string::npos, entry.bytes.find("Confidential")) << name;
    // Kept to show, after each case, that neither a successful nor a failed open changes the file.
    const std::string before = ReadBytes(path);

    struct Case {
        const char* name;
        bool interactive;
        const char* preset;
        // The answers the prompt gives in turn. When they run out without the right one, the
        // prompt counts as cancelled; several tries still make one run, as "wrong" then "right"
        // gives promptRuns 1.
        std::vector<std::string> promptTries;
        bool opens;
        std::vector<std::string> reports;
        int promptRuns;
    };
    // Without interaction a wrong preset is reported, while a missing password fails silently.
    // With interaction a cancelled prompt is no error and gives no report. A preset combined with
    // interaction fails with neither a prompt nor a report, although both could supply the right
    // password.
    const Case cases[] = {
        {"preset right, not interactive", false, "right", {}, true, {}, 0},
        {"preset wrong, not interactive", false, "wrong", {}, false, {"IDS_CRYPTO_ERROR"}, 0},
        {"no password, not interactive", false, "", {}, false, {}, 0},
        {"prompt gives the right one", true, "", {"wrong", "right"}, true, {}, 1},
        {"prompt cancelled", true, "", {"wrong"}, false, {}, 1},
        {"preset while interactive", true, "right", {"right"}, false, {}, 0},
    };
    CktTestHostApplication hostApplication;
    // The application keeps a pointer to this local object, so it is set back to nullptr before
    // the test returns.
    CktApplication::GetApplication()->SetHostApplication(&hostApplication);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostApplication.m_dialogs.clear();
        m_prompt.m_tries = c.promptTries;
        m_prompt.m_runs = 0;
        CktDocument* document = EmptyDocument();
        auto* command =
            new CktOpenDocumentCommand(document, CString(path.c_str()), true, true, false, c.interactive, CString(c.preset));
        // The command outlives its processing: its result is read next, and the test deletes it
        // itself.
        CktCommand::ProcessInDocument(command);
        EXPECT_EQ(c.opens, command->GetResult());
        delete command;
        EXPECT_EQ(c.promptRuns, m_prompt.m_runs);
        std::vector<std::string> captions;
        for (const std::string& dialog : hostApplication.m_dialogs)
            captions.push_back(dialog.substr(0, dialog.find(':')));
        EXPECT_EQ(c.reports.size(), captions.size());
        // Compares two booleans: the content must match exactly when the open is expected to
        // succeed, and must differ when it is expected to fail.
        EXPECT_EQ(c.opens, ContentOf(document) == ContentOf(saved));
        if (!c.opens) {
            // Nothing is held: no map, no lock, the file as it was.
            EXPECT_EQ(nullptr, document->GetMap());
            // A lock or temporary file left behind would appear as a second name.
            EXPECT_EQ((std::vector<std::string>{"Secret.tlap"}), FolderNames());
        }
        EXPECT_EQ(before, ReadBytes(path));
        Delete(document);
    }
    CktApplication::GetApplication()->SetHostApplication(nullptr);
}

TEST_F(DocumentProtectionTest, CarriedPartsAreWrittenInTheProtectionOfEachStore)
{
    const std::string path = Path("Parts.tlap");
    // Only the file is wanted here, so the document that wrote it is deleted before the archive is
    // rewritten.
    Delete(StoredMap(path));
    const std::string marker = "PART-BYTES-0123456789";
    ProtectionTestAddPart(path, "bin/FromANewerVersion", marker);

    CktDocument* document = EmptyDocument();
    ASSERT_TRUE(Open(document, path, false));
    EXPECT_EQ(1u, document->GetStorage()->GetBinaryPartCount());
    // "bin/" itself is no part.
    document->GetStorage()->SetPassword(CString(u"pw"));
    const std::string secret = Path("Secret.tlap");
    ASSERT_TRUE(Store(document, secret));
    auto entries = ReadArchiveEntries(secret);
    // The part keeps its name even when its bytes are encrypted, unlike Document.xml, which gets
    // the .zencr ending. Only the missing marker shows the protection.
    ASSERT_EQ(1u, entries.count("bin/FromANewerVersion"));
    EXPECT_EQ(std::string::npos, entries.at("bin/FromANewerVersion").bytes.find(marker));

    // Opened with the password, cleared, and stored again: the part is plain again.
    CktDocument* reopened = EmptyDocument();
    m_host.m_password = CString(u"pw");
    ASSERT_TRUE(Open(reopened, secret, false));
    EXPECT_TRUE(reopened->GetStorage()->IsEncrypted());
    reopened->GetStorage()->ClearPassword();
    const std::string plain = Path("Plain.tlap");
    ASSERT_TRUE(Store(reopened, plain));
    entries = ReadArchiveEntries(plain);
    // The marker must come back byte for byte, which takes both decrypting the part on the way in
    // and writing it without a key on the way out.
    EXPECT_EQ(marker, entries.at("bin/FromANewerVersion").bytes);
    EXPECT_EQ(1u, entries.count("Document.xml"));
}

// The undo history of a modify-password change keeps the stored hashes, which are enough to put
// the storage back in step; the password itself is nowhere in it.
TEST_F(DocumentProtectionTest, TheUndoStepOfAModifyPasswordKeepsOnlyStoredHashes)
{
    CktDocument* document = NewDocument();
    CktModifiedProtectedProperty* protection = document->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
    const CString password(u"wren-in-the-hedge");
    CktProtectDocumentCommand protect(document);
    protect.SetModifyPassword(password);
    CktCommand::ProcessInDocument(&protect);
    // Copied out before the undo below changes the property, so the callback's hash can be
    // compared with what the command really stored.
    const CString stored = protection->m_password.GetValue();
    ASSERT_TRUE(CktPasswordHash::IsHash(stored));

    CktCommandProcessor* processor = document->GetCommandProcessor();
    ASSERT_NE(nullptr, processor->GetUndoRecord());
    CktCommandCallbackList callbacks;
    processor->GetUndoRecord()->CopyCallbacks(callbacks);
    std::vector<const CktModifyPasswordCallback*> kept;
    // The step may hold callbacks of other kinds, so those of the modify password are picked out
    // by type; there must be exactly one.
    for (CktCommandCallback* callback : callbacks)
        if (auto* modify = dynamic_cast<const CktModifyPasswordCallback*>(callback))
            kept.push_back(modify);
    ASSERT_EQ(1u, kept.size());
    // The document had no modify password before the command, so the hash to go back to is empty.
    EXPECT_TRUE(kept[0]->GetBefore().IsEmpty());
    EXPECT_EQ(Utf8(stored), Utf8(kept[0]->GetAfter()));
    EXPECT_EQ(std::string::npos, Utf8(kept[0]->GetAfter()).find(Utf8(password)));

    // The hashes alone bring the storage back in step both ways.
    EXPECT_TRUE(document->GetStorage()->IsModifyPassword(password));
    CktUndoCommand undo(document);
    CktCommand::Process(&undo);
    // With no modify password set, the empty string is the one that matches. Undo must therefore
    // turn both answers round, and redo must turn them back.
    EXPECT_TRUE(document->GetStorage()->IsModifyPassword(CString()));
    EXPECT_FALSE(document->GetStorage()->IsModifyPassword(password));
    CktRedoCommand redo(document);
    CktCommand::Process(&redo);
    EXPECT_TRUE(document->GetStorage()->IsModifyPassword(password));
    EXPECT_FALSE(document->GetStorage()->IsModifyPassword(CString()));
}

TEST_F(DocumentProtectionTest, TheModifyPasswordIsKeptHashedAndDecidesBetweenFullAccessAndReadOnly)
{
    const std::string path = Path("Guarded.tlap");
    CktDocument* saved = NewDocument();
    saved->GetStorage()->SetModifyPassword(CString(u"edit"));
    CktModifiedProtectedProperty* property = saved->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
    EXPECT_NE("edit", Utf8(property->m_password.GetValue()));
    EXPECT_TRUE(property->IsPasswordMatching(CString(u"edit")));
    // Clearing it takes the protection away.
    saved->GetStorage()->ClearModifyPassword();
    EXPECT_FALSE(property->IsProtected());
    saved->GetStorage()->SetModifyPassword(CString(u"edit"));
    ASSERT_TRUE(Store(saved, path));

    // The storage's own host: its key test accepts only the modify password.
    m_host.m_modifyAnswer = CString(u"edit");
    CktDocument* document = EmptyDocument();
    ASSERT_TRUE(Open(document, path, false));
    EXPECT_TRUE(m_host.m_lastModifyKeyTest);
    // Only the case differs, so the key test must fail. The open itself still succeeds, because a
    // wrong modify password does not keep the document from being read.
    m_host.m_modifyAnswer = CString(u"EDIT");
    ASSERT_TRUE(Open(EmptyDocument(), path, false));
    EXPECT_FALSE(m_host.m_lastModifyKeyTest);

    struct Case {
        const char* name;
        bool interactive;
        std::vector<std::string> tries;
        bool readOnly;
    };
    // Without the right password the document still opens, but read-only: at once when no prompt
    // is allowed, or after the prompt runs out of answers. "nope" followed by "edit" gives full
    // access.
    const Case cases[] = {
        {"not interactive", false, {}, true},
        {"prompt gives it", true, {"nope", "edit"}, false},
        {"prompt cancelled", true, {"nope"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt.m_tries = c.tries;
        // Remembering is ticked in each case, so the empty keychain checked after the loop shows
        // that the choice has no effect for a modify password.
        m_prompt.m_remember = true;
        CktNewOpenCommandDocumentStorageHost host(true, c.interactive, CString(), true);
        CktDocument* opened = EmptyDocument();
        bool ok = false;
        bool transformed = false;
        // Open reports success through ok rather than through a return value; transformed is only
        // there to take the other output.
        opened->GetStorage()->Open(CString(path.c_str()), false, ok, transformed, &host);
        ASSERT_TRUE(ok);
        EXPECT_EQ(c.readOnly, opened->GetStorage()->IsModifyReadOnly());
    }
    // A modify password is never remembered in the keychain.
    EXPECT_TRUE(CktKeychain::Default().FindByCreator("TLap").empty());

    // A refused permission lets go of the file, the lock and the map.
    m_host.m_modifyResult = 0;
    CktDocument* refused = EmptyDocument();
    EXPECT_FALSE(Open(refused, path, true));
    EXPECT_TRUE(refused->GetStorage()->IsModifyReadOnly());
    EXPECT_EQ(nullptr, refused->GetMap());
    EXPECT_EQ((std::vector<std::string>{"Guarded.tlap"}), FolderNames());
    // The host's answer is also the mode the storage reports afterwards: 0 refused the open above,
    // while 2 lets it through. That the lock can be taken now shows that the refused open released
    // it.
    m_host.m_modifyResult = 2;
    CktDocument* after = EmptyDocument();
    ASSERT_TRUE(Open(after, path, true));
    EXPECT_EQ(2u, after->GetStorage()->GetOpenMode());
}

TEST_F(DocumentProtectionTest, ARememberedPasswordOpensWithoutAskingAndFollowsAMovedDocument)
{
    const std::string path = Path("Secret.tlap");
    CktDocument* saved = NewDocument();
    saved->GetStorage()->SetPassword(CString(u"right"));
    ASSERT_TRUE(Store(saved, path));

    // One interactive host serves each open in this test, so what changes between the steps is the
    // prompt's answers, the keychain and the place of the file.
    CktNewOpenCommandDocumentStorageHost host(true, true, CString(), true);
    auto open = [&](const std::string& at) {
        CktDocument* document = EmptyDocument();
        bool ok = false;
        bool transformed = false;
        document->GetStorage()->Open(CString(at.c_str()), false, ok, transformed, &host);
        return ok;
    };

    // Unticked: nothing is remembered.
    m_prompt.m_tries = {"right"};
    m_prompt.m_remember = false;
    ASSERT_TRUE(open(path));
    EXPECT_TRUE(CktKeychain::Default().FindByCreator("TLap").empty());

    m_prompt.m_remember = true;
    ASSERT_TRUE(open(path));
    std::vector<CktKeychainItem> items = CktKeychain::Default().FindByCreator("TLap");
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(path, items[0].service);
    EXPECT_EQ("Secret.tlap", items[0].label);
    EXPECT_EQ("right", items[0].password);
    EXPECT_EQ("ThoughtLoom document password", items[0].description);
    std::vector<uint8_t> alias;
    // The account holds an alias to the file as bytes in hex. Parsing it and writing it again must
    // give the same text, or a later lookup by account would miss the item.
    EXPECT_TRUE(PasswordDialog::ParseAccountText(items[0].account, alias));
    EXPECT_EQ(items[0].account, PasswordDialog::AccountText(alias));
    // The bytes are written in groups of four: "<" at index 0, eight hex digits at 1 to 8, then
    // the space at index 9.
    EXPECT_EQ(' ', items[0].account[9]);

    // Remembered: no prompt.
    m_prompt.m_runs = 0;
    // With no answers left, a prompt could not succeed, so this open depends on the keychain
    // alone.
    m_prompt.m_tries.clear();
    ASSERT_TRUE(open(path));
    EXPECT_EQ(0, m_prompt.m_runs);

    // Moved: found through the alias, and the item names the new place.
    const std::string moved = MakeTestFolder("moved") + "/Renamed.tlap";
    // Renamed behind the program's back: the item still names the old path as its service, so a
    // lookup by the new path alone would find nothing.
    ASSERT_EQ(0, std::rename(path.c_str(), moved.c_str()));
    ASSERT_TRUE(open(moved));
    EXPECT_EQ(0, m_prompt.m_runs);
    items = CktKeychain::Default().FindByCreator("TLap");
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(moved, items[0].service);
    EXPECT_EQ("Renamed.tlap", items[0].label);

    // A stale remembered password is ignored and the prompt asks.
    CktKeychain::Default().SetGenericPassword(items[0].service, items[0].account, "stale");
    m_prompt.m_tries = {"right"};
    ASSERT_TRUE(open(moved));
    EXPECT_EQ(1, m_prompt.m_runs);
    std::string password;
    ASSERT_TRUE(CktKeychain::Default().FindGenericPassword(items[0].service, items[0].account, password));
    // Remembering is still ticked, so the password that opened the document overwrites the stale
    // one.
    EXPECT_EQ("right", password);
}

TEST_F(DocumentProtectionTest, AccountTextsThatAreNotAliasesAreRefused)
{
    std::vector<uint8_t> bytes;
    // In order: no text, no bytes, no closing bracket, no opening bracket, a digit that is not
    // hex, and an odd number of digits, which leaves half a byte.
    for (const char* text : {"", "<>", "<0a0b", "0a0b>", "<0g>", "<0a0>"})
        EXPECT_FALSE(PasswordDialog::ParseAccountText(text, bytes)) << text;
    // Spaces between the groups are skipped, and each pair of digits makes one byte: 0a is 10 and
    // 0e is 14.
    EXPECT_TRUE(PasswordDialog::ParseAccountText("<0a0b0c0d 0e>", bytes));
    EXPECT_EQ((std::vector<uint8_t>{10, 11, 12, 13, 14}), bytes);
}

}  // namespace ThoughtLoomTest

namespace ThoughtLoomTest {

TEST_F(DocumentProtectionTest, APlainInnerDocumentIsFoundBeforeAnEncryptedOne)
{
    const std::string plainPath = Path("Plain.tlap");
    CktDocument* plain = StoredMap(plainPath);
    const std::string path = Path("Both.tlap");
    CktDocument* secret = NewDocument();
    secret->GetStorage()->SetPassword(CString(u"pw"));
    ASSERT_TRUE(Store(secret, path));
    // The archive now holds both Document.xml and Document.xml.zencr, with different contents, so
    // the content read tells which one was chosen.
    ProtectionTestAddPart(path, "Document.xml", ReadArchiveEntries(plainPath).at("Document.xml").bytes);

    CktDocument* document = EmptyDocument();
    m_host.Clear();
    ASSERT_TRUE(Open(document, path, false));
    EXPECT_FALSE(document->GetStorage()->IsEncrypted());
    EXPECT_EQ(ContentOf(plain), ContentOf(document));
    // rfind with position 0 can only match at the start, so 0 means that the call's name begins
    // with "password". No such call may occur, since the plain document needs none.
    for (const std::string& call : m_host.m_calls)
        EXPECT_NE(0u, call.rfind("password", 0)) << call;
}

}  // namespace ThoughtLoomTest
