// The recorded change of one executed command: a group delta made in the document's context on
// first use, and the callbacks that follow its undo and redo. Kept on the undo and redo stacks.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <list>

class CktCommandCallback;
class CktDelta;
class CktGroupDelta;

typedef std::list<CktCommandCallback*> CktCommandCallbackList;

class CktDeltaCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktDeltaCommand)
public:
    CktDeltaCommand(CktDocument* document, const CString& name);
    // Deletes the group delta and every callback.
    ~CktDeltaCommand() override;

    // Applies the group delta from tail to head (after emptying the active view's selection
    // when the select flag is set); nothing without deltas.
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    bool IsEmpty() const;
    // Take the delta over, without the duplicate check.
    void AddDeltaToTail(CktDelta* delta);
    void AddDeltaToHead(CktDelta* delta);
    CktDelta* GetLastDelta() const;
    CktGroupDelta* GetGroupDelta() const { return m_pGroupDelta; }
    // Removes and deletes every delta, first to last.
    void DeleteDeltas();
    // Removes and deletes the deltas added after the given one (null: all of them), last first.
    void DeleteDeltasAfter(CktDelta* last);

    void AddCallback(CktCommandCallback* callback);
    // Moves the callbacks to the end of the list.
    void TakeCallbacks(CktCommandCallbackList& list);
    // Appends them to the list and keeps them.
    void CopyCallbacks(CktCommandCallbackList& list) const;
    // Takes over the callbacks of the list, which is emptied.
    void AppendCallbacks(CktCommandCallbackList& list);
    size_t GetCallbackCount() const { return m_callbacks.size(); }
    // Whether a callback takes changes back by itself.
    bool HasUndoingCallback() const;

    void SetDirection(int32_t direction) { m_direction = direction; }
    void SetSelect(bool select) { m_select = select ? 1 : 0; }

private:
    CktGroupDelta* EnsureGroupDelta();

    CktGroupDelta* m_pGroupDelta = nullptr;
    CktCommandCallbackList m_callbacks;
    int32_t m_direction = 1;
    int32_t m_select = 1;
};
