#pragma once

#include "comm/HeldAnswers.h"
#include "comm/QuestionRecord.h"
#include "display/topic/Component.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class ObjEvent;

namespace engine::display {
class DisplayObject;
class Image;
class ScrollContainer;
class Sprite;
class TextField;
} // namespace engine::display
namespace engine::media {
class PictureLoader;
}

// The question gate: every plot action waits here until enough questions are answered right.
// SHOW_QUESTION opens it; it draws a subject, asks for a batch of twenty question ids ("SelQ"),
// shows the questions one at a time ("GetQuestions") with the question components, judges each
// answer with 0.8 s of feedback, and once enough are right saves the batch's answers
// ("AddQuestionsResult"); on the save's "606" it raises QUESTION_ANSWERED "true" and closes.
//
// Close ends the gate's work: the drop and the feedback stop, what was asked before no longer
// reaches it, and kept answers are saved once (a save is never sent twice at a time). A showing
// starts with no kept answers. A batch with no question in it (no id, or every id unknown) is
// empty; after three empty batches in a row it says "查找无此题" and asks nothing more until closed.
class QuestionBoxUI : public QObject
{
    Q_OBJECT
public:
    // A uniform number in [0, 2): rounded, it picks 语文 (0), 数学 (1) or 英语 (2).
    using Random = std::function<double()>;

    static constexpr int EMPTY_BATCHES = 3;
    static constexpr double FEEDBACK_SECONDS = 0.8;
    static constexpr double PICTURE_SCALE = 1.7;

    explicit QuestionBoxUI(engine::display::Sprite *parent, Random random = {});
    ~QuestionBoxUI() override;

    void destroy();

    // The subject a number of the random source picks.
    static QString subjectOf(double random);

    engine::display::Sprite *skin() const { return m_skin; }
    bool isShown() const;
    int succNum() const { return m_succNum; }
    int rightNum() const { return m_rightNum; }
    QString queType() const { return m_queType; }
    QString currSubject() const { return m_currSubject; }
    const QStringList &topicArr() const { return m_topicArr; }
    int topicIndex() const { return m_topicIndex; }
    const QuestionRecord &topicObj() const { return m_topicObj; }
    topic::Component *topic() const { return m_topic; }
    const HeldAnswers &answerArr() const { return m_answerArr; }
    engine::display::ScrollContainer *picturePanel() const { return m_picturePanel; }
    engine::display::ScrollContainer *questionPanel() const { return m_questionPanel; }
    engine::display::DisplayObject *feedback() const { return m_feedback; }
    bool isSaving() const;

private:
    void showQuestion(const ObjEvent &e);
    void onCompleteHandler();
    void onTopicIDSucc(const QVariant &answer);
    void askCurrent();
    void onTopicDataSucc(const QVariant &answer);
    void nextId();
    void emptyBatch();
    void showPicture(const QImage &picture);
    void clearPicture();
    void showTopic();
    void removeTopic();
    void onUpdateHandler();
    void sureHandle();
    void closeHandle();
    void showAnimation(bool isRight);
    void onRemoveAni();
    void stopFeedback();
    void saveStatistical();
    void onSavePracticeSucc();
    void hideTopic();
    void setTip(int count);
    // Sends an exercise operation whose answer counts only while this showing lasts.
    void send(const QJsonObject &record, std::function<void(const QVariant &)> onAnswer);

    Random m_random;
    QPointer<engine::display::Sprite> m_parent, m_skin;
    QPointer<engine::display::DisplayObject> m_sureBtn, m_closeBtn;
    QPointer<engine::display::TextField> m_tipTxt, m_numTxt;
    QPointer<engine::display::ScrollContainer> m_picturePanel, m_questionPanel;
    QPointer<engine::display::Image> m_picture;
    QPointer<engine::display::DisplayObject> m_feedback;
    QPointer<topic::Component> m_topic;
    engine::media::PictureLoader *m_loader = nullptr;

    int m_succNum = 1;
    int m_rightNum = 0;
    QString m_queType;
    QString m_currSubject;
    QStringList m_topicArr;
    int m_topicIndex = 0;
    QuestionRecord m_topicObj;
    HeldAnswers m_answerArr;
    bool m_shownInBatch = false; // a question of this batch was shown
    int m_emptyBatches = 0;
    quint64 m_showing = 0; // counts showings and closes: what was asked for an older one is dropped
    quint64 m_saveRequest = 0;
    double m_restY = 0;
    bool m_open = false;
};
