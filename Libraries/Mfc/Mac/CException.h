// The base of the foundation exceptions: heap objects, thrown as pointers and freed by the
// catcher with Delete().
#pragma once

#include "CObject.h"

class CException : public CObject {
    DECLARE_RUNTIME_CLASS(CException)
public:
    CException() = default;
    ~CException() override = default;
    // Destroys the exception; every catcher calls it.
    virtual void Delete();
};
