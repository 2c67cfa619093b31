// Generated maps for the map-view benchmarks: texts measured with a fixed advance so that the
// view's own cost is what counts.
#pragma once

#include "CMemFile.h"
#include "CString.h"
#include "CktApplication.h"
#include "CktDataModelContextBuilder.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewTextMeasurer.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktOffsetProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "MapViewBenchmarkApplication.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace MapViewBenchmarkSupport {

// Every character advances 2 and every line is 5 high; the other texts are empty.
class FixedMeasurer : public CktMapViewTextMeasurer {
public:
    CktFloatSize MeasureText(CktTextProperty* text, float, bool, float, bool, bool, CktRichTextCache*) override
    {
        const CString plain = text->GetPlainText();
        float lines = 1.0f;
        for (int i = 0; i < plain.GetLength(); ++i)
            lines += plain[i] == u'\n' ? 1.0f : 0.0f;
        return CktFloatSize{2.0f * static_cast<float>(plain.GetLength()), 5.0f * lines};
    }
    CktFloatSize MeasureNumbering(CktTopic*, const CString&) override { return {}; }
    CktFloatSize MeasureStamp(CktTopic*, CktVersionProperty*, CktDateTimeStampsProperty*) override { return {}; }
    CktFloatSize MeasureTaskInformation(CktTopic*, CktTaskProperty*) override { return {}; }
    CktFloatSize MeasureTextLabels(CktTopic*, CktTextLabelsProperty*, bool) override { return {}; }
};

// A map of the given number of topics: main topics on both sides, each with nine sub-topics of
// ten sub-topics each, with texts of a few lengths.
struct Map {
    std::unique_ptr<CktDocument> document;
    std::vector<CktTopic*> topics;
};

inline Map MakeMap(int64_t count)
{
    static Application application;
    static const char16_t* const texts[] = {u"Topic", u"A longer topic", u"x", u"Some more words"};
    Map result;
    result.document = std::make_unique<CktDocument>(nullptr, false);
    CktDocument* document = result.document.get();
    CktDataModelContextBuilder builder(document);
    CktXmlContext* context = CktApplication::GetApplication()->GetXmlDomain()->CreateContext(document, &builder);
    document->SetContext(std::unique_ptr<CktXmlContext>(context));
    document->GetImpl()->SetDocumentType(kDocumentTypeMapArchive);
    CktMap* map = CktMap::New(context, static_cast<CktStyleGroupProperty*>(nullptr));
    CktTopic* central = map->GetTopicProperty()->GetTopic();
    document->AttachMap(map);
    const auto add = [&](CktTopic* parent) {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(CString(texts[result.topics.size() % 4]));
        result.topics.push_back(topic);
        return topic;
    };
    while (static_cast<int64_t>(result.topics.size()) + 1 < count) {
        CktTopic* main = add(central);
        main->GetOffsetProperty()->SetOffset(result.topics.size() % 2 == 0 ? 10.0f : -10.0f, 0.0f);
        for (int i = 0; i < 9 && static_cast<int64_t>(result.topics.size()) + 1 < count; ++i) {
            CktTopic* sub = add(main);
            for (int j = 0; j < 10 && static_cast<int64_t>(result.topics.size()) + 1 < count; ++j)
                add(sub);
        }
    }
    return result;
}

// A map of ten main topics, five on each side, each a branch of a tenth of the map; their
// sub-topics hold an equal share of the leaves (at 100,000 topics: branches of 10,000 topics,
// sub-topics of 100 leaves).
inline std::unique_ptr<CktDocument> MakeBranchesMap(int64_t count)
{
    static const char16_t* const texts[] = {u"Topic", u"A longer topic", u"x", u"Some more words"};
    Map made = MakeMap(1);
    CktTopic* central = made.document->GetCentralTopic();
    int64_t added = 0;
    const auto add = [&](CktTopic* parent) {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(CString(texts[added % 4]));
        ++added;
        return topic;
    };
    constexpr int64_t kMainTopics = 10;
    const int64_t below = count - 1;
    for (int64_t main = 0; main < kMainTopics && main < below; ++main) {
        const int64_t branch = below / kMainTopics + (main < below % kMainTopics ? 1 : 0);
        CktTopic* mainTopic = add(central);
        mainTopic->GetOffsetProperty()->SetOffset(main % 2 == 0 ? 10.0f : -10.0f, 0.0f);
        const int64_t rest = branch - 1;
        const int64_t subs = std::max<int64_t>(1, std::llround(std::sqrt(static_cast<double>(branch))) - 1);
        for (int64_t sub = 0; sub < subs && sub < rest; ++sub) {
            const int64_t share = rest / subs + (sub < rest % subs ? 1 : 0);
            CktTopic* subTopic = add(mainTopic);
            for (int64_t leaf = 1; leaf < share; ++leaf)
                add(subTopic);
        }
    }
    return std::move(made.document);
}

// A deterministic word source.
class Words {
public:
    CString Next(int count)
    {
        static const char16_t* const words[] = {u"plan",   u"budget", u"review", u"team",    u"launch", u"market",
                                                u"design", u"test",   u"release", u"goal",   u"risk",   u"customer",
                                                u"idea",   u"report", u"meeting", u"roadmap", u"hire",   u"quality"};
        CString text;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += CString(u" ");
            text += CString(words[Random() % (sizeof(words) / sizeof(words[0]))]);
        }
        return text;
    }
    uint32_t Random()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }

private:
    uint32_t m_state = 12345;
};

// Gives the topic notes of the XHTML, with the plain text shown as their preview.
inline void SetNotes(CktTopic* topic, const char* xhtml, const char16_t* preview)
{
    CMemFile file;
    file.Write(xhtml, static_cast<unsigned>(std::strlen(xhtml)));
    file.SeekToBegin();
    CktNotesXhtmlDataProperty* data = topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty();
    data->ReadXhtmlFromFile(&file);
    data->m_previewPlainText.SetValue(CString(preview));
}

// A map shaped as users' maps are: 100 main topics alternating right and left, each subtree
// filled breadth first down to level 4 with child counts varying round what its share needs;
// texts of 1-5 common words; per hundred topics 2 notes of one or two sentences, 3 icon markers
// and 1 relationship between two random topics. The same map each time.
inline std::unique_ptr<CktDocument> MakeUsersMap(int64_t count)
{
    static const char* const notes[] = {
        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Ask the team before the review.</p></body></html>",
        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>The budget is agreed. The plan waits for the launch date.</p>"
        "</body></html>"};
    static const char16_t* const previews[] = {u"Ask the team before the review.",
                                               u"The budget is agreed. The plan waits for the launch date."};
    Map made = MakeMap(1);
    CktDocument* document = made.document.get();
    CktTopic* central = document->GetCentralTopic();
    central->GetTextProperty()->SetPlainText(CString(u"Central topic"));
    Words words;
    std::vector<CktTopic*> topics;
    const auto add = [&](CktTopic* parent) {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(words.Next(1 + static_cast<int>(words.Random() % 5)));
        topics.push_back(topic);
        const size_t n = topics.size() % 100;
        if (n == 23 || n == 71)
            SetNotes(topic, notes[n == 23 ? 0 : 1], previews[n == 23 ? 0 : 1]);
        if (n == 5 || n == 38 || n == 64)
            topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(1 + words.Random() % 8), false, 0);
        return topic;
    };
    constexpr int64_t kMainTopics = 100;
    const int64_t mains = std::min<int64_t>(kMainTopics, count - 1);
    const int64_t below = count - 1 - mains;
    for (int64_t main = 0; main < mains; ++main) {
        CktTopic* mainTopic = add(central);
        mainTopic->GetOffsetProperty()->SetOffset(main % 2 == 0 ? 10.0f : -10.0f, 0.0f);
        int64_t share = below / mains + (main < below % mains ? 1 : 0);
        // The branching b with b + b^2 + b^3 reaching the share; each parent takes b less 2 to b
        // plus 2 children, the last level what is left.
        int64_t branching = 1;
        while (branching + branching * branching + branching * branching * branching < share)
            ++branching;
        std::vector<CktTopic*> level{mainTopic};
        for (int depth = 0; depth < 3 && share > 0; ++depth) {
            std::vector<CktTopic*> next;
            for (size_t i = 0; i < level.size() && share > 0; ++i) {
                const int64_t spread = std::max<int64_t>(0, std::min<int64_t>(2, branching - 1));
                int64_t children = branching - spread + static_cast<int64_t>(words.Random() % static_cast<uint32_t>(2 * spread + 1));
                if (depth == 2)
                    children = std::max<int64_t>(children, (share + static_cast<int64_t>(level.size() - i) - 1) /
                                                              static_cast<int64_t>(level.size() - i));
                for (int64_t c = 0; c < children && share > 0; ++c, --share)
                    next.push_back(add(level[i]));
            }
            level = std::move(next);
        }
    }
    for (size_t i = 0; i + 100 <= topics.size(); i += 100) {
        CktTopic* from = topics[words.Random() % topics.size()];
        CktTopic* to = topics[words.Random() % topics.size()];
        if (from != to)
            document->GetMap()->AddRelationship(from, to, nullptr);
    }
    return std::move(made.document);
}

inline std::unique_ptr<CktMapViewController> MakeView(CktDocument* document)
{
    auto view = std::make_unique<CktMacMapViewController>(document, nullptr, 0, false);
    view->SetTextMeasurer(new FixedMeasurer());
    view->Initialize();
    return view;
}

}  // namespace MapViewBenchmarkSupport
