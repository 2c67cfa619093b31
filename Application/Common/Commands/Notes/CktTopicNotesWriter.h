// What the notes view hands to the set-notes command: it writes the edited notes into a topic's
// notes group property.
#pragma once

#include <cstdint>

class CktNotesGroupProperty;

class CktTopicNotesWriter {
public:
    virtual ~CktTopicNotesWriter();
    // A result code of the notes view.
    virtual int32_t WriteNotes(CktNotesGroupProperty* notes) = 0;
};
