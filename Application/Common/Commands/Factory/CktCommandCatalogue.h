// Every command class of the program once: its family, the undo title it shows, whether its
// run-time class is registered by name when the program loads, and whether running it leaves an
// undo entry. The table is the one place to add a command class to.
#pragma once

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct CRuntimeClass;

class CktCommandCatalogue {
public:
    enum EktFamily : uint8_t { kBase, kPlain, kRange, kObjectCollection, kInteractive, kStyle, kContainer, kViewOnly };
    enum EktTitle : uint8_t {
        kTitleKey,         // loaded by key (a second key for the classes that choose one when made)
        kTitlePlain,       // stored as it is
        kTitleFromResult,  // the title of the command it runs or records
        kTitleNone         // set by a subclass, or empty
    };
    enum EktUndoEntry : uint8_t {
        kUndoNone,  // a base class
        kUndoYes,
        kUndoNo,
        kUndoMovesAnEntry,
        kUndoIsTheEntry,
        kUndoWhenItExpands,
        kUndoWhenHidingTheVersionNumber,
        kUndoSeeItsSubsystem
    };

    struct Entry {
        const char* name;
        EktFamily family;
        bool objectModel;  // also a CktObjectModelCommand
        EktTitle titleKind;
        const char16_t* title;
        const char16_t* otherTitle;
        bool registered;
        EktUndoEntry undo;
    };

    static const Entry* GetEntries(size_t& count);
    // Null for a name the table does not hold.
    static const Entry* Find(const CString& name);
    // The names whose run-time classes are registered while the program loads: the registered
    // classes of the table and the two names registered without a class body.
    static std::vector<CString> GetRegisteredNames();
    // The title text of a key or plain title; empty for the others.
    static CString LoadTitle(const Entry& entry, bool other = false);
};
