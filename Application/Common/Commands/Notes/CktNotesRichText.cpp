/*
 * Answers whether notes have content, flattens them to plain text, and merges their runs. Both
 * walk paragraph by paragraph, and a run with a picture index of 0 or more counts as content even
 * though its text is empty.
 */
#include "CktNotesRichText.h"

bool CktNotesRichText::IsEmpty() const
{
    for (const CktNotesParagraph& paragraph : paragraphs) {
        for (const CktNotesRun& run : paragraph.runs) {
            if (run.picture >= 0 || !run.text.empty())
                return false;
        }
    }
    return true;
}

std::string CktNotesRichText::GetPlainText() const
{
    std::string text;
    for (size_t index = 0; index < paragraphs.size(); ++index) {
        // Breaks go between paragraphs only: three paragraphs give two breaks, and none follows
        // the last.
        if (index > 0)
            text += '\n';
        for (const CktNotesRun& run : paragraphs[index].runs)
            text += run.picture >= 0 ? std::string("\xEF\xBF\xBC") : run.text;
    }
    return text;
}

void CktNotesRichText::Normalize()
{
    for (CktNotesParagraph& paragraph : paragraphs) {
        std::vector<CktNotesRun> joined;
        for (CktNotesRun& run : paragraph.runs) {
            // Dropping an empty run lets its neighbours meet: bold "ab", empty italic, bold "cd"
            // become one bold "abcd". The picture list is not touched, so the indexes in the runs
            // stay valid.
            if (run.picture < 0 && run.text.empty())
                continue;
            if (run.picture < 0 && !joined.empty() && joined.back().picture < 0 && joined.back().format == run.format)
                joined.back().text += run.text;
            else
                joined.push_back(std::move(run));
        }
        paragraph.runs = std::move(joined);
    }
}
