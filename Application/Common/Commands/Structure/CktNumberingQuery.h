// The outline numbering settings of one numbering root: depth, repeat mode and, for each of the
// five levels, a label text, a scheme character ("1", "a", "A", "i", "I") and a separator. Stored
// as custom attributes of the root topic.
#pragma once

#include "CString.h"

#include <cstdint>

class CktDataModelObject;
class CktTopic;

class CktNumberingQuery {
public:
    enum : int32_t { kLevels = 5, kPatterns = 7, kCustomPattern = 7 };
    enum : int32_t { kRepeatFromFirst = 0, kRepeatLast = 1, kRepeatStepBack = 2, kRepeatNone = 3 };

    CktNumberingQuery();

    static const CString& GetNamespaceUri();

    // Level index 0 to 4; others read empty and change nothing.
    CString GetScheme(int32_t level) const;
    void SetScheme(int32_t level, const CString& scheme);
    CString GetSeparator(int32_t level) const;
    void SetSeparator(int32_t level, const CString& separator);
    // Level 1 to 5; others read empty.
    CString GetLevelText(int32_t level) const;
    void SetLevelText(int32_t level, const CString& text);

    // Replaces schemes and separators from predefined pattern 0 to 6; other indexes change nothing.
    void ApplyPredefinedScheme(int32_t index);
    // 0 to 6, or 7 for a custom scheme.
    int32_t GetPredefinedSchemeIndex() const;
    static CString GetPatternText(int32_t index);

    // Reads the topic's settings; false, with the defaults, unless all nine attributes are there.
    bool ReadFrom(CktDataModelObject* topic);
    static bool HasSettings(CktDataModelObject* topic);

    // The text of level L (1 to 5) for number n: prefix + formatted number + separator ("_" a
    // space, "(" and "[" nothing).
    CString BuildNumberString(const CString& prefix, int32_t number, int32_t level) const;
    // n in the scheme: decimal, letters (27 is aa), roman numerals; empty for another scheme.
    static CString FormatNumber(int32_t number, const CString& scheme);

    int32_t m_depth = 1;
    int32_t m_repeat = kRepeatNone;

private:
    CString m_levelTexts[kLevels];
    CString m_schemes[kLevels];
    CString m_separators[kLevels];
};
