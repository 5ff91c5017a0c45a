#pragma once

#include "templates/TemplateBase.h"
#include "templates/quiz/SwfMoive.h"
#include "templates/quiz/TopicMenu.h"
#include "templates/quiz/Topics.h"

#include <QPointer>

namespace engine::display {
class DisplayObject;
}

// The two quiz templates, one class under two root names: SXSWXL_Main (math thinking training)
// and YWFLFD_Main (Chinese classified tutoring). The lesson movie plays in the movie panel
// `moviePlan`, the lesson's questions wait in the practice panel `practicePlan` below it; the
// swap buttons slide one up and the other in (pausing the movie each time), the numbered menu
// picks a question, previous and next step through them, the answer button shows the answer.
// Answers stay with the template; nothing is sent.
class QuizMain : public TemplateBase
{
    Q_OBJECT
public:
    using Variant = SwfMoive::Variant;
    static inline const QString MATH_CLASS = QStringLiteral("SXSWXL_Main");
    static inline const QString TUTORING_CLASS = QStringLiteral("YWFLFD_Main");

    static constexpr double kSwapSeconds = 1;
    static constexpr double kFrontY = 8;
    static constexpr double kMovieAwayY = -399;
    static constexpr double kPracticeAwayY = 413;

    explicit QuizMain(Variant variant);
    // Registers the class under both root names.
    static void registerClasses();

    Variant variant() const { return m_variant; }
    bool isMovieState() const { return m_isMovieState; }
    // A number button was tapped: the practice side comes to the front with question n.
    void setTopicDispId(int n);
    // Called by the practice panel: the answer button on or off.
    void setBtn(bool on);

    SwfMoive *moviePanel() const { return m_movie; }
    Topics *practicePanel() const { return m_topics; }
    TopicMenu *topicMenu() const { return m_menu; }

protected:
    void onBuilt() override;
    void onInitFlash(const QString &data) override;
    void onDisMe() override;

private:
    void wireOnStage();
    void swap();
    void prev();
    void next();
    int count() const;

    Variant m_variant;
    bool m_isMovieState = true;
    bool m_wired = false;
    QPointer<engine::display::DisplayObject> m_moviePlan, m_practicePlan;
    QPointer<engine::display::DisplayObject> m_prevBtn, m_nextBtn, m_questionBtn;
    QPointer<SwfMoive> m_movie;
    QPointer<Topics> m_topics;
    QPointer<TopicMenu> m_menu;
    QPointer<QObject> m_wiring;
};
