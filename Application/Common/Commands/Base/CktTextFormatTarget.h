// What a text edit sets on the whole text when the user changes fonts or attributes in the
// text editor: the text command, or a recorder in tests.
#pragma once

#include <cstdint>

class CString;

class CktTextFormatTarget {
public:
    virtual ~CktTextFormatTarget() = default;
    virtual void SetFontColor(uint32_t color) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetFontItalic(bool italic) = 0;
    virtual void SetFontUnderline(bool underline) = 0;
    virtual void SetFontStrikethrough(bool strikethrough) = 0;
    virtual void SetFontSize(float size) = 0;
    virtual void SetFontName(const CString& name) = 0;
};
