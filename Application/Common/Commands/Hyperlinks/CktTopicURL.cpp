/*
 * Recognises topic-link URLs by a case-sensitive prefix, so "TLTOPIC:" is not accepted.
 */
#include "CktTopicURL.h"

CktTopicURL::CktTopicURL(const CString& text) : CktURL(text) {}

CktTopicURL::~CktTopicURL() = default;

bool CktTopicURL::IsTopicURL(const CString& text)
{
    if (text.IsEmpty() || !IsValidURLString(text))
        return false;
    return text.Left(8) == u"tltopic:";
}
