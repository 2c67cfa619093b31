/*
 * Returns the platform's notes collector through the abstract class, so callers stay independent
 * of it.
 */
#include "CktAccumulatedNotesDocument.h"

#include "OktAccumulatedNotesDocument.h"

CktAccumulatedNotesDocument::~CktAccumulatedNotesDocument() = default;

CktAccumulatedNotesDocument* CktAccumulatedNotesDocument::Create()
{
    return new OktAccumulatedNotesDocument();
}
