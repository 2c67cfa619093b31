// Generated maps for the map-view benchmarks: texts measured with a fixed advance so that the
// view's own cost is what counts.
#pragma once

#include "CString.h"
#include "CktApplication.h"
#include "CktDataModelContextBuilder.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktMap.h"
#include "CktMacMapViewController.h"
#include "CktMapViewTextMeasurer.h"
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
#include <memory>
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

inline std::unique_ptr<CktMapViewController> MakeView(CktDocument* document)
{
    auto view = std::make_unique<CktMacMapViewController>(document, nullptr, 0, false);
    view->SetTextMeasurer(new FixedMeasurer());
    view->Initialize();
    return view;
}

}  // namespace MapViewBenchmarkSupport
