/*
 * Defines the notes writer's virtual destructor out of line, outside the header.
 */
#include "CktTopicNotesWriter.h"

CktTopicNotesWriter::~CktTopicNotesWriter() = default;
