/*
 * Supplies the nine URN texts in which a task priority is written, and binds them to its schema
 * type.
 */
#include "CktTaskPriorityAttribute.h"

#include "TlDataModelVocabulary.h"

// The digit in a text is also its place: Prio1 is first, Prio9 ninth.
IMPLEMENT_ENUMERATED_ATTRIBUTE(CktTaskPriorityAttribute,
                               TaskPriorityTypeName, 1, 9, 0,
                               u"urn:corvane:Prio1",
                               u"urn:corvane:Prio2",
                               u"urn:corvane:Prio3",
                               u"urn:corvane:Prio4",
                               u"urn:corvane:Prio5",
                               u"urn:corvane:Prio6",
                               u"urn:corvane:Prio7",
                               u"urn:corvane:Prio8",
                               u"urn:corvane:Prio9")
