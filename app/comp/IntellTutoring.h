#pragma once

#include "MEvent/IntellChapter.h"
#include "Screen.h"
#include "comm/QuestionRecord.h"
#include "comp/QuizRun.h"
#include "display/topic/Component.h"

#include <QPointer>

#include <optional>

namespace engine::display {
class Button;
class DisplayObject;
class ScrollContainer;
class Sprite;
class TextField;
} // namespace engine::display
class PictureSlot;

// The screen of the mode "intellTutoring": a quiz on one weak chapter that the pupil picked in the
// main menu. It asks for the chapter's question ids, shuffles them and shows one question at a
// time as a picture; the answering popup holds the question's component. Each submitted answer is
// judged at once (a sound and a right or wrong picture), right answers add their points to the
// pupil's total on the spot, the key popup shows the key and the explanation, and at the end the
// run's statistics are shown and the run is saved. It returns to the main menu.
//
// Skin "spr_coach" (coach pack): bg1, backBtn, answerBtn, movieBtn, keyBtn, nextBtn, prevBtn,
// titleTxt, totalTxt, scoreTxt, totalScoreTxt, and the empty area questionArea where the question
// panel goes. Popups of the pack: spr_ckeypanel (submitBtn, closeBtn, componentArea), spr_canswerpanel
// (answerTxt, analysisTxt, closeBtn, analysisArea); pictures img_rightbg, img_wrongbg.
class IntellTutoring : public Screen
{
    Q_OBJECT
public:
    static constexpr double PICTURE_SCALE = 1.7;
    static constexpr double STATISTICS_AFTER_BACK = 0.5;
    static constexpr double STATISTICS_AFTER_LAST = 1.2;
    static constexpr double NEXT_AFTER_SUBMIT = 1.8;
    static constexpr double FEEDBACK_SECONDS = 0.8;
    static constexpr double POPUP_DROP = 75;
    static constexpr double POPUP_SECONDS = 0.5;
    static constexpr double ANSWER_POPUP_DOWN = 30;
    static constexpr double KEY_POPUP_DOWN = 20;

    static inline const QString LEAVE_QUESTION = QStringLiteral("本次辅导尚未完成！确定退出？");
    static inline const QString ANSWER_FIRST = QStringLiteral("请作答！");
    static inline const QString SAVED = QStringLiteral("练习结果已保存！可到学习分析模块查看学习情况。");
    static inline const QString NO_ANALYSIS = QStringLiteral("此题无解析");

    explicit IntellTutoring(engine::display::Sprite *skin, QObject *parent = nullptr);
    ~IntellTutoring() override;

    // The weak chapter, set by the mode switch before the screen goes on the stage.
    std::optional<IntellChapter> obj;
    void setObj(const QVariant &obj) override;
    void destroy() override;

    // What the tests look at.
    engine::display::Sprite *skin() const { return m_skin; }
    const QuizRun &run() const { return m_run; }
    const std::optional<QuestionRecord> &record() const { return m_record; }
    int total() const { return m_total; }
    engine::display::Sprite *answerPopup() const { return m_answerPopup; }
    bool isAnswerPopupOpen() const;
    engine::display::Sprite *keyPopup() const { return m_keyPopup; }
    topic::Component *component() const { return m_component; }
    engine::display::ScrollContainer *questionPanel() const { return m_questionPanel; }
    engine::display::DisplayObject *feedback() const { return m_feedback; }
    bool isDestroyed() const { return m_destroyed; }

private:
    void start();
    void requestIds();
    void onIds(const QVariant &answer);
    void fetch(int target);
    void onRecord(int target, const QVariant &answer);
    void skip(int target);
    void updateButtons(int position);

    void onBack();
    void onBackSure();
    void onAnswer();
    void onKey();
    void onNext();
    void onPrev();

    void openAnswerPopup();
    void showComponent();
    void takeComponentDown();
    void closeAnswerPopup();
    void onSubmit();
    void showFeedback(bool right);

    void openKeyPopup();
    void closeKeyPopup();

    void showStatistics();
    void save();
    void onSaved();

    void scheduleStep(double seconds, std::function<void()> step);
    void dropAutomaticStep();
    // A request's or a notice's handler that runs only while the screen lives.
    template <typename F> auto guarded(F fn);
    double nowMs() const;

    engine::display::Sprite *m_skin = nullptr;
    engine::display::ScrollContainer *m_questionPanel = nullptr;
    PictureSlot *m_questionPicture = nullptr;
    engine::display::TextField *m_titleTxt = nullptr, *m_totalTxt = nullptr, *m_scoreTxt = nullptr,
                               *m_totalScoreTxt = nullptr;
    engine::display::Button *m_nextBtn = nullptr, *m_prevBtn = nullptr;

    QPointer<engine::display::Sprite> m_answerPopup; // kept between openings
    engine::display::ScrollContainer *m_componentPanel = nullptr;
    engine::display::Button *m_submitBtn = nullptr;
    QPointer<topic::Component> m_component;
    QPointer<engine::display::Sprite> m_keyPopup;
    PictureSlot *m_analysisPicture = nullptr;
    QPointer<engine::display::DisplayObject> m_feedback;

    QuizRun m_run;
    std::optional<QuestionRecord> m_record;
    int m_total = 0;
    bool m_saveFailed = false; // a save was sent and not confirmed
    bool m_leaving = false;    // leaving is confirmed: automatic steps are dropped
    bool m_destroyed = false;
    QObject m_steps; // owns the automatic steps after a submit
};
