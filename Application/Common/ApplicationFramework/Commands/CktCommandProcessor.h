// Runs the commands of one document, or of the application when it has no document. Around each
// top-level command it publishes events 20 and 1, collects the deltas the document reports into
// a record and files the record on the undo or redo stack. A command submitted while another runs
// executes inside it: no events, its deltas join the running command's record.
//
// A command whose execution throws leaves no half change: what it recorded is applied backwards
// and dropped, and the processor is idle again with events 20 and 1 paired. A std::exception is
// logged and swallowed; any other exception goes on to the caller after that clean-up.
#pragma once

#include "CObject.h"
#include "CktCommandStack.h"

#include <memory>
#include <vector>

#include <cstdint>

class CktCommand;
class CktCommandProcessorAddedObjects;
class CktDataModelObject;
class CktCommandCallback;
class CktDelta;
class CktDeltaCommand;
class CktDocument;
class CktEvent;

class CktCommandProcessor : public CObject {
    DECLARE_RUNTIME_CLASS(CktCommandProcessor)
public:
    // Null for the application's processor.
    explicit CktCommandProcessor(CktDocument* document);
    ~CktCommandProcessor() override;
    CktCommandProcessor(const CktCommandProcessor&) = delete;
    CktCommandProcessor& operator=(const CktCommandProcessor&) = delete;

    void ProcessCommand(CktCommand* command);

    bool CanUndo() const { return !m_undoStack.IsEmpty(); }
    bool CanRedo() const { return !m_redoStack.IsEmpty(); }
    // The stack must not be empty.
    CktDeltaCommand* GetUndoRecord() const;
    CktDeltaCommand* GetRedoRecord() const;
    // Replay the top record inside the undo or redo command being processed; nothing when the
    // stack is empty or no command runs.
    void Undo();
    void Redo();
    // Clears both stacks and, while a command runs, the deltas recorded so far.
    void ClearUndoRedo();
    // Deletes the top undo record; nothing when there is none.
    void DiscardLastUndoRecord();
    bool IsUndoingOrRedoing() const;
    bool IsBusy() const { return m_busy; }
    CktCommand* GetCurrentCommand() const { return m_pCurrentCommand; }
    const CktCommandStack& GetUndoStack() const { return m_undoStack; }
    const CktCommandStack& GetRedoStack() const { return m_redoStack; }
    // The saved state's place in the history: marked where the document stands when it is opened
    // or saved; undo and redo that come back to it find it again, until a new command drops the
    // redo records that led to it or a change outside any command is made.
    void MarkSavedPlace() { m_savedPlace = m_place; }
    void LoseSavedPlace() { m_savedPlace = kNoPlace; }
    bool IsAtSavedPlace() const { return m_savedPlace == m_place; }

    // The running command's record takes the callback over; without a running command it is
    // deleted.
    void AddCallback(CktCommandCallback* callback);

    // The document's delta support. The processor takes every delta over: without an open record
    // (or while a failed command is rolled back) a delta is deleted.
    bool IsEmittingRollbackDeltasEnabled() const;
    bool IsEmittingRollforwardDeltasEnabled() const;
    void EmitRollbackDeltaToHead(CktDelta* delta);
    void EmitRollbackDeltaToTail(CktDelta* delta);
    CktDelta* GetLastEmittedRollbackDelta() const;
    void EmitRollforwardDeltaToHead(CktDelta* delta);
    void EmitRollforwardDeltaToTail(CktDelta* delta);
    CktDelta* GetLastEmittedRollforwardDelta() const;
    // Objects the running command added, whose removal its record holds. Taking back a command
    // that fails, or the whole record, removes them whatever their values, so their value
    // changes are not recorded: only changes made within the innermost running command, or
    // below it, to objects it added itself count, since a nested command is taken back alone.
    void NoteObjectAdded(CktDataModelObject* object);
    bool IsRemovedByRollback(CktDataModelObject* object) const;

    // Files what the running command recorded so far as an entry of its own and goes on with new
    // records (publishing an interim event 1 and a new event 20).
    void CommitAndRestart();

private:
    // Runs the command; false when it threw a std::exception (logged). Other exceptions go on.
    // Running out of memory fails the outermost command as a whole: a nested command passes
    // std::bad_alloc on, the outermost one notes it in outOfMemory.
    static bool ExecuteGuarded(CktCommand* command, bool nested, bool& outOfMemory);
    void Replay(bool undo);
    void Finish();
    // The processor is idle again and publishes the command's end.
    void EndProcessing(CktCommand* command);
    void OpenRecords();
    void DropRecords();
    // Applies backwards and deletes what the rollback record got after the two marks.
    void RollBackSince(CktDelta* headMark, CktDelta* tailMark);
    void ProcessNested(CktCommand* command);
    // Into the record, or deleted when there is none or a failed command is rolled back.
    void Emit(CktDeltaCommand* record, CktDelta* delta, bool toHead) const;
    void Publish(CktEvent* event);
    uint32_t GetUndoLimit() const;
    void ForgetAddedObjects();

    CktDocument* m_pDocument;
    CktCommand* m_pCurrentCommand = nullptr;
    // Open only while a top-level command runs.
    std::unique_ptr<CktDeltaCommand> m_pRollbackRecord;
    std::unique_ptr<CktDeltaCommand> m_pRollforwardRecord;
    bool m_busy = false;
    bool m_rollingBack = false;
    static constexpr int64_t kNoPlace = INT64_MIN;
    // Records done less records undone since the stacks were last cleared.
    int64_t m_place = 0;
    int64_t m_savedPlace = 0;
    CktCommandStack m_undoStack;
    CktCommandStack m_redoStack;
    std::unique_ptr<CktCommandProcessorAddedObjects> m_pAdded;
    // The count of added objects noted when each running nested command started; empty
    // between top-level commands.
    std::vector<uint64_t> m_nestedStarts;
};
