#pragma once

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>

class Button;
class Item;

namespace engine::display {
class Event;
}

// The course browser of the media classroom: a subject, then the main API server's course
// resources level by level (resource classes, units, chapters, sections, resources), and the
// opening of a picked resource as a plain lesson, in its template with the data it needs, or as
// word study. It also steps to the next or previous resource for the playback bar.
//
// Raises "CLEARMOVIE", "SHOWMOVIE" (data: the loader, as a QObject) and "SHOWWORD" (data: the
// resource list, a QJsonArray) on itself.
class Catalog : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString CLEARMOVIE = QStringLiteral("CLEARMOVIE");
    static inline const QString SHOWMOVIE = QStringLiteral("SHOWMOVIE");
    static inline const QString SHOWWORD = QStringLiteral("SHOWWORD");

    static inline const QString ResClassList = QStringLiteral("ResClassList");
    static inline const QString ResUnitList = QStringLiteral("ResUnitList");
    static inline const QString ResChapterList = QStringLiteral("ResChapterList");
    static inline const QString ResQuarterList = QStringLiteral("ResQuarterList");
    static inline const QString RsourcesList = QStringLiteral("RsourcesList");

    // How far a pointer may move up or down between press and release for a tap.
    static constexpr double kTapSlop = 1;

    explicit Catalog(QObject *parent = nullptr);
    ~Catalog() override;

    // "NEXTMOVIE" steps to the next resource of the current list, any other text to the
    // previous one.
    void switchMovie(const QString &type);
    // Destroys every row, lets go of its buttons and abandons a request still pending.
    void destroy();

    // The data of the resource being opened, for its template.
    QString xmlData;

    // What the catalogue stands on (for its tests and snapshots).
    QString currSubject() const { return m_currSubject; }
    QString listType() const { return m_listType; }
    QString resType() const { return m_resType; }
    QString modelName() const { return m_modelName; }
    const QJsonArray &pathArr() const { return m_pathArr; }
    int pathIndex() const { return m_pathIndex; }
    QList<Item *> items() const;
    Button *backButton() const { return m_backBtn; }
    Button *closeButton() const { return m_closeBtn; }
    engine::movie::Timeline *leftArrow() const { return m_leftBtn; }
    engine::movie::Timeline *rightArrow() const { return m_rightBtn; }
    engine::display::Sprite *itemBox() const { return m_itemBox; }
    engine::display::DisplayObject *listMask() const { return m_mask; }

    // Shows a list answer as the requests' answers are shown ({kind: [entries]}).
    void showAnswer(const QJsonObject &answer) { onList(QVariant(answer)); }

    // The requests, as the notice's sure button repeats them.
    void requestHome();
    void requestUnits();
    void requestChapters(const QString &unitId);
    void requestSections(const QString &subjectVersion);
    void requestClassResources(const QString &className);
    void requestSectionResources(const QString &chapterId, const QString &sectionName);
    void loadMovie(const QString &path);

    // Subject arrows, as a tap on them.
    void nextSubject();
    void previousSubject();
    // A tap on row `index` of the shown list.
    void tapRow(int index);
    void back();
    void close();

private:
    struct Request;
    void send(const QString &type, const QJsonObject &record,
              const std::function<void(const QVariant &)> &onSucc,
              std::function<void(const QVariantList &)> retry, const QVariantList &retryParams);
    void onList(const QVariant &answer);
    void buildList(const QString &kind, QJsonArray entries);
    void clearRows();
    void setSubject(int index);
    void onAddedToStage();
    void onListTouch(engine::display::Event &event);
    void onArrowTouch(engine::display::Event &event, int step);
    void open(int index, bool stepping);
    void openInTemplate(const QJsonObject &entry);
    void fetchNextQuestion(const QJsonObject &entry, const QStringList &ids, int index, QJsonArray topics);
    QString templateKey() const;
    QString gradeID() const;
    QString versionID() const;
    QString resourceAddress(const QJsonObject &entry) const;
    void stopDrag();

    engine::movie::Timeline *m_skin = nullptr;
    QPointer<engine::display::TextField> m_subjectTxt;
    QPointer<engine::movie::Timeline> m_leftBtn, m_rightBtn, m_backBg;
    Button *m_backBtn = nullptr;
    Button *m_closeBtn = nullptr;
    QPointer<engine::display::DisplayObject> m_mask;
    QPointer<engine::display::Sprite> m_itemBox;
    QList<QPointer<Item>> m_items;

    const QStringList m_subjectArr{QStringLiteral("chinese"), QStringLiteral("math"),
                                   QStringLiteral("english")};
    int m_currIndex = 0;
    QString m_currSubject = QStringLiteral("chinese");
    bool m_isFirst = true;
    QString m_listType;
    QString m_resType;
    QString m_unitID, m_subjectVersion, m_chapterID, m_chapterName, m_modelName;
    QJsonArray m_pathArr;
    // The subject and model the current resource list came under: opening and stepping in it
    // follow them, wherever the pupil has browsed since.
    QString m_pathSubject, m_pathModel;
    int m_pathIndex = -1;

    quint64 m_request = 0; // the request this catalogue has pending with the channel
    quint64 m_homeCall = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    double m_pressY = 0;
    double m_boxStartY = 0;
    bool m_destroyed = false;
};
