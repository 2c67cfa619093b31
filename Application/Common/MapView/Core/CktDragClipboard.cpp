/*
 * Defines the virtual destructor, through which a clip can be deleted by base pointer.
 */
#include "CktDragClipboard.h"

CktDragClipboard::~CktDragClipboard() = default;
