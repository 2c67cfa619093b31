// Classic string routines over zero-terminated UTF-16 text.
#pragma once

#include <cstdint>

unsigned long _tcslen(const char16_t* text);
const char16_t* _tcschr(const char16_t* text, char16_t unit);
char16_t* _tcschr(char16_t* text, char16_t unit);
char16_t* _tcscpy(char16_t* destination, const char16_t* source);
// Copies min(length, count) units, then zero units up to and including unit count.
char16_t* _tcsncpy(char16_t* destination, const char16_t* source, unsigned long count);
// Literal, case-sensitive: -1, 0, 1; 0 when either pointer is null.
int _tcscmp(const char16_t* a, const char16_t* b);
int _ttoi(const char16_t* text);
int64_t _ttoi64(const char16_t* text);
// Decimal text; the radix is ignored. The destination must hold 21 units for the 64-bit forms.
char16_t* _itot(int value, char16_t* destination, int radix);
char16_t* _i64tot(int64_t value, char16_t* destination, int radix);
char16_t* _ui64tot(uint64_t value, char16_t* destination, int radix);
bool IsCharAlphaNumeric(char16_t unit);
