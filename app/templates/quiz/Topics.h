#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class PictureLoad;
#include "templates/quiz/Right25.h"

namespace engine::display {
class DisplayObject;
class Sprite;
class TextField;
} // namespace engine::display
namespace engine::movie {
class MovieRuntime;
class Timeline;
} // namespace engine::movie

// The practice panel of the quiz templates (the layout clip `practicePlan`): one question at a
// time, its picture in the draggable holder behind the window `topicMask`, its title "N、请答题"
// and an answer component of the classroom ("fill", "choose", "tfng"). Each question is
// submitted once; the answer is kept while the template lives and shown again, locked, when the
// pupil comes back. The answer display `answer` shows the key in words.
class Topics : public QObject
{
    Q_OBJECT
public:
    static inline const QString TITLE = QStringLiteral("、请答题");
    static inline const QString DATA_PREFIX = QStringLiteral("data:image/png;base64,");
    static constexpr double kComponentScale = 0.8;
    static constexpr double kComponentX = 10, kComponentY = 305;
    static constexpr double kPictureX = -8, kPictureY = -10;

    // Where a question's picture comes from: inline bytes, or an address on the main API server.
    struct PictureSource
    {
        std::optional<QByteArray> bytes; // set for an inline picture (empty when it does not decode)
        QString url;
    };
    static PictureSource pictureSource(const QString &question, const QString &serverBase = {});
    // The key as the answer display writes it for the pupil.
    static QString readableKey(const QString &type, const QString &key);

    // Takes over `panel`; belongs to it. Components and marks are made from `library`; `loader`
    // fetches the pictures that live on the server; `setBtn` switches the answer button.
    Topics(engine::movie::Timeline *panel, engine::movie::MovieRuntime *library, PictureLoad *loader,
           std::function<void(bool)> setBtn);

    void setData(const QJsonArray &list);
    void setId(int n);
    int ctId() const { return m_ctId; }
    void seeQuestion();
    void submitHandler();
    void destroy();

    engine::display::DisplayObject *menuTopic() const { return m_menuTopic; }
    engine::display::Sprite *holder() const { return m_holder; }
    engine::display::DisplayObject *ctTopic() const { return m_ctTopic; }
    // The kept answer of question n (none before it was submitted).
    std::optional<QStringList> record(int n) const;
    Right25 *rightMark() const { return m_right; }
    Right25 *wrongMark() const { return m_wrong; }

private:
    void showPicture(const QImage &picture);
    void onHolderDown();
    void onHolderUp();
    void setSubmitOn(bool on);

    QPointer<engine::movie::Timeline> m_panel;
    QPointer<engine::movie::MovieRuntime> m_library;
    QPointer<engine::display::TextField> m_titleTxt, m_answerTxt;
    QPointer<engine::display::DisplayObject> m_topicMask, m_submitBtn, m_answer, m_errorImg, m_menuTopic;
    QPointer<Right25> m_right, m_wrong;
    QPointer<engine::display::Sprite> m_holder;
    QPointer<PictureLoad> m_loader;
    QPointer<engine::display::DisplayObject> m_ctTopic;
    QPointer<QObject> m_wiring;
    std::function<void(bool)> m_setBtn;
    std::optional<QJsonArray> m_list;
    QList<std::optional<QStringList>> m_records;
    int m_ctId = 0;
    bool m_dragging = false;
};
