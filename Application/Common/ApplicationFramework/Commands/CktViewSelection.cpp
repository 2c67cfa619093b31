/*
 * Holds the out-of-line destructor of the abstract selection interface.
 */
#include "CktViewSelection.h"

CktViewSelection::~CktViewSelection() = default;
