// An object leaving for the undo record whole, in place of a copy.
#pragma once

class CktDataModelObject;

// Takes the object out of its parent with every hook and notice its deletion gives there; the
// rollback delta of the removal takes the object itself instead of a copy. reset runs on the
// object once it has left and before it joins the delta, to bring it to the state of a copy.
// False when no delta took it (no rollback recorded): the object then stands alone, reset, for
// the caller to delete.
bool CktRemoveIntoRollback(CktDataModelObject* object, void (*reset)(CktDataModelObject* object));

// Whether the object is leaving for the undo record whole, with a delta that took it: it joins
// the delta next, and the walk of its joining tells every element below what leaving would have.
bool CktIsLeavingIntoRollback(const CktDataModelObject* object);

// Whether the object is the copy a delta is lending, leaving the delta to enter its property at
// once: the walk of its entry tells every element below what leaving would have.
bool CktIsLeavingToEnter(const CktDataModelObject* object);
