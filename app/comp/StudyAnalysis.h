#pragma once

#include "Screen.h"
#include "comm/QuestionRecord.h"
#include "comp/WeakSpots.h"

#include "engine/display/Image.h" // backdrop() converts its QPointer

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <optional>

namespace engine::display {
class ScrollContainer;
class Sprite;
class TextField;
} // namespace engine::display
class PictureSlot;

// The screen of the mode "studyAnalysis": over a darkened picture of the menu it shows, per subject,
// the wrong-question book (the questions the pupil answered wrong, each openable in a detail popup
// with the question picture, the pupil's answer, the right answer and the explanation) or the
// weak-spot table (per knowledge point: answers, right answers, the percentage right and a label).
// It returns to the main menu.
//
// Skin "spr_studyAnalysis" (studyAnalysis pack): closeBtn, chineseBtn, mathBtn, englishBtn (each with
// its chosen face "on"), searchBtn, searchTxt, and the views wrongBook and weakSpot, each with its
// switchBtn and the empty area listArea for its rows. Of the pack too: the rows spr_wrongItem (txt,
// deleteBtn) and spr_weakItem (spotTxt, totalTxt, rightTxt, perTxt, noteTxt) and the detail popup
// spr_topicDetail (closeBtn, detailArea).
class StudyAnalysis : public Screen
{
    Q_OBJECT
public:
    static constexpr double SKIN_DOWN = 8;
    static constexpr double DROP = 125;
    static constexpr double ROW_GAP = 0.5;
    static constexpr double PICTURE_SCALE = 1.7;
    static inline const QString WRONG_BOOK = QStringLiteral("wrongBook");
    static inline const QString WEAK_SPOT = QStringLiteral("weakSpot");

    explicit StudyAnalysis(engine::display::Sprite *skin, QObject *parent = nullptr);
    ~StudyAnalysis() override;

    void destroy() override;

    // What the tests look at.
    engine::display::Sprite *skin() const { return m_skin; }
    engine::display::Image *backdrop() const { return m_backdropImage; }
    const QString &view() const { return m_view; }
    const QString &subject() const { return m_subject; }
    const QJsonArray &questionList() const { return m_questionList; }
    const QList<WeakSpot> &weakSpots() const { return m_weakSpots; }
    engine::display::ScrollContainer *wrongPanel() const { return m_wrongPanel; }
    engine::display::ScrollContainer *weakPanel() const { return m_weakPanel; }
    engine::display::Sprite *detail() const { return m_detail; }
    engine::display::ScrollContainer *detailPanel() const { return m_detailPanel; }
    bool isDestroyed() const { return m_destroyed; }

private:
    void buildBackdrop();
    void start();
    void switchView(const QString &view);
    void loadSubject(const QString &subject);
    void onWrongBook(const QVariant &answer);
    void onWeakSpots(const QVariant &answer);
    void onWrongPanelTouch(engine::display::Event &event);

    void openDetail(int row);
    void requestDetail(int row, int generation);
    void onDetailRecord(int row, const QVariant &answer);
    void showAnswers(int row);
    engine::display::TextField *addLine(const QString &text, bool title);
    void addPicture(engine::display::Image *image);
    void closeDetail();

    engine::display::Sprite *m_skin = nullptr;
    engine::display::Sprite *m_backdrop = nullptr;
    QPointer<engine::display::Image> m_backdropImage;
    engine::display::Sprite *m_wrongBook = nullptr;
    engine::display::Sprite *m_weakSpot = nullptr;
    engine::display::ScrollContainer *m_wrongPanel = nullptr;
    engine::display::ScrollContainer *m_weakPanel = nullptr;
    QString m_view = WRONG_BOOK;
    QString m_subject = QStringLiteral("语文");
    QJsonArray m_questionList;
    QList<WeakSpot> m_weakSpots;

    // The touch on the wrong book: the row it began on and where.
    int m_touchRow = -1;
    QPointF m_touchAt{-1, -1};

    QPointer<engine::display::Sprite> m_detail;
    engine::display::ScrollContainer *m_detailPanel = nullptr;
    PictureSlot *m_questionPicture = nullptr;
    PictureSlot *m_analysisPicture = nullptr;
    std::optional<QuestionRecord> m_detailRecord;
    int m_detailGeneration = 0; // the popup a record is for; a later one drops it
    double m_detailY = 0;       // where the next line of the detail goes

    bool m_destroyed = false;
};
