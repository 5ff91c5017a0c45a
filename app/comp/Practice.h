#pragma once

#include "Screen.h"
#include "comm/QuestionRecord.h"
#include "comm/RequestCallbacks.h"
#include "comp/QuizRun.h"
#include "comp/ScreenKit.h"
#include "display/topic/Component.h"

#include "engine/display/MovieClip.h"

#include <QJsonObject>
#include <QPointer>

#include <optional>

namespace engine::display {
class Button;
class ScrollContainer;
class Sprite;
class TextField;
} // namespace engine::display
class PictureSlot;
class TreeMenu;

// The screen of the mode "pratice": free practice. In the chooser the pupil picks a subject, any
// chapters of its textbook in the chapter tree and any question types; the screen then fetches the
// matching questions and runs them one by one in the answer panel, with a running score, the key
// and its explanation on request, a report of a faulty question and, at the end, a summary that is
// saved as the pupil's practice result. It returns to the main menu.
//
// Skin "spr_pratice" (practice pack): backBtn and the chooser "menu" (chineseBtn, mathBtn,
// englishBtn, each with its chosen face "on", sureBtn, and the empty areas treeArea and typeArea).
// Also of the pack: the type row spr_titem (txt, itembg, radio), the row spr_node of the tree, the
// answer panel spr_answerPanel (sureBtn, nextBtn, prevBtn, closeBtn, keyBtn, reportBtn, scoreBar with
// txt, scoreTxt, numTxt, totalTxt, pictureArea, componentArea), the key panel spr_keyPanel (txt,
// sureBtn), the explanation panel spr_picturePanel (closeBtn, pictureArea) and the clips mc_aniright
// and mc_aniwrong.
class Practice : public Screen
{
    Q_OBJECT
public:
    static constexpr double PICTURE_SCALE = 2.2;
    static constexpr double TYPE_ROW_SCALE = 0.9;
    static constexpr double TYPE_ROW_GAP = 15;
    static constexpr double PANEL_DROP = 75;
    static constexpr double POPUP_DROP = 125;
    static constexpr double ANSWER_PANEL_TOP = 14;
    static constexpr double SUMMARY_AFTER_LAST = 1.2;
    static constexpr double NEXT_AFTER_SUBMIT = 1.5;
    static constexpr double SUMMARY_AFTER_CLOSE = 0.5;
    static constexpr double CLIP_SHOWS = 0.7;
    static constexpr double CLIP_MORE = 0.4;

    static inline const QString NO_CHAPTER = QStringLiteral("请选择章节！");
    static inline const QString NO_TYPE = QStringLiteral("请选择题型！");
    static inline const QString NO_QUESTION = QStringLiteral("未找到题目！");
    static inline const QString ANSWER_FIRST = QStringLiteral("请作答！");
    static inline const QString REPORT_QUESTION = QStringLiteral("是否举报该题？");
    static inline const QString END_QUESTION = QStringLiteral("是否结束本次练习？");
    static inline const QString SAVED = QStringLiteral("练习结果已保存！可到学习分析模块查看学习情况。");
    // The "查看" link of the key text, in the visual language's orange for text on light faces.
    static inline const QString LINK_COLOR = QStringLiteral("#c65a12");

    explicit Practice(engine::display::Sprite *assets, QObject *parent = nullptr);
    ~Practice() override;

    void destroy() override;

    QString currSubject = QStringLiteral("chinese");
    TreeMenu *tmenu = nullptr;
    QList<engine::display::Sprite *> itemtArr;
    QString chapterID;
    QString typeID;
    int totalScore = 0;

    // What the tests look at.
    engine::display::Sprite *skin() const { return m_skin; }
    engine::display::Sprite *chooser() const { return m_menu; }
    bool isChooserShown() const;
    engine::display::ScrollContainer *treeArea() const { return m_treeArea; }
    engine::display::ScrollContainer *typeList() const { return m_typeList; }
    engine::display::Sprite *answerPanel() const { return m_answerPanel; }
    engine::display::ScrollContainer *pictureArea() const { return m_pictureArea; }
    engine::display::ScrollContainer *componentArea() const { return m_componentArea; }
    engine::display::Sprite *keyPanel() const { return m_keyPanel; }
    engine::display::Sprite *picturePanel() const { return m_picturePanel; }
    engine::display::MovieClip *judgement() const { return m_clip; }
    topic::Component *topic() const { return m_topic; }
    const std::optional<QuestionRecord> &topicObj() const { return m_topicObj; }
    const QuizRun &run() const { return m_run; }
    bool isDestroyed() const { return m_destroyed; }
    // Whether a type row is chosen (its "radio" shows).
    static bool isChosen(const engine::display::Sprite *row);

private:
    void start();
    void loadSubject(const QString &subject);
    void onChapters(const QVariant &answer);
    void addTypeRow(const QString &id, const QString &label);
    void onTypeRowTouch(engine::display::Sprite *row, engine::display::Event &event);
    void onConfirm();
    void onQuestionIds(const QVariant &answer);

    void openAnswerPanel();
    void closeAnswerPanel();
    void show(int target);
    void onRecord(int target, const QVariant &answer);
    void skip(int target);
    void takeTopicDown();
    void onSubmit();
    void playJudgement(bool right);
    void onNext();
    void onPrev();

    void openKeyPanel();
    void closeKeyPanel();
    void openPicturePanel();
    void closePicturePanel();
    void onReport();
    void onClose();
    void showSummary();
    void save(const QJsonObject &record);

    void scheduleStep(double seconds, std::function<void()> step);
    void dropAutomaticSteps();
    template <typename F> auto guarded(F fn) { return ScreenKit::guard(this, std::move(fn)); }
    RequestCallbacks callbacks() const;
    double nowMs() const;

    engine::display::Sprite *m_skin = nullptr;
    engine::display::Sprite *m_menu = nullptr;
    engine::display::ScrollContainer *m_treeArea = nullptr;
    engine::display::ScrollContainer *m_typeList = nullptr;
    engine::display::Button *m_backBtn = nullptr;
    engine::display::Button *m_sureBtn = nullptr;

    QPointer<engine::display::Sprite> m_answerPanel;
    engine::display::ScrollContainer *m_pictureArea = nullptr;
    engine::display::ScrollContainer *m_componentArea = nullptr;
    engine::display::Button *m_submitBtn = nullptr, *m_nextBtn = nullptr, *m_prevBtn = nullptr;
    engine::display::TextField *m_scoreBarTxt = nullptr, *m_scoreTxt = nullptr, *m_numTxt = nullptr,
                               *m_totalTxt = nullptr;
    PictureSlot *m_picture = nullptr;
    QPointer<topic::Component> m_topic;
    std::optional<QuestionRecord> m_topicObj;
    QuizRun m_run;

    QPointer<engine::display::Sprite> m_keyPanel;
    QPointer<engine::display::Sprite> m_picturePanel;
    PictureSlot *m_analysis = nullptr;
    QPointer<engine::display::MovieClip> m_clip;

    QObject m_steps; // owns the automatic steps after a submit
    bool m_destroyed = false;
};
