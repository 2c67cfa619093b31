/*
 * Defines the class's only virtual function out of line, which ties its virtual table and type
 * information to this one translation unit.
 */
#include "CktZipException.h"

CktZipException::~CktZipException() = default;
