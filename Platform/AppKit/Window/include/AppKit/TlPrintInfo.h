// The settings of a print job: the paper, its orientation, the margins (points), how a picture
// larger than a page is spread over pages, and keyed boolean values of the program's own.
#pragma once

#include <map>
#include <string>

class TlPrintInfo {
public:
    enum Orientation { kPortrait = 0, kLandscape = 1 };
    enum Pagination { kAutoPagination = 0, kFitPagination = 1, kClipPagination = 2 };

    // A4 portrait, margins of 72 points left and right and 90 at top and bottom.
    TlPrintInfo();

    // The paper's name ("iso_a4", "na_letter"; a GTK paper name) and size in points, upright.
    const std::string& GetPaperName() const { return m_paperName; }
    void SetPaper(const std::string& name, double width, double height);
    double GetUprightPaperWidth() const { return m_paperWidth; }
    double GetUprightPaperHeight() const { return m_paperHeight; }
    // The paper's size as the orientation turns it.
    double GetPaperWidth() const;
    double GetPaperHeight() const;

    Orientation GetOrientation() const { return m_orientation; }
    void SetOrientation(Orientation orientation) { m_orientation = orientation; }

    double m_leftMargin = 72.0;
    double m_rightMargin = 72.0;
    double m_topMargin = 90.0;
    double m_bottomMargin = 90.0;
    Pagination m_horizontalPagination = kAutoPagination;
    Pagination m_verticalPagination = kAutoPagination;

    // Values under the program's keys; an absent key reads false.
    bool GetFlag(const std::string& key) const;
    void SetFlag(const std::string& key, bool value) { m_flags[key] = value; }
    bool HasFlag(const std::string& key) const { return m_flags.count(key) != 0; }

private:
    std::string m_paperName = "iso_a4";
    double m_paperWidth = 595.0;
    double m_paperHeight = 842.0;
    Orientation m_orientation = kPortrait;
    std::map<std::string, bool> m_flags;
};
