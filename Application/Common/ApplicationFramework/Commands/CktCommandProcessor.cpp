/*
 * Runs commands and turns their changes into undo history. With a document, an outermost command
 * gets fresh records, runs under exception guards and ends either in Finish, which files its
 * rollback record on a stack, or in a full rollback. A command submitted meanwhile runs nested: it
 * writes into the same record, and a failure takes back only its own share. Undo and Redo work
 * only inside a running command, since Replay applies a popped record while the opposite one is
 * being written. m_place counts the position in the history, for comparison with the saved one.
 */
#include "CktCommandProcessor.h"

#include "AtlResult.h"
#include "CAtlException.h"
#include "CktApplication.h"
#include "CktAddObjectDelta.h"
#include "CktApplicationOptions.h"
#include "CktAssert.h"
#include "CktCommand.h"
#include "CktCommandCallback.h"
#include "CktCommandProcessedEvent.h"
#include "CktDataModelObject.h"
#include "CktDelta.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CString.h"
#include "CktGroupDelta.h"
#include "CktHostApplication.h"
#include "CktRedoCommand.h"
#include "CktTransactionCommittedEvent.h"
#include "CktUndoCommand.h"
#include "EktDeltaApplication.h"

#include <CoreFoundation/CFString.h>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktCommandProcessor, CObject)

namespace CktCommandProcessorSupport {

// Rollforward recording is off in this program; nothing switches it on.
constexpr bool kRecordRollforward = false;
constexpr uint32_t kDefaultUndoLimit = 1000;

// Falls back to the mangled name when demangling fails. The demangler allocates with malloc, so
// the buffer goes to free, which also accepts null.
std::string TypeName(const std::exception& exception)
{
    const char* mangled = typeid(exception).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    return name;
}

void LogCaught(const std::exception& exception)
{
    const char* reason = exception.what();
    if (reason != nullptr && reason[0] != '\0')
        std::fprintf(stderr, "CktCommandProcessor::ExecuteInternalCommand: Caught %s: %s\n",
                     TypeName(exception).c_str(), reason);
    else
        std::fprintf(stderr, "CktCommandProcessor::ExecuteInternalCommand: Caught exception.\n");
}

void ReportNestedTooDeep()
{
    CString text;
    text.LoadString(CFSTR("IDS_TOPICS_NESTED_TOO_DEEP"));
    CktHostApplication* host = CktApplication::GetApplication()->GetHostApplication();
    if (host != nullptr)
        host->MessageBox(text, CktHostApplication::kMessageBoxWarning);
    else
        std::fprintf(stderr, "%s\n", text.GetUTF8().c_str());
}

// Memory set aside while commands run, given back when one runs out so that taking back its
// half-done changes and telling the user can still allocate.
constexpr size_t kReserveBytes = 32 * 1024 * 1024;
// One block shared by all processors and kept between commands until memory runs out.
void*& MemoryReserve()
{
    static void* reserve = nullptr;
    return reserve;
}

void TakeMemoryReserve()
{
    // A failed allocation leaves null instead of throwing, so the command still runs, without a
    // reserve, and the next call tries again.
    if (MemoryReserve() == nullptr)
        MemoryReserve() = ::operator new(kReserveBytes, std::nothrow);
}

void GiveBackMemoryReserve()
{
    ::operator delete(MemoryReserve());
    MemoryReserve() = nullptr;
}

void ReportOutOfMemory(CktCommand* command)
{
    CString format;
    format.LoadString(CFSTR("IDS_COMMAND_OUT_OF_MEMORY"));
    CString text;
    text.Format(format, command->GetName().GetNativeString());
    CktHostApplication* host = CktApplication::GetApplication()->GetHostApplication();
    if (host != nullptr)
        host->MessageBox(text, CktHostApplication::kMessageBoxWarning);
    else
        std::fprintf(stderr, "%s\n", text.GetUTF8().c_str());
}

}  // namespace CktCommandProcessorSupport

// Each added object with its id, so that another object made later at the same address is not
// taken for it, and the count of objects noted before it.
class CktCommandProcessorAddedObjects {
public:
    struct Entry {
        CktId id;
        uint64_t serial = 0;
    };
    std::unordered_map<const CktDataModelObject*, Entry> objects;
    // Not reset when the objects are forgotten, because the starts of nested commands still open
    // are compared with later serials.
    uint64_t noted = 0;
};

CktCommandProcessor::CktCommandProcessor(CktDocument* document)
    : m_pDocument(document), m_pAdded(std::make_unique<CktCommandProcessorAddedObjects>())
{
}

CktCommandProcessor::~CktCommandProcessor()
{
    m_pCurrentCommand = nullptr;
    m_redoStack.Clear();
    m_undoStack.Clear();
}

// Returns true only when the command ran to its end. An ordinary std::exception is logged and
// becomes false. Running out of memory is flagged through outOfMemory for an outermost command,
// but rethrown from a nested one so that the outer command unwinds too. Other CAtlException codes
// and foreign exception types pass through, and the caller rolls back.
bool CktCommandProcessor::ExecuteGuarded(CktCommand* command, bool nested, bool& outOfMemory)
{
    try {
        static_cast<CktCommandInternal*>(command)->ExecuteInternal();
    } catch (const std::bad_alloc&) {
        if (nested)
            throw;
        outOfMemory = true;
        return false;
    } catch (const CAtlException& exception) {
        // The containers tell running out of memory by their result code.
        if (nested || static_cast<int32_t>(exception) != AtlResult::OutOfMemory)
            throw;
        outOfMemory = true;
        return false;
    } catch (const std::exception& exception) {
        CktCommandProcessorSupport::LogCaught(exception);
        return false;
    }
    return true;
}

void CktCommandProcessor::Publish(CktEvent* event)
{
    if (m_pDocument != nullptr)
        m_pDocument->PublishEvent(event);
    else
        CktApplication::GetApplication()->Publish(event);
}

uint32_t CktCommandProcessor::GetUndoLimit() const
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options != nullptr ? options->GetMaxUndoCount() : CktCommandProcessorSupport::kDefaultUndoLimit;
}

// OnAfterExecute is called after success and after a rollback alike, but skipped when an exception
// leaves this method. For an outermost command both hooks run outside its record, so changes they
// make directly do not join its undo entry.
void CktCommandProcessor::ProcessCommand(CktCommand* command)
{
    CktCommandInternal* internal = command;
    internal->OnBeforeExecute();
    if (m_busy) {
        ProcessNested(command);
        internal->OnAfterExecute();
        return;
    }
    TL_ASSERT(m_pRollbackRecord == nullptr && m_pRollforwardRecord == nullptr && m_nestedStarts.empty());
    CktEvent starting(kEventCommandStarting, command);
    Publish(&starting);
    m_pCurrentCommand = command;
    m_busy = true;
    if (m_pDocument != nullptr)
        OpenRecords();
    bool executed = false;
    bool outOfMemory = false;
    if (m_pDocument != nullptr)
        m_pDocument->TakeObjectsNestedTooDeep();
    CktCommandProcessorSupport::TakeMemoryReserve();
    try {
        executed = ExecuteGuarded(command, false, outOfMemory);
    } catch (...) {
        // Null marks take back the whole record. EndProcessing must still run, or m_busy would
        // stay set and later commands would be handled as nested.
        RollBackSince(nullptr, nullptr);
        DropRecords();
        EndProcessing(command);
        throw;
    }
    if (outOfMemory)
        CktCommandProcessorSupport::GiveBackMemoryReserve();
    if (m_pDocument != nullptr) {
        // A map nested deeper than it could be opened again is never made; undo and redo
        // bring back what was there.
        const bool nestedTooDeep = m_pDocument->TakeObjectsNestedTooDeep() != 0 && !IsUndoingOrRedoing();
        if (executed && !nestedTooDeep) {
            Finish();
        } else {
            RollBackSince(nullptr, nullptr);
            DropRecords();
            // Said only for a command that ran through; one that failed by itself is rolled back
            // without this message.
            if (executed)
                CktCommandProcessorSupport::ReportNestedTooDeep();
        }
    }
    EndProcessing(command);
    if (outOfMemory) {
        CktCommandProcessorSupport::TakeMemoryReserve();
        CktCommandProcessorSupport::ReportOutOfMemory(command);
    }
    internal->OnAfterExecute();
}

void CktCommandProcessor::EndProcessing(CktCommand* command)
{
    TL_ASSERT(m_nestedStarts.empty());
    // Cleared before the event goes out, so a listener that submits a command gets an outermost
    // one with its own records.
    m_busy = false;
    m_pCurrentCommand = nullptr;
    CktCommandProcessedEvent processed(command, false);
    Publish(&processed);
}

// The outer record can grow at both ends, so its present head and tail are marked, and a failure
// takes back just what lies outside them. With a b c recorded, the marks are a and c; if the
// nested command makes it e a b c d, RollBackSince removes d, then e. An empty record gives null
// marks, which take back everything added since.
void CktCommandProcessor::ProcessNested(CktCommand* command)
{
    CktDelta* headMark = nullptr;
    CktDelta* tailMark = nullptr;
    if (m_pRollbackRecord != nullptr && m_pRollbackRecord->GetGroupDelta() != nullptr) {
        headMark = m_pRollbackRecord->GetGroupDelta()->GetHeadDelta();
        tailMark = m_pRollbackRecord->GetGroupDelta()->GetTailDelta();
    }
    bool executed = false;
    bool outOfMemory = false;
    // Objects noted from here on belong to this command, those with lower serials to the commands
    // around it.
    m_nestedStarts.push_back(m_pAdded->noted);
    try {
        executed = ExecuteGuarded(command, true, outOfMemory);
    } catch (...) {
        m_nestedStarts.pop_back();
        RollBackSince(headMark, tailMark);
        throw;
    }
    m_nestedStarts.pop_back();
    if (!executed)
        RollBackSince(headMark, tailMark);
}

// An object without an id is not noted, nor one added while rollback deltas are off. Noting an
// address again overwrites its older entry.
void CktCommandProcessor::NoteObjectAdded(CktDataModelObject* object)
{
    if (object == nullptr || !object->HasObjectId() || !IsEmittingRollbackDeltasEnabled())
        return;
    m_pAdded->objects[object] = {object->GetObjectId(), m_pAdded->noted++};
}

// True when rolling back the innermost running command would remove the object anyway, because it
// or a near ancestor was added since that command began. If a nested command started at 5, serial
// 6 gives true inside it, but serial 3 gives false, as the nested rollback leaves that object in
// place. Outside nested commands start is 0 and all noted objects count.
bool CktCommandProcessor::IsRemovedByRollback(CktDataModelObject* object) const
{
    if (m_pAdded->objects.empty())
        return false;
    const uint64_t start = m_nestedStarts.empty() ? 0 : m_nestedStarts.back();
    // A short walk: an object deep below an added one is rare, and recording it is only slower.
    constexpr int kLevels = 64;
    for (int level = 0; object != nullptr && level < kLevels; ++level, object = object->GetParentDataModelObject()) {
        const auto found = m_pAdded->objects.find(object);
        if (found != m_pAdded->objects.end() && found->second.serial >= start && object->HasObjectId()
            && found->second.id == object->GetObjectId())
            return true;
    }
    return false;
}

void CktCommandProcessor::ForgetAddedObjects()
{
    m_pAdded->objects.clear();
}

void CktCommandProcessor::RollBackSince(CktDelta* headMark, CktDelta* tailMark)
{
    if (m_pRollbackRecord == nullptr || m_pRollbackRecord->GetGroupDelta() == nullptr)
        return;
    CktGroupDelta* group = m_pRollbackRecord->GetGroupDelta();
    // Objects put back by the rollback may take the addresses of those it removes.
    ForgetAddedObjects();
    // While this is set, deltas emitted by the changes made here are deleted instead of joining
    // the record being emptied.
    m_rollingBack = true;
    auto undoOne = [](CktDelta* delta) {
        EktDeltaApplicationContext context = kDeltaApplicationContextNone;
        try {
            delta->Apply(false, context, kDeltaApplicationRollback, nullptr);
        } catch (...) {
            // The other deltas are still applied.
        }
        delta->Delete();
    };
    while (group->GetTailDelta() != nullptr && group->GetTailDelta() != tailMark)
        undoOne(group->RemoveTailDelta());
    // With null marks the first loop has already emptied the group and this one finds nothing.
    while (group->GetHeadDelta() != nullptr && group->GetHeadDelta() != headMark)
        undoOne(group->RemoveHeadDelta());
    m_rollingBack = false;
    CktAddObjectDelta::ForgetLentObjects();
}

void CktCommandProcessor::OpenRecords()
{
    const CString& name = m_pCurrentCommand->GetName();
    m_pRollbackRecord = std::make_unique<CktDeltaCommand>(m_pDocument, name);
    m_pRollforwardRecord = std::make_unique<CktDeltaCommand>(m_pDocument, name);
    ForgetAddedObjects();
}

void CktCommandProcessor::DropRecords()
{
    ForgetAddedObjects();
    CktAddObjectDelta::ForgetLentObjects();
    m_pRollbackRecord.reset();
    m_pRollforwardRecord.reset();
}

void CktCommandProcessor::Finish()
{
    ForgetAddedObjects();
    // Moved out first, so what the callbacks below do is no longer recorded, and a callback they
    // add is deleted at once.
    std::unique_ptr<CktDeltaCommand> record = std::move(m_pRollbackRecord);
    const bool undoing = m_pCurrentCommand->IsKindOf(&CktUndoCommand::classCktUndoCommand);
    const bool redoing = m_pCurrentCommand->IsKindOf(&CktRedoCommand::classCktRedoCommand);
    // Undo and redo have their own callback moments, called from Replay.
    if (!undoing && !redoing) {
        CktCommandCallbackList callbacks;
        record->CopyCallbacks(callbacks);
        for (CktCommandCallback* callback : callbacks)
            callback->OnAfterExecute();
    }
    // An undo or redo moves through the history whether or not its own record is kept.
    if (undoing)
        --m_place;
    else if (redoing)
        ++m_place;
    // An ordinary command that recorded nothing leaves the stacks and m_place alone, so redo stays
    // possible after it.
    if (record->IsEmpty() && !record->HasUndoingCallback()) {
        record.reset();
    } else if (undoing) {
        m_redoStack.Push(std::move(record), GetUndoLimit());
    } else if (redoing) {
        m_undoStack.Push(std::move(record), GetUndoLimit());
    } else {
        // Suppose the document was saved at place 5 and two undos led to 3. This command makes it
        // 4, and one more would reach 5 again with different contents, so the saved place has to
        // be given up.
        m_undoStack.Push(std::move(record), GetUndoLimit());
        m_redoStack.Clear();
        // The saved state, undone, was on the redo stack just dropped.
        if (m_savedPlace != kNoPlace && m_savedPlace > m_place)
            m_savedPlace = kNoPlace;
        ++m_place;
    }
    const std::unique_ptr<CktDeltaCommand> rollforward = std::move(m_pRollforwardRecord);
    if (rollforward != nullptr && !rollforward->IsEmpty()) {
        CktTransactionCommittedEvent committed(m_pDocument, rollforward.get());
        Publish(&committed);
    }
}

CktDeltaCommand* CktCommandProcessor::GetUndoRecord() const
{
    // The cast holds because Finish and Replay push only delta records.
    return static_cast<CktDeltaCommand*>(m_undoStack.GetTop());
}

CktDeltaCommand* CktCommandProcessor::GetRedoRecord() const
{
    return static_cast<CktDeltaCommand*>(m_redoStack.GetTop());
}

void CktCommandProcessor::Undo()
{
    Replay(true);
}

void CktCommandProcessor::Redo()
{
    Replay(false);
}

// Does nothing without a record to replay or an open rollback record. Deltas emitted during the
// replay go into the running command's record, which Finish then pushes on the opposite stack.
void CktCommandProcessor::Replay(bool undo)
{
    CktCommandStack& stack = undo ? m_undoStack : m_redoStack;
    if (stack.IsEmpty() || m_pRollbackRecord == nullptr)
        return;
    std::unique_ptr<CktCommand> popped = stack.Pop();
    auto* record = static_cast<CktDeltaCommand*>(popped.get());
    // The opposite entry keeps the name of the original command, not that of the undo or redo.
    m_pRollbackRecord->SetName(record->GetName());
    CktCommandCallbackList callbacks;
    // The callbacks leave the old record and join the new one at the end, so they follow the
    // change from stack to stack.
    record->TakeCallbacks(callbacks);
    try {
        for (CktCommandCallback* callback : callbacks)
            undo ? callback->OnBeforeUndo() : callback->OnBeforeRedo();
        // The record is let go once replayed: its copies go into the document themselves.
        CktAddObjectDelta::StartLending(record->GetGroupDelta());
        static_cast<CktCommandInternal*>(record)->ExecuteInternal();
        CktAddObjectDelta::StopLending();
        for (CktCommandCallback* callback : callbacks)
            undo ? callback->OnAfterUndo() : callback->OnAfterRedo();
    } catch (...) {
        // The record stays where it was; the replay so far is rolled back by the caller, which
        // gives the lent copies back to the record.
        CktAddObjectDelta::StopLending();
        record->AppendCallbacks(callbacks);
        stack.Push(std::move(popped), GetUndoLimit());
        throw;
    }
    CktAddObjectDelta::ForgetLentObjects();
    popped.reset();
    m_pRollbackRecord->AppendCallbacks(callbacks);
}

void CktCommandProcessor::ClearUndoRedo()
{
    m_undoStack.Clear();
    m_redoStack.Clear();
    // Judged before m_place is reset. With both places at 7, both become 0 and the document still
    // counts as saved; with the save at 4, that state can no longer be reached.
    m_savedPlace = IsAtSavedPlace() ? 0 : kNoPlace;
    m_place = 0;
    ForgetAddedObjects();
    // The running command's deltas go too, so if it fails later, its changes up to here stay in
    // the document.
    if (m_pRollbackRecord != nullptr)
        m_pRollbackRecord->DeleteDeltas();
    if (m_pRollforwardRecord != nullptr)
        m_pRollforwardRecord->DeleteDeltas();
}

// The record is destroyed without being applied: the document keeps the change, which can no
// longer be undone.
void CktCommandProcessor::DiscardLastUndoRecord()
{
    if (!m_undoStack.IsEmpty()) {
        m_undoStack.Pop();
        --m_place;
    }
}

bool CktCommandProcessor::IsUndoingOrRedoing() const
{
    return m_busy && m_pCurrentCommand != nullptr
           && (m_pCurrentCommand->IsKindOf(&CktUndoCommand::classCktUndoCommand)
               || m_pCurrentCommand->IsKindOf(&CktRedoCommand::classCktRedoCommand));
}

// Takes ownership. Without an open record the callback is deleted at once, so the caller must not
// use it afterwards.
void CktCommandProcessor::AddCallback(CktCommandCallback* callback)
{
    if (m_pRollbackRecord != nullptr)
        m_pRollbackRecord->AddCallback(callback);
    else
        delete callback;
}

// The outermost command decides, as m_pCurrentCommand is not changed for nested ones; a nested
// command's own answer is not asked.
bool CktCommandProcessor::IsEmittingRollbackDeltasEnabled() const
{
    return m_pRollbackRecord != nullptr && m_pCurrentCommand != nullptr && !m_rollingBack
           && m_pCurrentCommand->EmitsRollbackDeltas();
}

bool CktCommandProcessor::IsEmittingRollforwardDeltasEnabled() const
{
    return CktCommandProcessorSupport::kRecordRollforward && m_pRollforwardRecord != nullptr
           && m_pCurrentCommand != nullptr && !m_rollingBack && m_pCurrentCommand->EmitsRollforwardDeltas();
}

// Takes ownership of the delta, and deletes it when there is no record or a rollback is running.
void CktCommandProcessor::Emit(CktDeltaCommand* record, CktDelta* delta, bool toHead) const
{
    if (record == nullptr || m_rollingBack) {
        if (delta != nullptr)
            delta->Delete();
    } else if (toHead) {
        record->AddDeltaToHead(delta);
    } else {
        record->AddDeltaToTail(delta);
    }
}

void CktCommandProcessor::EmitRollbackDeltaToHead(CktDelta* delta)
{
    Emit(m_pRollbackRecord.get(), delta, true);
}

void CktCommandProcessor::EmitRollbackDeltaToTail(CktDelta* delta)
{
    Emit(m_pRollbackRecord.get(), delta, false);
}

CktDelta* CktCommandProcessor::GetLastEmittedRollbackDelta() const
{
    return m_pRollbackRecord != nullptr ? m_pRollbackRecord->GetLastDelta() : nullptr;
}

void CktCommandProcessor::EmitRollforwardDeltaToHead(CktDelta* delta)
{
    Emit(m_pRollforwardRecord.get(), delta, true);
}

void CktCommandProcessor::EmitRollforwardDeltaToTail(CktDelta* delta)
{
    Emit(m_pRollforwardRecord.get(), delta, false);
}

CktDelta* CktCommandProcessor::GetLastEmittedRollforwardDelta() const
{
    return m_pRollforwardRecord != nullptr ? m_pRollforwardRecord->GetLastDelta() : nullptr;
}

// Splits a long command into several undo entries. What was done so far is filed by Finish and
// survives a later failure, which rolls back only what follows the restart. Listeners see an
// interim processed event, then a new start, while m_busy stays set throughout.
void CktCommandProcessor::CommitAndRestart()
{
    if (!m_busy || m_pCurrentCommand == nullptr)
        return;
    if (m_pDocument != nullptr)
        Finish();
    CktCommandProcessedEvent interim(m_pCurrentCommand, true);
    Publish(&interim);
    CktEvent starting(kEventCommandStarting, m_pCurrentCommand);
    Publish(&starting);
    if (m_pDocument != nullptr)
        OpenRecords();
}
