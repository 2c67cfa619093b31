/*
 * Works out text sizes by arithmetic, with no font involved. Text and numbering both go through
 * MeasureString, while the stamp, task information and label measures return preset members. Text
 * and numbering calls also record arguments, each call overwriting the last.
 */
#include "CktFixedAdvanceTextMeasurer.h"

#include "CktTextProperty.h"

#include <algorithm>
#include <cmath>

CktFloatSize CktFixedAdvanceTextMeasurer::MeasureString(const CString& text, float wrapWidth) const
{
    // Zero means no wrapping. At least one unit fits, so a width below one advance can't cause a
    // division by zero in endLine.
    const int perLine = wrapWidth > 0.0f ? std::max(1, static_cast<int>(std::floor(wrapWidth / m_advance))) : 0;
    int widest = 0;
    int lines = 0;
    int run = 0;
    const auto endLine = [&]() {
        if (perLine > 0) {
            // Rounds up: 7 units at 3 per line take 3 lines. An empty line still counts as one.
            lines += std::max(1, (run + perLine - 1) / perLine);
            widest = std::max(widest, std::min(run, perLine));
        } else {
            lines += 1;
            widest = std::max(widest, run);
        }
        run = 0;
    };
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == u'\n')
            endLine();
        else
            ++run;
    }
    // The last line has no line feed to end it, so empty text measures one line high and zero
    // wide.
    endLine();
    return {widest * m_advance, lines * m_lineHeight};
}

CktFloatSize CktFixedAdvanceTextMeasurer::MeasureText(CktTextProperty* text, float wrapWidth, bool fixedWidth, float minimumWidth,
                                                      bool useMinimumWidth, bool keepEmpty, CktRichTextCache* cache)
{
    ++m_textMeasureCount;
    m_lastWrapWidth = wrapWidth;
    m_lastUseMinimumWidth = useMinimumWidth;
    m_lastKeepEmpty = keepEmpty;
    m_pLastCache = cache;
    const CString plain = text->GetPlainText();
    CktFloatSize size;
    if (plain.IsEmpty()) {
        // Empty text takes one unit's room unless keepEmpty is set with neither a fixed nor a
        // minimum width.
        if (!(keepEmpty && !fixedWidth && minimumWidth == 0.0f))
            size = {m_advance, m_lineHeight};
    } else {
        size = MeasureString(plain, wrapWidth);
    }
    if (fixedWidth)
        size.width = wrapWidth;
    // Applied last, so the minimum can widen even a fixed width.
    if (useMinimumWidth)
        size.width = std::max(size.width, minimumWidth);
    return size;
}

CktFloatSize CktFixedAdvanceTextMeasurer::MeasureNumbering(CktTopic*, const CString& text)
{
    m_lastNumberingText = text;
    // Zero turns wrapping off; only line feeds break numbering.
    return MeasureString(text, 0.0f);
}

CktFloatSize CktFixedAdvanceTextMeasurer::MeasureStamp(CktTopic*, CktVersionProperty*, CktDateTimeStampsProperty*)
{
    return m_stampSize;
}

CktFloatSize CktFixedAdvanceTextMeasurer::MeasureTaskInformation(CktTopic*, CktTaskProperty*)
{
    return m_taskInformationSize;
}

CktFloatSize CktFixedAdvanceTextMeasurer::MeasureTextLabels(CktTopic*, CktTextLabelsProperty*, bool showGroupNames)
{
    return showGroupNames ? m_textLabelsSize : m_textLabelsWithoutGroupNamesSize;
}
