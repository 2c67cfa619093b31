// The ids of the events that the application's and the documents' publishers carry.
#pragma once

#include <cstdint>

// The numbers are explicit and have gaps, so a new id needs its own value rather than a place in
// the list. 0 is the wildcard of CktIdEventFilter. A First and Last pair marks the two ends of a
// range: 28 to 33 spans six ids, 44 to 47 four. Every value lies below the publisher's index limit
// of 256, so a plain id filter on a nonzero one is indexed by id.
enum EktEventId : uint32_t {
    kEventAny = 0,
    kEventCommandProcessed = 1,
    kEventBeforeDocumentStored = 3,
    kEventDocumentStored = 4,
    kEventDocumentForcedCompressionStart = 7,
    kEventDocumentForcedCompressionEnd = 8,
    kEventDocumentOpenBegin = 10,
    kEventDocumentBeforeRead = 11,
    kEventDocumentAfterRead = 12,
    kEventDocumentOpenEnd = 13,
    kEventDocumentNewBegin = 18,
    kEventDocumentNewEnd = 19,
    kEventCommandStarting = 20,
    kEventDocumentActivated = 21,
    kEventDocumentDeactivated = 22,
    kEventStyleValueModified = 23,
    kEventStyleModified = 24,
    kEventMarkersSetGroupModified = 25,
    kEventDocumentGroupModified = 26,
    kEventTransactionCommitted = 27,
    kEventClipboardFirst = 28,
    kEventClipboardLast = 33,
    kEventBeforeObjectAdded = 36,
    kEventObjectAdded = 37,
    kEventBeforeObjectRemoved = 38,
    kEventObjectRemoved = 39,
    kEventBeforeValuePropertyModified = 40,
    kEventValuePropertyModified = 41,
    kEventSelectionChanged = 42,
    kEventUiFirst = 44,
    kEventUiLast = 47,
    kEventActiveViewChanged = 48,
    kEventApplicationOptionsModified = 60,
    kEventCustomCacheModified = 61,
    kEventRemindersSynchronized = 74,
    kEventBusinessDataModified = 78
};
